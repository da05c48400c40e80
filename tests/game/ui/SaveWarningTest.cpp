/*
 * Boots the game with working storage and again with storage that takes no writes, and expects the
 * home screen's notice in the second case alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneObject.h"
#include "support/FaultyStorage.h"
#include "tests/game/ui/UiTestGame.h"

namespace {

bool NoticeShown(const UiTest::UiTestGame& game) {
    const Engine::SceneObject* notice = game.Home().GetSceneObject().Find("SaveWarning/Notice");
    EXPECT_NE(notice, nullptr);
    return notice && notice->ActiveInHierarchy();
}

TEST(SaveWarningTest, TheHomeScreenSaysSoWhileProgressCannotBeSaved) {
    for (const bool storageFull : {false, true}) {
        SCOPED_TRACE(storageFull ? "storage takes no writes" : "storage works");
        // Declared before the game so the faults are in place when it boots and outlast it.
        std::optional<TestSupport::FaultyStorage> faults;
        if (storageFull) {
            faults.emplace(TestSupport::FaultPlan{TestSupport::StorageFault::IoError, 1, false, true});
        }
        UiTest::UiTestGame game;
        game.Boot();
        EXPECT_EQ(NoticeShown(game), storageFull);
    }
}

}  // namespace
