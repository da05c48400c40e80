#pragma once

namespace Engine {

/// The social platform's SDK. This build has none, so initialising does nothing; a platform port
/// overrides Initialize.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    /// Called once at start-up.
    virtual void Initialize() {}
};

}  // namespace Engine
