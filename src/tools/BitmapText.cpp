#include "tools/BitmapText.hpp"

#include <cmath>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/Sprite.hpp"

namespace tivela {

namespace {

constexpr std::string_view CALIBRATION_TEXT = "999";

// The code point at `i` of a UTF-8 text, moving `i` past it; a stray byte
// counts as a character of its own.
char32_t nextChar(std::string_view text, std::size_t& i) {
    // `i` must be below the size on entry. The lead byte tells how many bytes follow and how many
    // of its own bits count: in hex, C3 A9 gives extra 1, C3 & 1F = 3, then 3 << 6 | 29 = E9.
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k) {
        const auto next = static_cast<unsigned char>(text[i]);
        // The byte that breaks a sequence is not consumed, so it starts the next character.
        if ((next & 0xC0) != 0x80) break;
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}

// A glyph's pixels are shared by every text drawn with the same glyphs:
// deleting one text's tree leaves them to the others.
class GlyphBitmap final : public Bitmap {
public:
    GlyphBitmap() : Bitmap(nullptr, true) {}
    bool sharesPicture() const override { return true; }
};

// The properties a tween reaches through the stand-in that belong to the glyph row.
bool clipSlot(int slot) {
    return slot == Tweenable::X || slot == Tweenable::Y || slot == Tweenable::SCALE_X ||
           slot == Tweenable::SCALE_Y || slot == Tweenable::ALPHA;
}

}  // namespace

const std::string BitmapText::DEFAULT_CHARS =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*()+=-?/.,<>;':[]{}`~\"\\";

std::shared_ptr<BitmapText> BitmapText::create(const std::shared_ptr<TextField>& field,
                                               std::shared_ptr<const Alphabet> glyphs, std::string_view charList,
                                               const Properties& properties) {
    auto text = std::make_shared<BitmapText>();
    if (field) text->replace(field, std::move(glyphs), charList, properties);
    return text;
}

std::shared_ptr<BitmapText> BitmapText::convert(const std::shared_ptr<TextField>& field, const BitmapText* pattern,
                                                std::string_view charList) {
    return create(field, pattern ? pattern->alphabet() : nullptr, charList);
}

void BitmapText::replace(const std::shared_ptr<TextField>& field, std::shared_ptr<const Alphabet> glyphs,
                         std::string_view charList, const Properties& properties) {
    _field = field;
    // Set before any glyph is drawn, because drawGlyphs reads the filter flag and the edge buffer.
    // With glyphs handed in, neither has an effect and `charList` is not read.
    if (properties.copyFilters) _copyFilters = *properties.copyFilters;
    if (properties.margin) _margin = *properties.margin;
    if (properties.edgeBuffer) _edgeBuffer = *properties.edgeBuffer;
    _clip = properties.clip ? properties.clip : std::make_shared<Sprite>();
    _alphabet = glyphs ? std::move(glyphs) : drawGlyphs(charList.empty() ? DEFAULT_CHARS : charList);
    // The order matters: place reads the field's own text and bounds, and calibrate then
    // overwrites that text.
    place();
    calibrate();
}

std::shared_ptr<const BitmapText::Alphabet> BitmapText::drawGlyphs(std::string_view charList) const {
    TextField scratch;
    TextFormat format = _field->textFormat();
    format.align = "left";
    scratch.setDefaultTextFormat(format);
    scratch.setScaleX(_field->scaleX());
    scratch.setScaleY(_field->scaleY());
    scratch.setWordWrap(false);
    scratch.setAutoSize("left");
    if (_copyFilters) scratch.setFilters(_field->filters());
    const Matrix scale{_field->scaleX(), 0, 0, _field->scaleY(), 0, 0};

    auto glyphs = std::make_shared<Alphabet>();
    for (std::size_t i = 0; i < charList.size();) {
        const std::size_t start = i;
        const char32_t code = nextChar(charList, i);
        scratch.setText(charList.substr(start, i - start));
        // The buffer is added before the cut to whole pixels: 17.6 + 2 gives 19. A size of zero or
        // less makes no glyph, and setText treats that character as unknown.
        const int w = static_cast<int>(scratch.width() + _edgeBuffer);
        const int h = static_cast<int>(scratch.height() + _edgeBuffer);
        if (w <= 0 || h <= 0) continue;
        auto glyph = std::make_shared<BitmapData>(w, h, true, 0);
        glyph->draw(scratch, scale, std::nullopt, true);
        glyphs->emplace(code, std::move(glyph));
    }
    return glyphs;
}

void BitmapText::place() {
    _align = _field->textFormat().align;
    const Rectangle bounds = _field->contentBounds(_field->contentMatrix());
    const double right = std::trunc(bounds.x) + bounds.width;
    _x = _align == "right" ? right : _align == "center" ? (bounds.x + right) / 2 : bounds.x;
    _y = _field->y();
    _clip->setX(std::round(_x));
    _clip->setY(std::round(_y));
    setText(_field->text());

    setName(_field->name());
    DisplayObject::setVisible(false);
    DisplayObjectContainer* parent = _field->parent();
    if (!parent) return;
    // The clip goes in at the field's index and pushes the field up by one, so the removal leaves
    // the clip exactly in its place. `_field` keeps the removed field alive for calibrate.
    parent->addChildAt(_clip, parent->getChildIndex(_field.get()));
    parent->removeChild(_field.get());
    parent->addChild(shared_from_this());
}

// The glyph row of "999" is made as wide as the field would draw it.
void BitmapText::calibrate() {
    // Both get the same text so that their widths can be compared; setText refreshes `_rowWidth`
    // for the line after it. The margin is read only while a row is laid out, hence the second
    // setText.
    _field->setText(CALIBRATION_TEXT);
    setText(CALIBRATION_TEXT);
    _margin -= (_rowWidth - _field->textWidth() * _field->scaleX()) / CALIBRATION_TEXT.size();
    setText(CALIBRATION_TEXT);
}

void BitmapText::setText(std::string_view text) {
    _text.assign(text);
    double pen = 0;
    std::size_t shown = 0;
    _rowWidth = 0;
    for (std::size_t i = 0; i < _text.size();) {
        const char32_t code = nextChar(_text, i);
        const auto glyph = _alphabet ? _alphabet->find(code) : Alphabet::const_iterator{};
        if (_alphabet && glyph != _alphabet->end()) {
            const std::shared_ptr<Bitmap>& bitmap = glyphBitmap(shown++);
            bitmap->setBitmapData(glyph->second);
            bitmap->setX(pen);
            bitmap->setY(0);
            pen += glyph->second->width();
            _rowWidth = pen;
        }
        // Added after `_rowWidth` is taken, so no margin counts behind the last glyph: three
        // glyphs 20 wide at margin -2 stand at 0, 18 and 36 in a row 56 wide. A character without
        // a glyph moves the pen by the margin alone.
        pen += _margin;
    }
    while (_display.size() > shown) {
        _clip->removeChild(_display.back().get());
        _pool.push_back(std::move(_display.back()));
        _display.pop_back();
    }
    // The anchor stays at the row's right edge or its centre.
    const double shift = _align == "right" ? _rowWidth : _align == "center" ? _rowWidth / 2 : 0;
    // With that row of 56, right alignment puts the glyphs at -56, -38 and -20.
    if (shift != 0)
        for (const auto& bitmap : _display) bitmap->setX(bitmap->x() - shift);
}

// `index` is at most the number shown, so a new bitmap lands at that index. The reference points
// into `_display` and holds only until the next bitmap is added.
const std::shared_ptr<Bitmap>& BitmapText::glyphBitmap(std::size_t index) {
    if (index < _display.size()) return _display[index];
    if (_pool.empty()) {
        _display.push_back(std::make_shared<GlyphBitmap>());
        // Room for every bitmap made, so that returning them never allocates.
        _pool.reserve(_display.size());
    } else {
        _display.push_back(std::move(_pool.back()));
        _pool.pop_back();
    }
    _clip->addChild(_display.back());
    return _display.back();
}

void BitmapText::setAlphabet(std::shared_ptr<const Alphabet> glyphs) {
    _alphabet = std::move(glyphs);
    if (_clip) setText(std::string(_text));  // a copy: setText rewrites _text
}

void BitmapText::setClip(std::shared_ptr<Sprite> clip) {
    if (!clip) return;
    // Only the bitmaps on show move over. The old clip's position, scale and place in its parent
    // are not passed on.
    for (const auto& bitmap : _display) clip->addChild(bitmap);
    _clip = std::move(clip);
}

double BitmapText::x() const { return _clip ? _clip->x() : 0; }
void BitmapText::setX(double v) {
    if (_clip) _clip->setX(v);
}
double BitmapText::y() const { return _clip ? _clip->y() : 0; }
void BitmapText::setY(double v) {
    if (_clip) _clip->setY(v);
}
double BitmapText::scaleX() const { return _clip ? _clip->scaleX() : 1; }
void BitmapText::setScaleX(double v) {
    if (_clip) _clip->setScaleX(v);
}
double BitmapText::scaleY() const { return _clip ? _clip->scaleY() : 1; }
void BitmapText::setScaleY(double v) {
    if (_clip) _clip->setScaleY(v);
}
double BitmapText::alpha() const { return _clip ? _clip->alpha() : 1; }
void BitmapText::setAlpha(double v) {
    if (_clip) _clip->setAlpha(v);
}
double BitmapText::width() const { return _clip ? _clip->width() : 0; }

double BitmapText::getProperty(int slot) const {
    if (clipSlot(slot) && _clip) return _clip->getProperty(slot);
    return TextField::getProperty(slot);
}

void BitmapText::setProperty(int slot, double value) {
    if (clipSlot(slot) && _clip) return _clip->setProperty(slot, value);
    TextField::setProperty(slot, value);
}

}  // namespace tivela
