/*
 * Paints a track part seen from above into an RGB buffer that Save writes out. The constructor
 * does all the drawing: it collects the points the picture must hold and the road's height range,
 * lets Fit set the scale and clear the buffer, then paints grid, lower objects, road and upper
 * objects, each over the last. ToPixel depends on what Fit sets, so nothing can be drawn before
 * it. Shapes end up in FillQuad or Disc, and from there in Put, which clips to the picture.
 */
#include "tools/trackview/TopView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/spline/Spline.h"
#include "engine/spline/SplineRanges.h"
#include "game/track/content/TrackPartGeometry.h"
#include "tools/trackview/PngWriter.h"

namespace TrackView {
namespace {

using namespace GamePlay::Track::Content;

// In world units, added on each side before the scale is chosen; MAX_PIXELS bounds the longer side
// of the picture.
constexpr float MARGIN = 40.0f;
constexpr float MAX_PIXELS = 1400.0f;
const glm::vec3 BACKGROUND{0.12f, 0.13f, 0.16f};
const glm::vec3 KERB{0.95f, 0.95f, 0.95f};
const glm::vec3 WALL{0.9f, 0.15f, 0.1f};
const glm::vec3 ZONE{0.1f, 0.95f, 0.95f};
const glm::vec3 GAP{0.7f, 0.2f, 0.2f};

// The sign tells on which side of a the vector b lies; FillQuad uses it for both the winding and
// the inside test.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

TopView::TopView(const TrackPartData& part, float roadWidth) : part_(part), roadWidth_(roadWidth) {
    const Engine::Spline spline = MakeRoadSpline(part.road.points);
    std::vector<glm::vec3> extent;
    // About one sample per unit of length. The minimum of two keeps a road shorter than one unit
    // from dividing by zero below.
    const int samples = std::max(2, static_cast<int>(spline.Length()));
    // Needs at least one road point. The range comes from the road alone, so platforms may lie
    // above or below it.
    low_ = high_ = part.road.points.front().position.y;
    for (int i = 0; i <= samples; ++i) {
        const glm::vec3 p = spline.EvaluatePosition(static_cast<double>(i) / samples);
        extent.push_back(p);
        low_ = std::min(low_, p.y);
        high_ = std::max(high_, p.y);
    }
    for (const PartObject& object : part.objects) {
        if (const auto* shape = std::get_if<PlatformShape>(&object)) {
            for (const RoadPoint& p : shape->points) {
                // Half the width is added along x whichever way the platform runs, as a simple
                // bound.
                extent.push_back(p.position + glm::vec3(shape->width * 0.5f, 0, 0));
                extent.push_back(p.position - glm::vec3(shape->width * 0.5f, 0, 0));
            }
        } else if (std::holds_alternative<FinishScale>(object)) {
            // The scale is painted up to 101 + 413.5 = 514.5 beyond its position, so 520 takes it
            // in when it stands at the origin.
            extent.push_back({0, 0, 520});
        } else if (const auto* apron = std::get_if<RoadApron>(&object)) {
            extent.push_back({0, 0, -apron->length});
        }
    }
    Fit(extent);
    DrawGrid();
    DrawObjects(true);
    DrawRoad();
    DrawObjects(false);
}

// Works in x and z only: the y of these 2D vectors, and of origin_, holds the world z.
void TopView::Fit(const std::vector<glm::vec3>& extent) {
    // Starts inside out, so that the first point sets both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : extent) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    lo -= glm::vec2(MARGIN);
    hi += glm::vec2(MARGIN);
    const glm::vec2 size = hi - lo;
    // Pixels per unit, at most 2: a view 1000 units long gets 1.4, while one of 400 would get 3.5
    // and is held at 2.
    scale_ = std::min(2.0f, MAX_PIXELS / std::max(size.x, size.y));
    origin_ = lo;
    width_ = static_cast<int>(size.x * scale_) + 1;
    height_ = static_cast<int>(size.y * scale_) + 1;
    rgb_.assign(static_cast<size_t>(width_) * height_ * 3, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Put(x, y, BACKGROUND);
        }
    }
}

glm::vec2 TopView::ToPixel(const glm::vec3& p) const {
    // Image rows run downwards, so z is flipped: the lowest z falls on the bottom row and the
    // track runs up the picture.
    return {(p.x - origin_.x) * scale_, height_ - 1 - (p.z - origin_.y) * scale_};
}

void TopView::Put(int x, int y, glm::vec3 colour) {
    // Shapes may reach past the picture, as grid lines do; this test keeps their writes inside the
    // buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    for (int c = 0; c < 3; ++c) {
        // Colours can leave 0 to 1, for instance from HeightColour, and converting such a value to
        // a byte without the clamp would be undefined.
        rgb_[i + c] = static_cast<uint8_t>(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f);
    }
}

