#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// One prepared SQL statement on an open connection, finalized when this goes away.
/// Values go in through bound parameters only. Errors never throw: the first failure (preparing,
/// binding or stepping) is kept and reported by `ErrorCode` and `ErrorMessage`.
class SqliteStatement {
public:
    enum class StepResult { Row, Done, Error };
    enum class ValueType { Integer, Float, Text, Blob, Null };

    /// `db` may be null; the statement is then invalid and every step fails.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Parameters are numbered from 1, as in `?1`.
    void BindInt(int index, std::int64_t value);
    /// Binds `text` with its exact length; the bytes are stored as they are.
    void BindText(int index, std::string_view text);
    /// Binds `bytes` exactly, including an empty run (stored as an empty blob, not NULL).
    void BindBlob(int index, std::string_view bytes);

    StepResult Step();

    /// Columns of the current row, numbered from 0.
    ValueType Type(int column) const;
    std::int64_t ColumnInt(int column) const;
    /// The text or blob bytes of a column, embedded zero bytes included.
    std::string ColumnBytes(int column) const;

    /// The primary SQLite result code of the first failure, or 0 (SQLITE_OK) if none.
    int ErrorCode() const { return error_; }
    /// The connection's message for the first failure; empty if none.
    const std::string& ErrorMessage() const { return message_; }

private:
    void Check(int result);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int error_ = 0;
    std::string message_;
};

}  // namespace Engine
