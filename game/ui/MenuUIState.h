#pragma once

namespace UI {

/// Which screen the UI shows.
enum class MenuUIState : int { HOME_SCREEN = 0, IN_GAME = 1, END_GAME = 2, NON = 3 };

}  // namespace UI
