/*
 * Turns text fields into rows of glyph bitmaps and checks that a row can replace its field without
 * callers noticing. The fixture builds a screen with the field as its middle child and converts
 * it. Tests then write through the returned object and inspect the Bitmap children of its clip,
 * their positions and the alphabet they draw from. Fonts must be installed before a field is made,
 * which SetUp does.
 */
#include "tools/BitmapText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/FontLibrary.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// A fraction, so that the rounding of the position shows: 100.4 must come out as 100.
constexpr double FIELD_X = 100.4;
constexpr double FIELD_Y = 50;

// A counter field of the editor, white, between two other children of its screen.
class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibrary::install(); }

    // A call appends three children, so the first field lands at index 1 and a second one on the
    // same screen at index 4. Tests that look a child up by index or by the name "count" therefore
    // call this once.
    std::shared_ptr<TextField> field(std::string_view align = "left", std::string_view text = "0") {
        auto f = std::make_shared<TextField>();
        f->setName("count");
        TextFormat format;
        format.size = 40;
        format.color = 0xFFFFFF;
        format.align = std::string(align);
        f->setDefaultTextFormat(format);
        f->setAutoSize(align);
        f->setText(text);
        f->setX(FIELD_X);
        f->setY(FIELD_Y);
        screen->addChild(std::make_shared<Sprite>());
        screen->addChild(f);
        screen->addChild(std::make_shared<Sprite>());
        return f;
    }

    // The pointers are borrowed from the clip, and a child that is not a Bitmap would appear as
    // null.
    static std::vector<Bitmap*> glyphs(const BitmapText& text) {
        std::vector<Bitmap*> list;
        for (const auto& child : text.clip()->children()) list.push_back(dynamic_cast<Bitmap*>(child.get()));
        return list;
    }
    // Needs at least one glyph shown, since back() of an empty vector is undefined.
    static double rightEdge(const BitmapText& text) {
        const Bitmap* last = glyphs(text).back();
        return last->x() + last->bitmapData()->width();
    }

    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
};

TEST_F(BitmapTextTest, StandsInTheFieldsPlaceUnderItsName) {
    const std::shared_ptr<TextField> f = field();
    const auto text = BitmapText::convert(f);
    // Two objects replace the field: the clip takes its index for drawing, while the lookup by
    // name yields the BitmapText itself, which stays invisible.
    EXPECT_EQ(screen->getChildAt(1), text->clip());
    EXPECT_FALSE(screen->contains(f));
    EXPECT_EQ(screen->getChildByName("count"), text);
    EXPECT_FALSE(text->visible());
    EXPECT_EQ(text->x(), std::round(FIELD_X));
    EXPECT_EQ(text->y(), FIELD_Y);
    // The calibration leaves "999" shown, as wide as the field draws it, give or take the glyphs' gutters.
    EXPECT_EQ(text->text(), "999");
    EXPECT_EQ(text->clip()->numChildren(), 3);
    EXPECT_NEAR(text->width(), f->textWidth(), 2 * TextField::GUTTER + 2);

    // Writing through the parent's named child reaches the glyphs.
    std::dynamic_pointer_cast<TextField>(screen->getChildByName("count"))->setText("1234");
    EXPECT_EQ(text->clip()->numChildren(), 4);
    // A tween reaches the glyph row, not the invisible stand-in.
    text->setProperty(text->propertySlot("alpha"), 0.5);
    // The property is given as a number and must arrive as the text "77".
    text->setProperty(text->propertySlot("text"), 77);
    EXPECT_EQ(text->clip()->alpha(), 0.5);
    EXPECT_EQ(text->text(), "77");
}