// Tests the centre of each pixel in the bounding box against the four edges. The corners must
// follow the outline of a convex shape, in either direction.
void TopView::FillQuad(const Quad& q, glm::vec3 colour) {
    glm::vec2 lo = q[0], hi = q[0];
    for (const glm::vec2& c : q) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Twice the signed area, as the sum of two triangles; its sign says which side of the edges is
    // the inside.
    const float orientation = Cross(q[1] - q[0], q[2] - q[0]) + Cross(q[2] - q[0], q[3] - q[0]);
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y) + 1; ++y) {
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x) + 1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            bool inside = true;
            for (int e = 0; e < 4 && inside; ++e) {
                // The cross product is the distance from the edge times the edge's length, so the
                // slack of 0.5 is 0.05 pixel on a 10 pixel edge. It helps neighbouring quads meet
                // without a seam.
                const float side = Cross(q[(e + 1) % 4] - q[e], p - q[e]);
                inside = orientation >= 0 ? side >= -0.5f : side <= 0.5f;
            }
            if (inside) {
                Put(x, y, colour);
            }
        }
    }
}

// Takes its ends in world units but its thickness in pixels, so lines look the same at any scale.
void TopView::Line(glm::vec3 a, glm::vec3 b, glm::vec3 colour, float thickness) {
    const glm::vec2 pa = ToPixel(a), pb = ToPixel(b);
    const glm::vec2 d = pb - pa;
    const float length = glm::length(d);
    // Half the thickness, at right angles to the line. Equal ends have no direction, and the fixed
    // vector avoids a division by zero.
    const glm::vec2 n =
        length > 0 ? glm::vec2(-d.y, d.x) / length * (thickness * 0.5f) : glm::vec2(thickness * 0.5f, 0);
    // Lengthens each end by half a pixel, which closes the joints in a chain of lines.
    const glm::vec2 along = length > 0 ? d / length * 0.5f : glm::vec2(0);
    FillQuad({pa - n - along, pb - n + along, pb + n + along, pa + n - along}, colour);
}

void TopView::Disc(glm::vec3 centre, float radius, glm::vec3 colour) {
    const glm::vec2 c = ToPixel(centre);
    // The radius is in world units, with a floor of 1.5 pixels so that a marker stays visible on a
    // small scale.
    const float r = std::max(1.5f, radius * scale_);
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y) {
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
            if (glm::length(glm::vec2(x, y) - c) <= r) {
                Put(x, y, colour);
            }
        }
    }
}

void TopView::Ring(glm::vec3 centre, float radius, glm::vec3 colour) {
    // Straight pieces of 5 degrees each stand in for the circle.
    constexpr int SEGMENTS = 72;
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a0 = 6.2831853f * i / SEGMENTS, a1 = 6.2831853f * (i + 1) / SEGMENTS;
        Line(centre + radius * glm::vec3(std::cos(a0), 0, std::sin(a0)),
             centre + radius * glm::vec3(std::cos(a1), 0, std::sin(a1)), colour, 1.5f);
    }
}

void TopView::Box(glm::vec3 centre, glm::vec3 size, float yawDegrees, glm::vec3 colour) {
    const float a = glm::radians(yawDegrees);
    // Yaw 0 faces along z and yaw 90 along x. size.x goes across and size.z along that direction;
    // size.y has no effect from above.
    const glm::vec3 forward(std::sin(a), 0, std::cos(a)), right(std::cos(a), 0, -std::sin(a));
    const glm::vec3 hx = right * size.x * 0.5f, hz = forward * size.z * 0.5f;
    FillQuad({ToPixel(centre - hx - hz), ToPixel(centre + hx - hz), ToPixel(centre + hx + hz),
              ToPixel(centre - hx + hz)},
             colour);
}

