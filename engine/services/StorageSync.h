#pragma once

namespace Engine {

/// Makes saved files last. A desktop writes them to disk already; in the browser they live in memory
/// until copied to the page's IndexedDB, which the page's script loads back before the game starts.
class StorageSync {
public:
    /// Starts copying the saved files to lasting storage and returns at once; call when a save has
    /// committed. Nothing to do on the desktop.
    static void Flush();
};

}  // namespace Engine
