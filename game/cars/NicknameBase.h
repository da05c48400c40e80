#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace GamePlay::Cars {

/// The opponents' made-up names with region tags, dealt in a shuffled order without repeats;
/// now and then a generic "Player NN" instead.
class NicknameBase {
public:
    static std::vector<std::string> names;  // "tag|name"
    static std::vector<int> ids;
    static const std::vector<int> cyr_flags;
    static const std::vector<int> mex_flag;
    static const std::vector<int> ja_flags;
    static int currentNameId;
    static int names_count;

    /// Reads the table ("tag|name" a line, '#' comments); returns an error naming the file and line.
    static std::optional<std::string> Load(const std::filesystem::path& file);
    /// A new dealing order; loads the shipped table first if none is loaded.
    static void Shuffle();
    /// "<sprite=N>|name".
    static std::string GetName();
};

}  // namespace GamePlay::Cars