glm::vec3 TopView::HeightColour(float y) const {
    // A flat road has no range to divide by and takes the high colour. With heights 0 to 20, y = 5
    // gives t = 0.25, a quarter of the way from blue to orange.
    const float t = high_ > low_ ? (y - low_) / (high_ - low_) : 1.0f;
    const glm::vec3 lowColour(0.15f, 0.3f, 0.85f), highColour(0.95f, 0.6f, 0.15f);
    return lowColour + (highColour - lowColour) * t;
}

void TopView::DrawGrid() {
    const glm::vec3 grid(0.2f, 0.21f, 0.25f);
    const float step = 50.0f;
    // Rounds down to a multiple of 50, below zero too: an origin of -60 starts at -100. The lines
    // so mark round world coordinates.
    const float x0 = std::floor(origin_.x / step) * step, z0 = std::floor(origin_.y / step) * step;
    const float x1 = origin_.x + width_ / scale_, z1 = origin_.y + height_ / scale_;
    for (float x = x0; x <= x1; x += step) {
        Line({x, 0, z0}, {x, 0, z1}, grid, 1.0f);
    }
    for (float z = z0; z <= z1; z += step) {
        Line({x0, 0, z}, {x1, 0, z}, grid, 1.0f);
    }
}

void TopView::DrawRoad() {
    const Engine::Spline spline = MakeRoadSpline(part_.road.points);
    const double length = spline.Length();
    const int samples = std::max(2, static_cast<int>(length));
    // The stretch of road between two neighbouring samples.
    struct Piece {
        Engine::SplineSample a, b;
        bool gap;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < samples; ++i) {
        const double pa = static_cast<double>(i) / samples, pb = static_cast<double>(i + 1) / samples;
        bool gap = false;
        for (const glm::dvec2& g : part_.road.gaps) {
            // Gaps are fractions of the road like pa and pb, and the middle of a piece decides
            // whether it belongs to one.
            gap = gap || ((pa + pb) * 0.5 > g.x && (pa + pb) * 0.5 < g.y);
        }
        pieces.push_back({spline.Evaluate(pa), spline.Evaluate(pb), gap});
    }
    // Lower road first, so a road passing over another is drawn on top.
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorts indices rather than pieces; being stable, it keeps pieces of equal height in road
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t l, size_t r) { return pieces[l].a.position.y < pieces[r].a.position.y; });
    const float modelled = part_.road.modelledWidth;
    for (size_t i : order) {
        const Piece& p = pieces[i];
        // A modelled width wins over everything. Otherwise the road width is scaled by the
        // sample's size, except on a FinishJump, which keeps it whole. The result is half a width,
        // measured from the centre line.
        const float wa =
            (modelled > 0 ? modelled : roadWidth_ * (part_.kind == PartKind::FinishJump ? 1.0f : p.a.size)) *
            0.5f;
        const float wb =
            (modelled > 0 ? modelled : roadWidth_ * (part_.kind == PartKind::FinishJump ? 1.0f : p.b.size)) *
            0.5f;
        const glm::vec3 la = p.a.position - p.a.right * wa, ra = p.a.position + p.a.right * wa;
        const glm::vec3 lb = p.b.position - p.b.right * wb, rb = p.b.position + p.b.right * wb;
        // A gap shows its two edges as thin lines and no surface, so whatever was painted below
        // stays visible.
        if (p.gap) {
            Line(la, lb, GAP, 1.0f);
            Line(ra, rb, GAP, 1.0f);
            continue;
        }
        FillQuad({ToPixel(la), ToPixel(ra), ToPixel(rb), ToPixel(lb)}, HeightColour(p.a.position.y));
        Line(la, lb, KERB, 2.0f);
        Line(ra, rb, KERB, 2.0f);
    }
    // Painted after all the pieces, or the road surface would cover the zones.
    for (const TurnZone& zone : FindTurnZones(spline)) {
        glm::vec3 previous = spline.EvaluatePosition(zone.from);
        for (double t = zone.from; t <= zone.to; t += 0.002) {
            const glm::vec3 p = spline.EvaluatePosition(t);
            // The first line has equal ends, a case Line handles. The band is a quarter of the
            // road: width 12 at scale 1.4 gives 4.2 pixels.
            Line(previous, p, ZONE, std::max(2.0f, roadWidth_ * 0.25f * scale_));
            previous = p;
        }
    }
    Disc({0, 0, 0}, 2.0f, {1, 1, 1});
    Disc(part_.road.points.back().position, 2.0f, {0.2f, 1.0f, 0.2f});
}

