#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/DisplayObject.hpp"
#include "display/TextFormat.hpp"

namespace tivela {

// A box of text in one format. Its box is `boxWidth` x `boxHeight` from the
// origin (what width/height set, unscaled); with autoSize it fits the text
// (plus a 2-pixel gutter on each side), growing from the left, the centre or
// the right, and only downwards when the text wraps. `textVersion()` changes
// whenever what is drawn changes, for the rasteriser's cache.
//
// Measuring goes through `measure`, which the text rasteriser replaces with
// real glyph metrics; until then it estimates 0.6 x size per character and
// 1.2 x size per line.
class TextField : public DisplayObject {
public:
    struct Size {
        double width = 0, height = 0;
    };
    // The laid-out size of `text`; a wrapWidth above 0 wraps lines at it.
    using Measure = Size (*)(std::string_view text, const TextFormat& format, double wrapWidth);
    static Size estimate(std::string_view text, const TextFormat& format, double wrapWidth);
    static inline Measure measure = &estimate;
    static constexpr double GUTTER = 2;

    // Virtual: a bitmap text standing under a field's name answers for it.
    virtual const std::string& text() const { return _text; }
    // New text takes the default format, as it does in the editor's fields.
    virtual void setText(std::string_view text);
    const TextFormat& textFormat() const { return _format; }
    void setTextFormat(const TextFormat& format);
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format) { _defaultFormat = format; }
    std::uint32_t textColor() const { return _format.color; }
    void setTextColor(std::uint32_t rgb);

    // "none", "left", "center" or "right".
    const std::string& autoSize() const { return _autoSize; }
    void setAutoSize(std::string_view mode);
    bool multiline() const { return _multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool v);

    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    // The box itself, not the scale.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The measured text, gutter aside.
    double textWidth() const { return _textSize.width; }
    double textHeight() const { return _textSize.height; }

    std::uint64_t textVersion() const { return _version; }

    bool hitsContent(Point local, bool) const override;
    Rectangle contentBounds(const Matrix& toSpace) const override;

    int propertySlot(std::string_view name) const override;
    double getProperty(int slot) const override;
    void setProperty(int slot, double value) override;

private:
    // Re-measures and fits the box to the text when autoSize asks.
    void layout();

    std::string _text;
    TextFormat _format;
    TextFormat _defaultFormat;
    std::string _autoSize = "none";
    bool _multiline = false;
    bool _wordWrap = false;
    double _boxWidth = 100;
    double _boxHeight = 100;
    Size _textSize;
    std::uint64_t _version = 0;
};

}  // namespace tivela
