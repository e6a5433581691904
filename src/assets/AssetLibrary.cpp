/*
 * Loads the art folder into a list of classes and builds display trees from them by name. `begin`
 * lists the files, `loadSome` or `loadAll` reads them, and `finish` checks how the classes nest
 * before loading counts as done. Classes are stored in the order of the sorted file list, so the
 * number of classes is also the position of the next file to read. The first failure stores its
 * line and ends loading until a reset.
 */
#include "assets/AssetLibrary.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "assets/ArtBuilder.hpp"
#include "assets/ArtParser.hpp"
#include "assets/AssetRoot.hpp"

namespace tivela {

namespace {

// Lists each nested class once, in the order first met, at any depth of the tree.
void collectNests(const ArtNode& node, std::vector<std::string>& out) {
    if (node.kind == ArtNode::Kind::Nested && std::find(out.begin(), out.end(), node.asset) == out.end())
        out.push_back(node.asset);
    for (const ArtNode& c : node.children) collectNests(c, out);
}

std::string readText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

AssetLibrary::AssetLibrary() : _folder(AssetRoot::standard()) {}

AssetLibrary& AssetLibrary::instance() {
    static AssetLibrary library;
    return library;
}

void AssetLibrary::setFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    reset();
}

// Forgets everything but the folder.
void AssetLibrary::reset() {
    _begun = _done = false;
    _error.clear();
    _files.clear();
    _classes.clear();
    _index.clear();
}

void AssetLibrary::begin() {
    reset();
    _begun = true;
    const std::filesystem::path art = _folder / "art";
    // The calls with an error code report trouble through `fail` instead of throwing out of
    // `begin`.
    std::error_code ec;
    if (!std::filesystem::is_directory(art, ec))
        return fail("art folder " + art.string() + " does not exist");
    for (auto it = std::filesystem::directory_iterator(art, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".svg") _files.push_back(p);
        if (p.extension() != ".json") continue;
        // An error from this check is no missing file: it leaves `ec` set, which ends the loop and
        // is reported after it.
        if (!std::filesystem::exists(std::filesystem::path(p).replace_extension(".svg"), ec) && !ec)
            return fail(p.string() + ": a timeline without its art file " + p.stem().string() + ".svg");
    }
    if (ec) return fail("art folder " + art.string() + " cannot be read: " + ec.message());
    // Directory order is unspecified; sorting makes the load order, and so which fault comes
    // first, the same on each run.
    std::sort(_files.begin(), _files.end());
    // With no files, neither loader would have a last file to call `finish` after, and `loadSome`
    // would index an empty list.
    if (_files.empty()) finish();
}

void AssetLibrary::loadSome(int files) {
    if (!_begun) begin();
    // Stops early once done: asked for 3 files with 2 left, it reads both, `finish` sets `_done`
    // and the loop ends.
    for (; files > 0 && !_done; --files) {
        const std::filesystem::path& file = _files[_classes.size()];
        try {
            add(read(file));
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        if (_classes.size() == _files.size()) finish();
    }
}

void AssetLibrary::loadAll(int threads) {
    if (!_begun) begin();
    if (_done) return;
    // Carries on after earlier `loadSome` calls: with 4 of 10 files read, first is 4 and count is
    // 6.
    const std::size_t first = _classes.size(), count = _files.size() - first;
    // hardware_concurrency may return 0 when the number is unknown.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Files are independent (a DOM and a librsvg handle each): workers take
    // the next one in turn; the results go in file order, the first fault wins.
    std::vector<std::optional<ArtClass>> parsed(count);
    std::vector<std::string> faults(count);
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        // The atomic increment hands each index to one worker, so every slot of `parsed` and
        // `faults` has a single writer and needs no lock. Exceptions are caught inside, because
        // one that leaves a thread ends the program.
        for (std::size_t i; (i = next++) < count;) {
            try {
                parsed[i] = read(_files[first + i]);
            } catch (const std::exception& e) {
                faults[i] = e.what();
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because this thread works too: 4 threads mean 3 workers, and a single file
    // starts none.
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(count)); ++t) workers.emplace_back(work);
    work();
    // All workers must have ended before their results are read.
    for (std::thread& w : workers) w.join();
    for (std::size_t i = 0; i < count; ++i) {
        // Files before the faulty one stay added, as they would with `loadSome`.
        if (!parsed[i]) return fail(faults[i]);
        add(std::move(*parsed[i]));
    }
    finish();
}

// Static and without shared state, so workers can run it side by side. The art comes first because
// the timeline is parsed against it; each fault gets the name of the file it came from.
AssetLibrary::ArtClass AssetLibrary::read(const std::filesystem::path& file) {
    ArtClass c;
    c.name = file.stem().string();
    c.file = file;
    try {
        c.art = ArtParser::parse(readText(file));
        collectNests(c.art, c.nests);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    const std::filesystem::path timeline = std::filesystem::path(file).replace_extension(".json");
    if (std::filesystem::exists(timeline)) {
        try {
            c.timeline = Timeline::parse(readText(timeline), c.art);
        } catch (const std::exception& e) {
            throw std::runtime_error(timeline.string() + ": " + e.what());
        }
    }
    return c;
}

void AssetLibrary::add(ArtClass art) {
    // The index entry is made before the push, while the size is still the new class's position
    // and the name has not been moved away.
    _index.emplace(art.name, _classes.size());
    _classes.push_back(std::move(art));
}

// Setting `_done` is what stops the loaders; a caller tells failure from success by `error`.
void AssetLibrary::fail(std::string error) {
    _error = std::move(error);
    _done = true;
}

void AssetLibrary::finish() {
    // Comes before the search for loops, which looks up nested classes without checking that they
    // exist.
    for (const ArtClass& c : _classes)
        for (const std::string& nested : c.nests)
            if (!has(nested))
                return fail(c.file.string() + ": data-asset \"" + nested + "\" names no art file");
    for (const ArtClass& c : _classes) {
        std::vector<std::string> path{c.name};
        if (!loops(path)) continue;
        std::string chain;
        for (const std::string& p : path) chain += (chain.empty() ? "" : " > ") + p;
        return fail(c.file.string() + ": a class holds itself: " + chain);
    }
    _done = true;
}

// Depth-first walk along the nested classes. With A holding B and B holding A, the path grows from
// A to A, B, then A is seen again and "A > B > A" is left for the message. Branches without a loop
// are popped again.
bool AssetLibrary::loops(std::vector<std::string>& path) const {
    for (const std::string& nested : _classes[_index.find(path.back())->second].nests) {
        const bool seen = std::find(path.begin(), path.end(), nested) != path.end();
        path.push_back(nested);
        if (seen || loops(path)) return true;
        path.pop_back();
    }
    return false;
}

double AssetLibrary::fraction() const {
    // Also 1 before `begin` has listed anything, so `done` is the test for the end of loading.
    return _files.empty() ? 1.0 : static_cast<double>(_classes.size()) / static_cast<double>(_files.size());
}

bool AssetLibrary::has(std::string_view className) const { return _index.find(className) != _index.end(); }

std::vector<std::string> AssetLibrary::classNames() const {
    std::vector<std::string> names;
    for (const ArtClass& c : _classes) names.push_back(c.name);
    return names;
}

std::shared_ptr<DisplayObject> AssetLibrary::create(std::string_view className) const {
    const auto it = _index.find(className);
    if (it == _index.end()) return nullptr;
    const ArtClass& c = _classes[it->second];
    const ArtBuilder builder(*this);
    // A class with a timeline is built as a jointed figure, one without as a plain clip.
    std::shared_ptr<MovieClip> instance = c.timeline ? builder.figure(*c.timeline, c.art) : builder.clip(c.art);
    instance->setClassName(c.name);
    return instance;
}

}  // namespace tivela
