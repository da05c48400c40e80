#pragma once

namespace GamePlay::Input {

/// How the finger steers: turning an on-screen wheel, or sliding sideways anywhere on the screen.
enum class ControlsType { SteeringWheel = 0, HorizontalSlide = 1 };

}  // namespace GamePlay::Input
