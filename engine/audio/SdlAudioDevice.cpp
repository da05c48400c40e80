/*
 * Connects SDL's audio callback to a plain fill function. Open stores the function and its user
 * pointer before creating the device, Start lets the callbacks run, and Callback passes each
 * buffer on as stereo frames.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

SdlAudioDevice::~SdlAudioDevice() {
    // Close the device before its subsystem; zero means none was opened.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Open(int rate, int bufferFrames, Fill fill, void* user, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    // Recorded at once, so the destructor releases the subsystem even if opening the device fails
    // below.
    subsystem_ = true;
    fill_ = fill;
    user_ = user;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate and buffer size may differ from the request. SDL converts format and channel
    // count itself, which Callback's frame size relies on.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        *error = std::string("cannot open an audio device: ") + SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    return true;
}

void SdlAudioDevice::Start() {
    // SDL opens devices paused; zero unpauses.
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Unlock() {
#ifdef __EMSCRIPTEN__
    // SDL keeps its Web Audio context on Module.SDL2 and resumes it on gestures itself; this covers a
    // browser that let the first gesture pass before the device opened.
    // clang-format off
    EM_ASM({
        var sdl = Module['SDL2'];
        if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
            sdl.audioContext.resume();
        }
    });
    // clang-format on
#endif
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Two 16-bit samples make 4 bytes, so 4096 bytes are 1024 frames.
    constexpr int kBytesPerFrame = 2 * sizeof(int16_t);
    device->fill_(device->user_, reinterpret_cast<int16_t*>(stream), bytes / kBytesPerFrame);
}

}  // namespace Engine