TEST_F(BitmapTextTest, GlyphsAreDrawnOnceInTheFieldsColour) {
    const auto text = BitmapText::convert(field(), nullptr, "0123456789");
    ASSERT_EQ(text->alphabet()->size(), 10u);
    const BitmapData& eight = *text->alphabet()->at(U'8');
    bool white = false;
    for (int y = 0; y < eight.height() && !white; ++y)
        for (int x = 0; x < eight.width() && !white; ++x) white = eight.getPixel32(x, y) == 0xFFFFFFFF;
    // One opaque pixel of 0xFFFFFF is enough; pixels at the edge of the character may be blended,
    // so they are not compared.
    EXPECT_TRUE(white);
    EXPECT_EQ(eight.getPixel32(0, 0), 0u);  // transparent around the character

    // Another counter of the same look shares them.
    const auto other = BitmapText::convert(field(), text.get());
    // The same alphabet object, not an equal copy: passing the first text as the second argument
    // is what makes them share.
    EXPECT_EQ(other->alphabet(), text->alphabet());
    text->setText("88");
    other->setText("88");
    EXPECT_EQ(glyphs(*text)[1]->bitmapData(), glyphs(*other)[1]->bitmapData());

    // Releasing a screen of counters keeps the glyphs for any other text drawn with them.
    Root::deleteObject(screen);
    EXPECT_GT(text->alphabet()->at(U'8')->width(), 0);
    EXPECT_FALSE(text->alphabet()->at(U'8')->disposed());
}

TEST_F(BitmapTextTest, CharactersWithoutAGlyphTakeOnlyTheMargin) {
    // The alphabet has digits only, so the comma in "1,234" has no bitmap and four children
    // remain.
    const auto text = BitmapText::convert(field(), nullptr, "0123456789");
    text->setText("1,234");
    const std::vector<Bitmap*> shown = glyphs(*text);
    ASSERT_EQ(shown.size(), 4u);
    const double one = shown[0]->bitmapData()->width();
    // One margin follows the "1" and one stands for the comma. With a glyph 20 wide and a margin
    // of 3, the "2" would start 26 to the right of the "1".
    EXPECT_DOUBLE_EQ(shown[1]->x(), shown[0]->x() + one + 2 * text->margin());
    EXPECT_EQ(shown[1]->bitmapData(), text->alphabet()->at(U'2'));
}

TEST_F(BitmapTextTest, TheAnchorStaysAsTheTextGrows) {
    // Where the anchor lies on the row: 0 its left edge, 1 its right edge.
    const struct {
        const char* align;
        double at;
    } cases[] = {{"left", 0}, {"center", 0.5}, {"right", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        // A fresh screen per alignment, so that fields of earlier rounds are not siblings of the
        // new one.
        screen = std::make_shared<Sprite>();
        const auto text = BitmapText::convert(field(c.align));
        for (const char* shown : {"9", "10", "1000"}) {
            text->setText(shown);
            const double left = glyphs(*text).front()->x(), right = rightEdge(*text);
            // The anchor is x = 0 of the row. A centred row from -30 to 30 gives -30 + 0.5 * 60 =
            // 0, and a right-aligned one from -60 to 0 gives -60 + 1 * 60 = 0.
            EXPECT_DOUBLE_EQ(left + c.at * (right - left), 0) << shown;
        }
    }
}

TEST_F(BitmapTextTest, ShorterTextsPoolTheirBitmapsForLongerOnes) {
    const auto text = BitmapText::convert(field());
    text->setText("12345");
    const std::vector<Bitmap*> made = glyphs(*text);
    text->setText("7");
    EXPECT_EQ(text->clip()->numChildren(), 1);
    text->setText("12345");
    const std::vector<Bitmap*> again = glyphs(*text);
    // Compared as sets because pooled bitmaps may come back in another order; only their identity
    // matters.
    EXPECT_EQ(std::set<Bitmap*>(again.begin(), again.end()), std::set<Bitmap*>(made.begin(), made.end()));
    // A reused bitmap must also take the glyph of its new place, here the second character.
    EXPECT_EQ(again[1]->bitmapData(), text->alphabet()->at(U'2'));
}

TEST_F(BitmapTextTest, FiltersAreCopiedUnlessAsked) {
    auto glowing = [this](bool copy) {
        const std::shared_ptr<TextField> f = field();
        f->setFilters({GlowFilter{0x000000, 1, 4, 4, 4}});
        BitmapText::Properties properties;
        properties.copyFilters = copy;
        return BitmapText::create(f, nullptr, "0", properties)->alphabet()->at(U'0');
    };
    const auto withGlow = glowing(true), without = glowing(false);
    int dark = 0;
    for (int y = 0; y < withGlow->height(); ++y)
        for (int x = 0; x < withGlow->width(); ++x)
            if (withGlow->getPixel32(x, y) != without->getPixel32(x, y)) ++dark;
    // Counts pixels that differ between the two glyphs, whatever their colour; one is enough to
    // show that the glow was drawn into the copy.
    EXPECT_GT(dark, 0);
}

}  // namespace
}  // namespace tivela
