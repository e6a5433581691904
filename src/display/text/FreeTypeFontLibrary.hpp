#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "display/TextField.hpp"
#include "display/TextFormat.hpp"

using cairo_t = struct _cairo;

namespace tivela {

class TextLayout;

// The font library without Pango or fontconfig: the game's face read from its
// files (Quicksand regular and bold under the font folder, DejaVu Sans for the
// characters it lacks), laid out by TextLayout, drawn by Cairo's FreeType back
// end. Its answers match FontLibrary's; a format naming another family draws
// in the game's face, as nothing lists the installed ones.
class FreeTypeFontLibrary {
public:
    static void install();
    // Takes the font in `file` as the game's face, for both weights; false when it cannot be read.
    static bool setFontFile(const std::filesystem::path& file);
    static std::string faceFamily();
    // Where the font files are looked for (the build's font folder unless set).
    static void setFontFolder(const std::filesystem::path& folder);

    static TextField::Size measure(std::string_view text, const TextFormat& format, double wrapWidth);
    static double baseline(const TextFormat& format);
    static void paint(cairo_t* cr, const TextField& field);

    // The lines `text` is laid out in, for measuring and painting.
    static TextLayout layout(std::string_view text, const TextFormat& format, double wrapWidth);
};

}  // namespace tivela
