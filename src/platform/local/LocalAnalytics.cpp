/*
 * Turns each view or event into a journal entry and a JSON line, which gathers in a buffer until a
 * timer, `flush` or `close` appends it to the file. Lines are buffered only between `open` and
 * `close`, while the journal is written regardless.
 */
#include "platform/local/LocalAnalytics.hpp"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace tivela {

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view NAME = "analytics";
}  // namespace

void LocalAnalytics::open(std::string_view, std::string_view version) {
    // Without a folder nothing is buffered or written to disk.
    _open = !_folder.empty();
    _journal.add(NAME, "open", version);
}

void LocalAnalytics::view(std::string_view name) {
    _journal.add(NAME, "view", name);
    Json line = {{"t", _clock.milliseconds()}, {"kind", "view"}, {"name", name}};
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw.
    add(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LocalAnalytics::event(std::string_view category, std::string_view action, std::string_view label) {
    _journal.add(NAME, "event", category);
    Json line = {{"t", _clock.milliseconds()}, {"kind", "event"}, {"category", category}, {"action", action}};
    if (!label.empty()) line["label"] = label;
    add(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LocalAnalytics::add(std::string line) {
    if (!_open) return;
    _buffer += line;
    _buffer += '\n';
    // The first line starts the timer and later ones share it, so a steady stream cannot keep
    // putting the write off.
    if (!_flushTimer) _flushTimer = _timers.schedule(FLUSH_MS, Callback::of<&LocalAnalytics::timedFlush>(this));
}

void LocalAnalytics::timedFlush() {
    // Cleared first, so that the next line added schedules a new timer.
    _flushTimer = 0;
    flush();
}

void LocalAnalytics::flush() {
    if (_buffer.empty()) return;
    std::error_code ec;
    const std::filesystem::path path = file();
    // On failure, as when the file does not exist yet, `file_size` returns the largest value,
    // which passes the size test; `ec` tells that apart from a large file.
    if (std::filesystem::file_size(path, ec) >= ROTATE_BYTES && !ec) {
        std::filesystem::path older = path;
        older += ".1";
        std::filesystem::rename(path, older, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << _buffer;
    // A folder that cannot be written loses the messages, never the game.
    _buffer.clear();
}

void LocalAnalytics::close() {
    // The destructor also comes through here: the timer holds a pointer to this object and must
    // not outlive it.
    if (_flushTimer) _timers.cancel(_flushTimer);
    _flushTimer = 0;
    flush();
    _open = false;
}

}  // namespace tivela
