#pragma once

namespace tivela {

class MovieClip;

// A music or effects switch (the settings drawer's, the sound panel's): frame
// 1 on, frame 2 off, whose truth is the master volume of its kind.
struct SoundSwitch {
    static constexpr int ON = 1;
    static constexpr int OFF = 2;

    // The frame its master calls for: off exactly when the master is 0.
    static void show(MovieClip& clip, bool music);
    // Switched off from frame 1, else back on at half volume; the profile is
    // saved at once so that a mute outlives a crash.
    static void toggle(MovieClip& clip, bool music);
};

}  // namespace tivela
