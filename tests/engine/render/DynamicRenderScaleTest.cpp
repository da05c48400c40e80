// The dynamic render scale must find a scale whose frames fit the budget, come back up when the load
// goes, and neither flap nor react to one slow frame.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/DynamicRenderScale.h"

namespace Engine {
namespace {

constexpr float BUDGET = 1000.0f / 60.0f;

/// Frame time of a scene: fixed work plus work that grows with the pixels drawn.
struct Load {
    float fixedMs;
    float fullScaleMs;
    float At(float scale) const { return fixedMs + fullScaleMs * scale * scale; }
};

struct Player {
    DynamicRenderScale scaler;
    int changes = 0;

    /// Plays `frames` frames; a paced loop waits out the rest of the budget, as vsync does.
    void Play(int frames, const Load& load, bool paced) {
        for (int i = 0; i < frames; ++i) {
            const float before = scaler.Scale();
            const float ms = load.At(before);
            scaler.Update(paced ? std::max(ms, BUDGET) : ms, BUDGET, 0.5f, 1.0f);
            changes += scaler.Scale() != before;
        }
    }
};

TEST(DynamicRenderScaleTest, SettlesWhereFramesFitTheBudget) {
    struct Case {
        Load load;
        bool paced;
    };
    const Case cases[] = {
        {{4, 30}, false},
        {{4, 30}, true},
        {{8, 14}, false},
        {{2, 60}, true},
        {{6, 9}, false},
        // A few percent over the budget at full size is late too: a frame in twelve would miss vsync.
        {{4, 14}, false}};
    for (const Case& c : cases) {
        Player run;
        run.Play(3600, c.load, c.paced);
        const float scale = run.scaler.Scale();
        SCOPED_TRACE(testing::Message() << "fixed " << c.load.fixedMs << " ms, full " << c.load.fullScaleMs
                                        << " ms, paced " << c.paced << ": scale " << scale);
        EXPECT_TRUE(c.load.At(scale) <= BUDGET * 1.05f || scale == 0.5f) << "frames still late";
        const float higher = std::min(scale + DynamicRenderScale::STEP, 1.0f);
        EXPECT_TRUE(scale == 1.0f || c.load.At(higher) > BUDGET * 0.7f) << "stuck lower than needed";
        EXPECT_LE(run.changes, 40) << "a minute of play keeps changing the scale";
    }
}

TEST(DynamicRenderScaleTest, ClimbsBackWhenTheLoadGoes) {
    Player run;
    run.Play(600, {4, 40}, true);
    ASSERT_LT(run.scaler.Scale(), 0.8f);
    run.Play(2400, {4, 6}, true);
    EXPECT_EQ(run.scaler.Scale(), 1.0f) << "a light scene behind vsync gets its full size back";
}

TEST(DynamicRenderScaleTest, OneSlowFrameChangesNothing) {
    DynamicRenderScale scaler;
    for (int i = 0; i < 300; ++i) {
        scaler.Update(i == 200 ? 2500.0f : BUDGET, BUDGET, 0.5f, 1.0f);
    }
    EXPECT_EQ(scaler.Scale(), 1.0f);
}

}  // namespace
}  // namespace Engine
