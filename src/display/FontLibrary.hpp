#pragma once

#include <filesystem>
#include <string_view>

#include "display/TextField.hpp"
#include "display/TextFormat.hpp"

using cairo_t = struct _cairo;

namespace tivela {

// The game's text: which face draws it, how much room it takes and how it is
// drawn. Every format draws in the game's face (Quicksand, or the file given
// with `setFontFile`), unless it names a family that is installed; DejaVu Sans
// fills in for missing characters. Sizes are in pixels. Works headless, and
// from worker threads (each has its own font map).
class FontLibrary {
public:
    // Makes TextField::measure the real one. Main and the tests call it before any text is set.
    static void install();
    // Takes the font in `file` as the game's face; false when it cannot be read.
    // Call it at start-up, before text is measured.
    static bool setFontFile(const std::filesystem::path& file);
    // The family the game's face resolves to ("Quicksand" unless overridden).
    static std::string faceFamily();

    // The laid-out size of `text`: the TextField::measure hook.
    static TextField::Size measure(std::string_view text, const TextFormat& format, double wrapWidth);
    // How far the first line's baseline lies below the top of the text (the
    // box's top + TextField::GUTTER): for placing a field by its baseline.
    static double baseline(const TextFormat& format);
    // Draws the field's text in its box (clipped to it) under the context's transform.
    static void paint(cairo_t* cr, const TextField& field);
};

}  // namespace tivela
