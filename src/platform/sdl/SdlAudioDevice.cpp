/*
 * Plays sound by letting SDL's audio thread pull samples from a source. Opening starts that thread
 * and closing ends it; in between, the source pointer is shared with it, so it changes only under
 * the device lock. Without a source the output is silence.
 */
#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>

#include <cstring>

namespace tivela {

namespace {
constexpr int BUFFER_FRAMES = 1024;  // about 23 ms: short enough for a jump's sound
}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open() {
    if (_device) return true;
    auto audio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!audio->ok()) {
        _error = audio->error();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the card takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        _error = SDL_GetError();
        return false;
    }
    _device = device;
    _audio = std::move(audio);
    // SDL opens a device paused: the callback starts to run only from here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (!_device) return;
    // SDL waits for a running callback before this returns, so the subsystem can be released after
    // it, not before.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _audio.reset();
}

// Once this returns, the callback no longer uses the old source. With no device open the lock does
// nothing, as no thread reads the pointer.
void SdlAudioDevice::setSource(AudioSource* source) {
    lock();
    _source = source;
    unlock();
}

void SdlAudioDevice::lock() {
    if (_device) SDL_LockAudioDevice(_device);
}

void SdlAudioDevice::unlock() {
    if (_device) SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    // SDL does not clear the buffer, so without this a missing source would play leftover bytes.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    auto* device = static_cast<SdlAudioDevice*>(self);
    if (device->_source)
        device->_source->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * CHANNELS));
}

}  // namespace tivela
