#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/track/content/TrackPartData.h"

namespace TrackView {

/// A top view of one track part: road at `roadWidth`, coloured by height (blue low, orange high),
/// gaps as outlines, walls red, drift-zone turns cyan, objects as symbols; +z points up the image.
class TopView {
public:
    TopView(const GamePlay::Track::Content::TrackPartData& part, float roadWidth);

    bool Save(const std::string& file) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    using Quad = std::array<glm::vec2, 4>;

    void Fit(const std::vector<glm::vec3>& extent);
    glm::vec2 ToPixel(const glm::vec3& world) const;
    void FillQuad(const Quad& corners, glm::vec3 colour);
    void Line(glm::vec3 a, glm::vec3 b, glm::vec3 colour, float thickness);
    void Disc(glm::vec3 centre, float radius, glm::vec3 colour);
    void Ring(glm::vec3 centre, float radius, glm::vec3 colour);
    void Box(glm::vec3 centre, glm::vec3 size, float yawDegrees, glm::vec3 colour);
    void Put(int x, int y, glm::vec3 colour);
    glm::vec3 HeightColour(float y) const;

    void DrawGrid();
    void DrawRoad();
    /// Platforms and landing roads go under the road, everything else on top.
    void DrawObjects(bool underRoad);
    void DrawObject(const GamePlay::Track::Content::PartObject& object);

    const GamePlay::Track::Content::TrackPartData& part_;
    float roadWidth_;
    float low_ = 0, high_ = 0;
    float scale_ = 2.0f;
    glm::vec2 origin_{0};
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
};

}  // namespace TrackView
