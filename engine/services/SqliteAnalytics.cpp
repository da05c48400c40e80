/*
 * Stores progression events as rows and exports them as JSON lines. RecordProgression adds an
 * event and trims the oldest in one database transaction, so both happen or neither does.
 * WriteJsonLines reads the rows back in id order.
 */
#include "engine/services/SqliteAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/SqliteDatabase.h"
#include "engine/services/SqliteStatement.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <ostream>

namespace Engine {
namespace {

constexpr std::string_view INSERT_EVENT = "INSERT INTO events(status, progression, time) VALUES(?1, ?2, ?3)";
// The newest ?1 events stay; the file stops growing once the freed pages are reused.
constexpr std::string_view TRIM_EVENTS = "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1";
constexpr std::string_view SELECT_EVENTS = "SELECT status, progression, time FROM events ORDER BY id";

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    // Floor rounds towards the past even before 1970, so the millisecond part stays in 0..999. For
    // example, 1.5 s after the epoch gives "1970-01-01T00:00:01.500Z".
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(time);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime returned the number of characters written, so the milliseconds continue right at
    // the end of the seconds.
    std::snprintf(text + length, sizeof text - length, ".%03dZ",
                  static_cast<int>((millis - seconds).count()));
    return text;
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(SqliteDatabase& database, WallClock clock, int maxEvents)
    : database_(database), clock_(std::move(clock)), maxEvents_(maxEvents) {}

void SqliteAnalytics::RecordProgression(ProgressionStatus status, const std::string& progression) {
    database_.Transaction("event '" + progression + "'", [&]() -> std::string {
        SqliteStatement insert(database_.Handle(), INSERT_EVENT);
        insert.BindText(1, ProgressionStatusName(status));
        insert.BindText(2, progression);
        insert.BindText(3, IsoUtc(clock_()));
        SqliteStatement trim(database_.Handle(), TRIM_EVENTS);
        trim.BindInt(1, maxEvents_);
        // The insert must run first because the trim counts back from the highest id: with a limit
        // of 1000 and a new id of 1005, ids up to 5 go.
        for (SqliteStatement* statement : {&insert, &trim}) {
            if (statement->Step() == SqliteStatement::StepResult::Error) {
                return statement->ErrorMessage();
            }
        }
        // An empty string tells Transaction to commit; returning a message makes it roll back.
        return {};
    });
}

void SqliteAnalytics::WriteJsonLines(std::ostream& out) const {
    SqliteStatement query(database_.Handle(), SELECT_EVENTS);
    while (query.Step() == SqliteStatement::StepResult::Row) {
        // The ordered variant keeps the keys as written here instead of sorting them by name.
        const nlohmann::ordered_json event = {
            {"status", query.ColumnBytes(0)},
            {"progression", query.ColumnBytes(1)},
            {"time", query.ColumnBytes(2)},
        };
        // Bytes that are not UTF-8 become U+FFFD rather than an exception.
        out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    // The loop ends the same way after the last row and after an error, so the code tells them
    // apart. Lines already written stay in the output.
    if (query.ErrorCode() != 0) {
        Log::Write("analytics: cannot read events from " + database_.FilePath().string() + ": " +
                   query.ErrorMessage());
    }
}

}  // namespace Engine
