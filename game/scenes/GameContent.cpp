/*
 * Loads the start-up content at most once per process and gathers the problems of the separate
 * loads into one list, so a single start reports them together. Load and Tracks share the library
 * held by Library().
 */
#include "game/scenes/GameContent.h"

#include <memory>

#include "game/cars/NicknameBase.h"
#include "game/core/AssetPaths.h"
#include "game/track/ColorManager.h"
#include "game/track/content/TrackPartLibrary.h"

namespace Scenes {
namespace {

std::unique_ptr<GamePlay::Track::Content::TrackPartLibrary>& Library() {
    static std::unique_ptr<GamePlay::Track::Content::TrackPartLibrary> library;
    return library;
}

}  // namespace

std::vector<std::string> GameContent::Load() {
    std::vector<std::string> problems;
    if (!Library()) {
        auto library = std::make_unique<GamePlay::Track::Content::TrackPartLibrary>();
        if (!library->LoadDirectory(Core::AssetPaths::Get("tracks"))) {
            problems = library->Errors();
        }
        // Stored even after errors, so Tracks() has something to return; a second Load does not
        // read the parts again or repeat their errors.
        Library() = std::move(library);
    }
    if (auto error = GamePlay::Track::ColorManager::CheckAssetFile()) {
        problems.push_back(*error);
    }
    if (GamePlay::Cars::NicknameBase::names.empty()) {
        if (auto error = GamePlay::Cars::NicknameBase::Load(Core::AssetPaths::Get("nicknames.txt"))) {
            problems.push_back(*error);
        }
    }
    return problems;
}

const GamePlay::Track::Content::TrackPartLibrary& GameContent::Tracks() {
    if (!Library()) {
        Load();
    }
    return *Library();
}

}  // namespace Scenes
