#pragma once

#include <chrono>
#include <functional>

namespace Engine {

/// Reads the current wall-clock time. Services that stamp files or records take one so that tests can
/// fix the time; everything else passes `std::chrono::system_clock::now`.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace Engine
