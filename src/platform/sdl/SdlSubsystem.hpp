#pragma once

#include <cstdint>
#include <string>

namespace tivela {

// One hold on SDL subsystems (video, audio, ...): SDL counts the holds and
// shuts a subsystem down when the last one goes, so the window, an offscreen
// renderer and the audio device can each start what they need on their own.
class SdlSubsystem {
public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return _ok; }
    // Why SDL could not start, when it could not.
    const std::string& error() const { return _error; }

private:
    std::uint32_t _flags;
    bool _ok = false;
    std::string _error;
};

}  // namespace tivela
