#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ArtNode.hpp"
#include "assets/Timeline.hpp"
#include "display/DisplayObject.hpp"

namespace tivela {

// The editor-made classes of the game: `<folder>/art/<Class>.svg`, with a
// keyed animation in `<Class>.json` beside it for jointed figures. Every file
// is read up front (the preloader shows the count); `create` then builds a
// fresh display tree of a class each time it is called. A file that cannot
// be read stops loading with one line naming it; the game never starts on
// half its art.
class AssetLibrary {
public:
    AssetLibrary();
    // The game's library.
    static AssetLibrary& instance();

    // Where the art is (default: the game's own assets folder). Forgets what was loaded.
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return _folder; }

    // Loading, for the preloader: `begin` lists the files, each `loadSome`
    // reads a few more, on this thread. `loadAll` reads the rest at once on
    // `threads` workers (0: one per core); either calls `begin` if needed.
    void begin();
    void loadSome(int files);
    void loadAll(int threads = 0);
    int filesLoaded() const { return static_cast<int>(_classes.size()); }
    int filesTotal() const { return static_cast<int>(_files.size()); }
    // Files read over files listed; 1 when there is nothing to read.
    double fraction() const;
    // Every file read, or loading stopped by an error.
    bool done() const { return _done; }
    // Empty, or the line that says which file could not be read and why.
    const std::string& error() const { return _error; }

    // Whether a class of that name was loaded.
    bool has(std::string_view className) const;
    // The loaded classes, by name.
    std::vector<std::string> classNames() const;
    // A fresh instance (a MovieClip), or null for an unknown class.
    std::shared_ptr<DisplayObject> create(std::string_view className) const;
    template <class T>
    std::shared_ptr<T> createAs(std::string_view className) const {
        return std::dynamic_pointer_cast<T>(create(className));
    }

private:
    struct ArtClass {
        std::string name;
        std::filesystem::path file;
        ArtNode art;
        std::optional<Timeline> timeline;
        std::vector<std::string> nests;  // the classes its art holds
    };

    void reset();
    static ArtClass read(const std::filesystem::path& file);
    void add(ArtClass art);
    void fail(std::string error);
    // After the last file: every nested class exists, and none holds itself.
    void finish();
    // Whether the last class of `path` leads back into it; the loop is left in `path`.
    bool loops(std::vector<std::string>& path) const;

    std::filesystem::path _folder;
    bool _begun = false;
    bool _done = false;
    std::string _error;
    std::vector<std::filesystem::path> _files;
    std::vector<ArtClass> _classes;  // in file order
    std::map<std::string, std::size_t, std::less<>> _index;
};

}  // namespace tivela
