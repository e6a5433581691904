#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/TextField.hpp"

namespace tivela {

class Bitmap;

// A text of an editor-made screen replaced by one bitmap of the whole text,
// drawn again only when the text changes or when the clip holding it moves to
// another frame, and then at the scale it is shown at. A named field's
// replacement stands under its name in the parent, itself an invisible field,
// so code that sets the text through the parent's named child reaches it; a
// static text (one without a name) is only drawn. The field is kept off the
// display as the source of every render.
class ImageText : public TextField {
public:
    // Forgets every replacement; once, at start-up.
    static void init();
    // Replaces one text at the scale it will be shown at; null, leaving it
    // alone, for a text already replaced, a live "Arial Bold" field, or one
    // without a parent.
    static std::shared_ptr<ImageText> convert(const std::shared_ptr<TextField>& text, double scaleX = 1,
                                              double scaleY = 1);
    // Replaces every text under the object, each at the scale of everything above it.
    static void convertAll(const std::shared_ptr<DisplayObject>& object, double scaleX = 1, double scaleY = 1);
    // Once a frame, after everything else: follows the screens' frames and draws the due texts.
    static void updateAll();
    // The replacements alive.
    static std::size_t count();

    const std::string& text() const override { return _text; }
    // Drawn at the next frame.
    void setText(std::string_view text) override;
    // The bitmap's.
    void setVisible(bool v);
    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    // The field's.
    void setAutoSize(std::string_view mode);
    // The field's, with the current text.
    double textWidth() const;
    double height() const;

    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }
    // Lets go of the pixels, the bitmap and the field: the next frame drops the entry.
    void dispose();

    // Use convert.
    ImageText() = default;

private:
    void replace(const std::shared_ptr<TextField>& text, double scaleX, double scaleY);
    // False when the entry is to be dropped.
    bool update();
    void adopt(const std::shared_ptr<TextField>& field, DisplayObjectContainer& parent);
    void render();

    std::shared_ptr<Bitmap> _bitmap;
    std::shared_ptr<TextField> _field;
    std::string _text;
    double _scaleX = 1;
    double _scaleY = 1;
    std::string _name;
    int _lastFrame = 0;
    bool _changeText = false;
};

}  // namespace tivela
