#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// One timed touch of a script.
struct ScriptCommand {
    enum class Kind { Down, Move, Up, Tap, Drag };
    Kind kind = Kind::Tap;
    /// Unscaled seconds since the start of the run.
    float at = 0;
    /// Reference-screen pixels, origin bottom-left; `to` is used by Drag only.
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    /// Seconds a drag takes from `from` to `to`.
    float duration = 0;
    int finger = 0;
    /// Line of the script it came from, for messages.
    int line = 0;
};

/// A touch script, one command a line (blank lines and text after '#' are ignored):
///   at SECONDS down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 DURATION   [finger N]
/// SECONDS are unscaled seconds since start; X Y are pixels of the 1080 × 1920 reference screen with the
/// origin at the bottom-left (scaled to the actual screen when played); a tap goes down and comes up
/// one frame later; a drag goes down at X1 Y1, slides to X2 Y2 over DURATION seconds and comes up
/// there; `finger N` (0..9, default 0) picks the finger. Commands play in time order.
class InputScript {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr int MAX_FINGER = 9;

    /// The script in `text`; on the first bad line, nothing and "NAME:LINE: what is wrong" in `error`.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                            std::string* error);
    /// Reads and parses the file at `path`; a file that cannot be read is an error too.
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    /// In time order; commands of the same time keep their order in the file.
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace Engine
