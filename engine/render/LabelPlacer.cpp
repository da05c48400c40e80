/*
 * Works out a scale, an alpha and a screen rectangle for each label in two passes. FitOne treats a
 * label alone, clamping its line height on screen and fading it near the camera and the screen's
 * edge. Declutter then needs all the rectangles and alphas, so it runs last, and lowers the alpha
 * of labels covered by ones that come before them in its order.
 */
#include "engine/render/LabelPlacer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/TextLabel.h"

namespace Engine {
namespace {

/// Share of the screen's half size, from the edge inwards, over which a label fades out.
constexpr float EDGE_FADE = 0.08f;
/// A label covered by nearer ones over this share of its area is gone.
constexpr float HIDDEN_COVER = 0.25f;

float Saturate(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Area of the overlap of two screen rectangles.
float Overlap(const LabelPlacer::Fit& a, const LabelPlacer::Fit& b) {
    const glm::vec2 min = glm::max(a.screenMin, b.screenMin);
    const glm::vec2 max = glm::min(a.screenMax, b.screenMax);
    // Without the clamp, rectangles apart on both axes would multiply two negative sizes into a
    // positive area.
    const glm::vec2 size = glm::max(max - min, glm::vec2(0.0f));
    return size.x * size.y;
}

}  // namespace

void LabelPlacer::Place(const View& view, const std::vector<Label>& labels, std::vector<Fit>& fits) {
    fits.clear();
    for (const Label& label : labels) {
        fits.push_back(FitOne(view, label));
    }
    Declutter(labels, fits, view);
}

LabelPlacer::Fit LabelPlacer::FitOne(const View& view, const Label& label) {
    const TextLabel& settings = *label.settings;
    Fit fit;
    const float depth = glm::dot(label.origin - view.eye, view.forward);
    const float lineWorld = glm::length(label.up) * label.lineHeight;
    if (depth <= view.nearClip || lineWorld <= 0) {
        fit.alpha = 0;
        return fit;
    }
    // Share of the screen's height one line covers at this depth without scaling.
    const float share = lineWorld / (2.0f * depth * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    const float lowest = std::max(settings.minScreenHeight, 0.0f);
    // Raising the upper limit to `lowest` keeps the clamp's range valid when the settings cross. A
    // share of 0.01 with a minimum of 0.02 gives a scale of 2.
    const float wanted = std::clamp(share, lowest, std::max(settings.maxScreenHeight, lowest));
    fit.scale = wanted / share;

    const glm::vec3 halfRight = label.right * (fit.scale * label.size.x * 0.5f);
    const glm::vec3 halfUp = label.up * (fit.scale * label.size.y * 0.5f);
    float nearest = depth;
    float extent = 0;
    fit.screenMin = glm::vec2(INFINITY);
    fit.screenMax = glm::vec2(-INFINITY);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const glm::vec3 world = label.origin + halfRight * corner.x + halfUp * corner.y;
        // A tilted label can reach closer than its origin, so the near fade goes by the closest
        // corner.
        nearest = std::min(nearest, glm::dot(world - view.eye, view.forward));
        const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
        // A corner level with or behind the eye has no usable projection, so the whole label is
        // hidden.
        if (clip.w <= 0) {
            fit.alpha = 0;
            return fit;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        fit.screenMin = glm::min(fit.screenMin, ndc);
        fit.screenMax = glm::max(fit.screenMax, ndc);
        extent = std::max({extent, std::abs(ndc.x), std::abs(ndc.y)});
    }
    const float nearFade = settings.nearFade > 0 ? Saturate((nearest - view.nearClip) / settings.nearFade)
                                                 : (nearest > view.nearClip ? 1.0f : 0.0f);
    // The fade follows the outermost corner: an extent of 0.96 gives half alpha, and at 1 the
    // label is gone.
    fit.alpha = nearFade * Saturate((1.0f - extent) / EDGE_FADE);
    return fit;
}

void LabelPlacer::Declutter(const std::vector<Label>& labels, std::vector<Fit>& fits, const View& view) {
    order_.resize(labels.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    const auto depth = [&](size_t i) { return glm::dot(labels[i].origin - view.eye, view.forward); };
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const int pa = labels[a].settings->priority;
        const int pb = labels[b].settings->priority;
        // Higher priority goes first, then the nearer label, so a far label of high priority can
        // fade a close one.
        return pa != pb ? pa > pb : depth(a) < depth(b);
    });
    for (size_t k = 0; k < order_.size(); ++k) {
        Fit& fit = fits[order_[k]];
        // Labels that opt out neither fade nor cover others. Hidden ones are skipped also because
        // FitOne may have stopped before their rectangle was complete.
        if (!labels[order_[k]].settings->declutter || fit.alpha <= 0) {
            continue;
        }
        const glm::vec2 size = fit.screenMax - fit.screenMin;
        const float area = size.x * size.y;
        if (area <= 0) {
            continue;
        }
        float covered = 0;
        for (size_t j = 0; j < k; ++j) {
            const Fit& before = fits[order_[j]];
            if (labels[order_[j]].settings->declutter && before.alpha > 0) {
                // The largest single cover counts, not the sum. The earlier label's alpha is
                // already final and weighs it: at alpha 0.5 over 20% of the area it counts as 0.1,
                // leaving this label 0.6 of its alpha.
                covered = std::max(covered, Overlap(fit, before) / area * before.alpha);
            }
        }
        fit.alpha *= Saturate(1.0f - covered / HIDDEN_COVER);
    }
}

}  // namespace Engine
