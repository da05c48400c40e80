#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace GamePlay::Track {

/// The sky colour of each block of five races, the car colour textures and the message colours.
/// The colour sets are content: loaded from assets/colors.json when it is there, else built in. A file
/// that is there but broken stops the game at start-up, like a broken track part.
class ColorManager : public Engine::Component {
public:
    /// File name of the colour sets inside the assets folder.
    static constexpr const char* COLORS_FILE = "colors.json";

    bool isTestMode = false;
    glm::vec4 TestColor{1, 1, 1, 1};
    /// Paints the main camera's background; wired by the scene assembly (absent: nothing is painted).
    std::function<void(const glm::vec4&)> MainCamera;
    /// Sky colour per block of five races, used in a cycle.
    std::vector<glm::vec4> bkg_colors;
    /// Car body texture names; index = colour id.
    std::vector<std::string> CarColorTextures;
    glm::vec4 YELLOW_ORANGE{1.0f, 0.6f, 0.1f, 1};
    glm::vec4 YELLOW{1.0f, 0.9f, 0.15f, 1};
    glm::vec4 GREEN{0.35f, 0.9f, 0.3f, 1};
    /// The sky colour of the current race.
    glm::vec4 CurrentBackgroundColor{1, 1, 1, 1};

    /// Loads the colour sets from the assets folder, or keeps the built-in ones.
    void Awake() override;

    /// Picks the current race's sky colour and paints the camera with it.
    void SetUpColors();
    /// Texture of colour id `colorId`, wrapping past the last one.
    const std::string& GetCarColorTexture(int colorId) const;
    int GetCarColorsCount() const;
    /// A texture other than the player's saved colour (needs at least two).
    const std::string& GetRandomCarColor() const;

    /// "<file>: <field> ..." when the assets folder's colour file is there but broken; nothing when it
    /// is fine or absent.
    static std::optional<std::string> CheckAssetFile();

    /// Replaces the colour sets with those of `path`. On a bad file returns false with the file and field
    /// in `error`, and keeps the sets as they were.
    bool LoadColors(const std::string& path, std::string* error);
    /// The built-in sets, used when no file is found.
    void SetDefaultColors();

private:
    struct Sets {
        std::vector<glm::vec4> backgrounds;
        std::vector<std::string> textures;
        glm::vec4 yellowOrange;
        glm::vec4 yellow;
        glm::vec4 green;
    };
    static bool ReadSets(const std::string& path, Sets& sets, std::string* error);
};

}  // namespace GamePlay::Track
