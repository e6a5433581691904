// The font library of builds without Pango and fontconfig: the same calls,
// answered by the FreeType twin.
#include "display/FontLibrary.hpp"

#include "display/text/FreeTypeFontLibrary.hpp"

namespace tivela {

void FontLibrary::install() { TextField::measure = &FontLibrary::measure; }

bool FontLibrary::setFontFile(const std::filesystem::path& file) { return FreeTypeFontLibrary::setFontFile(file); }

std::string FontLibrary::faceFamily() { return FreeTypeFontLibrary::faceFamily(); }

TextField::Size FontLibrary::measure(std::string_view text, const TextFormat& format, double wrapWidth) {
    return FreeTypeFontLibrary::measure(text, format, wrapWidth);
}

double FontLibrary::baseline(const TextFormat& format) { return FreeTypeFontLibrary::baseline(format); }

void FontLibrary::paint(cairo_t* cr, const TextField& field) { FreeTypeFontLibrary::paint(cr, field); }

}  // namespace tivela
