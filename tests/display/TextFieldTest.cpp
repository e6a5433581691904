/*
 * Checks how a text field turns numbers into text and back through its tween slot, when its
 * version moves, how auto size places the box, and which format new text takes. Each test builds
 * its own field, so no text or format passes from one to the next.
 */
#include "display/TextField.hpp"

#include <gtest/gtest.h>

namespace tivela {
namespace {

TEST(TextFieldTest, TextSlotCountsInWholeNumbers) {
    TextField field;
    const int slot = field.propertySlot("text");
    ASSERT_EQ(slot, Tweenable::TEXT);
    EXPECT_DOUBLE_EQ(field.getProperty(slot), 0);
    const struct {
        double in;
        const char* shown;
    } writes[] = {{12.9, "12"}, {-3.7, "-3"}, {0.2, "0"}, {1234567, "1234567"}};
    for (const auto& w : writes) {
        field.setProperty(slot, w.in);
        EXPECT_EQ(field.text(), w.shown);
    }
    const struct {
        const char* text;
        double value;
    } reads[] = {{"42", 42}, {"7.8", 7}, {"15 m", 15}, {"none", 0}, {"", 0}};
    // Reading takes the whole number the text starts with and stops at the first other character,
    // so "7.8" gives 7; text with no leading number gives 0.
    for (const auto& r : reads) {
        field.setText(r.text);
        EXPECT_DOUBLE_EQ(field.getProperty(slot), r.value) << r.text;
    }
}

TEST(TextFieldTest, ChangesBumpTheVersionOnlyWhenSomethingChanges) {
    TextField field;
    field.setText("5");
    const auto v = field.textVersion();
    field.setText("5");
    EXPECT_EQ(field.textVersion(), v);
    // 5.4 is cut to "5", the text already there, so even a write through the slot must leave the
    // version alone.
    field.setProperty(Tweenable::TEXT, 5.4);
    EXPECT_EQ(field.textVersion(), v);
    field.setText("6");
    EXPECT_NE(field.textVersion(), v);
}

TEST(TextFieldTest, AutoSizeFitsTheEstimateAroundItsAnchor) {
    TextField field;
    TextFormat format;
    format.size = 10;  // 6 per character, 12 per line
    field.setDefaultTextFormat(format);
    field.setX(100);
    field.setAutoSize("center");
    field.setText("abcd");  // 24 + 4 wide
    EXPECT_DOUBLE_EQ(field.width(), 28);
    EXPECT_DOUBLE_EQ(field.height(), 16);
    // The box shrinks from 100 to 28 around its middle, so x moves from 100 to 136.
    EXPECT_DOUBLE_EQ(field.x(), 100 + (100 - 28) / 2.0);
    field.setAutoSize("right");
    // The é is two bytes in UTF-8 but counts once: 5 x 6 = 30, where bytes would give 36.
    field.setText("ab\nabcdé");  // five characters on the longest line
    EXPECT_DOUBLE_EQ(field.textWidth(), 30);
    EXPECT_DOUBLE_EQ(field.textHeight(), 24);
    // The right edge stays at 164 while the box grows to 34.
    EXPECT_DOUBLE_EQ(field.x() + field.width(), 100 + (100 - 28) / 2.0 + 28);
}

TEST(TextFieldTest, NewTextTakesTheDefaultFormat) {
    TextField field;
    TextFormat red;
    red.color = 0xFF0000;
    field.setText("a");
    field.setTextFormat(red);
    EXPECT_EQ(field.textColor(), 0xFF0000u);
    field.setText("b");
    EXPECT_EQ(field.textColor(), 0x000000u);
    field.setTextColor(0x00FF00);  // the field's colour holds for later text
    field.setText("c");
    EXPECT_EQ(field.textColor(), 0x00FF00u);
}

}  // namespace
}  // namespace tivela
