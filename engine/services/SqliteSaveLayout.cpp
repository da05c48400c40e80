/*
 * Checks the tables of an open save database and mends them in place. Prepare creates whichever
 * table is absent, probes the kv columns, then asks one layout question about each table. A wrong
 * answer leads to a rebuild of kv or a rename of events, each in its own transaction, so a failed
 * mend leaves that table as it was. The SQL runs through SqliteStatement, whose first error
 * travels back as a code and message.
 */
#include "engine/services/SqliteSaveLayout.h"

#include "engine/services/SqliteStatement.h"

#include <sqlite3.h>

#include <array>

namespace Engine {
namespace {

// The value column has no declared type, so an int stays INTEGER and a string (kept as a BLOB, so
// any bytes survive) stays a BLOB.
constexpr std::string_view CREATE_KV = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)";
// IF NOT EXISTS accepts an existing table of any layout, which is why EVENTS_LAYOUT is checked
// afterwards.
constexpr std::string_view CREATE_EVENTS =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, status TEXT, progression TEXT, time TEXT)";
// Fetches no row, but fails to prepare when either column is missing.
constexpr std::string_view KV_COLUMNS = "SELECT key, value FROM kv LIMIT 0";
// Gives a row only if a unique index covers key alone; one over key and value would read
// 'key,value' and not match.
constexpr std::string_view KV_UNIQUE_KEY =
    "SELECT 1 FROM pragma_index_list('kv') AS list WHERE list.\"unique\" AND "
    "(SELECT group_concat(name) FROM pragma_index_info(list.name)) = 'key'";
// The id must be the row id: it orders the events and trimming drops the lowest.
constexpr std::string_view EVENTS_LAYOUT =
    "SELECT count(*) = 4 AND sum(name = 'id' AND pk = 1 AND upper(type) = 'INTEGER') = 1 AND "
    "sum(name IN ('status', 'progression', 'time')) = 3 FROM pragma_table_info('events')";
// COMMIT stands last so that RunAll reaches it only when each earlier step worked. Rows (a, 1) and
// then (a, 2) leave a single a with 2.
constexpr std::array<std::string_view, 5> MEND_KV = {
    "CREATE TABLE kv_mended(key TEXT PRIMARY KEY, value)",
    // Later rows are later writes, so the newest value of each key wins.
    "INSERT OR REPLACE INTO kv_mended(key, value) SELECT key, value FROM kv WHERE key IS NOT NULL ORDER BY "
    "rowid",
    "DROP TABLE kv",
    "ALTER TABLE kv_mended RENAME TO kv",
    "COMMIT",
};
constexpr std::string_view TABLE_EXISTS = "SELECT 1 FROM sqlite_master WHERE name = ?1";
constexpr int MAX_ASIDE_COUNTER = 1000;

// True only for a first row whose first column is not zero, which suits both layout queries: one
// gives no row for a wrong layout, the other gives 0.
bool HasRow(sqlite3* db, std::string_view sql) {
    SqliteStatement query(db, sql);
    return query.Step() == SqliteStatement::StepResult::Row && query.ColumnInt(0) != 0;
}

using Outcome = std::pair<int, std::string>;

// Stops at the first failure and returns it; the statements after it are skipped.
Outcome RunAll(sqlite3* db, std::string_view begin, const auto& statements) {
    Outcome outcome = SqliteSaveLayout::Execute(db, begin);
    for (std::string_view sql : statements) {
        if (outcome.first == SQLITE_OK) {
            outcome = SqliteSaveLayout::Execute(db, sql);
        }
    }
    // Autocommit is off only inside a transaction. If BEGIN failed or SQLite has already rolled
    // back, there is nothing to undo. The result of ROLLBACK is dropped to keep the first failure.
    if (outcome.first != SQLITE_OK && !sqlite3_get_autocommit(db)) {
        SqliteSaveLayout::Execute(db, "ROLLBACK");
    }
    return outcome;
}

// Tries the base name, then base_1 up to base_1000. Only Done, meaning no such name in the schema,
// counts as free; an empty result means none was found.
std::string FreeTableName(sqlite3* db, const std::string& base) {
    for (int counter = 0; counter <= MAX_ASIDE_COUNTER; ++counter) {
        std::string candidate = counter == 0 ? base : base + "_" + std::to_string(counter);
        SqliteStatement query(db, TABLE_EXISTS);
        query.BindText(1, candidate);
        if (query.Step() == SqliteStatement::StepResult::Done) {
            return candidate;
        }
    }
    return {};
}

SqliteSaveLayout::Result MendKv(sqlite3* db) {
    const Outcome outcome = RunAll(db, "BEGIN IMMEDIATE", MEND_KV);
    if (outcome.first != SQLITE_OK) {
        return {outcome.first, "kv table without unique keys cannot be rebuilt: " + outcome.second, {}};
    }
    return {SQLITE_OK, {}, {"kv table had no unique keys; rebuilt it with each key's newest value"}};
}

SqliteSaveLayout::Result SetEventsAside(sqlite3* db, const std::string& stamp) {
    const std::string aside = FreeTableName(db, "events_aside_" + stamp);
    if (aside.empty()) {
        return {SQLITE_ERROR, "events table has another layout and no free name to move it aside", {}};
    }
    // The rename frees the name, so CREATE_EVENTS really makes a table here. Sharing one
    // transaction means the database is never left without an events table.
    const std::array<std::string, 3> statements = {"ALTER TABLE events RENAME TO \"" + aside + "\"",
                                                   std::string(CREATE_EVENTS), "COMMIT"};
    const Outcome outcome = RunAll(db, "BEGIN IMMEDIATE", statements);
    if (outcome.first != SQLITE_OK) {
        return {outcome.first,
                "events table has another layout and cannot be moved aside: " + outcome.second,
                {}};
    }
    return {SQLITE_OK,
            {},
            {"events table had another layout; moved it to table " + aside + " and started a fresh one"}};
}

}  // namespace

// Steps until Done or an error. A statement that failed to prepare ends the loop at once, and its
// prepare error is returned.
std::pair<int, std::string> SqliteSaveLayout::Execute(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    while (statement.Step() == SqliteStatement::StepResult::Row) {
    }
    return {statement.ErrorCode(), statement.ErrorMessage()};
}

SqliteSaveLayout::Result SqliteSaveLayout::Prepare(sqlite3* db, const std::string& stamp) {
    for (std::string_view create : {CREATE_KV, CREATE_EVENTS}) {
        if (const auto [code, message] = Execute(db, create); code != SQLITE_OK) {
            return {code, message, {}};
        }
    }
    // This must pass before MendKv, which copies these two columns. The code becomes
    // SQLITE_CORRUPT whatever the probe returned.
    if (const auto [code, message] = Execute(db, KV_COLUMNS); code != SQLITE_OK) {
        return {SQLITE_CORRUPT, "unexpected table layout: " + message, {}};
    }
    Result result;
    if (!HasRow(db, KV_UNIQUE_KEY)) {
        result = MendKv(db);
    }
    // A failed kv rebuild skips the events check and is returned as it is.
    if (result.code == SQLITE_OK && !HasRow(db, EVENTS_LAYOUT)) {
        Result events = SetEventsAside(db, stamp);
        // The events result replaces the kv one, so the kv notices are put in front of it first.
        events.notices.insert(events.notices.begin(), result.notices.begin(), result.notices.end());
        result = std::move(events);
    }
    return result;
}

}  // namespace Engine
