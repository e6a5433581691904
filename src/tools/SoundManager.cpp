/*
 * Keeps one record per channel beside the mixer's voices: playFX fills the record and starts a
 * voice, and the volume, pause and stop calls find that voice through it. The gain sent to the
 * mixer is the caller's volume times the effects or music master, and the caller's volume is kept
 * apart so that the gain can be worked out again when a master changes or a pause ends. Attaching
 * a device makes the mixer its source; without one playFX still fills records but starts no voice.
 * Delayed plays and the restart flags of resumed loops are timed by Tween calls.
 */
#include "tools/SoundManager.hpp"

#include <algorithm>
#include <sstream>

#include "platform/AudioDevice.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Tween.hpp"

namespace tivela {

SoundManager& SoundManager::instance() {
    static SoundManager manager;
    return manager;
}

SoundManager::SoundManager() {
    // One restart callback a channel, so that cancelling one leaves the others.
    [this]<int... C>(std::integer_sequence<int, C...>) {
        ((_restarts[C] = Callback::of<&SoundManager::restartLoop<C>>(this)), ...);
    }(std::make_integer_sequence<int, CHANNELS>{});
}

template <class... Parts>
void SoundManager::note(const Parts&... parts) {
    if (!_journalling) return;
    std::ostringstream line;
    ((line << parts << ' '), ...);
    std::string entry = line.str();
    entry.pop_back();
    _journal.push_back(std::move(entry));
}

void SoundManager::attach(AudioDevice* device) {
    if (device == _device) return;
    detach();
    _device = device;
    if (_device) _device->setSource(&_mixer);
}

void SoundManager::detach() {
    if (!_device) return;
    _device->setSource(nullptr);
    _device = nullptr;
    // The device calls no more: what was playing goes quiet at once.
    _mixer.clear();
    // The records stay, so a channel still reports its sound's name and volume, but the voice
    // numbers of the cleared mixer must not be used again.
    for (auto& c : _channels)
        if (c) c->voice = 0;
}

void SoundManager::addSound(std::string_view name, std::shared_ptr<Sound> sound) {
    _sounds[std::string(name)] = std::move(sound);
    note("addSound", name);
}

void SoundManager::playFX(std::string_view name, int channel, bool loop, double volume, bool music) {
    if (!DebugParam::sound || !validChannel(channel)) return;
    note("playFX", name, channel, loop, volume, music);
    // Counted before the lookup: a name with no registered sound, or a play without a device,
    // counts too and still takes the channel.
    ++_plays[std::string(name)];
    auto& held = _channels[channel];
    if (held) {
        cancelRestart(channel);
        // Music cuts what its channel held; an effect lets the old sound finish.
        if (music) _mixer.stop(held->voice);
    }
    Channel record;
    record.name = std::string(name);
    const auto found = _sounds.find(name);
    if (found != _sounds.end()) record.sound = found->second;
    // With a volume of 0.5 and a master of 0.9 the voice plays at 0.45, while relativeVolume keeps
    // the 0.5 for later recalculation.
    record.volume = volume * master(music);
    record.relativeVolume = volume;
    record.loop = loop;
    record.music = music;
    if (_device && record.sound)
        record.voice = _mixer.play(record.sound->pcm(), 0, loop ? Mixer::FOREVER : 1, record.volume);
    held = std::move(record);
}

void SoundManager::playMusic(std::string_view name, bool loop) { playFX(name, MUSIC_CHANNEL, loop, 1, true); }

void SoundManager::playFXWithDelay(double delay, std::string_view name, int channel, bool loop, double volume) {
    note("playFXWithDelay", delay, name, channel, loop, volume);
    // The name is copied into a string because the view may no longer be valid when the call runs;
    // the master is applied only then, at its value of that moment.
    Tween::delayedCall(delay, Callback::of<&SoundManager::playDelayed>(this),
                       Args{std::string(name), channel, loop, volume});
}

void SoundManager::playDelayed(std::string_view name, int channel, bool loop, double volume) {
    playFX(name, channel, loop, volume);
}

void SoundManager::stopSound(int channel) {
    if (!validChannel(channel)) return;
    note("stopSound", channel);
    if (!_channels[channel]) return;
    // The pending flag lives in the record, so the timer is cancelled before the record goes.
    cancelRestart(channel);
    _mixer.stop(_channels[channel]->voice);
    _channels[channel].reset();
}

void SoundManager::setVolume(Channel& channel, double volume) {
    channel.volume = volume;
    _mixer.setGain(channel.voice, volume);
}

void SoundManager::changeVolume(int channel, double v, bool music) {
    if (!validChannel(channel) || !_channels[channel]) return;
    // relativeVolume stays as playFX set it, so the next change of the channel's master replaces
    // this volume.
    setVolume(*_channels[channel], v * master(music));
}

void SoundManager::setMusicVolume(double v) {
    note("setMusicVolume", v);
    changeVolume(MUSIC_CHANNEL, v, true);
}

void SoundManager::cancelRestart(int channel) {
    if (!_channels[channel] || !_channels[channel]->restartPending) return;
    _channels[channel]->restartPending = false;
    Tween::killTweensOf(_restarts[channel]);
}

template <int C>
void SoundManager::restartLoop() {
    // The mixer already ran the loop's rest into its next round, sample-exact:
    // a start from here would come up to a frame late.
    if (_channels[C]) _channels[C]->restartPending = false;
}

void SoundManager::pauseAll() {
    if (_pause || !DebugParam::sound) return;
    note("pauseAll");
    _pause = true;
    for (int c = 0; c < CHANNELS; ++c) {
        auto& record = _channels[c];
        // A sound that has already ended is skipped, and without pausedHere resumeAll will not
        // start it again.
        if (!record || !_mixer.playing(record->voice)) continue;
        cancelRestart(c);
        // The voice is stopped and its number cleared below, so the position has to be taken
        // first.
        record->position = _mixer.positionMs(record->voice);
        _mixer.stop(record->voice);
        record->voice = 0;
        record->pausedHere = true;
    }
}

void SoundManager::resumeAll() {
    if (!_pause || !DebugParam::sound) return;
    note("resumeAll");
    _pause = false;
    for (int c = 0; c < CHANNELS; ++c) {
        auto& record = _channels[c];
        if (!record) continue;
        // Volumes set by changeVolume are not kept across a pause.
        record->volume = record->relativeVolume * master(record->music);
        // Only what the pause stopped: a sound started during it has played already.
        if (!record->pausedHere) continue;
        record->pausedHere = false;
        // Plays once from the stored position; after that a loop goes on in further rounds for
        // ever, while a single play gets none.
        record->voice = _mixer.play(record->sound->pcm(), record->position, 1, record->volume,
                                    record->loop ? Mixer::FOREVER : 0);
        if (!record->loop) continue;
        record->restartPending = true;
        // The flag lasts for the rest of the interrupted round: a 4000 ms loop paused at 1000
        // clears it after 3 seconds. This timer starts no sound.
        Tween::delayedCall((record->sound->lengthMs() - record->position) / 1000, _restarts[c]);
    }
}

void SoundManager::setMaster(bool music, double v) {
    note(music ? "musicMaster" : "fxMaster", v);
    (music ? _musicVolume : _FXVolume) = v;
    // An effect asked for at 0.5 goes to 0.25 when the effects master becomes 0.5; volumes set by
    // changeVolume are replaced as well.
    for (auto& c : _channels)
        if (c && c->music == music) setVolume(*c, c->relativeVolume * v);
}

std::optional<std::string> SoundManager::channelSound(int channel) const {
    if (!validChannel(channel) || !_channels[channel]) return std::nullopt;
    return _channels[channel]->name;
}

double SoundManager::channelVolume(int channel) const {
    if (!validChannel(channel) || !_channels[channel]) return 0;
    return _channels[channel]->volume;
}

bool SoundManager::channelPlaying(int channel) const {
    return validChannel(channel) && _channels[channel] && _mixer.playing(_channels[channel]->voice);
}

double SoundManager::channelPosition(int channel) const {
    if (!validChannel(channel) || !_channels[channel]) return 0;
    const Channel& record = *_channels[channel];
    return record.pausedHere ? record.position : _mixer.positionMs(record.voice);
}

bool SoundManager::channelRestartPending(int channel) const {
    return validChannel(channel) && _channels[channel] && _channels[channel]->restartPending;
}

nlohmann::ordered_json SoundManager::serialize() const {
    return {{"musicVolume", _musicVolume}, {"FXVolume", _FXVolume}};
}

bool SoundManager::load(const nlohmann::ordered_json* sound) {
    if (!sound) return true;
    if (!sound->is_object()) return false;
    bool clean = true;
    // A missing master keeps its setting, and so does an ill-typed one (a
    // repair); one outside 0..1 is brought into it.
    const auto take = [&](const char* key, double& master) {
        const auto value = sound->find(key);
        if (value == sound->end()) return;
        if (!value->is_number()) {
            clean = false;
            return;
        }
        const double v = value->get<double>();
        master = std::clamp(v, 0.0, 1.0);
        // A stored 1.4 becomes 1, which differs from the stored value, so load returns false
        // although the master was taken.
        clean = clean && master == v;
    };
    take("musicVolume", _musicVolume);
    take("FXVolume", _FXVolume);
    return clean;
}

void SoundManager::reset() {
    detach();
    // Reads restartPending in the records to find the timers to kill, so it runs before the
    // records are reset.
    for (int c = 0; c < CHANNELS; ++c) cancelRestart(c);
    // Delayed plays are not tied to a channel record, so they are killed together by the callback
    // they share.
    Tween::killTweensOf(Callback::of<&SoundManager::playDelayed>(this));
    _sounds.clear();
    for (auto& c : _channels) c.reset();
    _musicVolume = _FXVolume = START_VOLUME;
    _pause = false;
    _journalling = false;
    _journal.clear();
    _plays.clear();
}

}  // namespace tivela