// Called once before the road and once after it; the test below puts each object in exactly one of
// the two passes.
void TopView::DrawObjects(bool underRoad) {
    for (const PartObject& object : part_.objects) {
        const bool under =
            std::holds_alternative<PlatformShape>(object) || std::holds_alternative<FinishScale>(object) ||
            std::holds_alternative<FinishRoad>(object) || std::holds_alternative<RoadApron>(object);
        if (under == underRoad) {
            DrawObject(object);
        }
    }
}

void TopView::DrawObject(const PartObject& object) {
    const Engine::Spline spline = MakeRoadSpline(part_.road.points);
    // The branch is chosen at compile time from the object's type. There is no final else, so a
    // type without a branch compiles and draws nothing.
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, HardWall>) {
                // Just inside the road's edge: a width of 12 with side 1 gives 5.6 to the right,
                // and a negative side goes left.
                const float offset = (roadWidth_ * 0.5f - 0.4f) * static_cast<float>(o.side);
                for (double t = o.from; t < o.to; t += 0.003) {
                    // The last step is cut at o.to, so the wall does not run past its end.
                    const Engine::SplineSample a = spline.Evaluate(t),
                                               b = spline.Evaluate(std::min(o.to, t + 0.003));
                    Line(a.position + a.right * offset, b.position + b.right * offset, WALL, 4.0f);
                }
            } else if constexpr (std::is_same_v<T, SideBlocks>) {
                const double length = spline.Length();
                // A pair every 10 units, none at either end: a road of 45 gets them at 10, 20, 30
                // and 40.
                for (int k = 1; k * 10.0 < length; ++k) {
                    const Engine::SplineSample s = spline.Evaluate(10.0 * k / length);
                    for (float side : {1.0f, -1.0f}) {
                        Box(s.position + s.right * (roadWidth_ * 0.5f - 0.6f) * side, {1.2f, 1, 1.2f}, 0,
                            {0.75f, 0.75f, 0.8f});
                    }
                }
            } else if constexpr (std::is_same_v<T, GateBarrier> || std::is_same_v<T, StartGates> ||
                                 std::is_same_v<T, FinishLine>) {
                // Despite its name, percent goes to Evaluate as a fraction, where 0.5 is the
                // middle of the road.
                const Engine::SplineSample s = spline.Evaluate(o.percent);
                const glm::vec3 colour = std::is_same_v<T, GateBarrier>  ? glm::vec3(1, 0.3f, 1)
                                         : std::is_same_v<T, StartGates> ? glm::vec3(0.2f, 1, 0.3f)
                                                                         : glm::vec3(1);
                Line(s.position - s.right * roadWidth_ * 0.6f, s.position + s.right * roadWidth_ * 0.6f,
                     colour, 4.0f);
            } else if constexpr (std::is_same_v<T, CoinCircle>) {
                // Counts from 1, so even the first ring is shifted: radius 10 and shift 3 give 13
                // and 16 for two layers.
                for (int j = 1; j <= o.coinsLayersCount; ++j) {
                    Ring(o.centre, o.radius + o.radiusShift * j, {1, 0.9f, 0.1f});
                }
                if (o.UseCones) {
                    for (int j = 1; j <= o.conesLayersCount; ++j) {
                        Ring(o.centre, o.conesRadius + o.conesRadiusShift * j + 0.8f, {1, 0.45f, 0.05f});
                    }
                }
            } else if constexpr (std::is_same_v<T, BonusBorders>) {
                // The first block's size.x gives the outer edge for all of them, so there must be
                // at least one. With e = 10 and a road of 12, b is 4 and x is 8, which fills 6 to
                // 10 on the block's side.
                const float e = o.blocks.front().size.x;
                const float b = e - roadWidth_ * 0.5f;
                for (const auto& block : o.blocks) {
                    const float x = (roadWidth_ * 0.5f + b * 0.5f) * (block.position.x < 0 ? -1.0f : 1.0f);
                    Box({x, block.position.y, block.position.z}, {b, block.size.y, block.size.z}, 0,
                        {0.6f, 0.6f, 0.65f});
                }
            } else if constexpr (std::is_same_v<T, PlatformShape>) {
                const Engine::Spline shape = MakeRoadSpline(o.points);
                for (int i = 0; i < 50; ++i) {
                    const Engine::SplineSample a = shape.Evaluate(i / 50.0),
                                               b = shape.Evaluate((i + 1) / 50.0);
                    const float w = o.width * 0.5f;
                    // Darkened to 70 percent, to tell a platform from road at the same height.
                    FillQuad({ToPixel(a.position - a.right * w), ToPixel(a.position + a.right * w),
                              ToPixel(b.position + b.right * w), ToPixel(b.position - b.right * w)},
                             HeightColour(a.position.y) * 0.7f);
                }
            } else if constexpr (std::is_same_v<T, Character>) {
                Disc(o.position, 1.8f, {1, 0.2f, 0.9f});
            } else if constexpr (std::is_same_v<T, Ramp>) {
                // The position is the middle of the ramp's near end, while Box wants its centre,
                // half a length further on.
                const glm::vec3 centre =
                    o.position + glm::vec3(std::sin(glm::radians(o.yaw)), 0, std::cos(glm::radians(o.yaw))) *
                                     (o.length * 0.5f);
                Box(centre, {o.width, 1, o.length}, o.yaw,
                    o.tag == "road" ? glm::vec3(1, 0.55f, 0.1f) : glm::vec3(1, 0.2f, 0.2f));
            } else if constexpr (std::is_same_v<T, Decoration>) {
                Box(o.position, o.size, o.yaw, o.colour);
            } else if constexpr (std::is_same_v<T, SideBorders>) {
                for (float side : {-1.0f, 1.0f}) {
                    Box({side * (roadWidth_ * 0.5f + 2.0f), 0, o.length * 0.5f}, {1.0f, 1, o.length}, 0,
                        {0.6f, 0.6f, 0.65f});
                }
            } else if constexpr (std::is_same_v<T, RoadApron>) {
                Box({0, 0, -o.length * 0.5f}, {roadWidth_, 1, o.length}, 0, {0.5f, 0.5f, 0.55f});
            } else if constexpr (std::is_same_v<T, BoostRamp>) {
                const glm::vec3 lanes[3] = {{0.9f, 0.3f, 0.3f}, {0.3f, 0.9f, 0.3f}, {0.3f, 0.4f, 0.95f}};
                for (int i = 0; i < 3; ++i) {
                    // Lanes lie 9 apart and are 8.5 wide, which leaves a strip of 0.5 between
                    // them.
                    Box(o.position + glm::vec3(9.0f * (i - 1), 0, 11.3f), {8.5f, 1, 8}, 0, lanes[i]);
                }
            } else if constexpr (std::is_same_v<T, FinishRoad>) {
                Box((o.from + o.to) * 0.5f, {o.width, 1, glm::length(o.to - o.from)}, 0, {0.5f, 0.5f, 0.55f});
            } else if constexpr (std::is_same_v<T, FinishScale>) {
                Box(o.position + glm::vec3(0, 0, 101 + 413.5f * 0.5f), {30, 1, 413.5f}, 0,
                    {0.35f, 0.35f, 0.4f});
                for (int i = 0; i < 16; ++i) {
                    // Steps start 25 apart and the last is longer: it begins at 101 + 375 = 476
                    // and is painted to 512.5, within the base strip's 514.5. Taking 1 off each
                    // painted length leaves a line between steps.
                    const float length = i == 15 ? 37.5f : 25.0f;
                    const float t = i / 16.0f;
                    Box(o.position + glm::vec3(0, 0, 101 + 25.0f * i + length * 0.5f), {27, 1, length - 1}, 0,
                        {0.2f + 0.8f * t, 0.8f - 0.5f * t, 0.9f - 0.7f * t});
                }
                // Marks the start of the last, longer step.
                Box(o.position + glm::vec3(0, 0, 476), {26, 1, 1.5f}, 0, {1, 1, 1});
            } else if constexpr (std::is_same_v<T, JumpFirework>) {
                Disc(o.position, 2.0f, {1, 1, 0.4f});
            } else if constexpr (std::is_same_v<T, LoopColliders>) {
                // Drawn with the road.
            }
        },
        object);
}

bool TopView::Save(const std::string& file) const {
    return WritePng(file, width_, height_, rgb_);
}

}  // namespace TrackView
