#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TrackView {

/// Writes packed 8-bit RGB rows as a PNG; false when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace TrackView
