#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "display/TextField.hpp"

namespace tivela {

class Bitmap;
class BitmapData;
class Sprite;

// A text field replaced by a row of glyph bitmaps, drawn once per character
// from the field's own look: for counters that change every frame. It stands
// in the field's parent under the field's name, itself an invisible field, so
// code that sets the text through the parent's named child reaches it; the
// glyphs are shown by `clip`, which takes the field's place in the child order.
// Glyph bitmaps are pooled: once the longest text has been shown, a change of
// text allocates nothing.
class BitmapText : public TextField {
public:
    using Alphabet = std::unordered_map<char32_t, std::shared_ptr<BitmapData>>;

    // Copied onto the text before its glyphs are drawn.
    struct Properties {
        std::optional<bool> copyFilters;
        std::optional<double> margin;
        std::optional<double> edgeBuffer;
        std::shared_ptr<Sprite> clip;
    };

    // A space, A-Z, a-z, the digits and the common signs.
    static const std::string DEFAULT_CHARS;

    // Replaces the field. Without glyphs they are drawn for `charList` (the
    // default list when empty).
    static std::shared_ptr<BitmapText> create(const std::shared_ptr<TextField>& field,
                                              std::shared_ptr<const Alphabet> glyphs = nullptr,
                                              std::string_view charList = {}, const Properties& properties = {});
    // With a pattern, the new text shares the pattern's glyphs.
    static std::shared_ptr<BitmapText> convert(const std::shared_ptr<TextField>& field,
                                               const BitmapText* pattern = nullptr, std::string_view charList = {});

    const std::string& text() const override { return _text; }
    // Shows the text at once.
    void setText(std::string_view text) override;

    // Those of the clip: the glyph row moves, not the invisible stand-in.
    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    double scaleX() const;
    void setScaleX(double v);
    double scaleY() const;
    void setScaleY(double v);
    double alpha() const;
    void setAlpha(double v);
    double width() const;

    const std::shared_ptr<const Alphabet>& alphabet() const { return _alphabet; }
    void setAlphabet(std::shared_ptr<const Alphabet> glyphs);
    bool copyFilters() const { return _copyFilters; }
    void setCopyFilters(bool v) { _copyFilters = v; }
    double margin() const { return _margin; }
    void setMargin(double v) { _margin = v; }
    double edgeBuffer() const { return _edgeBuffer; }
    void setEdgeBuffer(double v) { _edgeBuffer = v; }
    const std::shared_ptr<Sprite>& clip() const { return _clip; }
    void setClip(std::shared_ptr<Sprite> clip);

    // Nothing to let go of: the glyphs may be shared.
    void dispose() {}

    double getProperty(int slot) const override;
    void setProperty(int slot, double value) override;

    // Use create or convert.
    BitmapText() = default;

private:
    void replace(const std::shared_ptr<TextField>& field, std::shared_ptr<const Alphabet> glyphs,
                 std::string_view charList, const Properties& properties);
    std::shared_ptr<const Alphabet> drawGlyphs(std::string_view charList) const;
    void place();
    void calibrate();
    const std::shared_ptr<Bitmap>& glyphBitmap(std::size_t index);

    std::shared_ptr<TextField> _field;
    std::shared_ptr<const Alphabet> _alphabet;
    bool _copyFilters = true;
    double _margin = -2;
    double _edgeBuffer = 2;
    std::string _align = "left";
    double _x = 0;
    double _y = 0;
    std::shared_ptr<Sprite> _clip;
    std::vector<std::shared_ptr<Bitmap>> _display;
    std::vector<std::shared_ptr<Bitmap>> _pool;
    std::string _text;
    double _rowWidth = 0;
};

}  // namespace tivela
