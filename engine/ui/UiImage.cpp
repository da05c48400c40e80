/*
 * Turns an image element into triangles: it looks up the sprite, shrinks the rectangle to the
 * sprite's aspect if asked, tints the colour, then adds a quad for simple images or a fan for
 * filled ones.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Finds the largest rectangle of the given width/height ratio inside `rect`, on the same centre.
// For 200 x 100, aspect 1 is narrower than 2, so the width drops to 100; aspect 4 keeps the width
// and cuts the height to 50. A ratio that cannot be formed returns `rect` unchanged.
UiRect FitAspect(const UiRect& rect, float aspect) {
    if (rect.size.y <= 0 || aspect <= 0) {
        return rect;
    }
    glm::vec2 size = rect.size;
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    return {rect.Center() - size * 0.5f, size};
}

}  // namespace

void UiImage::Populate(const UiPaint& paint) {
    const UiSpriteLibrary& sprites = paint.ui.Sprites();
    const UiSprite* found = sprite.empty() ? sprites.Find(UiSpriteLibrary::WHITE) : sprites.Find(sprite);
    if (!found) {
        if (!warnedMissing_) {
            warnedMissing_ = true;
            Log::Write("UI image on '" + GetSceneObject().Name() + "': sprite '" + sprite +
                       "' is not in the sprite library; drawing white");
        }
        found = sprites.Find(UiSpriteLibrary::WHITE);
    }
    const UiRect rect =
        preserveAspect ? FitAspect(paint.node.localRect, found->Aspect()) : paint.node.localRect;
    const glm::vec4 tinted = paint.Final(color);
    if (type == Type::Simple) {
        paint.list.AddQuad(paint.node.toScreen, rect, found->uvMin, found->uvMax, tinted, found->texture,
                           paint.node.clip);
        return;
    }
    // AddFan drops fans of fewer than three points, so a fill that yields no area draws nothing.
    const UiFan fan = FillGeometry::Build(rect, found->uvMin, found->uvMax, fillMethod, fillOrigin,
                                          fillClockwise, fillAmount);
    paint.list.AddFan(paint.node.toScreen, fan.points, fan.uvs, tinted, found->texture, paint.node.clip);
}

}  // namespace Engine
