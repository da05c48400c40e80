#include "engine/services/SqliteDatabase.h"

#include "engine/core/Log.h"
#include "engine/services/SqliteStatement.h"
#include "engine/services/StorageSync.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <limits>

namespace Engine {
namespace {

constexpr const char* FILE_NAME = "save.db";
// The value column has no declared type, so an int stays INTEGER and a string (kept as a BLOB, so
// any bytes survive) stays a BLOB.
constexpr std::array<std::string_view, 2> SCHEMA = {
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)",
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, status TEXT, progression TEXT, time TEXT)",
};
// A file from elsewhere may hold tables of these names with other columns.
constexpr std::array<std::string_view, 2> LAYOUT_CHECKS = {
    "SELECT key, value FROM kv LIMIT 0",
    "SELECT id, status, progression, time FROM events LIMIT 0",
};
constexpr std::string_view SELECT_VALUE = "SELECT value FROM kv WHERE key = ?1";
constexpr std::string_view UPSERT_VALUE = "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)";
// A second instance of the game may hold the file briefly.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Beyond this many set-aside files of the same second something else is wrong.
constexpr int MAX_ASIDE_COUNTER = 1000;

struct ExecuteResult {
    int code;
    std::string message;
};

ExecuteResult Execute(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    while (statement.Step() == SqliteStatement::StepResult::Row) {
    }
    return {statement.ErrorCode(), statement.ErrorMessage()};
}

std::string UtcStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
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
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        return FallBackToMemory("cannot create directory " + dataDir.string() + ": " + error.message());
    }
    const OpenResult result = OpenFile();
    switch (result.outcome) {
        case OpenOutcome::Opened:
            persistent_ = true;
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
    db_.reset(raw);
    if (code != SQLITE_OK) {
        std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        db_.reset();
        return {OpenOutcome::Failed, reason};
    }
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    OpenResult result = Prepare();
    if (result.outcome != OpenOutcome::Opened) {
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
    const ExecuteResult synchronous = Execute(Handle(), "PRAGMA synchronous = EXTRA");
    if (synchronous.code != SQLITE_OK) {
        return {OutcomeOf(synchronous.code), synchronous.message};
    }
    for (std::string_view statement : SCHEMA) {
        const ExecuteResult created = Execute(Handle(), statement);
        if (created.code != SQLITE_OK) {
            return {OutcomeOf(created.code), created.message};
        }
    }
    for (std::string_view query : LAYOUT_CHECKS) {
        SqliteStatement check(Handle(), query);
        if (check.ErrorCode() != SQLITE_OK) {
            return {OpenOutcome::Unreadable, "unexpected table layout: " + check.ErrorMessage()};
        }
    }
    return {OpenOutcome::Opened, {}};
}

std::string SqliteDatabase::RecoverUnreadable(const std::string& reason) {
    const std::filesystem::path aside = FreeAsideName();
    if (aside.empty()) {
        return FallBackToMemory(reason + "; no free name to move it aside");
    }
    std::error_code error;
    std::filesystem::rename(filePath_, aside, error);
    if (error) {
        return FallBackToMemory(reason + "; cannot move it aside: " + error.message());
    }
    const OpenResult fresh = OpenFile();
    if (fresh.outcome != OpenOutcome::Opened) {
        return FallBackToMemory(reason + "; moved it to " + aside.string() +
                                " but cannot start a fresh one: " + fresh.reason);
    }
    persistent_ = true;
    return "save database " + filePath_.string() + " could not be read (" + reason + "); moved it to " +
           aside.string() + " and started a fresh one";
}

std::string SqliteDatabase::FallBackToMemory(const std::string& problem) {
    db_.reset();
    persistent_ = false;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    bool ready = code == SQLITE_OK;
    for (std::string_view statement : SCHEMA) {
        ready = ready && Execute(Handle(), statement).code == SQLITE_OK;
    }
    if (!ready) {
        db_.reset();
        return "save database " + filePath_.string() + " cannot be used (" + problem +
               ") and no in-memory one could be made; nothing will be kept";
    }
    return "save database " + filePath_.string() + " cannot be used (" + problem +
           "); progress is kept in memory for this run only";
}

std::filesystem::path SqliteDatabase::FreeAsideName() const {
    const std::string base = filePath_.string() + ".corrupt-" + UtcStamp(clock_());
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
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : fallback;
}

std::string SqliteDatabase::GetString(const std::string& key, const std::string& fallback) const {
    SqliteStatement query(Handle(), SELECT_VALUE);
    if (!Find(key, query)) {
        return fallback;
    }
    const SqliteStatement::ValueType type = query.Type(0);
    const bool isString =
        type == SqliteStatement::ValueType::Blob || type == SqliteStatement::ValueType::Text;
    return isString ? query.ColumnBytes(0) : fallback;
}

void SqliteDatabase::SetInt(const std::string& key, int value) {
    SqliteStatement upsert(Handle(), UPSERT_VALUE);
    upsert.BindText(1, key);
    upsert.BindInt(2, value);
    Commit(key, upsert);
}

void SqliteDatabase::SetString(const std::string& key, const std::string& value) {
    SqliteStatement upsert(Handle(), UPSERT_VALUE);
    upsert.BindText(1, key);
    upsert.BindBlob(2, value);
    Commit(key, upsert);
}

bool SqliteDatabase::HasKey(const std::string& key) const {
    SqliteStatement query(Handle(), SELECT_VALUE);
    return Find(key, query);
}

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

void SqliteDatabase::Commit(const std::string& key, SqliteStatement& upsert) {
    if (!Handle()) {
        return;
    }
    if (upsert.Step() == SqliteStatement::StepResult::Error) {
        Log::Write("save database " + filePath_.string() + ": cannot store key '" + key +
                   "': " + upsert.ErrorMessage());
        return;
    }
    StorageSync::Flush();
}

}  // namespace Engine
