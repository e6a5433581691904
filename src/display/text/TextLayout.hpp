#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tivela {

class FontFace;

// A text laid out in one face at one size: shaped by HarfBuzz (advances and
// kerning), broken into lines at "\n" and, with a wrap width above 0, between
// words where a line would grow past it (inside a word when one word alone is
// wider, marked by a hyphen). Characters the face lacks come from the fallback face. Positions
// are in pixels from the top left of the text, each line starting at x 0 (the
// painter aligns it); a line's width leaves out the spaces it wraps at.
class TextLayout {
public:
    struct Glyph {
        std::uint32_t index;
        double x, y;  // the glyph's origin on its line's baseline
        const FontFace* face;
    };
    struct Line {
        std::size_t begin = 0, end = 0;  // bytes of the text, its break excluded
        double width = 0;
        double top = 0, baseline = 0, height = 0;
        std::vector<Glyph> glyphs;
    };

    TextLayout(std::string_view text, const FontFace& face, const FontFace* fallback, double size,
               double wrapWidth);

    const std::vector<Line>& lines() const { return _lines; }
    // The widest line, and the lines' heights together.
    double width() const { return _width; }
    double height() const { return _height; }

private:
    struct Character {
        std::size_t byte;
        std::uint32_t codepoint;
        const FontFace* face;
        double advance = 0;
        std::vector<Glyph> glyphs;  // x relative to the character's start
    };

    void layParagraph(std::string_view text, std::size_t offset);
    void shape(std::string_view paragraph, std::vector<Character>& chars) const;
    void addLine(const std::vector<Character>& chars, std::size_t from, std::size_t to, std::size_t endByte,
                 bool wrapped, bool hyphen);

    const FontFace& _face;
    const FontFace* _fallback;
    double _size;
    double _wrapWidth;
    Character _hyphen{0, 0, nullptr, 0, {}};
    std::vector<Line> _lines;
    double _width = 0, _height = 0;
};

}  // namespace tivela
