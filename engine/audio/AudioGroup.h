#pragma once

namespace Engine {

/// Volume groups, each with its own volume and on/off switch (the settings' sound and music buttons).
enum class AudioGroup { Sound, Music };

inline constexpr int kAudioGroupCount = 2;

}  // namespace Engine
