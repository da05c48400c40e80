/*
 * Keeps named ints and strings in an SQLite file and falls back to an in-memory database when the
 * file cannot be used. Opening runs once, in the constructor: it checks the file, prepares its
 * layout, probes whether it can be written, and moves a damaged file aside to start afresh. Reads
 * go through Find, and writes through Transaction, which commits everything or rolls back. Errors
 * travel as strings in which empty means success, and writeFailing_ carries the last known write
 * state from opening into later saves.
 */
#include "engine/services/SqliteDatabase.h"

#include "engine/core/Log.h"
#include "engine/services/SqliteSaveLayout.h"
#include "engine/services/SqliteStatement.h"
#include "engine/services/StorageSync.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>

namespace Engine {
namespace {

constexpr const char* FILE_NAME = "save.db";
constexpr std::string_view SELECT_VALUE = "SELECT value FROM kv WHERE key = ?1";
constexpr std::string_view UPSERT_VALUE = "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)";
// A second instance of the game may hold the file briefly.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Beyond this many set-aside files of the same second something else is wrong.
constexpr int MAX_ASIDE_COUNTER = 1000;

// Formats in UTC, so the result does not depend on the time zone. The format must expand to fewer
// than 32 characters; "%Y%m%d_%H%M%S" gives 15, such as "20240501_120000".
std::string Stamp(std::chrono::system_clock::time_point time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// The message of a failed statement; never empty, so that it can stand for "failed".
std::string ProblemOf(const std::pair<int, std::string>& outcome) {
    if (outcome.first == SQLITE_OK) {
        return {};
    }
    return outcome.second.empty() ? sqlite3_errstr(outcome.first) : outcome.second;
}

std::string Execute(sqlite3* db, std::string_view sql) {
    return ProblemOf(SqliteSaveLayout::Execute(db, sql));
}

// Autocommit is off just while a transaction is open. SQLite ends the transaction itself on some
// errors, such as a full disk, and a ROLLBACK after that would fail.
void RollBackIfOpen(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) {
        Execute(db, "ROLLBACK");
    }
}

// Names the keys for log messages: one key gives "key 'a'", two give "keys 'a', 'b'".
std::string KeysOf(const StoredValues& values) {
    std::string keys;
    for (const auto& [key, value] : values) {
        keys += (keys.empty() ? "'" : ", '") + key + "'";
    }
    return "key" + std::string(values.size() == 1 ? " " : "s ") + keys;
}

void Bind(SqliteStatement& statement, int index, const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        statement.BindInt(index, *number);
    } else {
        // Binding as a blob keeps the bytes as they are, zero bytes included.
        statement.BindBlob(index, std::get<std::string>(value));
    }
}

}  // namespace

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& dataDir, WallClock clock)
    : filePath_(dataDir / FILE_NAME), clock_(std::move(clock)) {
    const std::string notice = Open(dataDir);
    if (!notice.empty()) {
        Log::Write(notice);
    }
}

SqliteDatabase::~SqliteDatabase() = default;

std::string SqliteDatabase::Open(const std::filesystem::path& dataDir) {
    std::error_code error;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        return FallBackToMemory("cannot create directory " + dataDir.string() + ": " + error.message());
    }
    const OpenResult result = OpenFile();
    switch (result.outcome) {
        case OpenOutcome::Opened:
            persistent_ = true;
            if (const std::string problem = ProbeWrites(); !problem.empty()) {
                // The file stays open despite the failed probe. Setting the flag now keeps the
                // next failed save from logging the same problem, and lets the first successful
                // one report that saving works again.
                writeFailing_ = true;
                return "save database " + filePath_.string() + " cannot be written (" + problem +
                       "); progress is kept in memory and every save tries again";
            }
            return {};
        case OpenOutcome::Unreadable:
            return RecoverUnreadable(result.reason);
        case OpenOutcome::Failed:
            break;
    }
    return FallBackToMemory(result.reason);
}

