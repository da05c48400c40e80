#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine {

/// Brings the tables of an open save database to the layout the game writes, losing no value:
/// missing tables are made; a `kv` table whose keys are not unique (writes would pile up behind the
/// first value) is rebuilt with each key's newest value; an `events` table of another layout is renamed
/// `events_aside_<stamp>` and a fresh one made, so the analytics never cost the player's progress.
class SqliteSaveLayout {
public:
    struct Result {
        /// 0 (SQLITE_OK) when the tables are ready; else the SQLite code of the failure.
        int code = 0;
        std::string problem;
        /// One line for each table that was mended.
        std::vector<std::string> notices;
    };

    /// `stamp` names a set-aside table, e.g. "20240102_030405".
    static Result Prepare(sqlite3* db, const std::string& stamp);
    /// Runs every row of `sql`; returns the SQLite code and message of a failure (0 and empty if none).
    static std::pair<int, std::string> Execute(sqlite3* db, std::string_view sql);
};

}  // namespace Engine
