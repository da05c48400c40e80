/*
 * Tests the two message pools, one for texts placed in the world and one for texts on the screen.
 * A show call takes the slot at the pool's running index, restarts it with the new text and moves
 * the index on, wrapping at the end, so the oldest slot is reused when the pool is full. The tests
 * then step the scene and check scale, opacity and visibility at moments on either side of a
 * change. Some set a time scale to tell animations on game time from those on real time.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/UiText.h"
#include "game/ui/messages/MessageManager.h"
#include "game/ui/messages/WorldMessageController.h"
#include "tests/game/ui/HudTestScene.h"

namespace {

using UI::Messages::MessageManager;
using UI::Messages::UIMessageController;
using UI::Messages::WorldMessageController;
using Placement = UIMessageController::Placement;

class MessageManagerTest : public ::testing::Test {
protected:
    // The body runs after both members are built, so the pools exist before a test starts.
    MessageManagerTest() { messages.Init(); }
    WorldMessageController& World(int i) { return *messages.WorldMessages[static_cast<size_t>(i)]; }
    UIMessageController& Screen(int i) { return *messages.UIMessages[static_cast<size_t>(i)]; }
    void Say(const std::string& text, float duration = 1.0f) {
        messages.ShowUIMessage(text, glm::vec4(1.0f), Placement::CENTER, duration, 1.0f, 0.0f);
    }

    // Declared first because the message manager is added to an object this scene owns.
    TestSupport::HudTestScene hud;
    MessageManager& messages = hud.managers.AddComponent<MessageManager>();
};

TEST_F(MessageManagerTest, PoolsAreMadeOnceAndStartHidden) {
    ASSERT_EQ(messages.WorldMessages.size(), 15u);
    ASSERT_EQ(messages.UIMessages.size(), 3u);
    // Compares the scene's object count around the second Init, which would reveal new slots even
    // if the pool sizes stayed the same.
    const size_t objects = hud.scene.ObjectCount();
    messages.Init();
    EXPECT_EQ(hud.scene.ObjectCount(), objects) << "a later Init reuses the pools";
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(World(i).GetSceneObject().ActiveSelf());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Screen(i).GetSceneObject().ActiveSelf());
    }
}

TEST_F(MessageManagerTest, SixteenthCoinMessageTakesOverTheFirstSlot) {
    // Messages 1 to 15 fill slots 0 to 14. The sixteenth wraps to slot 0, leaves message 2
    // untouched in slot 1 and makes that slot the next to be replaced.
    for (int i = 1; i <= 16; ++i) {
        messages.ShowWorldMessge("+" + std::to_string(i), {0.0f, 0.0f, static_cast<float>(i)});
    }
    EXPECT_EQ(World(0).label->text, "+16");
    EXPECT_FLOAT_EQ(World(0).GetTransform().Position().z, 16.0f) << "restarted at the new place";
    EXPECT_EQ(World(1).label->text, "+2");
    EXPECT_EQ(messages.wm_id, 1);
}

TEST_F(MessageManagerTest, WorldMessageShrinksAwayAfterNineTenthsOfASecondOfGameTime) {
    Engine::Time::SetTimeScale(1.35f);
    messages.ShowWorldMessge("+5", {1.0f, 2.0f, 3.0f});
    WorldMessageController& message = World(0);
    hud.Seconds(0.6f);  // 0.81 s of game time
    EXPECT_TRUE(message.isActive);
    EXPECT_FLOAT_EQ(message.GetTransform().LocalScale().x, 1.0f);
    // 0.7 s at scale 1.35 is 0.945 s of game time, just past the 0.9 s limit. The message stops
    // being active there, but its object stays on until the shrinking ends.
    hud.Seconds(0.1f);
    EXPECT_FALSE(message.isActive);
    EXPECT_TRUE(message.GetSceneObject().ActiveSelf()) << "still shrinking";
    hud.Seconds(0.25f);
    EXPECT_FALSE(message.GetSceneObject().ActiveSelf());
    // The pool's flag clears once its last running message is gone.
    EXPECT_FALSE(messages.isWorldMessagesActive);
}

TEST_F(MessageManagerTest, ScreenMessageGrowsStaysFadesAndHides) {
    messages.ShowUIMessage("着陆！", glm::vec4(1.0f), Placement::CENTER, 0.65f, 0.73f, 0.0f);
    UIMessageController& message = Screen(0);
    EXPECT_EQ(message.MessageLabel->text, "着陆！");
    EXPECT_EQ(message.rectTransform->anchoredPosition, glm::vec2(0.0f, 300.0f));
    // Samples at 0.3, 0.9 and 1.4 s: grown to the requested 0.73, still opaque, then faded and
    // switched off.
    hud.Seconds(0.3f);
    EXPECT_FLOAT_EQ(message.GetTransform().LocalScale().x, 0.73f);
    hud.Seconds(0.6f);
    EXPECT_FLOAT_EQ(message.MessageLabel->Alpha(), 1.0f);
    hud.Seconds(0.5f);
    EXPECT_FALSE(message.GetSceneObject().ActiveSelf());
    Say("again");
    EXPECT_EQ(Screen(1).MessageLabel->Alpha(), 1.0f) << "a faded slot is visible again";
}

TEST_F(MessageManagerTest, PlacementsAnchorTheSlot) {
    struct PlacementCase {
        Placement placement;
        glm::vec2 anchor;
        glm::vec2 position;
    };
    for (const PlacementCase c : {PlacementCase{Placement::TOP, {0.5f, 1.0f}, {0.0f, -524.0f}},
                                  PlacementCase{Placement::CENTER, {0.5f, 0.5f}, {0.0f, 300.0f}}}) {
        messages.ShowUIMessage("x", glm::vec4(1.0f), c.placement, 1.0f, 1.0f, 0.0f);
        // The index has already moved to the next slot, and adding 2 modulo 3 steps back by one: 1
        // gives 0, and 0 gives 2.
        const UIMessageController& slot = Screen((messages.uim_id + 2) % 3);
        // Both anchors are the same point, so the position is an offset from it: 524 below the top
        // edge or 300 above the middle.
        EXPECT_EQ(slot.rectTransform->anchorMin, c.anchor);
        EXPECT_EQ(slot.rectTransform->anchorMax, c.anchor);
        EXPECT_EQ(slot.rectTransform->anchoredPosition, c.position);
    }
}

TEST_F(MessageManagerTest, FourthScreenMessageReusesTheFirstSlotAndIsNotCutShort) {
    Say("A");
    Say("B");
    Say("C");
    hud.Seconds(0.5f);
    Say("D");
    EXPECT_EQ(Screen(0).MessageLabel->text, "D");
    // Slot 0 is now 1.75 s past A but 1.25 s past D. The new message has to cancel the old one's
    // fade and hide, or D would disappear along with A.
    hud.Seconds(1.25f);  // A would have faded out and hidden by now
    EXPECT_TRUE(Screen(0).GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Screen(0).MessageLabel->Alpha(), 1.0f);
    hud.Seconds(0.5f);
    EXPECT_FALSE(Screen(0).GetSceneObject().ActiveSelf());
}

TEST_F(MessageManagerTest, InitRestartsTheWorldPoolButTheScreenPoolKeepsRotating) {
    messages.ShowWorldMessge("+1", {});
    Say("A");
    messages.Init();
    // The world index goes back to 0, while the screen index stays at 1, so the next screen
    // message takes slot 1. The messages on show are hidden in both pools.
    EXPECT_EQ(messages.wm_id, 0);
    EXPECT_EQ(messages.uim_id, 1);
    EXPECT_FALSE(Screen(0).GetSceneObject().ActiveSelf());
    EXPECT_FALSE(World(0).GetSceneObject().ActiveSelf());
}

TEST_F(MessageManagerTest, EpicMessageSlamsInOnRealTimeDuringSlowMotion) {
    Engine::Time::SetTimeScale(0.2f);
    messages.ShowFinishBoostMessage("", 2.0f, 1.4f);
    UIMessageController& message = Screen(0);
    // The message starts at five times its normal size and fully transparent, then shrinks to the
    // requested 1.4 while fading in.
    EXPECT_FLOAT_EQ(message.GetTransform().LocalScale().x, 5.0f);
    EXPECT_FLOAT_EQ(message.MessageLabel->Alpha(), 0.0f);
    // At this time scale 0.35 s of real time is just 0.07 s of game time, so an entrance on game
    // time would still be under way.
    hud.Seconds(0.35f);
    EXPECT_NEAR(message.GetTransform().LocalScale().x, 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(message.MessageLabel->Alpha(), 1.0f);
    EXPECT_EQ(message.rectTransform->anchoredPosition, glm::vec2(0.0f, -524.0f));
    // The stay and fade run on game time: 2.4 s at a fifth of real time.
    hud.Seconds(10.0f);
    // 2.4 s of game time lasts 12 s here, which puts the end at no later than about 12.35 s. The
    // checks fall at 10.35 s and 12.85 s, one on each side.
    EXPECT_TRUE(message.GetSceneObject().ActiveSelf());
    hud.Seconds(2.5f);
    EXPECT_FALSE(message.GetSceneObject().ActiveSelf());
}

}  // namespace
