#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// The platform's audio output through SDL: interleaved stereo 16-bit, filled by a callback on SDL's
/// audio thread (on the browser's audio callback in a WebAssembly build).
class SdlAudioDevice {
public:
    using Fill = void (*)(void* user, int16_t* out, int frames);

    SdlAudioDevice() = default;
    /// Closes the device (waiting for a callback in progress) and releases the audio subsystem.
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output asking for `rate` Hz and buffers of `bufferFrames`; the device may
    /// choose others (read them back). False with `error` set when there is no device.
    bool Open(int rate, int bufferFrames, Fill fill, void* user, std::string* error);
    /// Starts the callback.
    void Start();
    /// A browser keeps audio suspended until the page has had a touch or a key: call on the first
    /// input event. Elsewhere it does nothing.
    void Unlock();
    int Rate() const { return rate_; }
    int BufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
    int rate_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace Engine
