#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/Sound.hpp"

namespace tivela {

// The one player of sounds and music: sounds by name on numbered channels,
// two master volumes, pause and resume of everything.
//
// This is the front the game calls today: it keeps the channel records and
// their volumes exactly as the game reads them, but plays nothing yet (the
// mixer on the audio device comes later). Every call is written to a journal
// while journalling is on, for tests.
class SoundManager {
public:
    static constexpr int CHANNELS = 16;
    static constexpr int MUSIC_CHANNEL = 15;
    static constexpr double START_VOLUME = 0.9;
    static constexpr double RESTORED_VOLUME = 0.5;

    static SoundManager& instance();

    void addSound(std::string_view name, std::shared_ptr<Sound> sound);
    void playFX(std::string_view name, int channel = 0, bool loop = false, double volume = 1, bool music = false);
    void playMusic(std::string_view name, bool loop = false);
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
    bool paused() const { return _pause; }
    double musicVolume() const { return _musicVolume; }
    double fxVolume() const { return _FXVolume; }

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
        double volume = 0;          // as set on the playing sound
        double relativeVolume = 1;  // as the caller asked
        bool loop = false;
        bool music = false;
    };

    bool validChannel(int channel) const { return channel >= 0 && channel < CHANNELS; }
    double master(bool music) const { return music ? _musicVolume : _FXVolume; }
    // One master to `v`, and every channel of its kind again at v x its relative volume.
    void setMaster(bool music, double v);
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
};

}  // namespace tivela
