/*
 * Checks that progression events are stored in a database and exported as one JSON object per
 * line. Each test opens a database in a temporary directory, records events and parses or compares
 * the export. A stepping clock makes the timestamps predictable where they matter. The cases cover
 * reopening, special text and the limit on stored events.
 */
#include "engine/services/SqliteAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/SqliteDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::ProgressionStatus;
using Engine::SqliteAnalytics;
using Engine::SqliteDatabase;
using namespace std::chrono;

// 2024-01-02 03:04:05.006789 UTC; each reading of the clock moves it on by 1.5 s.
class SteppingClock {
public:
    // Returns the current value and then advances, so the first reading is the start time itself.
    system_clock::time_point operator()() {
        const system_clock::time_point now = next_;
        next_ += milliseconds{1500};
        return now;
    }

private:
    system_clock::time_point next_ =
        sys_days{year{2024} / 1 / 2} + hours{3} + minutes{4} + seconds{5} + microseconds{6789};
};

// A final newline adds no extra entry, while an unescaped newline inside an event would split it
// and change the count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Export(SqliteAnalytics& analytics) {
    std::ostringstream out;
    analytics.WriteJsonLines(out);
    return out.str();
}

TEST(SqliteAnalyticsTest, EventsComeBackInOrderAsJsonLinesAfterARestart) {
    TestSupport::TempDir dir;
    {
        // Both objects are destroyed at the end of this block, analytics before database, so the
        // directory is opened afresh below.
        SqliteDatabase db(dir.Path());
        SqliteAnalytics analytics(db, SteppingClock());
        analytics.Initialize();
        analytics.RecordProgression(ProgressionStatus::Start, "raceNumber 7");
        analytics.RecordProgression(ProgressionStatus::Complete, "raceNumber 7");
        analytics.RecordProgression(ProgressionStatus::Start, "raceNumber 8");
        analytics.RecordProgression(ProgressionStatus::Fail, "raceNumber 8");
    }
    SqliteDatabase db(dir.Path());
    // Neither a clock nor Initialize is needed here to read the stored events.
    SqliteAnalytics analytics(db);
    const std::vector<std::string> lines = Lines(Export(analytics));

    // The milliseconds are cut, not rounded: 6789 microseconds become .006. The steps of exactly
    // 1.5 s also show that the clock is read once per event and not by Initialize.
    const std::vector<std::string> expected = {
        R"({"status":"start","progression":"raceNumber 7","time":"2024-01-02T03:04:05.006Z"})",
        R"({"status":"complete","progression":"raceNumber 7","time":"2024-01-02T03:04:06.506Z"})",
        R"({"status":"start","progression":"raceNumber 8","time":"2024-01-02T03:04:08.006Z"})",
        R"({"status":"fail","progression":"raceNumber 8","time":"2024-01-02T03:04:09.506Z"})",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SqliteAnalyticsTest, ProgressionTextIsEscapedIntoValidJson) {
    TestSupport::TempDir dir;
    SqliteDatabase db(dir.Path());
    SqliteAnalytics analytics(db, SteppingClock());
    // The last text needs its explicit length of 11, because a plain C string would end at the
    // zero byte and leave only the first five characters.
    const std::vector<std::string> progressions = {"quote \" backslash \\ newline \n tab \t", "第 3 场 🏁",
                                                   std::string("zero \0 byte", 11)};
    for (const std::string& progression : progressions) {
        analytics.RecordProgression(ProgressionStatus::Start, progression);
    }
    const std::vector<std::string> lines = Lines(Export(analytics));
    ASSERT_EQ(lines.size(), progressions.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json event = nlohmann::json::parse(lines[i]);
        // Three fields: status, progression and time.
        EXPECT_EQ(event.size(), 3u);
        EXPECT_EQ(event.at("progression"), progressions[i]);
    }
}

TEST(SqliteAnalyticsTest, InvalidUtf8ProgressionDoesNotBreakTheExport) {
    TestSupport::TempDir dir;
    SqliteDatabase db(dir.Path());
    SqliteAnalytics analytics(db);
    // Neither 0xff nor 0xfe can occur in valid UTF-8. Each comes back as the replacement character
    // U+FFFD, whose encoding is EF BF BD, and the following event must still be exported.
    analytics.RecordProgression(ProgressionStatus::Fail, "race \xff\xfe");
    analytics.RecordProgression(ProgressionStatus::Start, "raceNumber 2");
    const std::vector<std::string> lines = Lines(Export(analytics));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("progression"), "race \xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("progression"), "raceNumber 2");
}

TEST(SqliteAnalyticsTest, OnlyTheNewestEventsAreKept) {
    TestSupport::TempDir dir;
    SqliteDatabase db(dir.Path());
    constexpr int KEPT = 20;
    SqliteAnalytics analytics(db, SteppingClock(), KEPT);
    // Recording 45 events with a limit of 20 drops the first 25, so numbers 26 to 45 remain,
    // oldest first.
    const int recorded = KEPT + 25;
    for (int i = 1; i <= recorded; ++i) {
        analytics.RecordProgression(ProgressionStatus::Start, "raceNumber " + std::to_string(i));
    }
    const std::vector<std::string> lines = Lines(Export(analytics));
    ASSERT_EQ(lines.size(), static_cast<size_t>(KEPT));
    EXPECT_EQ(nlohmann::json::parse(lines.front())["progression"], "raceNumber 26");
    EXPECT_EQ(nlohmann::json::parse(lines.back())["progression"], "raceNumber " + std::to_string(recorded));
}

}  // namespace
