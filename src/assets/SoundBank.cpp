/*
 * Loads or synthesises a folder's sounds and serves them by class name. `begin` lists the files
 * into `_entries` and starts the workers, `join` waits and picks out the first error, and only
 * then does `pcm` hand out samples. An atomic counter gives each worker different entries, so no
 * mutex guards them, but the list must not change size until the workers are joined.
 */
#include "assets/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "assets/SoundCache.hpp"
#include "assets/Synthesiser.hpp"
#include "base/Threads.hpp"
#include "platform/WavReader.hpp"
#include "platform/WavWriter.hpp"

namespace tivela {

SoundBank& SoundBank::instance() {
    static SoundBank bank;
    return bank;
}

// A `std::thread` destroyed while still joinable ends the program, so a bank dropped without
// `join` waits here.
SoundBank::~SoundBank() {
    for (auto& worker : _workers)
        if (worker.joinable()) worker.join();
}

// Runs on a worker, where an escaping exception would end the program: failures become text in
// `entry.error`, with `pcm` left null.
SoundBank::Entry SoundBank::make(const std::string& className, const std::filesystem::path& file) {
    Entry entry{className, file, nullptr, {}};
    try {
        if (file.extension() == ".wav") {
            WavReader::Result read = WavReader::read(file);
            if (!read.error.empty()) throw std::runtime_error(read.error);
            entry.pcm = std::make_shared<const Pcm>(std::move(read.pcm));
        } else {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw std::runtime_error("cannot be read");
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const SoundCache cache(SoundCache::defaultFolder());
            const std::string key = SoundCache::keyOf(className, bytes);
            std::optional<Pcm> kept = cache.read(className, key);
            if (!kept) {
                // Taken only on a miss, so a filled cache costs no waiting. It lasts to the end of
                // this block, past the write, so the next holder can find the sound stored.
                const SoundCache::Lock making = cache.lock(className);
                kept = cache.read(className, key);  // made meanwhile by a game that held the lock
                if (!kept) {
                    kept = Synthesiser::render(nlohmann::json::parse(bytes), Synthesiser::seedOf(className));
                    cache.write(className, key, *kept);
                }
            }
            entry.pcm = std::make_shared<const Pcm>(std::move(*kept));
        }
    } catch (const std::exception& e) {
        entry.error = "the sound " + file.string() + ": " + e.what();
    }
    return entry;
}

void SoundBank::begin(const std::filesystem::path& folder) {
    if (_begun && folder == _folder) return;
    // Workers of an earlier call may still be writing into `_entries`, so they must finish before
    // it is cleared.
    join();
    _folder = folder;
    _begun = true;
    _joined = false;
    _error.clear();
    _entries.clear();
    // A WAV file of the same name stands in for the synthesised sound.
    std::map<std::string, std::filesystem::path> files;
    std::error_code ec;
    // With `ec`, a missing folder gives an empty listing instead of an exception.
    for (const auto& item : std::filesystem::directory_iterator(folder / "sound", ec)) {
        const auto& path = item.path();
        const std::string ext = path.extension().string();
        if (ext != ".json" && ext != ".wav") continue;
        // A new name starts with an empty path. JSON fills only an empty one and WAV replaces
        // either, so the listing order does not matter.
        auto& chosen = files[path.stem().string()];
        if (chosen.empty() || ext == ".wav") chosen = path;
    }
    // The map is sorted by name, which fixes the order of the entries and so which error `join`
    // reports.
    for (const auto& [name, file] : files) _entries.push_back({name, file, nullptr, {}});
    // Longest first (the tunes), so that no worker is left with one at the end.
    std::vector<std::size_t> order(_entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        std::error_code e;
        return std::filesystem::file_size(_entries[a].file, e) > std::filesystem::file_size(_entries[b].file, e);
    });
    // Shared ownership, as the workers go on counting after `begin` has returned.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    auto work = [this, next, order] {
        for (std::size_t i; (i = next->fetch_add(1)) < order.size();) {
            Entry& entry = _entries[order[i]];
            entry = make(entry.className, entry.file);
        }
    };
    // Renders everything before returning, which leaves `join` only the errors to look through.
    if (!THREADS) return work();
    // A few workers: games start side by side on a shared machine (tests, benchmarks).
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // No more workers than sounds, so an empty bank starts none.
    for (unsigned t = 0; t < std::min<std::size_t>(threads, _entries.size()); ++t) _workers.emplace_back(work);
}

const std::string& SoundBank::join() {
    for (auto& worker : _workers) worker.join();
    _workers.clear();
    // Looks for errors once per `begin`; later calls return the kept text.
    if (_begun && !_joined) {
        _joined = true;
        for (const Entry& entry : _entries)
            if (!entry.error.empty()) {
                _error = entry.error;
                break;
            }
        // A bank that failed is made again next time, once the file is mended.
        if (!_error.empty()) _begun = false;
    }
    return _error;
}

std::shared_ptr<const Pcm> SoundBank::pcm(std::string_view className) const {
    // Until `join` has run, a worker may still be writing the entry.
    if (!_joined) return nullptr;
    for (const Entry& entry : _entries)
        if (entry.className == className) return entry.pcm;
    return nullptr;
}

std::vector<std::string> SoundBank::classNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : _entries) names.push_back(entry.className);
    return names;
}

int SoundBank::renderTo(const std::filesystem::path& folder, const std::filesystem::path& dir, std::ostream& errors) {
    SoundBank& bank = instance();
    bank.begin(folder);
    if (const std::string& error = bank.join(); !error.empty()) {
        errors << "tivela: " << error << '\n';
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // No entry carries an error here, so each has its samples and `pcm` can be dereferenced.
    for (const Entry& entry : bank._entries) {
        const auto file = dir / (entry.className + ".wav");
        if (!WavWriter::save(file, entry.pcm->samples.data(), entry.pcm->frames(), AudioDevice::SAMPLE_RATE,
                             AudioDevice::CHANNELS)) {
            errors << "tivela: cannot write " << file.string() << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace tivela
