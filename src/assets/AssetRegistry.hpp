#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tivela {

class AssetLibrary;

// What the game's modules ask of the art: each declares the classes it
// creates, the named parts it reaches for and the frames it goes to, next to
// the code that does so:
//
//     static const AssetRegistry::Declaration logoArt{"LogoAsset", {"bg", "clouds"}};
//     static const AssetRegistry::Declaration buttonArt{
//         "CommonButtonAsset", {"label0"}, {{"", 3, {"up", "down"}}}};
//
// `tivela --check-assets` and the catalogue test hold that list against the
// art files, so a renamed part shows before the screen that needs it opens.
class AssetRegistry {
public:
    struct Frames {
        std::string clip;  // the part (a path, see below), or empty for the class itself
        int atLeast = 0;
        std::vector<std::string> labels;
    };
    struct Need {
        std::string className;
        // Named parts; "run/LArm" reaches through "run". A part may be on any frame.
        std::vector<std::string> parts;
        std::vector<Frames> frames;
    };
    // A declaration made by a static object in a module's .cpp file.
    struct Declaration {
        Declaration(std::string className, std::vector<std::string> parts = {},
                    std::vector<Frames> frames = {});
    };

    static void declare(Need need);
    static const std::vector<Need>& needs();
    // One line for each class, part, frame count or label that the library
    // lacks; none when every need is met.
    static std::vector<std::string> check(const AssetLibrary& library, const std::vector<Need>& needs);
    static std::vector<std::string> checkAll(const AssetLibrary& library) { return check(library, needs()); }
    // Loads the game's library if it is not yet loaded and writes what is
    // missing (or that nothing is): 0 when all is there, 1 otherwise.
    static int checkAssets(std::ostream& out);
};

}  // namespace tivela
