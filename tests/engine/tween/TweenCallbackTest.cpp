#include "engine/tween/TweenCallback.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The captures live inside the callback: moving it along must carry them, and clearing or replacing
// it must release them exactly once.
TEST(TweenCallback, CapturesFollowMovesAndAreReleasedOnce) {
    auto calls = std::make_shared<int>(0);
    TweenCallback first = [calls] { ++*calls; };
    EXPECT_EQ(calls.use_count(), 2);
    TweenCallback second = std::move(first);
    EXPECT_FALSE(first);
    second();
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(calls.use_count(), 2);
    second = [] {};
    EXPECT_EQ(calls.use_count(), 1);
    second = nullptr;
    EXPECT_FALSE(second);
}

TEST(TweenCallback, AnEmptyFunctionIsAnEmptyCallback) {
    const TweenCallback callback = std::function<void()>();
    EXPECT_FALSE(callback);
}

}  // namespace
}  // namespace Engine
