#pragma once

#include <filesystem>
#include <string>

#include "platform/Pcm.hpp"

namespace tivela {

// Reads a WAV file into the device's format: 16-bit or 32-bit float PCM,
// mono or stereo, at the device's rate (a mono file plays on both sides).
struct WavReader {
    struct Result {
        Pcm pcm;
        std::string error;  // empty when the file was good
    };
    static Result read(const std::filesystem::path& file);
};

}  // namespace tivela
