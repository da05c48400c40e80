#pragma once

// Internal to the renderer.

#include <cstdint>
#include <unordered_map>

#include "engine/render/GlFunctions.h"

namespace Engine {

class UiSystem;

/// GPU copies of the UI's textures (UiSystem::Texture ids), shared by the screen UI and world text.
/// A texture is uploaded again only when its bitmap's version changed. Coverage (A8) bitmaps sample as
/// white with the coverage in alpha, so one shader serves both formats. Freed with this object.
class UiTextures {
public:
    explicit UiTextures(const GlFunctions& gl) : gl_(gl) {}
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    /// The GL texture of `id`, current with its bitmap; 0 when `ui` has no such texture.
    GLuint Get(const UiSystem& ui, uint32_t id);

private:
    struct Entry {
        GLuint texture = 0;
        uint32_t version = 0;
        bool uploaded = false;
    };

    const GlFunctions& gl_;
    std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace Engine
