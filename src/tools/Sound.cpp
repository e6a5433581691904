/*
 * Makes a Sound from the samples the sound bank returns for its class.
 */
#include "tools/Sound.hpp"

#include "assets/SoundBank.hpp"

namespace tivela {

std::shared_ptr<Sound> Sound::fromBank(const std::string& className) {
    return std::make_shared<Sound>(className, SoundBank::instance().pcm(className));
}

}  // namespace tivela
