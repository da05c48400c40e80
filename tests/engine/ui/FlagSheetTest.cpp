/*
 * Checks the generated flag bitmap pixel by pixel and the library that finds sprites by name. The
 * flag test copies each flag out of the shared sheet and compares it with the others. The library
 * test looks up flags, collects the log lines of refused images and then replaces a sprite under
 * its own name.
 */
#include "engine/ui/FlagSheet.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UiSpriteLibrary.h"

namespace Engine {
namespace {

// Copies row by row, because a row of the sheet runs on past the flag. Each pixel takes four
// bytes, and the result is one tight block that can be compared as a whole.
std::vector<uint8_t> FlagPixels(const FlagSheet& sheet, int n) {
    std::vector<uint8_t> pixels;
    const glm::ivec2 origin = FlagSheet::FlagPixel(n);
    for (int y = 0; y < FlagSheet::FLAG_HEIGHT; ++y) {
        const uint8_t* row = sheet.Bitmap().Pixel(origin.x, origin.y + y);
        pixels.insert(pixels.end(), row, row + FlagSheet::FLAG_WIDTH * 4);
    }
    return pixels;
}

TEST(FlagSheet, TwentySixDistinctOpaqueFlags) {
    const FlagSheet sheet;
    std::set<std::vector<uint8_t>> seen;
    for (int n = 0; n < FlagSheet::COUNT; ++n) {
        const std::vector<uint8_t> pixels = FlagPixels(sheet, n);
        // Alpha is the fourth byte of each pixel, so the walk starts at 3 and moves on by 4.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            ASSERT_EQ(pixels[i], 255) << "flag " << n;
        }
        // The set refuses a value it already holds, so a false here means an earlier flag had
        // exactly the same pixels.
        EXPECT_TRUE(seen.insert(pixels).second) << "flag " << n << " repeats another";
    }
    // The gaps between flags stay clear, so filtering never bleeds one into the next.
    const glm::ivec2 origin = FlagSheet::FlagPixel(0);
    EXPECT_EQ(sheet.Bitmap().Pixel(origin.x - 1, origin.y)[3], 0);
}

TEST(UiSpriteLibrary, NamesTheFlagsAndRefusesBadImages) {
    UiSpriteLibrary sprites;
    const UiSprite* flag = sprites.Find("flag/25");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->texture, UiSpriteLibrary::FLAG_TEXTURE);
    // Flags are numbered from 0, so 25 is the last one and 26 the first name that must not be
    // found.
    EXPECT_EQ(sprites.Find("flag/26"), nullptr);
    std::vector<std::string> log;
    // The sink receives a view, so each line is copied into a string. It is removed again before
    // the first ASSERT that follows, since an early return would leave it pointing at a destroyed
    // vector.
    Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    // Claims 4 by 4 pixels but carries no data. The next image is built like the accepted ones
    // further down, under the name 'white'.
    EXPECT_FALSE(sprites.Add("broken", UiBitmap{4, 4, UiPixelFormat::RGBA8, {}, 0}));
    EXPECT_FALSE(sprites.Add("white", UiBitmap::Make(2, 2, UiPixelFormat::RGBA8)));
    Log::SetSink({});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("'broken'"), std::string::npos);
    EXPECT_NE(log[1].find("'white'"), std::string::npos);
    ASSERT_TRUE(sprites.Add("cup", UiBitmap::Make(8, 4, UiPixelFormat::RGBA8)));
    // Id and version are copied as numbers, so they can be compared after the second Add has
    // replaced the image.
    const uint32_t id = sprites.Find("cup")->texture;
    EXPECT_FLOAT_EQ(sprites.Find("cup")->Aspect(), 2.0f);
    const uint32_t version = sprites.Texture(id)->version;
    ASSERT_TRUE(sprites.Add("cup", UiBitmap::Make(4, 4, UiPixelFormat::RGBA8)));
    // A replaced image keeps its texture id, so ids already handed out stay valid. The higher
    // version is the sign that the pixels behind the id have changed.
    EXPECT_EQ(sprites.Find("cup")->texture, id);
    EXPECT_GT(sprites.Texture(id)->version, version);
}

}  // namespace
}  // namespace Engine
