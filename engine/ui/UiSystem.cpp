/*
 * Turns the canvases of a scene into one draw list. Canvases and layouts are held through handles,
 * so destroyed ones are noticed and dropped rather than followed. BuildDrawList places the
 * layouts, empties the list, opens the font frame and then walks the canvases in draw order,
 * letting each visible graphic add its own quads. The texture ids in that list are resolved by
 * Texture, from the font atlas or the sprite library.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/InsertionSort.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiVerticalLayout.h"

namespace Engine {

namespace {

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

// UiInput gets this system while it is still being built: fonts_ and sprites_ exist by then, but
// the members declared after input_ do not.
UiSystem::UiSystem(Scene& /*scene*/)
    : fonts_(std::make_unique<FontSet>()),
      sprites_(std::make_unique<UiSpriteLibrary>()),
      input_(std::make_unique<UiInput>(*this)) {}

// Defined here because the unique_ptrs need the complete types, which the header only declares.
UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(const glm::vec2& pixels) {
    if (pixels.x > 0 && pixels.y > 0) {
        screen_ = pixels;
    }
}

void UiSystem::Register(Canvas& canvas) {
    // Sweeping on registration keeps the list from growing as canvases come and go.
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    canvases_.emplace_back(&canvas);
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    std::vector<Canvas*>& out = drawOrder_;
    out.clear();
    for (const Handle<Canvas>& handle : canvases_) {
        Canvas* canvas = handle.Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot()) {
            out.push_back(canvas);
        }
    }
    InsertionSort(out.begin(), out.end(),
                  [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::Register(UiVerticalLayout& layout) {
    std::erase_if(layouts_, [](const Handle<UiVerticalLayout>& l) { return !l; });
    layouts_.emplace_back(&layout);
}

void UiSystem::ApplyLayouts() {
    // The sort and the loop below dereference every handle, so dead ones must go first.
    std::erase_if(layouts_, [](const Handle<UiVerticalLayout>& l) { return !l; });
    // Outer layouts first: a table placed in a list moves before its own rows are placed.
    InsertionSort(layouts_.begin(), layouts_.end(), [](const auto& a, const auto& b) {
        return Depth(a->GetSceneObject()) < Depth(b->GetSceneObject());
    });
    for (const Handle<UiVerticalLayout>& layout : layouts_) {
        if (layout->IsActiveAndEnabled()) {
            layout->Apply();
        }
    }
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    // LateFrame has its own pass; this one catches rows changed since then.
    ApplyLayouts();
    out.Clear();
    fonts_->BeginFrame();
    // Nothing called during the walk may call Canvases(), which would refill the vector being
    // looped over.
    for (Canvas* canvas : Canvases()) {
        canvas->Walk([&](const UiNode& node) {
            UiGraphic* graphic = node.object->GetComponent<UiGraphic>();
            if (!graphic || !graphic->Enabled() || node.alpha <= 0.0f) {
                return;
            }
            const UiSelectable* selectable = node.object->GetComponent<UiSelectable>();
            // A switched-off selectable leaves its graphic untinted. CurrentTint would give
            // disabledTint here, because a component that is not enabled is not interactable.
            const glm::vec4 tint =
                selectable && selectable->Enabled() ? selectable->CurrentTint() : glm::vec4(1.0f);
            graphic->Populate(UiPaint{out, node, tint, *this});
        });
    }
}

const UiBitmap* UiSystem::Texture(uint32_t id) const {
    if (id == UiSpriteLibrary::GLYPH_ATLAS_TEXTURE) {
        return &fonts_->Atlas().Bitmap();
    }
    return sprites_->Texture(id);
}

}  // namespace Engine
