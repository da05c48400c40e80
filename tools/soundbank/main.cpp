// soundbank RECIPES OUT: synthesises every recipe of RECIPES into OUT/NAME.wav and prints one line a
// sound (length, peak and RMS level), then the memory the clips take in the game.
// soundbank --demo RECIPES: plays a reel of race sounds through the game's audio path.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundLibrary.h"
#include "tools/soundbank/DemoReel.h"
#include "tools/soundbank/WavFile.h"

namespace {

constexpr int kRate = 48000;

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -120.0;
}

void PrintLevels(const std::string& name, const Engine::SoundClip& clip) {
    double peak = 0.0;
    double sum = 0.0;
    for (const int16_t sample : clip.samples) {
        const double value = sample / 32768.0;
        peak = std::max(peak, std::fabs(value));
        sum += value * value;
    }
    const double rms = clip.samples.empty() ? 0.0 : std::sqrt(sum / clip.samples.size());
    std::printf("%-22s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", name.c_str(), clip.Seconds(),
                Decibels(peak), Decibels(rms));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--demo") {
        return Tools::DemoReel::Play(argv[2]);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundbank RECIPES_DIR OUT_DIR | soundbank --demo RECIPES_DIR\n");
        return 2;
    }
    Engine::SoundBank bank;
    std::string error;
    if (!Engine::SoundLibrary::Load(argv[1], kRate, bank, &error)) {
        std::fprintf(stderr, "soundbank: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(argv[1])) {
        const std::string name = file.stem().string();
        const Engine::SoundClip* clip = bank.Get(bank.Find(name));
        if (!clip) {
            continue;
        }
        const std::string out = (std::filesystem::path(argv[2]) / (name + ".wav")).string();
        if (!Tools::WavFile::Write(out, clip->samples, 1, clip->sampleRate, &error)) {
            std::fprintf(stderr, "soundbank: %s\n", error.c_str());
            return 1;
        }
        PrintLevels(name, *clip);
    }
    std::printf("%zu sounds, %.1f MB of samples in memory\n", bank.Size(), bank.SampleBytes() / 1e6);
    return 0;
}
