#pragma once

namespace GamePlay::Input {

/// Where the input comes from; the game always reads touches (the mouse arrives as finger 0).
enum class InputMethod { TouchInput = 0, MouseInput = 1 };

}  // namespace GamePlay::Input
