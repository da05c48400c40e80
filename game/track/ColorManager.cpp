/*
 * Supplies the game's colours from two sources: built-in sets that Awake puts in place first, and
 * a JSON file that replaces all of them or none. ReadSets parses and checks the file into a
 * separate Sets value; LoadColors moves that value into the fields, while CheckAssetFile drops it
 * and keeps just the error text. The lookups by race and by colour id wrap round their lists, so a
 * number past the end still gives an entry.
 */
#include "game/track/ColorManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/AssetPaths.h"
#include "game/core/Managers.h"
#include "game/core/QuarnTools.h"
#include "game/core/UserGameData.h"
#include "game/score/ScoreManager.h"

namespace GamePlay::Track {
namespace {

constexpr int RACES_PER_COLOR = 5;

// "#rrggbb" or "#rrggbbaa".
bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
    if (!value.is_string()) {
        return false;
    }
    const std::string text = value.get<std::string>();
    // Seven characters are '#' and three pairs, nine add an alpha pair. With other lengths refused
    // here, the loop below always cuts out two full characters.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha starts at 1 for the short form: "#ff8000" becomes about (1, 0.502, 0, 1).
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long byte = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so "1g" ends one character
        // early and is refused instead of being read as 1.
        if (end != pair.c_str() + 2) {
            return false;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ReadColor(const nlohmann::json& root, const char* field, glm::vec4& out, std::string& error) {
    // The key must be known to exist before it is indexed, because operator[] on a const json
    // object does not allow a missing key.
    if (!root.contains(field) || !ParseColor(root[field], out)) {
        error = std::string("field \"") + field + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    return true;
}

// Fills `out` entry by entry, so a bad entry leaves it partly filled; ReadSets then fails and its
// callers discard the sets. The error gives the zero-based index of the bad entry.
bool ReadColorList(const nlohmann::json& root, const char* field, std::vector<glm::vec4>& out,
                   std::string& error) {
    if (!root.contains(field) || !root[field].is_array() || root[field].empty()) {
        error = std::string("field \"") + field + "\" must be a non-empty list of colours";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < root[field].size(); ++i) {
        glm::vec4 color;
        if (!ParseColor(root[field][i], color)) {
            error = std::string("field \"") + field + "\"[" + std::to_string(i) +
                    "] must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        out.push_back(color);
    }
    return true;
}

bool ReadNameList(const nlohmann::json& root, const char* field, std::vector<std::string>& out,
                  std::string& error) {
    // Opponents need a colour other than the player's, so at least two; a save holds ids below the cap.
    const size_t most = Core::UserGameData::MAX_CAR_COLORS;
    if (!root.contains(field) || !root[field].is_array() || root[field].size() < 2 ||
        root[field].size() > most) {
        error =
            std::string("field \"") + field + "\" must list 2.." + std::to_string(most) + " texture names";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < root[field].size(); ++i) {
        const nlohmann::json& name = root[field][i];
        if (!name.is_string() || name.get<std::string>().empty()) {
            error = std::string("field \"") + field + "\"[" + std::to_string(i) + "] must be a texture name";
            return false;
        }
        out.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

void ColorManager::Awake() {
    // Comes first so that an absent or rejected file still leaves a full set of colours.
    SetDefaultColors();
    const std::filesystem::path path = Core::AssetPaths::Get(COLORS_FILE);
    std::error_code ignored;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path, ignored)) {
        return;
    }
    std::string error;
    if (!LoadColors(path.string(), &error)) {
        Engine::Log::Write(error + "; using the built-in colours");
    }
}

void ColorManager::SetUpColors() {
    glm::vec4 color = TestColor;
    // Test mode, or an empty list, falls back to TestColor; the second check also keeps the modulo
    // below from dividing by zero.
    if (!isTestMode && !bkg_colors.empty()) {
        const ScoreManager* score = Core::Managers::Score();
        const int r = score ? score->currentRace : 1;
        const int n = static_cast<int>(bkg_colors.size());
        // Races count from 1. With eight colours, races 1 to 5 give index 0, races 6 to 10 index
        // 1, and race 41 gives 40 / 5 = 8, back to index 0. Adding n before the second modulo
        // keeps the index from going negative for race numbers below 1.
        color = bkg_colors[(((r - 1) / RACES_PER_COLOR) % n + n) % n];
    }
    CurrentBackgroundColor = color;
    if (MainCamera) {
        MainCamera(color);
    }
}

const std::string& ColorManager::GetCarColorTexture(int colorId) const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    const int n = GetCarColorsCount();
    if (n == 0) {
        return none;
    }
    // With eight textures, id 10 gives entry 2 and id -1 gives entry 7.
    return CarColorTextures[((colorId % n) + n) % n];
}

int ColorManager::GetCarColorsCount() const {
    return static_cast<int>(CarColorTextures.size());
}

// Draws an id with the player's saved colour passed as the number to leave out, then uses the
// wrapping lookup. The returned reference points into CarColorTextures, so it holds only until
// that list is replaced.
const std::string& ColorManager::GetRandomCarColor() const {
    const int n = GetCarColorsCount();
    return GetCarColorTexture(
        Core::QuarnTools::GetRandomWithoutNumber(0, n, Core::UserGameData::carColorId, -1));
}

std::optional<std::string> ColorManager::CheckAssetFile() {
    const std::filesystem::path path = Core::AssetPaths::Get(COLORS_FILE);
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return std::nullopt;
    }
    Sets sets;
    std::string error;
    return ReadSets(path.string(), sets, &error) ? std::nullopt : std::optional<std::string>(error);
}

bool ColorManager::LoadColors(const std::string& path, std::string* error) {
    Sets sets;
    // The fields are touched only after the whole file has passed, which is what keeps the old
    // sets on failure.
    if (!ReadSets(path, sets, error)) {
        return false;
    }
    bkg_colors = std::move(sets.backgrounds);
    CarColorTextures = std::move(sets.textures);
    YELLOW_ORANGE = sets.yellowOrange;
    YELLOW = sets.yellow;
    GREEN = sets.green;
    return true;
}

bool ColorManager::ReadSets(const std::string& path, Sets& sets, std::string* error) {
    std::string problem;
    std::ifstream file(path);
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    // Parsing with exceptions off yields a discarded value for an unopened stream too, so this
    // check goes first to report an unreadable file as such. The chain of readers below stops at
    // its first failure, and `problem` therefore names the first bad field.
    if (!file.is_open()) {
        problem = "cannot be read";
    } else if (root.is_discarded() || !root.is_object()) {
        problem = "is not a JSON object";
    } else if (ReadColorList(root, "bkg_colors", sets.backgrounds, problem) &&
               ReadNameList(root, "CarColorTextures", sets.textures, problem) &&
               ReadColor(root, "YELLOW_ORANGE", sets.yellowOrange, problem) &&
               ReadColor(root, "YELLOW", sets.yellow, problem) &&
               ReadColor(root, "GREEN", sets.green, problem)) {
        return true;
    }
    if (error) {
        *error = path + ": " + problem;
    }
    return false;
}

void ColorManager::SetDefaultColors() {
    bkg_colors = {
        {0.53f, 0.78f, 0.96f, 1}, {0.98f, 0.76f, 0.60f, 1}, {0.72f, 0.66f, 0.93f, 1},
        {0.56f, 0.87f, 0.80f, 1}, {0.99f, 0.69f, 0.74f, 1}, {0.62f, 0.84f, 0.98f, 1},
        {0.98f, 0.86f, 0.55f, 1}, {0.66f, 0.90f, 0.66f, 1},
    };
    // The order matters: the position in the list is the colour id.
    CarColorTextures = {"car_red",    "car_blue",   "car_green", "car_yellow",
                        "car_orange", "car_purple", "car_white", "car_black"};
    YELLOW_ORANGE = {1.0f, 0.6f, 0.1f, 1};
    YELLOW = {1.0f, 0.9f, 0.15f, 1};
    GREEN = {0.35f, 0.9f, 0.3f, 1};
}

}  // namespace GamePlay::Track
