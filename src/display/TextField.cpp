/*
 * Keeps a text field's measured size, box and version in step with its contents. Setters that can
 * change the measurement go through layout, which re-measures and fits the box; the others bump
 * the version alone. Hit testing and bounds read the resulting box, and the text property reads
 * and writes the text as a whole number.
 */
#include "display/TextField.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tivela {

TextField::Size TextField::estimate(std::string_view text, const TextFormat& format, double wrapWidth) {
    const double charWidth = 0.6 * format.size;
    Size size;
    int lines = 0;
    auto endLine = [&](int chars) {
        const double w = chars * charWidth;
        // Wrapping is by width alone, not by words: at size 10, five characters measure 30, so a
        // wrapWidth of 20 gives 2 lines, 20 wide.
        if (wrapWidth > 0 && w > wrapWidth) {
            lines += static_cast<int>(std::ceil(w / wrapWidth));
            size.width = std::max(size.width, wrapWidth);
        } else {
            lines += 1;
            size.width = std::max(size.width, w);
        }
    };
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endLine(chars);
            chars = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // a character, not a UTF-8 continuation
            ++chars;
        }
    }
    // The last line has no break to end it, so empty text still measures one line high.
    endLine(chars);
    size.height = lines * 1.2 * format.size;
    return size;
}

void TextField::setText(std::string_view text) {
    // The format counts too: setting the same text again still brings a changed field back to its
    // default format.
    if (text == _text && _format == _defaultFormat) return;
    _text.assign(text);
    _format = _defaultFormat;
    layout();
}

void TextField::setTextFormat(const TextFormat& format) {
    _format = format;
    layout();
}

void TextField::setTextColor(std::uint32_t rgb) {
    _defaultFormat.color = rgb;
    if (_format.color == rgb) return;
    _format.color = rgb;
    ++_version;
}

void TextField::setAutoSize(std::string_view mode) {
    _autoSize.assign(mode);
    layout();
}

void TextField::setMultiline(bool v) {
    _multiline = v;
    ++_version;
}

void TextField::setWordWrap(bool v) {
    _wordWrap = v;
    layout();
}

void TextField::setWidth(double w) {
    if (scaleX() == 0) return;
    _boxWidth = std::max(w / std::abs(scaleX()), 0.0);
    if (_wordWrap) layout();
    else ++_version;
}

void TextField::setHeight(double h) {
    if (scaleY() == 0) return;
    _boxHeight = std::max(h / std::abs(scaleY()), 0.0);
    ++_version;
}

void TextField::layout() {
    // A wrapWidth of 0 means no wrapping, so a narrow box is held at 1.
    const double wrapWidth = _wordWrap ? std::max(_boxWidth - 2 * GUTTER, 1.0) : 0;
    _textSize = measure(_text, _format, wrapWidth);
    ++_version;
    if (_autoSize == "none") return;
    _boxHeight = _textSize.height + 2 * GUTTER;
    if (_wordWrap) return;
    const double w = _textSize.width + 2 * GUTTER;
    // The part of the box that stays put: its left side, its centre or its right side.
    const double shift = _autoSize == "center" ? (_boxWidth - w) / 2 : _autoSize == "right" ? _boxWidth - w : 0;
    // The shift is in the field's own units, and a and b turn it into the parent's. Right-aligned
    // at scale 2, a box going from 100 to 60 moves x by 80, so the right edge stays put.
    if (shift != 0) {
        const Matrix m = transformMatrix();
        setX(x() + m.a * shift);
        setY(y() + m.b * shift);
    }
    _boxWidth = w;
}

bool TextField::hitsContent(Point local, bool) const {
    return Rectangle{0, 0, _boxWidth, _boxHeight}.contains(local.x, local.y);
}

Rectangle TextField::contentBounds(const Matrix& toSpace) const {
    return toSpace.transformRect({0, 0, _boxWidth, _boxHeight});
}

int TextField::propertySlot(std::string_view name) const {
    return standardSlot(name) == TEXT ? TEXT : DisplayObject::propertySlot(name);
}

double TextField::getProperty(int slot) const {
    if (slot != TEXT) return DisplayObject::getProperty(slot);
    return std::trunc(std::strtod(text().c_str(), nullptr));
}

void TextField::setProperty(int slot, double value) {
    if (slot != TEXT) return DisplayObject::setProperty(slot, value);
    char digits[24];
    // Non-finite values become 0, and the clamp keeps the cast in range and the result within 20
    // characters.
    const long long whole = std::isfinite(value) ? static_cast<long long>(std::clamp(value, -1e18, 1e18)) : 0;
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    setText(std::string_view(digits, end - digits));
}

}  // namespace tivela
