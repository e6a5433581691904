/*
 * Collects what the game's modules need from the art and compares it with a loaded library.
 * Declarations add to one shared list as they are constructed; `check` then builds an instance of
 * each declared class and searches it for the parts, frame counts and labels asked for. The search
 * moves clips from frame to frame, so it works on instances made for the check alone. Faults are
 * gathered rather than thrown, so one run shows them all.
 */
#include "assets/AssetRegistry.hpp"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "assets/AssetLibrary.hpp"
#include "display/MovieClip.hpp"

namespace tivela {

namespace {

std::vector<AssetRegistry::Need>& registry() {
    static std::vector<AssetRegistry::Need> needs;
    return needs;
}

// The named part at the end of `path`, looked for on every frame of each clip
// on the way (the instance is a throwaway: its frames may change).
DisplayObject* findPart(DisplayObject& from, std::string_view path) {
    // An empty path gives the starting object itself.
    DisplayObject* at = &from;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "run/LArm" the first round looks for "run" and leaves "LArm"; the second looks for
        // "LArm" and leaves nothing, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        DisplayObjectContainer* container = at->asContainer();
        // Cleared so that a failed search, or an object that holds no children, ends in null.
        at = nullptr;
        if (!container) break;
        auto* clip = dynamic_cast<MovieClip*>(container);
        // A container without frames is searched once.
        const int frames = clip ? clip->totalFrames() : 1;
        for (int f = 1; f <= frames && !at; ++f) {
            // The search ends at the first frame that has the part, and the clip stays on it, so
            // the next name is looked for below the part just found.
            if (clip) clip->gotoAndStop(f);
            at = container->getChildByName(name).get();
        }
    }
    return at;
}

void checkFrames(DisplayObject& instance, const AssetRegistry::Need& need, const AssetRegistry::Frames& asked,
                 std::vector<std::string>& faults) {
    // Starts each fault line: the class alone, or with its part, as in: LogoAsset part "clouds".
    const std::string what = need.className + (asked.clip.empty() ? "" : " part \"" + asked.clip + "\"");
    DisplayObject* part = asked.clip.empty() ? &instance : findPart(instance, asked.clip);
    if (!part) return;  // reported with the parts
    const auto* clip = dynamic_cast<const MovieClip*>(part);
    if (!clip) return faults.push_back(what + ": not a clip with frames");
    // With `atLeast` left at 0 only the labels are really tested, though the part must still be a
    // clip.
    if (clip->totalFrames() < asked.atLeast)
        faults.push_back(what + ": " + std::to_string(clip->totalFrames()) + " frames, " +
                         std::to_string(asked.atLeast) + " asked for");
    for (const std::string& label : asked.labels) {
        bool found = false;
        for (const MovieClip::FrameLabel& l : clip->labels()) found = found || l.name == label;
        if (!found) faults.push_back(what + ": no frame labelled \"" + label + "\"");
    }
}

}  // namespace

AssetRegistry::Declaration::Declaration(std::string className, std::vector<std::string> parts,
                                        std::vector<Frames> frames) {
    // Runs during static construction for the objects in the modules, so the list is filled before
    // main goes on to check it.
    declare({std::move(className), std::move(parts), std::move(frames)});
}

void AssetRegistry::declare(Need need) { registry().push_back(std::move(need)); }

const std::vector<AssetRegistry::Need>& AssetRegistry::needs() { return registry(); }

std::vector<std::string> AssetRegistry::check(const AssetLibrary& library, const std::vector<Need>& needs) {
    std::vector<std::string> faults;
    for (const Need& need : needs) {
        const std::shared_ptr<DisplayObject> instance = library.create(need.className);
        if (!instance) {
            faults.push_back(need.className + ": no art file " + need.className + ".svg");
            // Without an instance the parts and frames cannot be looked at; the other classes
            // still are.
            continue;
        }
        // The clips named by frame needs join the parts, unless already listed, so a missing clip
        // is reported once here, and `checkFrames` can pass over it in silence.
        std::vector<std::string> parts = need.parts;
        for (const Frames& frames : need.frames)
            if (!frames.clip.empty() && std::find(parts.begin(), parts.end(), frames.clip) == parts.end())
                parts.push_back(frames.clip);
        for (const std::string& part : parts)
            if (!findPart(*instance, part)) faults.push_back(need.className + ": no part \"" + part + "\"");
        for (const Frames& frames : need.frames) checkFrames(*instance, need, frames, faults);
    }
    return faults;
}

int AssetRegistry::checkAssets(std::ostream& out) {
    AssetLibrary& library = AssetLibrary::instance();
    // A library that is done may also have stopped on an error, which is why the error is read in
    // either case.
    if (!library.done()) library.loadAll();
    if (!library.error().empty()) {
        out << library.error() << '\n';
        return 1;
    }
    // Faults in the content are looked for only once every file was read, since a partly loaded
    // library would report classes as missing that are merely unread.
    const std::vector<std::string> faults = checkAll(library);
    for (const std::string& fault : faults) out << fault << '\n';
    if (!faults.empty()) return 1;
    out << "art: " << library.filesTotal() << " files; the " << needs().size()
        << " declared classes have every part and frame asked for\n";
    return 0;
}

}  // namespace tivela
