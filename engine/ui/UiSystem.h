#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneExtension.h"
#include "engine/ui/UiPictureCache.h"

namespace Engine {

class Canvas;
class FontSet;
class Scene;
class UiInput;
class UiSpriteLibrary;
class UiVerticalLayout;
struct UiBitmap;
struct UiDrawList;

/// The screen UI of a scene (scene.Extension<UiSystem>()): its canvases, fonts, sprites and input.
/// The app sets the screen size and feeds Input(); a renderer calls BuildDrawList once a frame after
/// the scene's frame and draws the list with the textures of Texture(id), re-uploading a texture
/// whenever its version changed.
class UiSystem : public SceneExtension {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    /// Drawable size in pixels; 1080 × 1920 until set. Non-positive sizes are ignored.
    void SetScreenSize(const glm::vec2& pixels);
    glm::vec2 ScreenSize() const { return screen_; }

    UiInput& Input() { return *input_; }
    FontSet& Fonts() { return *fonts_; }
    UiSpriteLibrary& Sprites() { return *sprites_; }
    const UiSpriteLibrary& Sprites() const { return *sprites_; }
    /// Where pictures painted in code are kept between runs (nowhere until the app says).
    UiPictureCache& PictureCache() { return pictureCache_; }

    /// Replaces `out` with the triangles of every active root canvas, lowest sortOrder first.
    void BuildDrawList(UiDrawList& out);
    /// Places the children of every vertical layout; runs after LateUpdate and before drawing.
    void ApplyLayouts();
    void LateFrame() override { ApplyLayouts(); }
    /// The pixels of texture `id` of a draw command: UiSpriteLibrary's ids, GLYPH_ATLAS_TEXTURE for
    /// the glyph atlas (A8). Null for an unknown id.
    const UiBitmap* Texture(uint32_t id) const;

    /// Active root canvases in draw order; valid until the next call.
    const std::vector<Canvas*>& Canvases() const;
    /// Called by Canvas at creation.
    void Register(Canvas& canvas);
    /// Called by UiVerticalLayout at creation.
    void Register(UiVerticalLayout& layout);

private:
    glm::vec2 screen_{1080.0f, 1920.0f};
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<UiSpriteLibrary> sprites_;
    std::unique_ptr<UiInput> input_;
    UiPictureCache pictureCache_;
    std::vector<Handle<Canvas>> canvases_;
    // Layouts are few; walking every UI node each frame to find them cost more than the rest of the UI.
    std::vector<Handle<UiVerticalLayout>> layouts_;
    // Canvases()'s answer, kept so that a frame reuses its storage.
    mutable std::vector<Canvas*> drawOrder_;
};

}  // namespace Engine
