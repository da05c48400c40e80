/*
 * Wraps one SQLite statement from preparing to finalizing. The constructor compiles the SQL, the
 * Bind methods fill its parameters, Step moves to the next row and the column methods read that
 * row. Failures pass through Check, which keeps the first one, and Step then refuses to run.
 * Callers can therefore bind without testing each call and look at the error once at the end.
 */
#include "engine/services/SqliteStatement.h"

#include <sqlite3.h>

namespace Engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) {
        error_ = SQLITE_MISUSE;
        message_ = "no open database";
        return;
    }
    // The length is passed along, so the view needs no terminating zero. On failure statement_
    // stays null, which the Bind methods and Step test for.
    Check(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, so a failed prepare needs no special case.
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    if (statement_) {
        Check(sqlite3_bind_int64(statement_, index, value));
    }
}

void SqliteStatement::BindText(int index, std::string_view text) {
    if (statement_) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before
        // Step.
        Check(
            sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (!statement_) {
        return;
    }
    // A null pointer would bind NULL instead of an empty value.
    if (bytes.empty()) {
        Check(sqlite3_bind_zeroblob(statement_, index, 0));
        return;
    }
    Check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

SqliteStatement::StepResult SqliteStatement::Step() {
    // A failed bind also stops here, so the SQL never runs with a parameter missing.
    if (!statement_ || error_ != SQLITE_OK) {
        return StepResult::Error;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return StepResult::Row;
    }
    if (result == SQLITE_DONE) {
        return StepResult::Done;
    }
    Check(result);
    return StepResult::Error;
}

SqliteStatement::ValueType SqliteStatement::Type(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return ValueType::Integer;
        case SQLITE_FLOAT:
            return ValueType::Float;
        case SQLITE_TEXT:
            return ValueType::Text;
        case SQLITE_BLOB:
            return ValueType::Blob;
        default:
            return ValueType::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnBytes(int column) const {
    // Asking for the blob first keeps text bytes as stored (no encoding conversion).
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (!data || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Later failures are ignored, as they often only follow from the first.
void SqliteStatement::Check(int result) {
    if (result == SQLITE_OK || error_ != SQLITE_OK) {
        return;
    }
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes SQLITE_IOERR, 10. The
    // message is copied now because later calls on the connection replace it.
    error_ = result & 0xFF;
    message_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
}

}  // namespace Engine
