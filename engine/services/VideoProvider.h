#pragma once

#include <functional>

namespace Engine {

/// Shows rewarded and interstitial videos. This build has no video network: each request completes
/// at once, inside the call, and a rewarded one always grants its reward. A platform port overrides
/// both and calls `done` later, once the video is closed.
class VideoProvider {
public:
    virtual ~VideoProvider() = default;

    /// Calls `done(rewarded)` once the video ends; `rewarded` says whether it was watched to the end.
    virtual void ShowRewarded(std::function<void(bool rewarded)> done) {
        if (done) {
            done(true);
        }
    }
    /// Calls `done()` once the video ends.
    virtual void ShowInterstitial(std::function<void()> done) {
        if (done) {
            done();
        }
    }
};

}  // namespace Engine
