/*
 * Returns the launch requests to none: no cohort, no race and autopilot off.
 */
#include "game/core/LaunchOptions.h"

namespace Core {

std::optional<std::string> LaunchOptions::cohort;
std::optional<int> LaunchOptions::race;
bool LaunchOptions::autopilot = false;

void LaunchOptions::Reset() {
    cohort.reset();
    race.reset();
    autopilot = false;
}

}  // namespace Core
