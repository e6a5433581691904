#pragma once

#include <string_view>

namespace tivela {

class DisplayObject;
class TextField;

// Where an editor-made text stands (its left end or its middle, and the middle
// of its line), so that new texts written into it stay there, one line, made
// smaller when they would run past the room the art leaves them.
struct FittedText {
    double x = 0;        // the left end, or the middle of a centred text
    double middleY = 0;  // the middle of the line
    bool centred = false;

    // Read from the field as the art placed it, before its text changes.
    static FittedText of(const TextField& field);
    // `room` in the field's parent's units; 0: no limit.
    void write(TextField& field, std::string_view text, double room) const;
    // The room the text has inside the parent's box, `margin` from its ends.
    double roomIn(const DisplayObject& parent, double margin) const;
};

}  // namespace tivela
