/*
 * Turns a launch request into one run of the game. Play checks the log file, script, content and
 * sounds first, then installs the platform services, builds the loop and its scene, attaches what
 * drives the run (race reports, track dumps, scripted or random touches) and prints the requested
 * results once the loop ends. It returns 2 for a log or script that cannot be used, 1 for bad
 * content or audio, and otherwise the loop's own code. PrintSave and PrintEvents use the same
 * platform setup without a loop.
 */
#include "game/scenes/GameLauncher.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/MonkeyPlayer.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/input/TouchInput.h"
#include "engine/render/FrameStatsLog.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/GameLoop.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/LoggedHaptics.h"
#include "engine/services/PlatformHaptics.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/SqliteAnalytics.h"
#include "engine/services/SqliteDatabase.h"
#include "engine/services/VideoProvider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AssetPaths.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"
#include "game/scenes/CarPoseRecorder.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceRunner.h"
#include "game/scenes/RaceStarter.h"
#include "game/scenes/TrackDump.h"
#include "game/services/WindowSizeKeeper.h"

namespace Scenes {
namespace {

// Used for both the save database and the picture cache, so one run keeps them in the same
// directory.
std::filesystem::path DataDirOf(const std::string& dataDir) {
    return dataDir.empty() ? Engine::DataDirectory::Default() : std::filesystem::path(dataDir);
}

// Owns the save database and the services built on it for one run, installed while it lives. The
// members are destroyed bottom up: the installation first, the database last.
struct PlatformSetup {
    std::unique_ptr<Engine::SqliteDatabase> database;
    std::unique_ptr<Engine::SqliteAnalytics> analytics;
    // Must stay declared before haptics: MakeHaptics fills it while haptics is being initialised,
    // and the logging callback holds a raw pointer to the stream, which therefore has to be
    // destroyed after the device.
    std::unique_ptr<std::ofstream> hapticsLog;
    std::unique_ptr<Engine::HapticsDevice> haptics;
    Engine::SocialSdk social;
    Engine::VideoProvider video;
    Core::Platform::Installation installation;

    // Members are initialised in the order they are declared, so the database exists when
    // analytics takes a reference to it, and the installation comes last, when the pointers it
    // gets are ready.
    explicit PlatformSetup(const LaunchRequest& request, Engine::Audio* audio = nullptr)
        : database(std::make_unique<Engine::SqliteDatabase>(DataDirOf(request.dataDir))),
          analytics(std::make_unique<Engine::SqliteAnalytics>(*database)),
          haptics(MakeHaptics(request)),
          installation({database.get(), analytics.get(), haptics.get(), &social, &video, audio}) {}

