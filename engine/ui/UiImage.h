#pragma once

#include <string>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

/// A picture filling its element: a named sprite (plain white when `sprite` is empty) tinted by
/// `color`; filled images show only the part `fillAmount` asks for.
class UiImage : public UiGraphic {
public:
    enum class Type : uint8_t { Simple, Filled };

    /// A name of UiSpriteLibrary ("white", "disc", "flag/7", or one the game added). An unknown name
    /// draws white and logs once, naming the sprite and the object.
    std::string sprite;
    Type type = Type::Simple;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    /// See FillGeometry::Build for the meaning per method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// 0..1, used when `type` is Filled.
    float fillAmount = 1.0f;
    /// Shrinks the drawn picture to the sprite's aspect ratio, centred in the element.
    bool preserveAspect = false;

    void Populate(const UiPaint& paint) override;

private:
    bool warnedMissing_ = false;
};

}  // namespace Engine
