/*
 * Turns the JSON of one part file into a checked TrackPartData, or into one error text naming the
 * file and field. LoadFile reads and parses the file, Parse calls ReadPart, and that works down
 * through the road, the coin spawn points and the objects, whose readers are looked up by their
 * kind. The readers share no state but constant tables; they report a fault by throwing
 * ContentError with the field's path, which Parse catches. So the first fault ends the file, and
 * no half-read part gets out.
 */
#include "game/track/content/TrackPartLoader.h"

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "game/track/content/JsonFields.h"

namespace GamePlay::Track::Content {
namespace {

using nlohmann::json;

// Read in both directions: Choose turns a name from a file into its value, PoolName turns a value
// back into the name for messages.
constexpr std::array<std::pair<const char*, PartType>, 6> POOLS{{{"SUPER_EASY", PartType::SUPER_EASY},
                                                                 {"EASY", PartType::EASY},
                                                                 {"MEDIUM", PartType::MEDIUM},
                                                                 {"HARD", PartType::HARD},
                                                                 {"BONUS_PLATFORM", PartType::BONUS_PLATFORM},
                                                                 {"BONUS_LONG", PartType::BONUS_LONG}}};
constexpr std::array<std::pair<const char*, PartKind>, 4> KINDS{
    {{"chain", PartKind::Chain},
     {"start", PartKind::Start},
     {"finish_platform", PartKind::FinishPlatform},
     {"finish_jump", PartKind::FinishJump}}};
constexpr double MAX_PERCENT = 1.0;
// Width of a modelled bonus platform, world units.
constexpr float MIN_WIDTH = 1.0f;
constexpr float MAX_WIDTH = 400.0f;
// Sizes of boxes and decorations, world units.
constexpr float MAX_SIZE = 2000.0f;

// Gathers the names it passes, so that by the time nothing has matched the message can list the
// whole table. Matching is exact, including case.
template <class T, size_t N>
T Choose(const std::array<std::pair<const char*, T>, N>& table, const std::string& name,
         const std::string& path) {
    std::string known;
    for (const auto& [key, value] : table) {
        if (name == key) {
            return value;
        }
        known += known.empty() ? key : std::string(", ") + key;
    }
    throw ContentError(path, "unknown value " + JsonFields::Quote(name) + " (expected one of " + known + ")");
}

// A point is either a bare position array, which gets size 1, or an object with a position and an
// optional size of 0.05 to 40.
RoadPoint ReadPoint(const json& value, const std::string& path) {
    if (value.is_array()) {
        return {JsonFields::ToVec3(value, path), 1.0f};
    }
    JsonFields f(value, path);
    RoadPoint p{f.Vec3("position"), static_cast<float>(f.Number("size", 1.0, 0.05, 40.0))};
    f.RejectUnknown();
    return p;
}

std::vector<RoadPoint> ReadPoints(JsonFields& f, const char* name, size_t minimum) {
    const json& array = f.Array(name, true);
    // The count is checked before any point is read, so an oversized array is refused without
    // building its points.
    if (array.size() < minimum || array.size() > TrackPartLoader::MAX_POINTS) {
        throw ContentError(f.PathOf(name), "has " + std::to_string(array.size()) + " points, needs " +
                                               std::to_string(minimum) + ".." +
                                               std::to_string(TrackPartLoader::MAX_POINTS));
    }
    std::vector<RoadPoint> points;
    for (size_t i = 0; i < array.size(); ++i) {
        points.push_back(ReadPoint(array[i], f.PathOf(name) + "[" + std::to_string(i) + "]"));
    }
    return points;
}

// Plan heading of a chord in degrees from +z (positive toward +x).
double PlanHeading(const glm::vec3& from, const glm::vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0 / 3.14159265358979323846;
}

// Needs at least two points, as it looks at the first and the last pair. Headings are taken in
// plan, so the road may climb or fall at its ends.
void CheckEnds(const std::vector<RoadPoint>& points, const std::string& path) {
    if (glm::length(points.front().position) > 1e-3f) {
        throw ContentError(path + "[0]", "the road must start at the part's origin (0, 0, 0)");
    }
    const auto check = [&](size_t a, size_t b, const char* where) {
        const glm::vec3 d = points[b].position - points[a].position;
        const double heading = PlanHeading(points[a].position, points[b].position);
        // Both tests are needed: two points at the same spot, or one straight above the other,
        // have heading 0 and would pass on the angle alone. With the 1 degree the message names,
        // 0.1 across over 10 forward heads 0.57 degrees and passes, while 0.2 across heads 1.15
        // and fails.
        if (!(d.z > 0.0f) || std::abs(heading) > TrackPartLoader::END_HEADING_TOLERANCE) {
            throw ContentError(path + "[" + std::to_string(b) + "]",
                               std::string("the road must ") + where +
                                   " heading +z within 1 degree (points " + std::to_string(a) + " and " +
                                   std::to_string(b) + " head " + std::to_string(heading) + " degrees)");
        }
    };
    check(0, 1, "start");
    check(points.size() - 2, points.size() - 1, "end");
}

// The meshes along the road grow with its length; a runaway one would take the memory with it.
void CheckLength(const std::vector<RoadPoint>& points, const std::string& path) {
    // Sums the straight lines between control points, which needs no spline. A curve through the
    // same points is at least this long, so the limit bounds the points, not the finished curve.
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::length(points[i].position - points[i - 1].position);
    }
    if (length > TrackPartLoader::MAX_ROAD_LENGTH) {
        throw ContentError(path, "the road runs " + std::to_string(length) + " units, more than " +
                                     std::to_string(TrackPartLoader::MAX_ROAD_LENGTH));
    }
}

// The points come first and their count is checked on reading, before CheckEnds indexes them. A
// width is read for bonus platforms only; other roads keep modelledWidth at 0.
RoadData ReadRoad(JsonFields f, bool isBonusPlatform) {
    RoadData road;
    road.points = ReadPoints(f, "points", TrackPartLoader::MIN_ROAD_POINTS);
    CheckEnds(road.points, f.PathOf("points"));
    CheckLength(road.points, f.PathOf("points"));
    road.material = f.String("material", "TrackRoad");
    if (road.material != "TrackRoad" && road.material != "TrackRoadDark") {
        throw ContentError(f.PathOf("material"), "unknown material " + JsonFields::Quote(road.material) +
                                                     " (expected TrackRoad or TrackRoadDark)");
    }
    const json& gaps = f.Array("gaps", false);
    for (size_t i = 0; i < gaps.size(); ++i) {
        road.gaps.push_back(JsonFields::ToRange01(gaps[i], f.PathOf("gaps") + "[" + std::to_string(i) + "]"));
    }
    if (isBonusPlatform) {
        road.modelledWidth = static_cast<float>(f.Number("width"));
        if (!(road.modelledWidth >= MIN_WIDTH && road.modelledWidth <= MAX_WIDTH)) {
            throw ContentError(f.PathOf("width"), "must lie within " + std::to_string(MIN_WIDTH) + ".." +
                                                      std::to_string(MAX_WIDTH));
        }
    }
    f.RejectUnknown();
    return road;
}

using ObjectReader = std::function<PartObject(JsonFields&)>;

// Narrows the double from the JSON to float. Fields without limits of their own get a range of a
// million units either way.
float Float(JsonFields& f, const char* name, float fallback, float min = -1e6f, float max = 1e6f) {
    return static_cast<float>(f.Number(name, fallback, min, max));
}

PartObject ReadHardWall(JsonFields& f) {
    HardWall w;
    const std::string side = f.String("side");
    if (side != "left" && side != "right") {
        throw ContentError(f.PathOf("side"),
                           "expected \"left\" or \"right\", found " + JsonFields::Quote(side));
    }
    w.side = side == "left" ? -1 : 1;
    w.from = f.Number("from", 0.0, 0.0, MAX_PERCENT);
    w.to = f.Number("to", 1.0, 0.0, MAX_PERCENT);
    // Strict, so a wall has some length. The defaults count as well: "from" set to 1 with no "to"
    // compares 1 with 1 and is refused.
    if (!(w.from < w.to)) {
        throw ContentError(f.PathOf("to"), "must be greater than from");
    }
    w.height = Float(f, "height", w.height, 0.2f, 10.0f);
    w.IsApplyOffset = f.Bool("IsApplyOffset", true);
    return w;
}

// The fallbacks for radii, counts and shifts are the values a fresh CoinCircle holds, so a changed
// default in CoinRings applies here too. Cone fields are read and kept even when UseCones is
// false.
PartObject ReadCoinCircle(JsonFields& f) {
    CoinCircle c;
    c.centre = f.Vec3("centre");
    c.radius = Float(f, "radius", c.radius, 0.0f, 200.0f);
    c.coinsCount = f.Int("coinsCount", c.coinsCount, 0, 200);
    c.radiusShift = Float(f, "radiusShift", c.radiusShift, 0.0f, 50.0f);
    c.coinsLayersCount = f.Int("coinsLayersCount", c.coinsLayersCount, 0, 10);
    c.UseCones = f.Bool("UseCones", false);
    c.conesRadius = Float(f, "conesRadius", c.conesRadius, 0.0f, 200.0f);
    c.conesCount = f.Int("conesCount", c.conesCount, 0, 200);
    c.conesRadiusShift = Float(f, "conesRadiusShift", c.conesRadiusShift, 0.0f, 50.0f);
    c.conesLayersCount = f.Int("conesLayersCount", c.conesLayersCount, 0, 10);
    return c;
}

PartObject ReadBonusBorders(JsonFields& f) {
    BonusBorders b;
    const json& blocks = f.Array("blocks", true);
    // Also guards the front() call below, which needs a block to look at.
    if (blocks.empty()) {
        throw ContentError(f.PathOf("blocks"), "needs at least one block");
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        JsonFields block(blocks[i], f.PathOf("blocks") + "[" + std::to_string(i) + "]");
        b.blocks.push_back({block.Vec3("position"), block.Vec3("size", 0.0f, MAX_SIZE),
                            block.Vec3("rotation", glm::vec3(0), -360.0f, 360.0f)});
        // Each block has a JsonFields of its own, which the RejectUnknown in ReadObject does not
        // reach, so it is closed here.
        block.RejectUnknown();
    }
    // The first block's x size is the distance from the centre line to every block's outer edge; it
    // must reach beyond the widest bonus road.
    if (b.blocks.front().size.x <= 13.0f) {
        throw ContentError(f.PathOf("blocks") + "[0].size", "x must exceed 13 (half the widest bonus road)");
    }
    return b;
}

PartObject ReadRamp(JsonFields& f) {
    Ramp r;
    r.position = f.Vec3("position");
    r.length = Float(f, "length", r.length, 1.0f, 200.0f);
    r.width = Float(f, "width", r.width, 1.0f, 200.0f);
    r.height = Float(f, "height", r.height, 0.1f, 50.0f);
    r.yaw = Float(f, "yaw", r.yaw, -360.0f, 360.0f);
    // The tag is limited to two values, so a misspelt one stops the load instead of ending up in
    // the part's data.
    r.tag = f.String("tag", r.tag);
    if (r.tag != "road" && r.tag != "finish_ramp") {
        throw ContentError(f.PathOf("tag"),
                           "expected \"road\" or \"finish_ramp\", found " + JsonFields::Quote(r.tag));
    }
    return r;
}

PartObject ReadDecoration(JsonFields& f) {
    Decoration d;
    d.position = f.Vec3("position");
    d.size = f.Vec3("size", 0.0f, MAX_SIZE);
    d.yaw = Float(f, "yaw", d.yaw, -360.0f, 360.0f);
    d.colour = f.Vec3("colour", d.colour, 0.0f, 1.0f);
    d.solid = f.Bool("solid", false);
    return d;
}

// Maps an object's "kind" to the function that reads its other fields. The map is built on the
// first call and shared afterwards; being ordered, it lists the kinds alphabetically in error
// messages. A new kind needs an entry here and its type in the PartObject variant.
const std::map<std::string, ObjectReader>& ObjectReaders() {
    static const std::map<std::string, ObjectReader> readers{
        {"hard_wall", ReadHardWall},
        {"side_blocks", [](JsonFields&) -> PartObject { return SideBlocks{}; }},
        {"gate_barrier",
         [](JsonFields& f) -> PartObject { return GateBarrier{f.Number("percent", 0, 0, 1)}; }},
        {"coin_circle", ReadCoinCircle},
        {"loop_colliders",
         [](JsonFields& f) -> PartObject {
             // The fallbacks repeat the defaults of the struct, and these are the ones that count
             // for a loaded part, since both members are set from here. Change the two together.
             return LoopColliders{Float(f, "narrowWidth", 20.0f, 5.0f, 60.0f),
                                  Float(f, "wideWidth", 28.0f, 5.0f, 60.0f)};
         }},
        {"bonus_borders", ReadBonusBorders},
        {"platform_shape",
         [](JsonFields& f) -> PartObject {
             // Two points are enough, and the rules of CheckEnds do not apply: a platform may
             // start away from the part's origin and head any way.
             return PlatformShape{ReadPoints(f, "points", 2), Float(f, "width", 60.0f, 1.0f, 400.0f)};
         }},
        {"character",
         [](JsonFields& f) -> PartObject {
             // 0 to 2 pick one of the three dances; -1, also the fallback, leaves the choice to
             // the character.
             return Character{f.Vec3("position"), f.Int("Dance_Id", -1, -1, 2),
                              Float(f, "yaw", 0.0f, -360.0f, 360.0f)};
         }},
        {"ramp", ReadRamp},
        {"decoration", ReadDecoration},
        {"start_gates", [](JsonFields& f) -> PartObject { return StartGates{f.Number("percent", 0, 0, 1)}; }},
        {"side_borders",
         [](JsonFields& f) -> PartObject { return SideBorders{Float(f, "length", 100.0f, 1.0f, 1000.0f)}; }},
        {"road_apron",
         [](JsonFields& f) -> PartObject { return RoadApron{Float(f, "length", 16.0f, 1.0f, 100.0f)}; }},
        {"finish_line", [](JsonFields& f) -> PartObject { return FinishLine{f.Number("percent", 0, 0, 1)}; }},
        {"boost_ramp", [](JsonFields& f) -> PartObject { return BoostRamp{f.Vec3("position")}; }},
        {"finish_road",
         [](JsonFields& f) -> PartObject {
             return FinishRoad{f.Vec3("from"), f.Vec3("to"), Float(f, "width", 30.0f, 1.0f, 200.0f)};
         }},
        {"finish_scale", [](JsonFields& f) -> PartObject { return FinishScale{f.Vec3("position")}; }},
        {"jump_firework", [](JsonFields& f) -> PartObject { return JumpFirework{f.Vec3("position")}; }},
    };
    return readers;
}

// Reads "kind" first, then passes the same JsonFields to the reader found for it. The readers
// therefore leave RejectUnknown to this function, which calls it once the kind and the reader's
// own fields have all been asked for.
PartObject ReadObject(const json& value, const std::string& path) {
    JsonFields f(value, path);
    const std::string kind = f.String("kind");
    const auto& readers = ObjectReaders();
    const auto reader = readers.find(kind);
    if (reader == readers.end()) {
        std::string known;
        for (const auto& [name, read] : readers) {
            known += known.empty() ? name : ", " + name;
        }
        throw ContentError(f.PathOf("kind"), "unknown object kind " + JsonFields::Quote(kind) +
                                                 " (expected one of " + known + ")");
    }
    PartObject object = reader->second(f);
    f.RejectUnknown();
    return object;
}

// The root path is empty, so error paths start at the field itself, as in "objects[2]". The order
// matters in two places: isBonusPlatform decides how the road is read, and the road's point count
// limits the coin spawn points.
TrackPartData ReadPart(const json& value, const std::string& file) {
    JsonFields f(value, "");
    TrackPartData part;
    part.file = file;
    part.name = f.String("name", "");
    part.kind = Choose(KINDS, f.String("kind", "chain"), "kind");
    // Pool and id belong to chain parts alone; start and finish parts keep the struct's defaults,
    // which say nothing about them.
    if (part.kind == PartKind::Chain) {
        part.pool = Choose(POOLS, f.String("pool"), "pool");
        // The fallback -1 lies outside the allowed 0..999, so it can only mean that the field is
        // absent.
        part.id = f.Int("id", -1, 0, 999);
        if (part.id < 0) {
            throw ContentError("id", "missing field");
        }
    }
    part.isBonusPlatform = f.Bool("isBonusPlatform", false);
    part.IsLoopPart = f.Bool("IsLoopPart", false);
    part.road = ReadRoad(f.Object("road"), part.isBonusPlatform);
    const json& spawns = f.Array("CoinsSpawnPoints", false);
    // Index of the last point that still has one after it: five points have indices 0..4, so last
    // is 3 and 1..3 are allowed. With two points it is 0 and no index fits.
    const int last = static_cast<int>(part.road.points.size()) - 2;
    for (size_t i = 0; i < spawns.size(); ++i) {
        const std::string path = "CoinsSpawnPoints[" + std::to_string(i) + "]";
        // The type test must stay first: get<int>() on a string would throw the JSON library's own
        // exception, which Parse does not catch.
        if (!spawns[i].is_number_integer() || spawns[i].get<int>() < 1 || spawns[i].get<int>() > last) {
            throw ContentError(path, "expected a control point index 1.." + std::to_string(last) +
                                         " (a point with neighbours), found " +
                                         JsonFields::Excerpt(spawns[i]));
        }
        part.CoinsSpawnPoints.push_back(spawns[i].get<int>());
    }
    const json& objects = f.Array("objects", false);
    for (size_t i = 0; i < objects.size(); ++i) {
        part.objects.push_back(ReadObject(objects[i], "objects[" + std::to_string(i) + "]"));
    }
    f.RejectUnknown();
    return part;
}

}  // namespace

