#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioDevice.hpp"
#include "platform/sdl/SdlSubsystem.hpp"

namespace tivela {

// The sound card through SDL: the device's thread asks for float frames and
// the callback hands the buffer, silent, to the source. Whatever driver SDL
// finds (SDL_AUDIODRIVER chooses one: "disk" writes the samples to a file).
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() override;
    void close() override;
    bool isOpen() const override { return _device != 0; }
    void setSource(AudioSource* source) override;
    void lock() override;
    void unlock() override;

    // Why the last `open` failed.
    const std::string& error() const { return _error; }

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    std::unique_ptr<SdlSubsystem> _audio;
    std::uint32_t _device = 0;  // SDL_AudioDeviceID
    AudioSource* _source = nullptr;
    std::string _error;
};

}  // namespace tivela
