#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Callback.hpp"
#include "platform/Mixer.hpp"
#include "tools/Sound.hpp"

namespace tivela {

class AudioDevice;

// The one player of sounds and music: sounds by name on numbered channels,
// two master volumes, pause and resume of everything. It plays through its
// mixer on the platform's sound card (`attach`); without one it keeps its
// records and is silent. Every call is written to a journal while
// journalling is on, for tests.
class SoundManager {
public:
    static constexpr int CHANNELS = 16;
    static constexpr int MUSIC_CHANNEL = 15;
    static constexpr double START_VOLUME = 0.9;
    static constexpr double RESTORED_VOLUME = 0.5;

    static SoundManager& instance();
    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The sound card the mixer plays on (null: none, silent).
    void attach(AudioDevice* device);
    void detach();

    void addSound(std::string_view name, std::shared_ptr<Sound> sound);
    void playFX(std::string_view name, int channel = 0, bool loop = false, double volume = 1, bool music = false);
    void playMusic(std::string_view name, bool loop = false);
    // playFX after `delay` seconds of game time, as an effect.
    void playFXWithDelay(double delay, std::string_view name, int channel = 0, bool loop = false, double volume = 1);
    void stopSound(int channel);
    void changeVolume(int channel, double v, bool music = false);
    void setMusicVolume(double v);
    void pauseAll();
    void resumeAll();
    // The masters off (0) and back on: on again is always half volume.
    void stopFX() { setMaster(false, 0); }
    void restoreFX() { setMaster(false, RESTORED_VOLUME); }
    void stopMusic() { setMaster(true, 0); }
    void restoreMusic() { setMaster(true, RESTORED_VOLUME); }
    bool isMusicOff() const { return _musicVolume == 0; }
    bool isFXOff() const { return _FXVolume == 0; }

    bool hasSound(std::string_view name) const { return _sounds.contains(name); }
    std::size_t soundCount() const { return _sounds.size(); }
    // What the channel holds: its sound's name and its current volume (none when empty).
    std::optional<std::string> channelSound(int channel) const;
    double channelVolume(int channel) const;
    // Whether the channel's sound still sounds in the mixer.
    bool channelPlaying(int channel) const;
    // Where the channel's sound is, in ms (while paused: where it stopped).
    double channelPosition(int channel) const;
    // Whether the channel waits to start its loop again after a resume.
    bool channelRestartPending(int channel) const;
    bool paused() const { return _pause; }
    double musicVolume() const { return _musicVolume; }
    double fxVolume() const { return _FXVolume; }
    // How many times each sound started, by name.
    const std::map<std::string, int, std::less<>>& plays() const { return _plays; }
    const Mixer& mixer() const { return _mixer; }

    // The profile's `sound` entry: the two master volumes.
    nlohmann::ordered_json serialize() const;
    // Takes the masters from a stored entry (null: absent, they stay). False
    // when a value had to be ignored or brought into 0..1.
    bool load(const nlohmann::ordered_json* sound);

    void setJournalling(bool on) { _journalling = on; }
    const std::vector<std::string>& journal() const { return _journal; }
    void clearJournal() { _journal.clear(); }
    // Back to a fresh start (a new game in the same process: tests, benchmarks).
    void reset();

private:
    struct Channel {
        std::string name;
        std::shared_ptr<Sound> sound;
        Mixer::Voice voice = 0;
        double volume = 0;          // as set on the playing sound
        double relativeVolume = 1;  // as the caller asked
        bool loop = false;
        bool music = false;
        bool pausedHere = false;  // stopped by pauseAll, to be resumed
        double position = 0;      // ms, remembered while paused
        bool restartPending = false;
    };

    bool validChannel(int channel) const { return channel >= 0 && channel < CHANNELS; }
    double master(bool music) const { return music ? _musicVolume : _FXVolume; }
    void setVolume(Channel& channel, double volume);
    // One master to `v`, and every channel of its kind again at v x its relative volume.
    void setMaster(bool music, double v);
    void cancelRestart(int channel);
    // A loop resumed from its middle starts again from its beginning here.
    template <int C>
    void restartLoop();
    void playDelayed(std::string_view name, int channel, bool loop, double volume);
    // Journals one call: its name and arguments, separated by spaces.
    template <class... Parts>
    void note(const Parts&... parts);

    std::map<std::string, std::shared_ptr<Sound>, std::less<>> _sounds;
    std::array<std::optional<Channel>, CHANNELS> _channels;
    double _musicVolume = START_VOLUME;
    double _FXVolume = START_VOLUME;
    bool _pause = false;
    bool _journalling = false;
    std::vector<std::string> _journal;
    std::map<std::string, int, std::less<>> _plays;
    std::array<Callback, CHANNELS> _restarts;
    AudioDevice* _device = nullptr;
    Mixer _mixer;
};

}  // namespace tivela
