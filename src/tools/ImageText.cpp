/*
 * Swaps editor text fields for bitmaps and keeps each bitmap in step with its text. convert takes
 * the field off the display, puts the bitmap at its index and enters the replacement in a shared
 * list. setText only marks a change; updateAll, run once a frame, follows the parent's frames and
 * redraws what is marked. The source field stays in _field, and _text is written into it before it
 * is drawn or measured.
 */
#include "tools/ImageText.hpp"

#include <algorithm>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

// Fields in this face stay live fields.
constexpr std::string_view LIVE_FONT = "Arial Bold";

// The list shares ownership, so a replacement that its parent has dropped lives on until updateAll
// erases it.
std::vector<std::shared_ptr<ImageText>>& masterList() {
    static std::vector<std::shared_ptr<ImageText>> list;
    return list;
}

// An ImageText is itself a TextField, so a cast to TextField alone would take a replacement for a
// text still to be converted.
bool replaced(const DisplayObject& object) {
    return dynamic_cast<const ImageText*>(&object) || dynamic_cast<const BitmapText*>(&object);
}

// A parent that is not a MovieClip counts as standing on frame 0, so update sees no frame change
// there.
int frameOf(const DisplayObjectContainer& parent) {
    const auto* clip = dynamic_cast<const MovieClip*>(&parent);
    return clip ? clip->currentFrame() : 0;
}

}  // namespace

void ImageText::init() { masterList().clear(); }

std::size_t ImageText::count() { return masterList().size(); }

std::shared_ptr<ImageText> ImageText::convert(const std::shared_ptr<TextField>& text, double scaleX, double scaleY) {
    if (!text || !text->parent() || replaced(*text) || text->textFormat().font == LIVE_FONT) return nullptr;
    auto image = std::make_shared<ImageText>();
    image->replace(text, scaleX, scaleY);
    masterList().push_back(image);
    return image;
}

void ImageText::convertAll(const std::shared_ptr<DisplayObject>& object, double scaleX, double scaleY) {
    if (!object || replaced(*object)) return;
    if (auto field = std::dynamic_pointer_cast<TextField>(object)) {
        convert(field, scaleX, scaleY);
        return;
    }
    DisplayObjectContainer* container = object->asContainer();
    if (!container) return;
    // A copy: converting changes the list.
    const std::vector<std::shared_ptr<DisplayObject>> children = container->children();
    // Scales multiply on the way down: called with 2 on a container scaled to 0.5, the children
    // get 1. A field's own scale is not part of it; replace puts that on the bitmap.
    for (const auto& child : children)
        convertAll(child, scaleX * container->scaleX(), scaleY * container->scaleY());
}

void ImageText::replace(const std::shared_ptr<TextField>& text, double scaleX, double scaleY) {
    DisplayObjectContainer& parent = *text->parent();
    // Read before the removal, so that the bitmap can take the field's exact place in the drawing
    // order.
    const int index = parent.getChildIndex(text.get());
    parent.removeChild(text.get());
    _name = text->name();
    if (!_name.empty()) setName(_name);

    _scaleX = scaleX;
    _scaleY = scaleY;
    _bitmap = Root::convertToBmpWithScale(text, scaleX, scaleY, false);
    _bitmap->setX(text->x());
    _bitmap->setY(text->y());
    // The pixels are drawn scaleX times larger, so the bitmap is shrunk by as much: a field at
    // scale 1 drawn at 2 gets a bitmap scale of 0.5 and keeps its size in the parent. The scales
    // are divisors here and must not be 0.
    _bitmap->setScaleX(text->scaleX() / scaleX);
    _bitmap->setScaleY(text->scaleY() / scaleY);
    _bitmap->setVisible(text->visible());
    parent.addChildAt(_bitmap, index);

    _field = text;
    _text = text->text();
    // Qualified, because this class's own setVisible switches the bitmap. It is this object that
    // must stay hidden, as it stands in the parent only to be found.
    DisplayObject::setVisible(false);
    parent.addChild(shared_from_this());
    _lastFrame = frameOf(parent);
}

