/*
 * Checks a haptics wrapper that writes a log line for each pattern and hands the pattern to an
 * inner device, and a rumble device used before and after preparation. A fake device records what
 * reaches it, so the log and the forwarded calls can be compared. The wrapper is also run without
 * any inner device.
 */
#include "engine/services/LoggedHaptics.h"

#include "engine/services/SdlRumbleHaptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::HapticKind;
using Engine::LoggedHaptics;

// Records calls in order and does nothing else; its support answer is fixed at construction.
class FakeDevice : public Engine::HapticsDevice {
public:
    explicit FakeDevice(bool supported) : supported_(supported) {}
    void Prepare() override { ++prepareCalls; }
    bool IsSupported() const override { return supported_; }
    void Play(HapticKind kind) override { played.push_back(kind); }

    int prepareCalls = 0;
    std::vector<HapticKind> played;

private:
    bool supported_;
};

TEST(LoggedHapticsTest, LogsOneLinePerPatternAndPassesItOn) {
    const std::vector<std::pair<HapticKind, std::string>> cases = {
        {HapticKind::Selection, "haptic selection"},      {HapticKind::Success, "haptic success"},
        {HapticKind::Warning, "haptic warning"},          {HapticKind::Failure, "haptic failure"},
        {HapticKind::LightImpact, "haptic light_impact"}, {HapticKind::MediumImpact, "haptic medium_impact"},
        {HapticKind::HeavyImpact, "haptic heavy_impact"},
    };
    auto fake = std::make_unique<FakeDevice>(true);
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the reference still reaches the fake while the wrapper holds it.
    FakeDevice& inner = *fake;
    std::vector<std::string> lines;
    // The line arrives as a view, so the callback copies it into a string to keep it beyond the
    // call.
    LoggedHaptics haptics(
        std::move(fake), [&](std::string_view line) { lines.emplace_back(line); }, false);

    haptics.Prepare();
    std::vector<std::string> expectedLines;
    std::vector<HapticKind> expectedPlayed;
    for (const auto& [kind, line] : cases) {
        haptics.Play(kind);
        expectedLines.push_back(line);
        expectedPlayed.push_back(kind);
    }
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(inner.played, expectedPlayed);
    // Prepare must be passed on as well, and playing must not trigger further calls to it.
    EXPECT_EQ(inner.prepareCalls, 1);
}

TEST(LoggedHapticsTest, SupportComesFromTheDeviceUnlessForced) {
    struct Case {
        const char* name;
        bool hasInner;
        bool innerSupported;
        bool force;
        bool expected;
    };
    const Case cases[] = {
        {"unsupported device", true, false, false, false},    {"supported device", true, true, false, true},
        {"forced over unsupported", true, false, true, true}, {"no device", false, false, false, false},
        {"no device, forced", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null in the cases without a device; Prepare, IsSupported and Play must all cope
        // with that.
        std::unique_ptr<Engine::HapticsDevice> inner;
        if (c.hasInner) {
            inner = std::make_unique<FakeDevice>(c.innerSupported);
        }
        int logged = 0;
        LoggedHaptics haptics(
            std::move(inner), [&](std::string_view) { ++logged; }, c.force);
        haptics.Prepare();
        // Forcing gives true whatever the device says, even with none; otherwise the device's
        // answer counts, and no device means false.
        EXPECT_EQ(haptics.IsSupported(), c.expected);
        haptics.Play(HapticKind::Selection);
        // The line is written once even when the device is missing or unsupported.
        EXPECT_EQ(logged, 1);
    }
}

TEST(SdlRumbleHapticsTest, IsSilentAndUnsupportedUntilPrepared) {
    Engine::SdlRumbleHaptics haptics;
    EXPECT_FALSE(haptics.IsSupported());
    // Playing before Prepare and preparing twice must simply return. Nothing is asserted about
    // support after Prepare.
    haptics.Play(HapticKind::HeavyImpact);
    haptics.Prepare();
    haptics.Prepare();
    haptics.Play(HapticKind::Selection);
}

}  // namespace