    std::unique_ptr<Engine::HapticsDevice> MakeHaptics(const LaunchRequest& request) {
        auto device = Engine::PlatformHaptics::Create();
        // Without a log file the platform's device is used as it is. With one, the device is
        // wrapped, lines are appended to what earlier runs wrote, and each is flushed so that it
        // is on disk even if the run breaks off.
        if (request.hapticsLogFile.empty()) {
            return device;
        }
        // A haptics log stands in for a device, so the patterns a run plays can be checked anywhere.
        hapticsLog = std::make_unique<std::ofstream>(request.hapticsLogFile, std::ios::app);
        std::ofstream* out = hapticsLog.get();
        return std::make_unique<Engine::LoggedHaptics>(
            std::move(device), [out](std::string_view line) { *out << line << '\n'
                                                                   << std::flush; }, true);
    }
};

void SeedRandom(const LaunchRequest& request) {
    // Tests whether a seed was given, not its value, so a seed of 0 counts.
    if (request.seed) {
        Engine::Random::Seed(*request.seed);
    } else {
        Engine::Random::SeedFromClock();
    }
}

void FillLaunchOptions(const LaunchRequest& request, Core::LaunchOptions& options) {
    options.cohort = request.cohort;
    options.race = request.race;
    // Later choices override earlier ones: with race 5 and races 10 to 12 the run starts at 10,
    // and a track to dump replaces both.
    if (request.races) {
        options.race = request.races->first;
    }
    if (request.dumpTrack) {
        options.race = *request.dumpTrack;
    }
    options.autopilot = request.autopilot;
    for (const std::string& assignment : request.sets) {
        options.overrides.Add(assignment);
    }
}

void AttachDrivers(const LaunchRequest& request, Engine::GameLoop& loop, Engine::SceneObject& managers) {
    if (request.races) {
        auto& runner = managers.AddComponent<RaceRunner>();
        runner.firstRace = request.races->first;
        runner.lastRace = request.races->second;
        runner.out = &std::cout;
        // The report decides when the run ends: its last step asks the loop to quit with code 0.
        runner.onDone = [&loop] { loop.RequestQuit(0); };
    }
    if (request.dumpTrack) {
        auto& dump = managers.AddComponent<TrackDump>();
        dump.rebuilds = request.rebuilds;
        dump.out = &std::cout;
        dump.onDone = [&loop] { loop.RequestQuit(0); };
    }
    // A screenshot of the autopilot racing starts the race at once; without the autopilot the home
    // screen stays up for a picture of it, or for a script to press its buttons.
    if (!request.screenshotFile.empty() && request.autopilot && request.scriptFile.empty()) {
        managers.AddComponent<RaceStarter>();
    }
    // The window keeps the player's size unless this run was given one (a screenshot always is).
    if (!request.size && request.screenshotFile.empty()) {
        managers.AddComponent<Services::WindowSizeKeeper>();
    }
}

Engine::LoopSettings LoopSettingsFor(const LaunchRequest& request) {
    Engine::LoopSettings settings;
    // Reports are measurements of the simulation: they never need a window.
    settings.headless = request.headless || request.races || request.dumpTrack;
    settings.maxFrames = request.frames;
    settings.screenshotFile = request.screenshotFile;
    settings.screenshotAt = request.screenshotAt;
    if (!request.screenshotFile.empty()) {
        settings.windowWidth = 1080;
        settings.windowHeight = 1920;
    }
    // Comes after the screenshot size so that an explicit size wins over 1080 by 1920.
    if (request.size) {
        settings.windowWidth = request.size->first;
        settings.windowHeight = request.size->second;
    }
    settings.recordStats = request.stats;
    if (request.monkeyFrames) {
        // The smaller limit wins; a negative maxFrames means none was set. With 600 frames and
        // 1000 monkey frames the run stops at 600, with -1 and 1000 at 1000.
        settings.maxFrames = settings.maxFrames >= 0 ? std::min(settings.maxFrames, *request.monkeyFrames)
                                                     : *request.monkeyFrames;
    }
    return settings;
}

void ApplyRenderScale(const LaunchRequest& request, Engine::Scene& scene) {
    // An explicit scale wins. Otherwise a screenshot is drawn at full scale, so its resolution
    // does not depend on the machine's speed, and other runs adapt.
    const float scale = request.renderScale.value_or(
        request.screenshotFile.empty() ? LaunchRequest::AUTO_RENDER_SCALE : 1.0f);
    auto& settings = scene.Extension<Engine::RenderSettings>();
    settings.dynamicScale = scale == LaunchRequest::AUTO_RENDER_SCALE;
    // The automatic value is only a marker and must not end up in renderScale as a real scale.
    if (!settings.dynamicScale) {
        settings.renderScale = scale;
    }
}

// Feeds scripted or random touches before each frame; returns the monkey, whose summary ends the run.
std::shared_ptr<Engine::MonkeyPlayer> AttachTouchDriver(const LaunchRequest& request,
                                                        std::optional<Engine::InputScript> script,
                                                        Engine::GameLoop& loop) {
    Engine::Scene& scene = loop.GetScene();
    // A script takes precedence: when both are requested, the monkey is not created.
    if (script) {
        auto player = std::make_shared<Engine::ScriptPlayer>(std::move(*script));
        // The callback shares ownership of the player, which keeps it alive after this function
        // returns. The scene is held by reference, which holds because the loop owns both.
        loop.SetBeforeFrame([player, &scene] {
            player->Feed(Engine::Time::unscaledTime(), scene.Extension<Engine::TouchInput>());
        });
        return nullptr;
    }
    if (!request.monkeyFrames) {
        return nullptr;
    }
    // A given seed is passed on directly and uses up no number of the game's generator; otherwise
    // one is drawn from it.
    const uint32_t seed =
        request.seed ? *request.seed : static_cast<uint32_t>(Engine::Random::Range(0, 1 << 30));
    auto monkey = std::make_shared<Engine::MonkeyPlayer>(seed);
    loop.SetBeforeFrame([monkey, &scene] { monkey->Feed(scene.Extension<Engine::TouchInput>()); });
    // Shared with the callback, so Play can still ask for the summary after the loop has ended.
    return monkey;
}

// Synthesises every sound before the first frame (about a fifth of a second); a headless run opens no
// device and only checks the recipes. Null, having said why, when a recipe is bad or a recording cannot
// be made.
std::unique_ptr<Engine::Audio> MakeAudio(const LaunchRequest& request, bool headless) {
    Engine::AudioSettings settings;
    settings.openDevice = !headless;
    settings.recordFile = request.recordAudioFile;
    auto audio = std::make_unique<Engine::Audio>(settings);
    // A recording is made by the audio device, so without one the launch stops here and does not
    // leave the player with no file.
    if (!settings.recordFile.empty() && !audio->HasDevice()) {
        std::cerr << "drift: cannot record audio to " << settings.recordFile << ": no disk audio device\n";
        return nullptr;
    }
    std::string error;
    if (!audio->LoadSounds(Core::AssetPaths::Get("sounds").string(), &error)) {
        std::cerr << "drift: " << error << "\n";
        return nullptr;
    }
    return audio;
}

}  // namespace

int GameLauncher::Play(const LaunchRequest& request) {
    // Taken before anything else, so the start-up time counted from it includes loading the
    // content and building the sounds.
    const auto launched = std::chrono::steady_clock::now();
    if (!request.logFile.empty() && !Engine::Log::OpenFile(request.logFile)) {
        std::cerr << "drift: cannot open log file " << request.logFile << "\n";
        return 2;
    }
    std::optional<Engine::InputScript> script;
    if (!request.scriptFile.empty()) {
        std::string error;
        // Read before the slower loading, so a bad script ends the launch early.
        script = Engine::InputScript::Load(request.scriptFile, &error);
        if (!script) {
            std::cerr << "drift: " << error << "\n";
            return 2;
        }
    }
    // Comes before the content, the scene and the touch driver, so whatever they draw follows from
    // the seed.
    SeedRandom(request);
    const auto problems = GameContent::Load();
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            std::cerr << "drift: " << problem << "\n";
        }
        return 1;
    }
    // Needed before the audio: a race report or track dump makes the run headless even if the
    // request did not say so, and that decides whether a sound device is opened.
    Engine::LoopSettings settings = LoopSettingsFor(request);
    const std::unique_ptr<Engine::Audio> audio = MakeAudio(request, settings.headless);
    if (!audio) {
        return 1;
    }
    // The order of these locals matters. They are destroyed in reverse, so the loop and its scene
    // go first, while the services are still installed, and the audio, which both point to, goes
    // last.
    PlatformSetup platform(request, audio.get());
    Engine::Time::Reset();

    settings.launched = launched;
    settings.audio = audio.get();
    Engine::GameLoop loop(settings);
    // Filled before the bootstrap scene is loaded, so that code started by the scene finds the
    // final options.
    FillLaunchOptions(request, loop.GetScene().Extension<Core::LaunchOptions>());
    // Captures request and loop by reference; both outlive the scene's use of the callback because
    // Run returns before Play does.
    GameScenes::Register(loop.GetScene(), [&request, &loop](Engine::SceneObject& managers) {
        AttachDrivers(request, loop, managers);
    });
    ApplyRenderScale(request, loop.GetScene());
    loop.GetScene().Extension<Engine::UiSystem>().PictureCache().SetDirectory(DataDirOf(request.dataDir) /
                                                                              "pictures");
    loop.GetScene().LoadScene(GameScenes::BOOTSTRAP);
    loop.GetScene().EndFrame();
    const auto monkey = AttachTouchDriver(request, std::move(script), loop);
    // Requested before Run so that the first fixed step is hashed too. Null means that no hash was
    // asked for and none is printed.
    const CarPoseRecorder* poses = request.poseHash ? &loop.GetScene().Extension<CarPoseRecorder>() : nullptr;
    const int code = loop.Run();
    if (monkey) {
        Engine::Log::Write("monkey: " + std::to_string(loop.FramesRun()) + " frames, " + monkey->Summary());
    }
    // Results go to standard output as one JSON line each, the hash before the statistics, while
    // error messages use standard error.
    if (poses) {
        std::cout << nlohmann::json{{"poseHash", poses->Hash().Hex()}, {"steps", poses->Steps()}}.dump()
                  << std::endl;
    }
    if (request.stats) {
        std::cout << loop.Stats().ToJson(Engine::FrameStatsLog::ResidentMegabytes()) << std::endl;
    }
    return code;
}

int GameLauncher::PrintSave(const std::string& dataDir) {
    LaunchRequest request;
    request.dataDir = dataDir;
    PlatformSetup platform(request);
    // LoadData takes no path, so the platform built from dataDir has to be installed before it.
    Core::UserGameData::LoadData();
    // Starts as an object so that an empty save prints {} and not null.
    nlohmann::json save = nlohmann::json::object();
    for (const auto& entry : Core::UserGameData::Values()) {
        // Visiting the variant stores the value in its own type, so a number stays a number in the
        // JSON.
        std::visit([&save, &entry](const auto& v) { save[entry.first] = v; }, entry.second);
    }
    // Names are stored as raw bytes; show any invalid UTF-8 as replacement characters.
    std::cout << save.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int GameLauncher::PrintEvents(const std::string& dataDir) {
    LaunchRequest request;
    request.dataDir = dataDir;
    PlatformSetup platform(request);
    // Written straight from the database's analytics; no game data is loaded and no loop is
    // started.
    platform.analytics->WriteJsonLines(std::cout);
    return 0;
}

}  // namespace Scenes
