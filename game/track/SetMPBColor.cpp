/*
 * On Start, writes ObjectColor into the colour override of the MeshRenderer on its object, if any.
 */
#include "game/track/SetMPBColor.h"

#include "engine/scene/MeshRenderer.h"

namespace GamePlay::Track {

void SetMPBColor::Start() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        SetColor(*renderer);
    }
}

void SetMPBColor::SetColor(Engine::MeshRenderer& mr) {
    mr.colorOverride = ObjectColor;
}

}  // namespace GamePlay::Track
