#pragma once

#include "engine/services/AnalyticsClient.h"
#include "engine/services/WallClock.h"

#include <iosfwd>
#include <string>

namespace Engine {

class SqliteDatabase;

/// Keeps progression events in the save database's `events` table, each stamped with the wall-clock
/// time in UTC (ISO 8601 with milliseconds). Each event is committed when the call returns; only the
/// newest `maxEvents` are kept, so the events never crowd the player's progress out of the storage.
class SqliteAnalytics final : public AnalyticsClient {
public:
    static constexpr int MAX_EVENTS = 1000;

    /// `database` is not owned and must outlive this client.
    explicit SqliteAnalytics(SqliteDatabase& database, WallClock clock = std::chrono::system_clock::now,
                             int maxEvents = MAX_EVENTS);

    /// Nothing to connect: the table is part of the save database.
    void Initialize() override {}
    void RecordProgression(ProgressionStatus status, const std::string& progression) override;

    /// Writes every stored event, oldest first, one JSON object a line:
    /// `{"status":"start","progression":"raceNumber 1","time":"2024-05-01T12:00:00.000Z"}`.
    void WriteJsonLines(std::ostream& out) const;

private:
    SqliteDatabase& database_;
    WallClock clock_;
    int maxEvents_;
};

}  // namespace Engine
