#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// Where the game keeps its save database when no `--data-dir` is given.
class DataDirectory {
public:
    /// `$XDG_DATA_HOME/drift`, else `$HOME/.local/share/drift`, else `./drift-data`; in the browser
    /// `/save`, which lasts in the page's IndexedDB.
    static std::filesystem::path Default();
    /// The same choice from given variable values; an empty value counts as unset.
    static std::filesystem::path Resolve(std::string_view xdgDataHome, std::string_view home);
};

}  // namespace Engine