SqliteDatabase::OpenResult SqliteDatabase::OpenFile() {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(filePath_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the code is
    // looked at and gets closed either way.
    db_.reset(raw);
    if (code != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the reset closes it.
        std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        db_.reset();
        return {OpenOutcome::Failed, reason};
    }
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    OpenResult result = Prepare();
    if (result.outcome != OpenOutcome::Opened) {
        // A rejected file is closed here, before RecoverUnreadable tries to rename it.
        db_.reset();
    }
    return result;
}

// Only a file that SQLite itself calls damaged is set aside; a busy, locked or unwritable one is left
// alone for a later run.
SqliteDatabase::OpenOutcome SqliteDatabase::OutcomeOf(int errorCode) {
    const bool damaged = errorCode == SQLITE_CORRUPT || errorCode == SQLITE_NOTADB;
    return damaged ? OpenOutcome::Unreadable : OpenOutcome::Failed;
}

SqliteDatabase::OpenResult SqliteDatabase::Prepare() {
    {
        SqliteStatement check(Handle(), "PRAGMA quick_check");
        // A healthy file yields the single row "ok"; otherwise the rows describe problems, and the
        // first becomes the reason. No row at all means that the check itself failed, and its
        // error code decides whether the file counts as damaged.
        const bool hasRow = check.Step() == SqliteStatement::StepResult::Row;
        if (!hasRow) {
            return {OutcomeOf(check.ErrorCode()), check.ErrorMessage()};
        }
        const std::string verdict = check.ColumnBytes(0);
        if (verdict != "ok") {
            return {OpenOutcome::Unreadable, "integrity check: " + verdict};
        }
    }
    // EXTRA also syncs the directory once the rollback journal is deleted, which is what makes the
    // commit itself survive a power cut, not only a crash of the game.
    const auto synchronous = SqliteSaveLayout::Execute(Handle(), "PRAGMA synchronous = EXTRA");
    if (synchronous.first != SQLITE_OK) {
        return {OutcomeOf(synchronous.first), synchronous.second};
    }
    const SqliteSaveLayout::Result layout =
        SqliteSaveLayout::Prepare(Handle(), Stamp(clock_(), "%Y%m%d_%H%M%S"));
    if (layout.code != SQLITE_OK) {
        return {OutcomeOf(layout.code), layout.problem};
    }
    for (const std::string& notice : layout.notices) {
        Log::Write("save database " + filePath_.string() + ": " + notice);
    }
    return {OpenOutcome::Opened, {}};
}

// A read-only file, folder or mount opens and reads fine. Rewriting a header field in a transaction
// that is rolled back finds that out before the first save, and leaves the file as it was.
std::string SqliteDatabase::ProbeWrites() {
    std::string problem = Execute(Handle(), "BEGIN IMMEDIATE");
    if (problem.empty()) {
        SqliteStatement version(Handle(), "PRAGMA user_version");
        const bool read = version.Step() == SqliteStatement::StepResult::Row;
        // Writes back the number just read: a version of 3 is set to 3 again.
        problem = read ? Execute(Handle(), "PRAGMA user_version = " + std::to_string(version.ColumnInt(0)))
                       : ProblemOf({version.ErrorCode(), version.ErrorMessage()});
    }
    // Runs after success too, since the probe must not commit anything.
    RollBackIfOpen(Handle());
    return problem;
}

std::string SqliteDatabase::RecoverUnreadable(const std::string& reason) {
    // The name is found before anything is touched. If this or the rename fails, the damaged file
    // stays where it is and the run continues in memory.
    const std::filesystem::path aside = FreeAsideName();
    if (aside.empty()) {
        return FallBackToMemory(reason + "; no free name to move it aside");
    }
    std::error_code error;
    std::filesystem::rename(filePath_, aside, error);
    if (error) {
        return FallBackToMemory(reason + "; cannot move it aside: " + error.message());
    }
    // The old path is free now, so opening creates an empty file there and gives it the layout.
    const OpenResult fresh = OpenFile();
    if (fresh.outcome != OpenOutcome::Opened) {
        return FallBackToMemory(reason + "; moved it to " + aside.string() +
                                " but cannot start a fresh one: " + fresh.reason);
    }
    persistent_ = true;
    // This text is a notice for the log, not a failure: the fresh database is in use.
    return "save database " + filePath_.string() + " could not be read (" + reason + "); moved it to " +
           aside.string() + " and started a fresh one";
}

std::string SqliteDatabase::FallBackToMemory(const std::string& problem) {
    db_.reset();
    persistent_ = false;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    // The in-memory database gets the same layout, so the same statements work on it.
    const bool ready = code == SQLITE_OK && SqliteSaveLayout::Prepare(Handle(), "memory").code == SQLITE_OK;
    if (!ready) {
        // With no handle left, Find reports nothing found and Transaction returns false.
        db_.reset();
        return "save database " + filePath_.string() + " cannot be used (" + problem +
               ") and no in-memory one could be made; nothing will be kept";
    }
    return "save database " + filePath_.string() + " cannot be used (" + problem +
           "); progress is kept in memory for this run only";
}

// Tries "save.db.corrupt-20240501-120000" first, then the same name with "-1", "-2" and so on up
// to "-1000". A name whose existence cannot be checked does not count as free. An empty path means
// that none was found.
std::filesystem::path SqliteDatabase::FreeAsideName() const {
    const std::string base = filePath_.string() + ".corrupt-" + Stamp(clock_(), "%Y%m%d-%H%M%S");
    std::error_code error;
    for (int counter = 0; counter <= MAX_ASIDE_COUNTER; ++counter) {
        std::filesystem::path candidate = counter == 0 ? base : base + "-" + std::to_string(counter);
        if (!std::filesystem::exists(candidate, error) && !error) {
            return candidate;
        }
    }
    return {};
}

int SqliteDatabase::GetInt(const std::string& key, int fallback) const {
    SqliteStatement query(Handle(), SELECT_VALUE);
    if (!Find(key, query) || query.Type(0) != SqliteStatement::ValueType::Integer) {
        return fallback;
    }
    const std::int64_t value = query.ColumnInt(0);
    // SQLite integers have 64 bits. A stored 2147483648 would not fit a 32-bit int, so it gives
    // the fallback instead of a wrapped number.
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : fallback;
}

std::string SqliteDatabase::GetString(const std::string& key, const std::string& fallback) const {
    SqliteStatement query(Handle(), SELECT_VALUE);
    if (!Find(key, query)) {
        return fallback;
    }
    const SqliteStatement::ValueType type = query.Type(0);
    // SetAll writes strings as blobs, but a value held as text is accepted as well.
    const bool isString =
        type == SqliteStatement::ValueType::Blob || type == SqliteStatement::ValueType::Text;
    return isString ? query.ColumnBytes(0) : fallback;
}

// The first failing key stops the loop, and the values before it are rolled back with it. If a key
// appears twice, the later value replaces the earlier one.
bool SqliteDatabase::SetAll(const StoredValues& values) {
    return Transaction(KeysOf(values), [&]() -> std::string {
        for (const auto& [key, value] : values) {
            SqliteStatement upsert(Handle(), UPSERT_VALUE);
            upsert.BindText(1, key);
            Bind(upsert, 2, value);
            if (upsert.Step() == SqliteStatement::StepResult::Error) {
                return "key '" + key + "': " + ProblemOf({upsert.ErrorCode(), upsert.ErrorMessage()});
            }
        }
        return {};
    });
}

bool SqliteDatabase::HasKey(const std::string& key) const {
    SqliteStatement query(Handle(), SELECT_VALUE);
    return Find(key, query);
}

// On success the query is left standing on its row, so the caller can read the type and value from
// it. A read error is logged and then looks like an absent key.
bool SqliteDatabase::Find(const std::string& key, SqliteStatement& query) const {
    if (!Handle()) {
        return false;
    }
    query.BindText(1, key);
    const SqliteStatement::StepResult result = query.Step();
    if (result == SqliteStatement::StepResult::Error) {
        Log::Write("save database " + filePath_.string() + ": cannot read key '" + key +
                   "': " + query.ErrorMessage());
    }
    return result == SqliteStatement::StepResult::Row;
}

// The callback returns an empty string to commit or a message to roll back. It must not start
// another transaction: SQLite refuses a nested BEGIN, and the inner call would then roll back the
// outer one.
bool SqliteDatabase::Transaction(const std::string& what, const std::function<std::string()>& writes) {
    if (!Handle()) {
        return false;
    }
    // IMMEDIATE takes the write lock up front, so a file held by another process shows up here,
    // after the busy timeout, and not halfway through the writes.
    std::string problem = Execute(Handle(), "BEGIN IMMEDIATE");
    if (problem.empty()) {
        problem = writes();
    }
    if (problem.empty()) {
        problem = Commit();
    }
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail. After
    // a successful commit this does nothing.
    RollBackIfOpen(Handle());
    NoteWriteOutcome(what, problem);
    return problem.empty();
}

// The one point where a write becomes lasting: before it returns, the journal is synced, the file
// written and synced, the journal deleted and the folder synced.
std::string SqliteDatabase::Commit() {
    std::string problem = Execute(Handle(), "COMMIT");
    if (problem.empty()) {
        // Flushed after COMMIT has succeeded, so a write that failed is not passed on.
        StorageSync::Flush();
    }
    return problem;
}

// Storage that stops taking writes says so once, not at every save; the first write that goes
// through again says that too.
void SqliteDatabase::NoteWriteOutcome(const std::string& what, const std::string& problem) {
    // Three failed saves followed by a good one log two lines: the first failure and the recovery.
    if (problem.empty()) {
        if (writeFailing_) {
            writeFailing_ = false;
            Log::Write("save database " + filePath_.string() + ": saving works again");
        }
        return;
    }
    if (!writeFailing_) {
        writeFailing_ = true;
        Log::Write("save database " + filePath_.string() + ": cannot store " + what + " (" + problem +
                   "); progress is kept in memory and every save tries again");
    }
}

}  // namespace Engine