void ImageText::updateAll() {
    std::vector<std::shared_ptr<ImageText>>& list = masterList();
    // Backwards, so that an erased entry does not shift those still to be visited.
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]->update()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

bool ImageText::update() {
    if (!_bitmap || !_field || !_bitmap->parent()) return false;
    DisplayObjectContainer& parent = *_bitmap->parent();
    const TextField* previous = _field.get();
    // Noted before the name check, which may set the flag itself: only a text written through
    // setText should outlive the frame change below.
    const bool written = _changeText;
    if (!_name.empty()) {
        const std::shared_ptr<DisplayObject>& named = parent.getChildByName(_name);
        if (!named) {
            parent.addChild(shared_from_this());
        } else if (named.get() != this) {
            // The editor put a new field under the name.
            if (auto field = std::dynamic_pointer_cast<TextField>(named); field && !replaced(*field)) {
                // Without a frame change the new field becomes the source but its text is not
                // taken: render writes the present _text into it.
                adopt(field, parent);
                _changeText = true;
            }
        }
    }
    if (const int frame = frameOf(parent); frame != _lastFrame) {
        _lastFrame = frame;
        std::shared_ptr<TextField> field = _field;
        if (!_name.empty())
            if (auto named = std::dynamic_pointer_cast<TextField>(parent.getChildByName(_name));
                named && !replaced(*named))
                field = named;
        // A text written to this object since the last render outlives a frame that shows the same field.
        const bool keepText = field.get() == previous && written;
        adopt(field, parent);
        // Another frame may place its field elsewhere, so the bitmap moves along.
        _bitmap->setX(_field->x());
        _bitmap->setY(_field->y());
        if (!keepText) _text = _field->text();
        _changeText = true;
    }
    if (_changeText) render();
    return true;
}

// The field becomes the render source, off the display, and the name points here again.
void ImageText::adopt(const std::shared_ptr<TextField>& field, DisplayObjectContainer& parent) {
    _field = field;
    // The field leaves first; otherwise the name lookup below could find it instead of this
    // object.
    if (field->parent() == &parent) parent.removeChild(field.get());
    if (parent.getChildByName(_name).get() != this) parent.addChild(shared_from_this());
}

void ImageText::render() {
    _changeText = false;
    _field->setText(_text);
    // At least one pixel each way, even for an empty text: a width of 0.4 at scale 2 gives 0.8,
    // cut to 0 and raised to 1.
    const int w = std::max(1, static_cast<int>(_field->width() * _scaleX));
    const int h = std::max(1, static_cast<int>(_field->height() * _scaleY));
    // The size may have changed, so the pixels are new, while the Bitmap itself stays in the
    // parent at its index.
    _bitmap->setBitmapData(std::make_shared<BitmapData>(w, h, true, 0));
    Root::convertToBmpWithScale(_field, _scaleX, _scaleY, false, _bitmap);
}

void ImageText::setText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _changeText = true;
}

void ImageText::setVisible(bool v) {
    if (_bitmap) _bitmap->setVisible(v);
}
double ImageText::x() const { return _bitmap ? _bitmap->x() : 0; }
void ImageText::setX(double v) {
    if (_bitmap) _bitmap->setX(v);
}
double ImageText::y() const { return _bitmap ? _bitmap->y() : 0; }
void ImageText::setY(double v) {
    if (_bitmap) _bitmap->setY(v);
}

void ImageText::setAutoSize(std::string_view mode) {
    if (_field) _field->setAutoSize(mode);
}

double ImageText::textWidth() const {
    if (!_field) return 0;
    // A text set since the last render has not reached the field yet, so it is written there
    // before measuring.
    _field->setText(_text);
    return _field->textWidth();
}

double ImageText::height() const {
    if (!_field) return 0;
    _field->setText(_text);
    return _field->height();
}

// Positions and sizes read 0 from here on, and moving or showing the object does nothing.
void ImageText::dispose() {
    if (_bitmap && _bitmap->bitmapData()) _bitmap->bitmapData()->dispose();
    _bitmap.reset();
    _field.reset();
}

}  // namespace tivela
