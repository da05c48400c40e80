/*
 * Holds the experiment switches and fills in their defaults during static initialisation.
 */
#include "game/core/ABTesting.h"

namespace Core {

bool ABTesting::END_LEVEL_JUMP;
bool ABTesting::LVL_20_TRACK_LENGTH_4_PARTS;
bool ABTesting::CAMERA_VIEW_3RD;
bool ABTesting::IS_SLIDE_CONTROLS;
bool ABTesting::IS_MULTIPLAYER;
bool ABTesting::HIGHER_START_SPEED;

namespace {
// Without this call IS_SLIDE_CONTROLS would start false, as zero-initialised statics do.
const bool kDefaultsApplied = (ABTesting::Reset(), true);
}

void ABTesting::Reset() {
    END_LEVEL_JUMP = false;
    LVL_20_TRACK_LENGTH_4_PARTS = false;
    CAMERA_VIEW_3RD = false;
    IS_SLIDE_CONTROLS = true;
    IS_MULTIPLAYER = false;
    HIGHER_START_SPEED = false;
}

}  // namespace Core
