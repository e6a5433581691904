/*
 * Loads a small folder of fixture art and checks the display objects the library builds from it:
 * the order and place of parts, their pixels, text fields, frames and nested classes. Most tests
 * go through a fixture whose library has read the whole folder, create a class by name and inspect
 * the tree they get. The loading tests at the end use libraries of their own, because they compare
 * reading in steps, on worker threads and from faulty folders. Positions belong to the objects
 * while drawings stay in their own coordinates, and many of the expected numbers follow from that
 * split.
 */
#include "assets/AssetLibrary.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "display/VectorShape.hpp"
#include "PaintedPixel.hpp"

namespace tivela {
namespace {

using test::paintedAt;

// This is the parent of the art folder, not the art folder itself: the case of a missing folder
// below is reported with "/art" added to the path that was set.
const std::string FIXTURES = TIVELA_SOURCE_DIR "/tests/fixtures";

// Gives a reference, not a copy, so that a test can compare addresses to see whether two shapes
// share one drawing.
const VectorContent& contentOf(const std::shared_ptr<DisplayObject>& object) {
    const auto* shape = dynamic_cast<const VectorShape*>(object.get());
    EXPECT_NE(shape, nullptr);
    return *shape->content();
}

// Allows for rounding, for boxes that do not come out as exact numbers; elsewhere rectangles are
// compared with ==.
void expectBox(const Rectangle& box, const Rectangle& expected) {
    EXPECT_NEAR(box.x, expected.x, 1e-9);
    EXPECT_NEAR(box.y, expected.y, 1e-9);
    EXPECT_NEAR(box.width, expected.width, 1e-9);
    EXPECT_NEAR(box.height, expected.height, 1e-9);
}

// Writes the children in depth order, back to front, one mark each: "~" for a drawing, "?" for any
// other child without a name, else the name. Every mark is followed by a space, so the expected
// strings end with one too.
std::string kinds(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) {
        out += dynamic_cast<VectorShape*>(child.get()) ? "~" : child->name().empty() ? "?" : child->name();
        out += " ";
    }
    return out;
}

class AssetLibraryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test inspects a library that
    // failed to load.
    void SetUp() override {
        library.setFolder(FIXTURES);
        library.loadAll();
        ASSERT_EQ(library.error(), "");
    }
    // Yields null, and a failed expectation with the class name, when the class is unknown or is
    // not a T.
    template <class T = MovieClip>
    std::shared_ptr<T> create(const std::string& name) {
        auto object = library.createAs<T>(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    AssetLibrary library;
};

TEST_F(AssetLibraryTest, NamedPartsKeepTheirPlaceAndTheDrawingBetweenThemItsDepth) {
    auto panel = create("Panel");
    // shadow, bg, band, clouds, the plain group's own square, spot, label0.
    EXPECT_EQ(kinds(*panel), "~ bg ~ clouds ~ spot label0 ");
    EXPECT_EQ(panel->totalFrames(), 1);

    auto bg = std::dynamic_pointer_cast<MovieClip>(panel->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_DOUBLE_EQ(bg->x(), 100);
    EXPECT_DOUBLE_EQ(bg->y(), 50);
    EXPECT_EQ(bg->numChildren(), 1);
    EXPECT_EQ(contentOf(bg->getChildAt(0)).bounds(), (Rectangle{0, 0, 50, 30}));

    const auto& clouds = *panel->getChildByName("clouds");
    EXPECT_DOUBLE_EQ(clouds.x(), 10);
    EXPECT_DOUBLE_EQ(clouds.y(), 20);
    EXPECT_DOUBLE_EQ(clouds.scaleX(), 2);
    EXPECT_DOUBLE_EQ(clouds.scaleY(), 2);
    // The scale and the turn arrive as separate properties of the object, and its drawing is left
    // without them.
    EXPECT_DOUBLE_EQ(clouds.rotation(), 90);

    // Placed through the plain groups around it.
    const auto& spot = *panel->getChildByName("spot");
    EXPECT_DOUBLE_EQ(spot.x(), 160);
    EXPECT_DOUBLE_EQ(spot.y(), 10);

    // Registration point at the file's origin: the panel reaches into negative space.
    EXPECT_EQ(contentOf(panel->getChildAt(0)).bounds(), (Rectangle{-20, -20, 40, 40}));
    EXPECT_DOUBLE_EQ(panel->getBounds(panel.get()).y, -20);
}

TEST_F(AssetLibraryTest, ContentPaintsAtItsObjectsOrigin) {
    auto panel = create("Panel");
    const VectorContent& shadow = contentOf(panel->getChildAt(0));
    EXPECT_EQ(paintedAt(shadow, -10, -10), 0xFF2A2550u);  // in the clip's space, left of and above the origin
    EXPECT_EQ(paintedAt(shadow, 30, 30), 0u);

    // bg sits at (100, 50) in the file; its content is painted at its own origin.
    const auto bg = std::dynamic_pointer_cast<MovieClip>(panel->getChildByName("bg"));
    const VectorContent& bgContent = contentOf(bg->getChildAt(0));
    EXPECT_EQ(paintedAt(bgContent, 25, 15), 0xFFFF0000u);  // gradients resolve from <defs>
    // (125, 65) is the same point as (25, 15) seen from the panel: 100 + 25 and 50 + 15. It must
    // be empty here, or the place would be counted twice when bg is drawn at its position.
    EXPECT_EQ(paintedAt(bgContent, 125, 65), 0u);

    // Unrotated and unscaled: the rotation lives on the object, not in its drawing.
    const auto clouds = std::dynamic_pointer_cast<MovieClip>(panel->getChildByName("clouds"));
    EXPECT_EQ(paintedAt(contentOf(clouds->getChildAt(0)), 5, 0), 0xFF0000FFu);
    // The circle has its centre at (5, 0) and a radius of 4, so its box runs from 1 to 9 across
    // and from -4 to 4 down.
    expectBox(contentOf(clouds->getChildAt(0)).bounds(), {1, -4, 8, 8});

    // The plain group's square keeps its inherited fill, and nothing of the spot.
    const VectorContent& square = contentOf(panel->getChildAt(4));
    EXPECT_EQ(paintedAt(square, 154, 4), 0xFFFFFF00u);
    EXPECT_EQ(paintedAt(square, 162, 12), 0u);

    // Each drawing paints only itself: the band is not in the shadow's run.
    EXPECT_EQ(paintedAt(contentOf(panel->getChildAt(2)), 100, 65), 0xFF00FF00u);
    EXPECT_EQ(paintedAt(shadow, 100, 65), 0u);
}

TEST_F(AssetLibraryTest, ADrawnInstanceShowsItsPartsInPlaceAndInDepth) {
    auto panel = create("Panel");
    BitmapData bmp(220, 140, true, 0);
    bmp.draw(*panel, Matrix{1, 0, 0, 1, 20, 20});  // the file's box, from (-20, -20)
    // Takes panel coordinates and adds the 20 pixels that the matrix above shifts the drawing by,
    // so (-20, -20) is read at pixel (0, 0).
    auto at = [&](int x, int y) { return bmp.getPixel32(x + 20, y + 20); };
    EXPECT_EQ(at(-10, -10), 0xFF2A2550u);
    EXPECT_EQ(at(125, 55), 0xFFFF0000u);  // bg
    EXPECT_EQ(at(105, 65), 0xFF00FF00u);  // the band, drawn over bg
    // The circle's centre (5, 0) doubles to (10, 0), turns by 90 degrees to (0, 10) and moves by
    // (10, 20) to (10, 30).
    EXPECT_EQ(at(10, 30), 0xFF0000FFu);   // clouds: the circle turned down from (10, 20), twice the size
    EXPECT_EQ(at(30, 20), 0u);
    EXPECT_EQ(at(162, 12), 0xFFFFFF00u);  // spot
    // Moving a part moves its drawing.
    panel->getChildByName("bg")->setX(0);
    BitmapData moved(220, 140, true, 0);
    moved.draw(*panel, Matrix{1, 0, 0, 1, 20, 20});
    // bg's left edge went from 100 to 0, so the red that was at x 125 is now at x 25. The lambda
    // above reads the first bitmap, hence the offsets written out here.
    EXPECT_EQ(moved.getPixel32(125 + 20, 55 + 20), 0u);
    EXPECT_EQ(moved.getPixel32(25 + 20, 55 + 20), 0xFFFF0000u);
}

TEST_F(AssetLibraryTest, TextBecomesAFieldDrawnByTheGame) {
    auto panel = create("Panel");
    auto label = std::dynamic_pointer_cast<TextField>(panel->getChildByName("label0"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "hello world");
    const TextFormat& f = label->defaultTextFormat();
    EXPECT_EQ(f.font, "Quicksand");
    EXPECT_DOUBLE_EQ(f.size, 30);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.color, 0xFFFFFFu);
    EXPECT_EQ(f.align, "center");
    EXPECT_EQ(label->textFormat(), f);
    EXPECT_EQ(label->autoSize(), "center");
    // Centred on the anchor, its middle 0.32 x size above the baseline.
    EXPECT_DOUBLE_EQ(label->x() + label->boxWidth() / 2, 60);
    // With the baseline at 100 and size 30 the middle is at 100 - 9.6 = 90.4.
    EXPECT_DOUBLE_EQ(label->y() + label->boxHeight() / 2, 100 - 0.32 * 30);
    // New text grows from the anchor.
    label->setText("a much longer greeting");
    EXPECT_DOUBLE_EQ(label->x() + label->boxWidth() / 2, 60);

    auto button = create("Button");
    auto ok = std::dynamic_pointer_cast<TextField>(button->getChildByName("label0"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->defaultTextFormat().align, "left");
    EXPECT_FALSE(ok->defaultTextFormat().bold);
    EXPECT_EQ(ok->defaultTextFormat().color, 0xFFFFFFu);  // #FFF
    // The text itself starts at x 8; the field's box begins one gutter further left.
    EXPECT_DOUBLE_EQ(ok->x() + TextField::GUTTER, 8);
}

TEST_F(AssetLibraryTest, FramesShowTheirOwnPartsBetweenThoseOnEveryFrame) {
    auto button = create("Button");
    EXPECT_EQ(button->totalFrames(), 3);
    ASSERT_EQ(button->labels().size(), 3u);
    EXPECT_EQ(button->labels()[1].name, "over");
    EXPECT_EQ(button->labels()[1].frame, 2);
    EXPECT_EQ(kinds(*button), "~ ~ label0 ");
    // Kept from frame 1 to compare by identity after the jumps below; an equal copy would not do.
    const auto label = button->getChildByName("label0");
    const auto plate = button->getChildAt(0);

    button->gotoAndStop("over");
    // The frame's own parts go in between the plate and the label, which moves the label from
    // index 2 to 3. Look such parts up by name, since an index holds for one frame only.
    EXPECT_EQ(kinds(*button), "~ ~ spark label0 ");
    EXPECT_DOUBLE_EQ(button->getChildByName("spark")->x(), 80);
    EXPECT_EQ(contentOf(button->getChildAt(1)).bounds(), (Rectangle{4, 4, 92, 30}));

    button->gotoAndStop("down");
    EXPECT_EQ(kinds(*button), "~ label0 ");
    // One instance of the parts that are on every frame.
    EXPECT_EQ(button->getChildByName("label0"), label);
    EXPECT_EQ(button->getChildAt(0), plate);
    EXPECT_EQ(button->currentLabel(), "down");
}

TEST_F(AssetLibraryTest, EveryCreateIsAFreshTreeSharingOnlyTheDrawing) {
    auto a = create("Button"), b = create("Button");
    ASSERT_NE(a, b);
    EXPECT_NE(a->getChildAt(0), b->getChildAt(0));
    EXPECT_EQ(contentOf(a->getChildAt(0)).bounds(), contentOf(b->getChildAt(0)).bounds());
    // Equal bounds would also be true of two copies; the same address shows that the drawing is
    // shared.
    EXPECT_EQ(&contentOf(a->getChildAt(0)), &contentOf(b->getChildAt(0)));
    // Text and current frame belong to one instance: changing them on a must leave b with "ok" and
    // frame 1.
    std::dynamic_pointer_cast<TextField>(a->getChildByName("label0"))->setText("changed");
    a->gotoAndStop(3);
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(b->getChildByName("label0"))->text(), "ok");
    EXPECT_EQ(b->currentFrame(), 1);
}

TEST_F(AssetLibraryTest, NestedClassesAreTheirOwnArtInPlace) {
    auto badge = create("Badge");
    auto icon = std::dynamic_pointer_cast<MovieClip>(badge->getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->x(), 30);
    EXPECT_DOUBLE_EQ(icon->y(), 40);
    EXPECT_DOUBLE_EQ(icon->scaleX(), 0.5);
    // The bounds are in the icon's own space, before its scale: 20 wide here, 10 wide in the
    // badge.
    EXPECT_EQ(contentOf(icon->getChildAt(0)).bounds(), (Rectangle{0, 0, 20, 20}));
    // It knows its class and keeps the other data- attributes as its properties.
    EXPECT_EQ(icon->className(), "Star");
    EXPECT_EQ(badge->className(), "Badge");
    ASSERT_NE(icon->instanceProperty("no-ok"), nullptr);
    EXPECT_EQ(*icon->instanceProperty("no-ok"), "1");
    EXPECT_EQ(*icon->instanceProperty("callback"), "putOneEgg");
    // data-name and data-asset are not kept among the instance's properties, unlike the other
    // data- attributes.
    EXPECT_EQ(icon->instanceProperty("name"), nullptr);
    EXPECT_EQ(icon->instanceProperty("asset"), nullptr);

    auto glow = std::dynamic_pointer_cast<MovieClip>(badge->getChildByName("glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->totalFrames(), 2);
    EXPECT_EQ(glow->numChildren(), 0);  // frame 1 is empty
    // The part exists among the children only while its frame is shown, so the jump has to come
    // before getChildAt.
    glow->gotoAndStop("lit");
    ASSERT_EQ(glow->numChildren(), 1);
    EXPECT_EQ(contentOf(glow->getChildAt(0)).bounds(), (Rectangle{-30, -30, 60, 60}));
}

TEST_F(AssetLibraryTest, ATextWithAWidthWrapsAndGrowsDown) {
    auto badge = create("Badge");
    auto note = std::dynamic_pointer_cast<TextField>(badge->getChildByName("note"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->wordWrap());
    // The width of 60 is the room for the text; the box adds a gutter on each side.
    EXPECT_DOUBLE_EQ(note->boxWidth(), 60 + 2 * TextField::GUTTER);
    const double top = note->y(), oneLine = note->height();
    note->setText("a text long enough to wrap over more lines than the first one did");
    EXPECT_DOUBLE_EQ(note->boxWidth(), 60 + 2 * TextField::GUTTER);
    // A field with a width keeps its top edge and grows down, whereas label0 in the panel stays
    // centred on its anchor.
    EXPECT_DOUBLE_EQ(note->y(), top);
    EXPECT_GT(note->height(), oneLine);
}

TEST_F(AssetLibraryTest, UnknownClassesAreNull) {
    EXPECT_FALSE(library.has("Nowhere"));
    // Asks the library directly, because the fixture's own create() would count the expected null
    // as a failure.
    EXPECT_EQ(library.create("Nowhere"), nullptr);
    EXPECT_TRUE(library.has("Star"));
    EXPECT_EQ(library.createAs<TextField>("Star"), nullptr);  // a clip, not a field
}

TEST(AssetLibraryLoadingTest, ReadsAFewFilesAtATimeForTheProgressBar) {
    AssetLibrary library;
    library.setFolder(FIXTURES);
    library.begin();
    // begin() already knows the number of files before any is read, so the fraction has its
    // divisor from the start.
    EXPECT_EQ(library.filesTotal(), 5);
    EXPECT_DOUBLE_EQ(library.fraction(), 0);
    EXPECT_FALSE(library.done());
    library.loadSome(2);
    EXPECT_EQ(library.filesLoaded(), 2);
    EXPECT_DOUBLE_EQ(library.fraction(), 0.4);
    EXPECT_FALSE(library.done());
    library.loadSome(2);
    // Only one of the five files is left for this call: asking for more than remain is allowed,
    // and the fraction ends at 1, not above it.
    library.loadSome(2);
    EXPECT_TRUE(library.done());
    EXPECT_DOUBLE_EQ(library.fraction(), 1);
    EXPECT_EQ(library.error(), "");
    EXPECT_TRUE(library.has("Panel"));
    // A new folder forgets the old one.
    library.setFolder(FIXTURES + "/art/faults/nested-missing");
    EXPECT_FALSE(library.has("Panel"));
}

TEST(AssetLibraryLoadingTest, WorkersLoadWhatOneThreadLoads) {
    for (int threads : {1, 4}) {
        AssetLibrary library;
        library.setFolder(FIXTURES);
        library.loadAll(threads);
        EXPECT_TRUE(library.done());
        EXPECT_EQ(library.error(), "");
        // The names come in alphabetical order for one thread and for four, so the list does not
        // depend on which worker finishes first.
        EXPECT_EQ(library.classNames(),
                  (std::vector<std::string>{"Badge", "Button", "Figure", "Panel", "Star"}));
    }
}

// Each fault stops loading with one line naming the file.
TEST(AssetLibraryLoadingTest, AFaultyFolderStopsWithALineNamingTheFile) {
    const std::string faults = FIXTURES + "/art/faults/";
    struct Case {
        std::string folder, says;
    };
    const Case cases[] = {
        {faults + "broken", "art/Broken.svg: line 4: "},
        {faults + "nested-missing", "art/Holder.svg: data-asset \"Nowhere\" names no art file"},
        {faults + "nested-loop", "art/Glass.svg: a class holds itself: Glass > Mirror > Glass"},
        {faults + "timeline-alone", "art/Ghost.json: a timeline without its art file Ghost.svg"},
        {faults + "timeline-joint", "art/Puppet.json: joint \"Tail\" is no named part at the top of the art"},
        {faults + "nowhere", "art folder " + faults + "nowhere/art does not exist"},
    };
    for (const Case& c : cases) {
        // 0 stands for reading file by file with loadSome, 1 for loadAll on one thread; both have
        // to report the same fault. The loop also needs done() to turn true after a fault, or it
        // would not end.
        for (int threads : {0, 1}) {
            AssetLibrary library;
            library.setFolder(c.folder);
            if (threads) library.loadAll(threads);
            else
                while (!library.done()) library.loadSome(1);
            EXPECT_NE(library.error().find(c.says), std::string::npos) << library.error();
            EXPECT_EQ(library.error().find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tivela
