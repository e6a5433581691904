#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "components/DragListComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/StageRenderer.hpp"
#include "platform/InputEvent.hpp"
#include "platform/Renderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTestSupport.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;

constexpr std::uint32_t PANEL = 0x203040;
constexpr int PAGE = 1000;  // five buttons a page
constexpr double STEP = 200;
constexpr double LIST_X = 140;
constexpr double LIST_Y = 150;
constexpr int FRAME_MS = 17;

// The buttons clicked, by their place in the list.
struct Clicked : Object {
    std::vector<int> buttons;
    void on(int index) { buttons.push_back(index); }
};

// The shop's twelve buttons in a drag list on a plain panel of the real
// game's stage, dragged by scripted touches and drawn by the offscreen driver.
class DragListRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useVideoDriver("offscreen");
        std::string error;
        renderer = SdlRenderer::createOffscreen(1280, 720, &error);
        ASSERT_TRUE(renderer) << error;
        game = std::make_unique<test::HeadlessGame>(HeadlessPlatform::Options{}, "test");
        game->frame(FRAME_MS);

        // The panel holds the page where the list starts; the list's x is its scroll.
        panel = std::make_shared<Sprite>();
        panel->graphics().beginFill(PANEL);
        panel->graphics().drawRect(-LIST_X, 0, 1280, 720);
        panel->setX(LIST_X);
        list = std::make_shared<Sprite>();
        list->setY(LIST_Y);
        panel->addChild(list);
        game->stage->addChild(panel);
        for (int i = 0; i < 12; ++i) {
            auto clip = AssetLibrary::instance().createAs<MovieClip>(BUTTON_ART);
            ASSERT_TRUE(clip);
            Root::scaleW(*clip, 0.15);
            Button::Settings settings;
            settings.listName = "shop";
            settings.onClick = Callback::of<&Clicked::on>(&clicked);
            settings.param = i;
            settings.text = std::to_string(i + 1);
            settings.x = i * STEP;
            Button::create(clip, settings);
            list->addChild(clip);
            buttonHeight = clip->height();
        }
        DragListComponent::create(list, PAGE);
        DragListComponent::showArrows();
    }
    void TearDown() override {
        DragListComponent::destroy();
        Button::killList("shop");
        game.reset();
    }

    void frames(int ms) {
        for (int t = 0; t < ms; t += FRAME_MS) game->frame(FRAME_MS);
    }
    void touch(Type type, double x) {
        game->platform.queueInput(InputEvent{type, 0, x, LIST_Y + buttonHeight / 2});
    }
    // A slow drag of 0.7 pages towards the end.
    void turnAPage() {
        touch(Type::TOUCH_BEGIN, 900);
        frames(300);
        for (int i = 1; i <= 7; ++i) {
            touch(Type::TOUCH_MOVE, 900 - i * 100);
            frames(50);
        }
        touch(Type::TOUCH_END, 200);
        frames(600);
    }

    test::Frame draw() {
        stageRenderer.render(*game->stage, *renderer);
        test::Frame f;
        f.pixels = renderer->readBack(f.width, f.height);
        return f;
    }
    // The pixels of the box on the stage that are not the plain panel.
    static int drawnIn(const test::Frame& f, const Rectangle& box) {
        int drawn = 0;
        for (int y = std::max(0, int(box.y)); y < std::min(f.height, int(box.bottom())); ++y)
            for (int x = std::max(0, int(box.x)); x < std::min(f.width, int(box.right())); ++x)
                if ((f.at(x, y) & 0xFFFFFF) != PANEL) ++drawn;
        return drawn;
    }
    // The box of the list's slot on screen (0 to 4).
    Rectangle slot(int i) const { return {LIST_X + i * STEP + 20, LIST_Y + 10, STEP - 60, buttonHeight - 20}; }

    static constexpr const char* BUTTON_ART = "CommonShopButtonAsset";
    Clicked clicked;
    std::unique_ptr<Renderer> renderer;
    StageRenderer stageRenderer;
    std::unique_ptr<test::HeadlessGame> game;
    std::shared_ptr<Sprite> panel, list;
    double buttonHeight = 0;
};

TEST_F(DragListRenderTest, ScriptedDragsTurnToTheLastPageWithTheLeftArrowShown) {
    const std::shared_ptr<DisplayObject> left = DragListComponent::leftArrow();
    const std::shared_ptr<DisplayObject> right = DragListComponent::rightArrow();
    ASSERT_TRUE(left && right);
    const test::Frame first = draw();
    EXPECT_FALSE(left->parent()) << "nothing to the left of the first page";
    ASSERT_TRUE(right->parent());
    EXPECT_GT(drawnIn(first, right->getBounds(game->stage)), 100);
    for (int i = 0; i < 5; ++i) EXPECT_GT(drawnIn(first, slot(i)), slot(i).width * slot(i).height * 0.9) << i;

    turnAPage();
    EXPECT_EQ(list->x(), -PAGE);
    turnAPage();
    EXPECT_EQ(list->x(), -2 * PAGE);
    const test::Frame last = draw();
    // Buttons 11 and 12 alone, the left arrow over the page and no right arrow.
    for (int i = 0; i < 2; ++i) EXPECT_GT(drawnIn(last, slot(i)), slot(i).width * slot(i).height * 0.9) << i;
    for (int i = 2; i < 5; ++i) EXPECT_EQ(drawnIn(last, slot(i)), 0) << i;
    ASSERT_TRUE(left->parent());
    EXPECT_GT(drawnIn(last, left->getBounds(game->stage)), 100);
    EXPECT_FALSE(right->parent());
    EXPECT_TRUE(clicked.buttons.empty()) << "a drag presses no button";

    // A tap on the first place of the last page reaches the eleventh button.
    touch(Type::TOUCH_BEGIN, LIST_X + STEP / 2);
    touch(Type::TOUCH_END, LIST_X + STEP / 2);
    frames(FRAME_MS);
    EXPECT_EQ(clicked.buttons, std::vector<int>{10});
}

}  // namespace
}  // namespace tivela
