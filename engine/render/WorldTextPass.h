#pragma once

// Internal to the renderer.

#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ComponentCache.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LabelPlacer.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Camera;
class Scene;
class SceneObject;
class TextLabel;
class Transform;
class UiSystem;
class UiTextures;
struct FrameStats;

/// Draws the scene's TextLabels in the 3D view with the screen UI's fonts and rich text: each label is
/// centred on its object, one line `size` world units tall (<size=N> tags are world units too) within its
/// screen-height limits, turned like its object or, as a billboard, facing the camera. All labels go out in
/// one draw call, farthest first, depth-tested against the scene without writing depth, fading into the fog,
/// near the camera, at the screen's edge and behind nearer labels (LabelPlacer). Layouts are kept per label
/// until its text or the glyph atlas changes.
class WorldTextPass {
public:
    WorldTextPass(const GlFunctions& gl, UiTextures& textures);
    ~WorldTextPass();
    WorldTextPass(const WorldTextPass&) = delete;
    WorldTextPass& operator=(const WorldTextPass&) = delete;

    bool Init(GlslFlavor flavor, std::string* error);
    /// Forgets the labels queued for the last frame and the layouts of labels that are gone.
    void BeginFrame();
    /// Queues a label met while walking the scene; disabled or empty labels are skipped.
    void Add(SceneObject& object, TextLabel& label);
    /// Draws what was queued, seen through `viewProjection` from `camera`, fogged like the scene's meshes.
    void Draw(Scene& scene, const glm::mat4& viewProjection, const Camera& camera, FrameStats& stats);
    /// Draws one triangle over the whole viewport with `ui`'s glyph atlas and flag sheet (uploading them),
    /// in the blend and depth state the caller set, as Draw would; the draw is counted in `stats`.
    void WarmUp(const UiSystem& ui, FrameStats& stats);

private:
    /// Pixels an em of the label's own size is rasterised at.
    static constexpr float FONT_PIXELS = 64.0f;

    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        /// 0 glyph atlas, 1 flag sheet, 2 solid colour.
        float page = 0;
    };
    struct Layout {
        std::string text;
        float size = 0;
        uint32_t atlasGeneration = UINT32_MAX;
        TextLayoutResult result;
    };
    struct Queued {
        const TextLabel* label = nullptr;
        const glm::mat4* model = nullptr;
        Layout* layout = nullptr;
        float distance = 0;
    };
    /// Where a label's layout units go in the world.
    struct Placement {
        glm::vec3 origin{0.0f};
        glm::vec3 right{0.0f};
        glm::vec3 up{0.0f};
    };

    const TextLayoutResult& LayOut(Layout& layout, const TextLabel& label, UiSystem& ui);
    /// `perUnit`: world units per layout unit.
    Placement Place(const Queued& item, const Transform& camera, float perUnit) const;
    void AddLabel(const Queued& item, const Placement& place, float alpha, UiSystem& ui);
    void AddQuad(const Placement& place, const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                 const glm::vec2& uvMax, const glm::vec4& color, float page);
    void Upload();
    void SetFog(Scene& scene, const Camera& camera);
    void DrawVertices(GLuint atlas, GLuint flags, FrameStats& stats);

    const GlFunctions& gl_;
    UiTextures& textures_;
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint atlas_ = -1;
    GLint flags_ = -1;
    GLint cameraPosition_ = -1;
    GLint fogColor_ = -1;
    GLint fogRange_ = -1;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
    ComponentCache<TextLabel, Layout> layouts_;
    std::vector<Queued> queued_;
    std::vector<Vertex> vertices_;
    LabelPlacer placer_;
    std::vector<LabelPlacer::Label> placing_;
    std::vector<LabelPlacer::Fit> fits_;
};

}  // namespace Engine
