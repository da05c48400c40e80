/*
 * Lists the recipe files of a directory, parses each one and, when given a sample rate, renders it
 * into the bank under the file's stem. A file that fails is skipped and only the first problem is
 * kept for the caller. A directory that cannot be opened ends the load before the bank is touched.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/RecipeReader.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synthesizer.h"

namespace Engine {
namespace {

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& directory,
                                               std::error_code& failure) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, failure)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // The iterator promises no order; sorting makes the ids handed out and the first error
    // reported the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool SoundLibrary::Load(const std::string& directory, int sampleRate, SoundBank& bank, std::string* error) {
    std::error_code failure;
    const std::vector<std::filesystem::path> files = RecipeFiles(directory, failure);
    if (failure) {
        *error = directory + ": cannot read the sound recipes: " + failure.message();
        return false;
    }
    std::string firstError;
    // The constructor asserts a positive rate, so a check-only load passes 1 and never renders
    // with it.
    const Synthesizer synthesizer(sampleRate > 0 ? sampleRate : 1);
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string problem;
        const auto recipe = in ? RecipeReader::Read(text.str(), &problem) : std::nullopt;
        if (!recipe) {
            if (firstError.empty()) {
                firstError = file.string() + ": " + (in ? problem : std::string("cannot be read"));
            }
            continue;
        }
        if (sampleRate > 0) {
            bank.Add(file.stem().string(),
                     std::visit([&](const auto& r) { return synthesizer.Render(r); }, *recipe));
        }
    }
    *error = firstError;
    return firstError.empty();
}

}  // namespace Engine
