/*
 * Hands out display names, each made of a sprite tag, a bar and the name, from a table read from a
 * text file. Shuffle loads the table if it is empty, draws a new order and rewinds it; GetName
 * then walks that order through shared static state. Before the first Shuffle, or without a table,
 * GetName gives numbered generic names.
 */
#include "game/cars/NicknameBase.h"

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AssetPaths.h"
#include "game/core/QuarnTools.h"

namespace GamePlay::Cars {

using Engine::Random;

std::vector<std::string> NicknameBase::names;
std::vector<int> NicknameBase::ids;
const std::vector<int> NicknameBase::cyr_flags = {0, 1, 2, 23, 24, 25};
const std::vector<int> NicknameBase::mex_flag = {0, 16};
const std::vector<int> NicknameBase::ja_flags = {0, 1, 2, 6, 7, 19, 24};
int NicknameBase::currentNameId = -1;
int NicknameBase::names_count = 0;

namespace {

std::string Sprite(int flag) {
    return "<sprite=" + std::to_string(flag) + ">|";
}

int PickFrom(const std::vector<int>& flags) {
    // The upper bound is exclusive, so the size itself can be passed; the list must not be empty.
    return flags[static_cast<size_t>(Random::Range(0, static_cast<int>(flags.size())))];
}

}  // namespace

// Returns an error text, or nothing on success. Lines gather in a local table, so a failed load
// leaves names as it was. After a success Shuffle must run before GetName, since ids and
// names_count still fit the old table.
std::optional<std::string> NicknameBase::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return file.string() + ": cannot be read";
    }
    std::vector<std::string> table;
    std::set<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto where = file.string() + ":" + std::to_string(number);
        const size_t bar = line.find('|');
        if (bar == std::string::npos || bar == 0 || bar + 1 == line.size() ||
            line.find('|', bar + 1) != std::string::npos) {
            return where + ": expected one \"tag|name\"";
        }
        // Only the name is compared, so the same name under two tags is a duplicate and stops the
        // load.
        if (!seen.insert(line.substr(bar + 1)).second) {
            return where + ": duplicate name \"" + line.substr(bar + 1) + "\"";
        }
        table.push_back(line);
    }
    if (table.empty()) {
        return file.string() + ": no names";
    }
    names = std::move(table);
    return std::nullopt;
}

void NicknameBase::Shuffle() {
    if (names.empty()) {
        const auto file = Core::AssetPaths::Get("nicknames.txt");
        if (auto error = Load(file)) {
            // Opponents still race under generic names rather than the game refusing to start.
            Engine::Log::Write(*error);
        }
    }
    names_count = static_cast<int>(names.size());
    ids = Core::QuarnTools::Shuffle(names_count);
    currentNameId = -1;
}

std::string NicknameBase::GetName() {
    const int r = Random::Range(0, 20);
    // r runs from 0 to 19, so 3 draws in 20 give a generic name, and these do not use up a table
    // entry.
    if (r >= 17 || names_count == 0) {
        const int flag = Random::Range(0, 26);
        const int n = Random::Range(11, 99);
        return Sprite(flag) + "Player " + std::to_string(n);
    }
    currentNameId += 1;
    // The modulo starts the order over once it is used up: with 3 names, the fourth table pick
    // repeats the first.
    const std::string& entry =
        names[static_cast<size_t>(ids[static_cast<size_t>(currentNameId % names_count)])];
    const size_t bar = entry.find('|');
    const std::string tag = entry.substr(0, bar);
    const std::string name = entry.substr(bar + 1);
    // Flag 0 stays for a tag that matches none of the branches.
    int flag = 0;
    if (tag == "all") {
        flag = Random::Range(0, 26);
    } else if (tag == "mex") {
        flag = PickFrom(mex_flag);
    } else if (tag == "cyr") {
        flag = PickFrom(cyr_flags);
    } else if (tag == "ja") {
        flag = PickFrom(ja_flags);
    }
    return Sprite(flag) + name;
}

}  // namespace GamePlay::Cars
