/*
 * Checks that the cache runs its painter again when the kept file cannot serve the asked version,
 * and otherwise reads the picture back. The fixture's Get passes a painter that raises a counter,
 * so an old shade returned with an unchanged counter proves a read from disk. The tests then cut,
 * lengthen or block the file to force another painting.
 */
#include "engine/ui/UiPictureCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace Engine {
namespace {

UiBitmap Picture(uint8_t shade) {
    UiBitmap bitmap = UiBitmap::Make(3, 2, UiPixelFormat::RGBA8);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        // Neighbouring bytes differ, so pixels read back shifted or short cannot match.
        bitmap.pixels[i] = static_cast<uint8_t>(shade + i);
    }
    return bitmap;
}

class UiPictureCacheTest : public testing::Test {
protected:
    // Gets picture "hud/a" of `version`, counting the paintings.
    UiBitmap Get(uint32_t version, uint8_t shade = 10) {
        return cache.Get("hud/a", version, [&] {
            ++painted;
            return Picture(shade);
        });
    }
    std::filesystem::path File() const { return dir.Path() / "pictures" / "hud.a.rgba"; }

    TestSupport::TempDir dir;
    UiPictureCache cache;
    int painted = 0;
};

TEST_F(UiPictureCacheTest, APictureIsPaintedOncePerVersion) {
    cache.SetDirectory(dir.Path() / "pictures");
    EXPECT_EQ(Get(1).pixels, Picture(10).pixels);
    EXPECT_EQ(Get(1, 99).pixels, Picture(10).pixels) << "read back, not painted again";
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(Get(2, 50).pixels, Picture(50).pixels) << "another version is painted over";
    EXPECT_EQ(Get(2).pixels, Picture(50).pixels);
    EXPECT_EQ(painted, 2);
}

// A damaged file is painted over and replaced; without a directory nothing is kept.
TEST_F(UiPictureCacheTest, DamagedFilesArePaintedOver) {
    cache.SetDirectory(dir.Path() / "pictures");
    Get(1);
    const auto size = std::filesystem::file_size(File());
    for (const auto cut : {size - 1, size / 2, decltype(size){3}}) {
        std::filesystem::resize_file(File(), cut);
        EXPECT_EQ(Get(1).pixels, Picture(10).pixels);
        EXPECT_EQ(std::filesystem::file_size(File()), size);
    }
    std::ofstream(File(), std::ios::app) << "tail";
    Get(1);
    // One first painting, three after the cuts and one after the added tail make five: surplus
    // bytes count as damage too.
    EXPECT_EQ(painted, 5);
    UiPictureCache nowhere;
    nowhere.Get("hud/a", 1, [&] { return Picture(1); });
    // The single entry is the first cache's folder; anything `nowhere` wrote beside it would raise
    // the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A directory that cannot be made still gives the painted picture.
TEST_F(UiPictureCacheTest, AnUnwritablePlaceStillPaints) {
    // A plain file stands where a parent folder is needed, so creating the directory must fail.
    std::ofstream(dir.Path() / "file") << "x";
    cache.SetDirectory(dir.Path() / "file" / "pictures");
    EXPECT_EQ(Get(1).pixels, Picture(10).pixels);
    EXPECT_EQ(Get(1).pixels, Picture(10).pixels);
    EXPECT_EQ(painted, 2);
}

}  // namespace
}  // namespace Engine
