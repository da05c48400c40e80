// trackview: top views of track parts as PNG files.
//   trackview [--width W] PART.json OUT.png
//   trackview [--width W] [--assets DIR] --all OUTDIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/AssetPaths.h"
#include "game/track/content/TrackPartGeometry.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartLoader.h"
#include "tools/trackview/TopView.h"

namespace {

using namespace GamePlay::Track::Content;
namespace fs = std::filesystem;

// Prints one line per image. Drop is start minus end height, so it is negative when the road
// climbs, and dips is how far the lowest point lies below the end: start 10, end 4, lowest 1
// prints drop 6.0 and dips 3.0. The grade is a fraction, so 0.08 prints as 8.0%.
void PrintShape(const TrackPartData& part, const std::string& image) {
    const RoadShape s = MeasureRoad(part);
    std::printf(
        "%-40s %-14s len %6.1f  drop %6.1f  dips %5.1f below end  grade %4.1f%%  radius %6.1f  zones %zu  -> "
        "%s\n",
        part.file.c_str(), part.name.c_str(), s.length, s.startHeight - s.endHeight,
        s.endHeight - s.lowestHeight, s.steepestGrade * 100.0f, s.tightestRadius, s.turnZones.size(),
        image.c_str());
}

int RenderOne(const fs::path& file, const fs::path& out, float width) {
    std::string error;
    const auto part = TrackPartLoader::LoadFile(file, error);
    if (!part) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // TopView keeps a reference to the part, so the part must outlive it; here the view is gone by
    // the end of this condition.
    if (!TrackView::TopView(*part, width).Save(out.string())) {
        std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
        return 1;
    }
    PrintShape(*part, out.string());
    return 0;
}

int RenderAll(const fs::path& assets, const fs::path& outDir, float width) {
    TrackPartLibrary library;
    // A failed load does not stop the run: the parts the library still lists are drawn, and the
    // result only counts in the exit code.
    const bool valid = library.LoadDirectory(assets / "tracks");
    for (const std::string& error : library.Errors()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing; ec is not read, so an unusable
    // directory shows up as failed saves below.
    fs::create_directories(outDir, ec);
    int failures = 0;
    for (const TrackPartData* part : library.AllParts()) {
        // Only the stem is kept, so a/curve.json becomes curve.png directly in outDir.
        const fs::path out = outDir / (fs::path(part->file).stem().string() + ".png");
        if (!TrackView::TopView(*part, width).Save(out.string())) {
            std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
            ++failures;
            continue;
        }
        PrintShape(*part, out.string());
    }
    return valid && failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    float width = 20.0f;
    fs::path assets = Core::AssetPaths::Root();
    fs::path all;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--width" && i + 1 < argc) {
            width = std::strtof(argv[++i], nullptr);
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--all" && i + 1 < argc) {
            all = argv[++i];
        } else {
            // Unknown options and options lacking their value land here too, and then usually fail
            // the count check below.
            rest.push_back(arg);
        }
    }
    // strtof gives 0 for text that is no number, which is rejected here; the negated test also
    // catches NaN.
    if (!(width > 0.0f)) {
        std::fprintf(stderr, "--width: expected a positive road width\n");
        return 2;
    }
    // With --all, leftover arguments are ignored.
    if (!all.empty()) {
        return RenderAll(assets, all, width);
    }
    if (rest.size() != 2) {
        std::fprintf(stderr,
                     "usage: trackview [--width W] PART.json OUT.png\n"
                     "       trackview [--width W] [--assets DIR] --all OUTDIR\n");
        return 2;
    }
    return RenderOne(rest[0], rest[1], width);
}
