/*
 * Loads a directory of part files, sorts the parts into pools and single lists by kind, and
 * gathers problems as text instead of stopping at the first. LoadDirectory fixes the order: find
 * the files, parse and add them, check the pools and single kinds, then resolve the test track.
 * That last step stores pointers into the pools, so it must follow every insertion and the sort in
 * CheckPools. A new load replaces all the lists, and pointers handed out before it are then dead.
 */
#include "game/track/content/TrackPartLibrary.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/track/content/JsonFields.h"
#include "game/track/content/TrackPartLoader.h"

namespace GamePlay::Track::Content {
namespace fs = std::filesystem;
namespace {

// Why the walk could not enter the folder `entry`; empty when it can, or when it is no folder.
std::string UnreadableFolder(const fs::directory_entry& entry) {
    // Opening an iterator is the actual test, as the walk would do the same on entering. Links are
    // left out because the walk, run without options, does not follow them.
    std::error_code ec;
    if (!entry.is_directory(ec) || entry.is_symlink(ec)) {
        return {};
    }
    const fs::directory_iterator probe(entry.path(), ec);
    return ec ? ec.message() : std::string();
}

}  // namespace

bool TrackPartLibrary::LoadDirectory(const fs::path& directory) {
    *this = TrackPartLibrary();
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        errors_.push_back(directory.string() + ": not a directory of track parts");
        return false;
    }
    std::vector<fs::path> files = PartFiles(directory);
    // Directory order is unspecified; sorting makes the messages, and the order of parts sharing
    // an id, the same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string error;
        if (std::optional<TrackPartData> part = TrackPartLoader::LoadFile(file, error)) {
            Add(std::move(*part));
        } else {
            errors_.push_back(error);
        }
    }
    CheckPools();
    CheckSingle(start_, "start");
    CheckSingle(finishPlatform_, "finish_platform");
    CheckSingle(finishJump_, "finish_jump");
    LoadTestConfig(directory);
    return errors_.empty();
}

// Walks without throwing: a folder that cannot be read, a link loop or a dangling link is named as
// such instead of ending the walk with an exception.
std::vector<fs::path> TrackPartLibrary::PartFiles(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(directory, fs::directory_options::none, ec);
    fs::path last = directory;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Remembered because a failed increment leaves the iterator at the end, with no entry left
        // to name in the message after the loop.
        last = it->path();
        if (const std::string problem = UnreadableFolder(*it); !problem.empty()) {
            // Reported here and stepped over, so that the walk goes on through the rest.
            errors_.push_back(last.string() + ": cannot be read: " + problem);
            // Must come before the increment, which would otherwise try to enter the folder, fail
            // and end the whole walk.
            it.disable_recursion_pending();
        }
        // The test config is left out only at the top of the directory; a file of that name in a
        // subfolder is taken for a part.
        if (last.extension() == ".json" && last != directory / TEST_CONFIG_FILE) {
            if (std::string problem = NotAPartFile(*it); problem.empty()) {
                files.push_back(last);
            } else {
                errors_.push_back(last.string() + ": " + problem);
            }
        }
    }
    if (ec) {
        errors_.push_back(last.string() + ": cannot be read: " + ec.message());
    }
    return files;
}

std::string TrackPartLibrary::NotAPartFile(const fs::directory_entry& entry) {
    std::error_code ec;
    const bool isLink = entry.is_symlink(ec);
    const fs::file_status target = fs::status(entry.path(), ec);
    // Asked before ec, which may be set for a missing target too, so that the more exact message
    // wins. status() follows links while is_symlink() looks at the link itself, which is how a
    // dangling link is told from a vanished file. A link loop falls through to the ec message.
    if (target.type() == fs::file_type::not_found) {
        return isLink ? "a link to nothing (dangling link)" : "vanished while loading";
    }
    if (ec) {
        return "cannot be read: " + ec.message();
    }
    if (fs::is_directory(target)) {
        return "a folder named like a part file";
    }
    return fs::is_regular_file(target) ? "" : "not a regular file";
}

void TrackPartLibrary::Add(TrackPartData part) {
    switch (part.kind) {
        case PartKind::Chain:
            // The enum value is the array index, so it must stay within 0..POOL_COUNT - 1. It is
            // read before push_back moves the part away.
            pools_[static_cast<int>(part.pool)].push_back(std::move(part));
            break;
        case PartKind::Start:
            start_.push_back(std::move(part));
            break;
        case PartKind::FinishPlatform:
            finishPlatform_.push_back(std::move(part));
            break;
        case PartKind::FinishJump:
            finishJump_.push_back(std::move(part));
            break;
    }
}

