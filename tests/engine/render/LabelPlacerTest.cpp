#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/LabelPlacer.h"
#include "engine/scene/TextLabel.h"

namespace Engine {
namespace {

// A camera at the origin looking down +z on a portrait screen, and labels one world unit per layout unit.
class LabelPlacerTest : public ::testing::Test {
protected:
    LabelPlacerTest() {
        const glm::mat4 projection =
            glm::perspective(glm::radians(view.fieldOfView), ASPECT, view.nearClip, 2000.0f);
        // Scene space looks along +z, GL view space along -z.
        view.viewProjection = projection * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    }
    /// A two-unit line, four units wide, facing the camera at `position`.
    LabelPlacer::Label At(const glm::vec3& position, const TextLabel& settings) const {
        return {&settings, position, {1, 0, 0}, {0, 1, 0}, {4, 2}, 2};
    }
    LabelPlacer::Label At(const glm::vec3& position) const { return At(position, defaults); }
    std::vector<LabelPlacer::Fit> Place(const std::vector<LabelPlacer::Label>& labels) {
        std::vector<LabelPlacer::Fit> fits;
        placer.Place(view, labels, fits);
        return fits;
    }

    static constexpr float ASPECT = 9.0f / 16.0f;
    LabelPlacer::View view;
    LabelPlacer placer;
    TextLabel defaults;
};

TEST_F(LabelPlacerTest, LineStaysWithinItsScreenHeightLimitsAtEveryDistance) {
    TextLabel tight;
    tight.minScreenHeight = 0.04f;
    tight.maxScreenHeight = 0.04f;
    for (const TextLabel* settings : {&defaults, &tight}) {
        for (float distance = 0.35f; distance < 1500; distance *= 1.3f) {
            const LabelPlacer::Label label = At({0, 0, distance}, *settings);
            const LabelPlacer::Fit fit = Place({label})[0];
            // Project the top and bottom of one line as scaled, independently of how the scale was found.
            const glm::vec3 half = label.up * (fit.scale * label.lineHeight * 0.5f);
            const glm::vec4 top = view.viewProjection * glm::vec4(label.origin + half, 1);
            const glm::vec4 bottom = view.viewProjection * glm::vec4(label.origin - half, 1);
            const float share = (top.y / top.w - bottom.y / bottom.w) * 0.5f;
            EXPECT_GE(share, settings->minScreenHeight * 0.999f) << "at " << distance;
            EXPECT_LE(share, settings->maxScreenHeight * 1.001f) << "at " << distance;
        }
    }
}

TEST_F(LabelPlacerTest, FadesBeforeTheNearPlaneAndTheScreenEdge) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float alpha;
    } cases[] = {
        {"at the near plane", {0, 0, 0.3f}, 0},    {"just past the near plane", {0, 0, 0.31f}, 0.01f},
        {"behind the camera", {0, 0, -5}, 0},      {"ahead, mid-screen", {0, 0, 40}, 1},
        {"across the right edge", {12, 0, 40}, 0}, {"above the top edge", {0, 24, 40}, 0},
    };
    for (const Case& c : cases) {
        const float alpha = Place({At(c.position)})[0].alpha;
        if (c.alpha == 0 || c.alpha == 1) {
            EXPECT_EQ(alpha, c.alpha) << c.what;
        } else {
            EXPECT_LT(alpha, c.alpha) << c.what;
        }
    }
}

TEST_F(LabelPlacerTest, NonBillboardLabelSlantingThroughTheNearPlaneIsHidden) {
    // Its centre is well ahead, but its near end reaches behind the camera.
    TextLabel large;
    large.maxScreenHeight = 1;
    LabelPlacer::Label label = At({0, 0, 3}, large);
    label.right = glm::normalize(glm::vec3(0.2f, 0, -1)) * 4.0f;
    EXPECT_EQ(Place({label})[0].alpha, 0);
}

TEST_F(LabelPlacerTest, OverlappingLabelsDoNotBothDrawAtFullAlpha) {
    TextLabel first;
    first.priority = 1;
    TextLabel aside;
    aside.declutter = false;
    const auto farther = [](const std::vector<LabelPlacer::Fit>& fits) { return fits[0].alpha; };
    // The farther label is listed first; the nearer one keeps full alpha.
    std::vector<LabelPlacer::Fit> fits = Place({At({0.5f, 0, 60}), At({0, 0, 50})});
    EXPECT_LT(farther(fits), 0.5f);
    EXPECT_EQ(fits[1].alpha, 1);
    // A label of higher priority keeps its place over a nearer one.
    fits = Place({At({0.5f, 0, 60}, first), At({0, 0, 50})});
    EXPECT_EQ(fits[0].alpha, 1);
    EXPECT_LT(fits[1].alpha, 0.5f);
    // Labels apart, or one out of the decluttering, both draw in full.
    EXPECT_EQ(farther(Place({At({0, 40, 200}), At({0, 0, 50})})), 1);
    EXPECT_EQ(farther(Place({At({0.5f, 0, 60}), At({0, 0, 50}, aside)})), 1);
}

}  // namespace
}  // namespace Engine
