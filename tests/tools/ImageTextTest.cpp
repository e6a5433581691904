/*
 * Checks how ImageText replaces a live text field by a bitmap and keeps that bitmap up to date.
 * convert() handles one field and convertAll() a whole display tree; both add entries to a static
 * list. A later setText() only notes the new text, and updateAll(), called once per frame, draws
 * it, follows the clip's frame changes and drops entries whose bitmap has left the screen. The
 * fixture calls ImageText::init() on both sides of a test because that list is shared.
 */
#include "tools/ImageText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/FontLibrary.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// Builds a left-aligned field at size 40. The format is set before the text, so the text is laid
// out with it.
std::shared_ptr<TextField> textField(std::string_view name, std::string_view text, double x = 0, double y = 0) {
    auto f = std::make_shared<TextField>();
    f->setName(std::string(name));
    TextFormat format;
    format.size = 40;
    f->setDefaultTextFormat(format);
    f->setAutoSize("left");
    f->setText(text);
    f->setX(x);
    f->setY(y);
    return f;
}

class ImageTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::install();
        ImageText::init();
    }
    void TearDown() override { ImageText::init(); }
};

TEST_F(ImageTextTest, AWriteIsDrawnOnceAtTheNextFrame) {
    auto screen = std::make_shared<Sprite>();
    auto before = std::make_shared<Sprite>();
    screen->addChild(before);
    screen->addChild(textField("title", "x", 20, 30));
    const auto image = ImageText::convert(std::dynamic_pointer_cast<TextField>(screen->getChildByName("title")));
    ASSERT_TRUE(image);
    // Looking up the name gives the ImageText, while the child at the index is its bitmap. The
    // bitmap takes the field's own slot, 1, behind "before", so the drawing order stays the same.
    EXPECT_EQ(screen->getChildByName("title"), image);
    EXPECT_EQ(screen->getChildAt(1), image->bitmap());
    EXPECT_EQ(image->x(), 20);
    EXPECT_EQ(image->y(), 30);
    const auto first = image->bitmap()->bitmapData();

    image->setText("a first line");
    // The second write goes through the name lookup and reaches the same object as the first. Only
    // the last text is drawn, so two writes cost one render.
    std::dynamic_pointer_cast<TextField>(screen->getChildByName("title"))->setText("a much longer second line");
    EXPECT_EQ(image->bitmap()->bitmapData(), first);  // nothing drawn before the frame
    ImageText::updateAll();
    const auto drawn = image->bitmap()->bitmapData();
    EXPECT_NE(drawn, first);
    EXPECT_EQ(image->text(), "a much longer second line");
    // The bitmap is as wide as the text plus a gutter on both sides; the tolerance of 1 allows for
    // rounding to whole pixels.
    EXPECT_NEAR(drawn->width(), image->textWidth() + 2 * TextField::GUTTER, 1);
    ImageText::updateAll();
    EXPECT_EQ(image->bitmap()->bitmapData(), drawn);  // idle: no render
}

TEST_F(ImageTextTest, AFrameChangePicksTheFieldOfTheNewFrame) {
    auto clip = std::make_shared<MovieClip>();
    const auto one = textField("label", "one", 10, 10);
    const auto two = textField("label", "two", 60, 80);
    // Both frames hold a different field under the same name, and only the first is converted by
    // hand.
    clip->addFrame({"", {{one, std::nullopt, std::nullopt}}});
    clip->addFrame({"", {{two, std::nullopt, std::nullopt}}});
    const auto image = ImageText::convert(one);
    image->setText("written");
    ImageText::updateAll();

    clip->gotoAndStop(2);
    ImageText::updateAll();
    // The new frame's own text wins over "written", since that was a write to the other field. The
    // image also takes over position and name, and the live field leaves the clip.
    EXPECT_EQ(image->text(), "two");
    EXPECT_EQ(clip->getChildByName("label"), image);
    EXPECT_FALSE(clip->contains(two));
    EXPECT_EQ(image->x(), 60);
    EXPECT_EQ(image->y(), 80);

}