// Once sorted, element i must have id i, and the first mismatch shows what is wrong: ids 0, 1, 1
// fail at i = 2 with 1 < 2, a duplicate, while 0, 1, 3 fail there with 3 > 2, so 2 is missing. The
// check stops at that point because one slip shifts the ids behind it too.
void TrackPartLibrary::CheckPools() {
    for (int p = 0; p < POOL_COUNT; ++p) {
        auto& pool = pools_[p];
        const char* name = TrackPartLoader::PoolName(static_cast<PartType>(p));
        std::stable_sort(pool.begin(), pool.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        for (size_t i = 0; i < pool.size(); ++i) {
            if (pool[i].id != static_cast<int>(i)) {
                errors_.push_back(
                    pool[i].file + ": id: " + std::to_string(pool[i].id) + " in pool " + name +
                    (pool[i].id < static_cast<int>(i)
                         ? " is used twice"
                         : " leaves a hole: ids must run 0, 1, 2, ... (missing " + std::to_string(i) + ")"));
                break;
            }
        }
        if (static_cast<int>(pool.size()) < MIN_POOL_SIZES[p]) {
            errors_.push_back(std::string("pool ") + name + ": has " + std::to_string(pool.size()) +
                              " parts, the track maps need at least " + std::to_string(MIN_POOL_SIZES[p]));
        }
    }
}

void TrackPartLibrary::CheckSingle(const std::vector<TrackPartData>& list, const char* kind) {
    if (list.size() != 1) {
        errors_.push_back(std::string("kind ") + kind + ": found " + std::to_string(list.size()) +
                          " parts, needs exactly one");
    }
}

// Compares the files on disk, not the spelling of their paths, so a config entry may reach a part
// through ".." or a link. A path that cannot be resolved matches nothing.
const TrackPartData* TrackPartLibrary::FindByFile(const fs::path& file) const {
    std::error_code ec;
    for (const TrackPartData* part : AllParts()) {
        if (fs::equivalent(part->file, file, ec)) {
            return part;
        }
    }
    return nullptr;
}

void TrackPartLibrary::LoadTestConfig(const fs::path& directory) {
    const fs::path file = directory / TEST_CONFIG_FILE;
    std::ifstream in(file);
    if (!in) {
        errors_.push_back(file.string() + ": missing (the test track)");
        return;
    }
    // Parsing without exceptions turns bad JSON into a discarded value, which the is_object() test
    // then rejects.
    const nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (!value.is_object() || !value.contains("TestTrackConfig") || !value["TestTrackConfig"].is_array()) {
        errors_.push_back(file.string() + ": TestTrackConfig: expected an array of part files");
        return;
    }
    const nlohmann::json& list = value["TestTrackConfig"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = "TestTrackConfig[" + std::to_string(i) + "]";
        const TrackPartData* part =
            list[i].is_string() ? FindByFile(directory / list[i].get<std::string>()) : nullptr;
        // The search covers start and finish parts too, hence the kind test. A bad entry is
        // reported and skipped, so the test track keeps the others in order; the same part may be
        // listed twice.
        if (!part || part->kind != PartKind::Chain) {
            errors_.push_back(file.string() + ": " + field + ": " + JsonFields::Excerpt(list[i]) +
                              " is not a loaded chain part");
            continue;
        }
        testTrack_.push_back(part);
    }
    // Only for a list that was empty from the start; when every entry was bad, each has its own
    // message already.
    if (testTrack_.empty() && list.empty()) {
        errors_.push_back(file.string() + ": TestTrackConfig: needs at least one part");
    }
}

std::vector<const TrackPartData*> TrackPartLibrary::AllParts() const {
    std::vector<const TrackPartData*> all;
    for (const auto& pool : pools_) {
        for (const TrackPartData& part : pool) {
            all.push_back(&part);
        }
    }
    for (const auto* list : {&start_, &finishPlatform_, &finishJump_}) {
        for (const TrackPartData& part : *list) {
            all.push_back(&part);
        }
    }
    return all;
}

}  // namespace GamePlay::Track::Content
