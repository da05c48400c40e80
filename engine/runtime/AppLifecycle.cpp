/*
 * Turns repeated background reports into one event per change, with the state stored before
 * handlers run.
 */
#include "engine/runtime/AppLifecycle.h"

namespace Engine {

void AppLifecycle::SetBackground(bool background) {
    if (background == background_) {
        return;
    }
    background_ = background;
    if (background) {
        onBackground.Invoke();
    } else {
        onForeground.Invoke();
    }
}

}  // namespace Engine
