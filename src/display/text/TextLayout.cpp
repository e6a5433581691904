/*
 * Turns UTF-8 text into positioned glyphs, line by line. The constructor cuts the text at line
 * ends and hands each paragraph to layParagraph, which decodes it, picks a face per character, has
 * shape fill in glyphs and advances, then chooses the breaks and calls addLine for each line.
 * Lines are first built relative to themselves; a last pass in the constructor stacks them and
 * works out the total size. Shaping comes before breaking, so the pieces of a split paragraph are
 * not shaped again.
 */
#include "display/text/TextLayout.hpp"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "display/text/FontFace.hpp"

namespace tivela {

namespace {

// The code point at `i`, moving `i` past it; a broken sequence reads as U+FFFD, one byte.
std::uint32_t decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as broken, so the loop below never reads
    // past it.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? lead : 0xFFFD;
    }
    // Keeps the payload bits of the lead byte, then adds six per following byte: E2 80 90 gives
    // 0x2, 0x80 and finally 0x2010.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool isSpace(std::uint32_t c) { return c == ' ' || c == '\t'; }
// Halves go up, also below zero: -2.5 becomes -2, where std::round would give -3.
double pixel(double x) { return std::floor(x + 0.5); }
bool isDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }

// Whether a line may break before character `i`, between words: after spaces,
// and after a hyphen unless a number follows.
bool breaksBefore(const std::vector<std::uint32_t>& cps, std::size_t i) {
    if (i == 0 || isSpace(cps[i])) return false;
    if (isSpace(cps[i - 1])) return true;
    // "well-known" may break after its hyphen, but "1-2" may not, nor may a hyphen that starts a
    // word, as in " -x".
    return cps[i - 1] == '-' && i >= 2 && !isSpace(cps[i - 2]) && !isDigit(cps[i]);
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const FontFace& face, const FontFace* fallback, double size,
                       double wrapWidth)
    : _face(face), _fallback(fallback), _size(size), _wrapWidth(wrapWidth) {
    if (wrapWidth > 0) {
        // The hyphen of a word broken across lines: U+2010 where the face has it.
        const std::string_view mark = face.hasGlyph(0x2010) ? "\u2010" : "-";
        std::vector<Character> hyphen{{0, 0x2010, &face, 0, {}}};
        shape(mark, hyphen);
        _hyphen = std::move(hyphen[0]);
        // addLine reads the first glyph unchecked, so there must be one.
        if (_hyphen.glyphs.empty()) _hyphen.glyphs.push_back({0, 0, 0, &face});
    }
    std::size_t start = 0;
    // Runs one step past the last byte so that the final paragraph is laid out too; empty text, or
    // text ending in a line break, thus gets an empty last line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        layParagraph(text.substr(start, i - start), start);
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    double top = 0;
    for (Line& line : _lines) {
        line.top = top;
        line.baseline += top;
        // Until here a glyph's y is relative to its baseline; now it counts from the top of the
        // text.
        for (Glyph& g : line.glyphs) g.y += line.baseline;
        top += line.height;
        _width = std::max(_width, line.width);
    }
    _height = top;
}