TEST_F(ImageTextTest, AWriteOutlivesAFrameThatShowsTheSameField) {
    auto clip = std::make_shared<MovieClip>();
    const auto label = textField("label", "up");
    clip->addFrame({"up", {{label, std::nullopt, std::nullopt}}});
    // The second frame shows the same field object at another pose, so the pending write stays
    // valid: the text comes from the write and the position from the frame.
    clip->addFrame({"over", {{label, MovieClip::Pose{5, 5}, std::nullopt}}});
    const auto image = ImageText::convert(label);
    image->setText("play");
    clip->gotoAndStop("over");
    ImageText::updateAll();
    EXPECT_EQ(image->text(), "play");
    EXPECT_EQ(image->x(), 5);
    EXPECT_EQ(clip->getChildByName("label"), image);
}

TEST_F(ImageTextTest, ConvertAllDrawsEveryTextAtTheScaleItIsShownAt) {
    auto screen = std::make_shared<Sprite>();
    screen->setScaleX(0.5);
    screen->setScaleY(0.5);
    auto panel = std::make_shared<Sprite>();
    panel->setScaleX(0.5);
    panel->setScaleY(0.5);
    screen->addChild(textField("title", "Shop"));
    screen->addChild(textField("", "a static text"));
    screen->addChild(panel);
    auto live = textField("live", "12");
    TextFormat arial = live->defaultTextFormat();
    arial.font = "Arial Bold";
    // A text in this font is left as a live field by convertAll(), unlike its neighbour "price",
    // and is therefore missing from the count.
    live->setDefaultTextFormat(arial);
    live->setText("13");
    panel->addChild(live);
    panel->addChild(textField("price", "120"));
    auto counter = textField("count", "0");
    panel->addChild(counter);
    // This field has already been replaced by a BitmapText, which convertAll() must leave in
    // place.
    const auto bitmapText = BitmapText::convert(counter, nullptr, "0123456789");

    ImageText::convertAll(screen);
    EXPECT_EQ(ImageText::count(), 3u);  // the title, the static text and the price
    const auto title = std::dynamic_pointer_cast<ImageText>(screen->getChildByName("title"));
    ASSERT_TRUE(title);
    // The screen is shown at 0.5, so the text is drawn at half size and its bitmap scaled by 2 to
    // cancel the parent's scale. The two gutters shrink as well, which leaves one GUTTER in the
    // width. For the price the scales multiply, 0.5 x 0.5 = 0.25, so its bitmap is scaled by 4.
    EXPECT_DOUBLE_EQ(title->bitmap()->scaleX(), 2);
    EXPECT_NEAR(title->bitmap()->bitmapData()->width(), title->textWidth() * 0.5 + TextField::GUTTER, 1);
    const auto price = std::dynamic_pointer_cast<ImageText>(panel->getChildByName("price"));
    ASSERT_TRUE(price);
    EXPECT_DOUBLE_EQ(price->bitmap()->scaleX(), 4);
    EXPECT_EQ(panel->getChildByName("live"), live);
    EXPECT_EQ(panel->getChildByName("count"), bitmapText);
    // Converting something that is already an ImageText gives null, so no second entry is made for
    // it.
    EXPECT_FALSE(ImageText::convert(title));
}

TEST_F(ImageTextTest, EntriesGoWithTheirBitmapOrWhenReleased) {
    auto screen = std::make_shared<Sprite>();
    screen->addChild(textField("a", "1"));
    screen->addChild(textField("b", "2"));
    const auto a = ImageText::convert(std::dynamic_pointer_cast<TextField>(screen->getChildByName("a")));
    const auto b = ImageText::convert(std::dynamic_pointer_cast<TextField>(screen->getChildByName("b")));
    // Held here so that the pixels can still be asked after their owner has been released.
    const auto pixels = a->bitmap()->bitmapData();
    Root::deleteObject(a);
    EXPECT_TRUE(pixels->disposed());
    // Taking the bitmap off the screen does not drop the entry by itself; the next updateAll()
    // notices that it has no place and removes it.
    screen->removeChild(b->bitmap());
    ImageText::updateAll();
    EXPECT_EQ(ImageText::count(), 0u);
}

}  // namespace
}  // namespace tivela
