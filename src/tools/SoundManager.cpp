#include "tools/SoundManager.hpp"

#include <algorithm>
#include <sstream>

#include "tools/DebugParam.hpp"

namespace tivela {

SoundManager& SoundManager::instance() {
    static SoundManager manager;
    return manager;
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

void SoundManager::addSound(std::string_view name, std::shared_ptr<Sound> sound) {
    _sounds[std::string(name)] = std::move(sound);
    note("addSound", name);
}

void SoundManager::playFX(std::string_view name, int channel, bool loop, double volume, bool music) {
    if (!DebugParam::sound || !validChannel(channel)) return;
    note("playFX", name, channel, loop, volume, music);
    // Music cuts what its channel held; an effect lets the old sound finish.
    _channels[channel] = Channel{std::string(name), volume * master(music), volume, loop, music};
}

void SoundManager::playMusic(std::string_view name, bool loop) { playFX(name, MUSIC_CHANNEL, loop, 1, true); }

void SoundManager::stopSound(int channel) {
    if (!validChannel(channel)) return;
    note("stopSound", channel);
    _channels[channel].reset();
}

void SoundManager::changeVolume(int channel, double v, bool music) {
    if (!validChannel(channel) || !_channels[channel]) return;
    _channels[channel]->volume = v * master(music);
}

void SoundManager::setMusicVolume(double v) {
    note("setMusicVolume", v);
    changeVolume(MUSIC_CHANNEL, v, true);
}

void SoundManager::pauseAll() {
    if (_pause || !DebugParam::sound) return;
    note("pauseAll");
    _pause = true;
}

void SoundManager::resumeAll() {
    if (!_pause || !DebugParam::sound) return;
    note("resumeAll");
    _pause = false;
    // Volumes set by changeVolume are not kept across a pause.
    for (auto& c : _channels)
        if (c) c->volume = c->relativeVolume * master(c->music);
}

void SoundManager::setMaster(bool music, double v) {
    note(music ? "musicMaster" : "fxMaster", v);
    (music ? _musicVolume : _FXVolume) = v;
    for (auto& c : _channels)
        if (c && c->music == music) c->volume = c->relativeVolume * v;
}

std::optional<std::string> SoundManager::channelSound(int channel) const {
    if (!validChannel(channel) || !_channels[channel]) return std::nullopt;
    return _channels[channel]->name;
}

double SoundManager::channelVolume(int channel) const {
    if (!validChannel(channel) || !_channels[channel]) return 0;
    return _channels[channel]->volume;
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
        clean = clean && master == v;
    };
    take("musicVolume", _musicVolume);
    take("FXVolume", _FXVolume);
    return clean;
}

void SoundManager::reset() { *this = SoundManager(); }

}  // namespace tivela
