/*
 * Keeps a two-frame switch clip in step with the sound manager, reading the volume state to draw
 * it and changing that state on a tap.
 */
#include "components/SoundSwitch.hpp"

#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "models/Player.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

void SoundSwitch::show(MovieClip& clip, bool music) {
    const SoundManager& sounds = SoundManager::instance();
    clip.gotoAndStop((music ? sounds.isMusicOff() : sounds.isFXOff()) ? OFF : ON);
}

void SoundSwitch::toggle(MovieClip& clip, bool music) {
    SoundManager& sounds = SoundManager::instance();
    sounds.playFX(ESound::BUTTON, 5, false, 1.3);
    // The frame shown decides the direction, so `show` must have set it beforehand.
    if (clip.currentFrame() == ON) {
        music ? sounds.stopMusic() : sounds.stopFX();
        clip.gotoAndStop(OFF);
    } else {
        music ? sounds.restoreMusic() : sounds.restoreFX();
        clip.gotoAndStop(ON);
    }
    Player::save();
}

}  // namespace tivela
