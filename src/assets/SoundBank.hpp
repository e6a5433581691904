#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Pcm.hpp"

namespace tivela {

// The game's sounds, by class name: `<folder>/sound/<Class>.json` rendered by
// the synthesiser, or `<Class>.wav` where one is added (it takes precedence).
// `begin` renders them on worker threads while the preloader reads the art (at once,
// in turn, on a build without threads);
// `join` waits for them before the sounds are registered. One bank serves the
// whole program: a second game in the same process finds it made. A folder
// without sounds makes an empty bank: the game plays silent.
class SoundBank {
public:
    static SoundBank& instance();
    ~SoundBank();

    // Starts rendering the sounds of `folder` (no-op when they are made or under way).
    void begin(const std::filesystem::path& folder);
    // Waits for the workers; answers the line that names a bad file, or empty.
    const std::string& join();
    // The samples of a class, or null when the bank has none of that name (only after `join`).
    std::shared_ptr<const Pcm> pcm(std::string_view className) const;
    std::vector<std::string> classNames() const;

    // Writes every sound as `<dir>/<Class>.wav`; 0, or 2 after one line on `errors`.
    static int renderTo(const std::filesystem::path& folder, const std::filesystem::path& dir, std::ostream& errors);

private:
    struct Entry {
        std::string className;
        std::filesystem::path file;
        std::shared_ptr<const Pcm> pcm;
        std::string error;
    };
    static Entry make(const std::string& className, const std::filesystem::path& file);

    std::filesystem::path _folder;
    bool _begun = false;
    bool _joined = false;
    std::vector<Entry> _entries;
    std::vector<std::thread> _workers;
    std::string _error;
};

}  // namespace tivela
