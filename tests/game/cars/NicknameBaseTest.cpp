/*
 * Checks the nickname table that is shipped with the game, the dealing of names with flags, and
 * the errors for malformed tables. NicknameBase keeps its state in statics, so the fixture loads
 * the table and reshuffles it before each of its tests. Names are then dealt by walking a shuffled
 * list of row indices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "engine/core/Random.h"
#include "game/cars/NicknameBase.h"
#include "game/core/AssetPaths.h"

using GamePlay::Cars::NicknameBase;

namespace {

class NicknameBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(NicknameBase::Load(Core::AssetPaths::Get("nicknames.txt")));
        // Seeded before the shuffle, so the dealing order is the same on each run.
        Engine::Random::Seed(11);
        NicknameBase::Shuffle();
    }
};

TEST_F(NicknameBaseTest, ShippedTableHasTheRegionsAndRows) {
    ASSERT_EQ(NicknameBase::names_count, 299);
    std::map<std::string, int> counts;
    std::set<std::string> unique;
    for (const std::string& entry : NicknameBase::names) {
        counts[entry.substr(0, entry.find('|'))]++;
        unique.insert(entry);
    }
    EXPECT_EQ(unique.size(), 299u);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"all", 261}, {"cyr", 15}, {"ja", 16}, {"mex", 7}}));
    // The 16 ja rows take indices 283 to 298; rfind with position 0 tests for a prefix.
    for (int i = 283; i < 299; ++i) {
        EXPECT_EQ(NicknameBase::names[static_cast<size_t>(i)].rfind("ja|", 0), 0u) << "ja entries come last";
    }
    for (const char* row : {"all|BrickWally", "all|3DWaffle", "all|Sky Bully", "all|...Loading...",
                            "all|Lose, plz", "mex|TacoMaster", "cyr|Бублик", "cyr|Кря Кря", "ja|Hinako"}) {
        EXPECT_TRUE(unique.count(row)) << row;
    }
}

TEST_F(NicknameBaseTest, DealsEveryNameOnceBeforeRepeatingAndFlagsFollowTheRegion) {
    const std::regex generic(R"(<sprite=(\d|1\d|2[0-5])>\|Player [1-9]\d)");
    std::vector<std::string> dealt;
    const std::set<std::string> mexFlags = {"<sprite=0>", "<sprite=16>"};
    // Runs to 300 so that one name past the 299 rows shows the wrap-around.
    while (dealt.size() < 300) {
        const int before = NicknameBase::currentNameId;
        const std::string name = NicknameBase::GetName();
        const std::string flag = name.substr(0, name.find('|'));
        // An unmoved currentNameId means GetName made up a generic "Player" name instead of
        // dealing a row. It is checked but not counted, or it would spoil the uniqueness check.
        if (NicknameBase::currentNameId == before) {
            EXPECT_TRUE(std::regex_match(name, generic)) << name;
            const int n = std::stoi(name.substr(name.rfind(' ') + 1));
            EXPECT_TRUE(n >= 11 && n <= 98) << name;
            continue;
        }
        // The counter has moved by now, so it points at the row just dealt. It can run past the
        // table, hence the modulo: 299 leads back to index 0.
        const std::string entry = NicknameBase::names[static_cast<size_t>(
            NicknameBase::ids[static_cast<size_t>(NicknameBase::currentNameId % 299)])];
        if (entry.rfind("mex|", 0) == 0) {
            EXPECT_TRUE(mexFlags.count(flag)) << name;
        }
        if (entry.rfind("ja|", 0) == 0) {
            EXPECT_NE(flag, "<sprite=3>");
        }
        dealt.push_back(name.substr(name.find('|') + 1));
    }
    EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.begin() + 299).size(), 299u);
    EXPECT_EQ(dealt[299], dealt[0]);
}

TEST(NicknameBaseLoadTest, BrokenTablesNameTheLine) {
    const auto dir = std::filesystem::temp_directory_path() / "drift-nick-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "names.txt";
    std::ofstream(file) << "all|One\nall|One\n";
    auto error = NicknameBase::Load(file);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("names.txt:2"), std::string::npos) << *error;
    std::ofstream(file) << "all|One\nno separator\n";
    error = NicknameBase::Load(file);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("names.txt:2"), std::string::npos) << *error;
    std::filesystem::remove_all(dir);
}

}  // namespace