// The result points at a string literal, so it may be kept. A value that is not in the table gives
// "?" rather than null, which lets callers join it into a message unchecked.
const char* TrackPartLoader::PoolName(PartType pool) {
    for (const auto& [name, value] : POOLS) {
        if (value == pool) {
            return name;
        }
    }
    return "?";
}

const char* TrackPartLoader::KindName(PartKind kind) {
    for (const auto& [name, value] : KINDS) {
        if (value == kind) {
            return name;
        }
    }
    return "?";
}

// Writes `error` only on failure; on success it keeps what the caller had in it. Only ContentError
// is turned into a message, and other exceptions pass through to the caller.
std::optional<TrackPartData> TrackPartLoader::Parse(const json& value, const std::string& file,
                                                    std::string& error) {
    try {
        return ReadPart(value, file);
    } catch (const ContentError& e) {
        error = file + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<TrackPartData> TrackPartLoader::LoadFile(const std::filesystem::path& file,
                                                       std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, and an empty file does
    // too. Valid JSON of the wrong shape goes on to Parse.
    const json value = json::parse(in, nullptr, false);
    if (value.is_discarded()) {
        error = file.string() + ": (file): not valid JSON";
        return std::nullopt;
    }
    return Parse(value, file.string(), error);
}

}  // namespace GamePlay::Track::Content
