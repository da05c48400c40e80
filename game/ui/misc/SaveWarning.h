#pragma once

#include "engine/core/Component.h"

namespace UI::Misc {

/// A small notice on the home screen, shown while progress cannot be saved (read-only or full
/// storage); it goes away by itself once a save goes through again.
class SaveWarning : public Engine::Component {
public:
    static constexpr const char* TEXT = "进度无法保存";

    /// The notice at the top of `screen`, hidden until needed.
    static SaveWarning& Build(Engine::SceneObject& screen);

    Engine::Handle<Engine::SceneObject> Notice;

    void Update() override;
};

}  // namespace UI::Misc
