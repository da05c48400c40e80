#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// Reads sound and music recipes from JSON text. A file with "layers" is a sound, one with "tracks" a
/// tune. Every field is checked (type, range, unknown names are typos); a bad one gives an error naming
/// it by its path, e.g. `layers[1].attack: must be a number from 0 to 10`.
class RecipeReader {
public:
    using Recipe = std::variant<SoundRecipe, MusicRecipe>;

    static std::optional<Recipe> Read(const std::string& text, std::string* error);
};

}  // namespace Engine