void TextLayout::shape(std::string_view paragraph, std::vector<Character>& chars) const {
    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t run = 0;
    while (run < chars.size()) {
        std::size_t next = run;
        while (next < chars.size() && chars[next].face == chars[run].face) ++next;
        const std::size_t from = chars[run].byte, to = next < chars.size() ? chars[next].byte : paragraph.size();
        hb_buffer_clear_contents(buffer);
        // HarfBuzz gets the whole paragraph as context but shapes only this run, so its clusters
        // are byte offsets into the paragraph. The characters' byte fields must be on that same
        // footing here.
        hb_buffer_add_utf8(buffer, paragraph.data(), static_cast<int>(paragraph.size()),
                           static_cast<unsigned>(from), static_cast<int>(to - from));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        const FontFace& face = *chars[run].face;
        hb_shape(face.shaper(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
        const double scale = _size / face.unitsPerEm();
        // A glyph belongs to the character its cluster starts at.
        std::size_t c = run;
        // When several characters merge into one glyph, the first takes the glyph and its advance
        // and the others keep an advance of 0. The y offset is negated because HarfBuzz counts
        // upwards.
        for (unsigned g = 0; g < count; ++g) {
            while (c + 1 < next && chars[c + 1].byte <= info[g].cluster) ++c;
            while (c > run && chars[c].byte > info[g].cluster) --c;
            Character& ch = chars[c];
            // On whole pixels, glyph by glyph, as the desktop's layout places them.
            ch.glyphs.push_back({info[g].codepoint, ch.advance + pixel(pos[g].x_offset * scale),
                                 -pixel(pos[g].y_offset * scale), &face});
            ch.advance += pixel(pos[g].x_advance * scale);
        }
        run = next;
    }
    hb_buffer_destroy(buffer);
}

void TextLayout::layParagraph(std::string_view text, std::size_t offset) {
    std::vector<Character> chars;
    std::vector<std::uint32_t> cps;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const std::uint32_t cp = decode(text, i);
        // Control characters, and those neither face has, stay with the main face.
        const bool own = cp < 0x20 || _face.hasGlyph(cp) || !_fallback || !_fallback->hasGlyph(cp);
        chars.push_back({at, cp, own ? &_face : _fallback, 0, {}});
        cps.push_back(cp);
    }
    shape(text, chars);
    // Only after shaping, which needs offsets within the paragraph; lines report offsets in the
    // whole text.
    for (Character& c : chars) c.byte += offset;

    std::size_t start = 0;
    if (_wrapWidth > 0) {
        std::size_t lastBreak = 0;
        double run = 0;  // the line's width so far, spaces included
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // With advances of 10 and a wrap width of 35, "ab cde" reaches 40 at "c" and breaks
            // before it: the first line is "ab", 20 wide, and the run restarts at 10. Spaces may
            // hang past the edge without causing a break.
            if (i > start && breaksBefore(cps, i)) lastBreak = i;
            run += chars[i].advance;
            // Past the edge: back to the last break between words, else inside
            // the word, as much of it as fits with the hyphen that marks the break.
            while (!isSpace(cps[i]) && run > _wrapWidth && i > start) {
                const bool betweenWords = lastBreak > start;
                std::size_t at = betweenWords ? lastBreak : i;
                bool hyphen = false;
                if (!betweenWords) {
                    // With the same advances and a hyphen 5 wide, "abcde" overflows at "d"; "abc"
                    // and the hyphen take exactly 35, so the break stays there. At least one
                    // character stays on the line, however narrow the width, so the loop ends.
                    double width = run - chars[i].advance;
                    while (at > start + 1 && width + _hyphen.advance > _wrapWidth) width -= chars[--at].advance;
                    // A piece that already ends in "-" gets no second mark.
                    hyphen = cps[at - 1] != '-';
                }
                addLine(chars, start, at, chars[at].byte, true, hyphen);
                start = at;
                run = 0;
                // Summed again because characters before this one may have moved to the new line
                // too; if they are still too wide, the loop breaks again.
                for (std::size_t k = start; k <= i; ++k) run += chars[k].advance;
            }
        }
    }
    addLine(chars, start, chars.size(), offset + text.size(), false, false);
}

void TextLayout::addLine(const std::vector<Character>& chars, std::size_t from, std::size_t to,
                         std::size_t endByte, bool wrapped, bool hyphen) {
    Line line;
    line.begin = from < chars.size() ? chars[from].byte : endByte;
    line.end = endByte;
    // Starting from the main face gives an empty line its normal height; a taller fallback face
    // can only enlarge it.
    double ascent = _face.ascent(), descent = _face.descent();
    double x = 0, inked = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Character& c = chars[i];
        for (const Glyph& g : c.glyphs) line.glyphs.push_back({g.index, x + g.x, g.y, g.face});
        ascent = std::max(ascent, c.face->ascent());
        descent = std::max(descent, c.face->descent());
        x += c.advance;
        // On a wrapped line the width stops at the last character that is not a space; a
        // paragraph's last line counts its trailing spaces.
        if (!wrapped || !isSpace(c.codepoint)) inked = x;
    }
    if (hyphen) {
        line.glyphs.push_back({_hyphen.glyphs[0].index, x, 0, &_face});
        inked = x + _hyphen.advance;
    }
    line.width = wrapped ? inked : x;
    line.baseline = ascent * _size;
    line.height = (ascent + descent) * _size;
    _lines.push_back(std::move(line));
}

}  // namespace tivela
