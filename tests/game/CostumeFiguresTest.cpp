/*
 * Checks that each costume in the shop's table can stand in for the hero's own suit. The fixture
 * loads the real art into the shared AssetLibrary, and its tests put on one costume after another
 * by writing Upgrades::costumeName, then look at the figure Upgrades::currentCostume builds or at
 * the frames HeroAnimationSetup::dress bakes. The last test leaves the fixture out and plays a
 * headless game from menu to run, judging the change by the colours of the hero's bitmap. Library
 * folder, scale and worn costume are global state that outlives a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/PngFile.hpp"
#include "display/Sprite.hpp"
#include "game/Hero.hpp"
#include "game/HeroAnimationSetup.hpp"
#include "game/Upgrades.hpp"
#include "models/ShopInfo.hpp"
#include "platform/InputEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScratchFolder.hpp"
#include "tools/Animation.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

constexpr std::uint32_t SKY = 0xFFCED3EC;

int opaquePixels(const BitmapData& bmp) {
    int n = 0;
    for (const std::uint32_t p : bmp.pixels()) n += (p >> 24) > 0x80;
    return n;
}

// Pixels of the red of Santa's suit (red with more blue than green), and of the orange of the hero's own.
int santaRed(const BitmapData& bmp) {
    int n = 0;
    for (const std::uint32_t p : bmp.pixels()) {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        // The gap of more than 10 between blue and green sets this red apart: (220, 30, 50) counts
        // because 50 > 40, while (220, 120, 40) does not.
        n += (p >> 24) == 0xFF && r > 200 && g < 140 && b > g + 10;
    }
    return n;
}

// Asks for the opposite tilt to santaRed, green more than 30 above blue, so no pixel can count in
// both: (240, 140, 40) passes here because 70 < 140.
int suitOrange(const BitmapData& bmp) {
    int n = 0;
    for (const std::uint32_t p : bmp.pixels()) {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        n += (p >> 24) == 0xFF && r > 200 && g > 80 && b + 30 < g;
    }
    return n;
}

std::vector<std::string> costumeKeys() {
    std::vector<std::string> keys;
    for (const auto& art : ShopInfo::COSTUME) keys.emplace_back(art.key);
    return keys;
}

// The named joints of a figure clip, and each one's place at rest.
std::map<std::string, const DisplayObject*> jointsOf(const DisplayObjectContainer& figure) {
    // The pointers are borrowed from the figure, so it has to outlive the map. Two children of one
    // name would leave a single entry, the later one, and the counts checked by the tests would
    // fall short.
    std::map<std::string, const DisplayObject*> joints;
    for (const auto& child : figure.children())
        if (!child->name().empty()) joints[child->name()] = child.get();
    return joints;
}

// Every costume figure of the game's art, worn by the hero's figure.
class CostumeFiguresTest : public ::testing::Test {
protected:
    // The old folder and scale are saved before anything is changed, because googletest runs
    // TearDown even when the assertion here fails.
    void SetUp() override {
        _folder = AssetLibrary::instance().folder();
        _scale = Root::SCALE;
        AssetLibrary::instance().setFolder(TIVELA_ASSET_DIR);
        AssetLibrary::instance().loadAll();
        ASSERT_TRUE(AssetLibrary::instance().error().empty()) << AssetLibrary::instance().error();
        Root::SCALE = 0.72;
    }
    void TearDown() override {
        Upgrades::reset();
        AssetLibrary::instance().setFolder(_folder);
        Root::SCALE = _scale;
    }

    std::filesystem::path _folder;
    double _scale = 0;
};

TEST_F(CostumeFiguresTest, TheCurrentCostumeIsANewFigureOfTheCostumeWorn) {
    ASSERT_EQ(costumeKeys().size(), 8u);
    for (const std::string& key : costumeKeys()) {
        Upgrades::costumeName = key;
        const auto figure = std::dynamic_pointer_cast<MovieClip>(Upgrades::currentCostume());
        ASSERT_TRUE(figure) << key;
        EXPECT_EQ(figure->className(), ShopInfo::costumeArt(key)) << key;
        // The first figure is still held while the second is made, so two separate objects cannot
        // share an address and the comparison tells them apart.
        EXPECT_NE(Upgrades::currentCostume(), figure) << key << ": a new one each time";
    }
}

// The hero's poses fit every costume: the joints of his own suit, at the same pivots, limbs of the same lengths.
TEST_F(CostumeFiguresTest, EveryFigureHasTheHerosJointsAtTheSamePivotsAndLimbLengths) {
    const auto suit = AssetLibrary::instance().createAs<MovieClip>("RunAsset");
    const auto hero = AssetLibrary::instance().createAs<MovieClip>("HeroAnimAsset");
    ASSERT_TRUE(suit && hero);
    const auto expected = jointsOf(*suit);
    ASSERT_EQ(expected.size(), 12u);
    std::set<std::string> heroJoints;
    for (const auto& [name, joint] : jointsOf(*hero->getChildByName("run")->asContainer())) heroJoints.insert(name);
    std::set<std::string> suitJoints;
    for (const auto& [name, joint] : expected) suitJoints.insert(name);
    EXPECT_EQ(suitJoints, heroJoints);

    // Only these joints are compared by size. The rest, such as the left hand, need the same pivot
    // and angle but may be drawn larger or smaller.
    const std::set<std::string> limbs = {"LArm", "RArm", "LThigh", "RLegThigh", "LFeet", "RFeet"};
    for (const std::string& key : costumeKeys()) {
        Upgrades::costumeName = key;
        const auto costume = std::dynamic_pointer_cast<MovieClip>(Upgrades::currentCostume());
        ASSERT_TRUE(costume) << key;
        const auto joints = jointsOf(*costume);
        // Equal counts together with the contains check below mean the same set of names, so an
        // extra joint fails as well as a missing one.
        ASSERT_EQ(joints.size(), expected.size()) << key;
        for (const auto& [name, want] : expected) {
            ASSERT_TRUE(joints.contains(name)) << key << " " << name;
            const DisplayObject& got = *joints.at(name);
            EXPECT_NEAR(got.x(), want->x(), 0.01) << key << " " << name;
            EXPECT_NEAR(got.y(), want->y(), 0.01) << key << " " << name;
            EXPECT_NEAR(got.rotation(), want->rotation(), 0.01) << key << " " << name;
            if (limbs.contains(name)) {
                const Rectangle a = got.getBounds(&got), b = want->getBounds(want);
                EXPECT_NEAR(a.width, b.width, 1) << key << " " << name;
                EXPECT_NEAR(a.height, b.height, 1) << key << " " << name;
            }
        }
        const auto* hand = dynamic_cast<const MovieClip*>(joints.at("LHand"));
        ASSERT_TRUE(hand) << key;
        EXPECT_GE(hand->totalFrames(), 2) << key << ": the open hand of the aiming arm";
    }
}

// Every frame of the run and of the grip has a body and an arm in every costume, and each costume is its own
// art. With TIVELA_CONTACT_SHEET=FILE.png the frames are also laid out in one picture, a costume a row.
TEST_F(CostumeFiguresTest, ABakeOfEachCostumeDrawsBodyAndArmOnEveryFrameOfRunAndJoin) {
    Sprite world;
    const std::shared_ptr<Animation> hero = HeroAnimationSetup::create(world);
    const char* sheetFile = std::getenv("TIVELA_CONTACT_SHEET");
    const std::vector<std::string> sequences = {"run", "join"};
    constexpr int CELL_W = 110, CELL_H = 140, ORIGIN_X = 40, ORIGIN_Y = 80;
    int columns = 0;
    for (const auto& s : sequences) columns += hero->sequenceLength(s);
    const auto keys = costumeKeys();
    BitmapData sheet(sheetFile ? columns * CELL_W : 1, sheetFile ? static_cast<int>(keys.size()) * CELL_H : 1,
                     true, SKY);

    std::vector<std::uint32_t> normal;
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const std::string& key = keys[row];
        Upgrades::costumeName = key;
        // dress is handed only the animation, so the costume has to be named in Upgrades first.
        HeroAnimationSetup::dress(*hero);
        int column = 0;
        for (const std::string& s : sequences) {
            const auto& baked = hero->baked(s);
            // Each frame bakes to two records, the body at 2k and the arm at 2k + 1: frame 3 is
            // found at 6 and 7.
            ASSERT_EQ(baked.size(), 2u * hero->sequenceLength(s)) << key << " " << s;
            for (int k = 0; k < hero->sequenceLength(s); ++k, ++column) {
                const auto& body = baked[2 * k];
                const auto& arm = baked[2 * k + 1];
                EXPECT_GT(opaquePixels(*body.bmp), 1500) << key << " " << s << " body " << k;
                EXPECT_GT(opaquePixels(*arm.bmp), 60) << key << " " << s << " arm " << k;
                if (!sheetFile) continue;
                // The arm goes down first so that the body lies over it. The origin is the point
                // in the cell from which offsets count: column 2, row 1 and an offset of (-20,
                // -60) give x 220 + 40 - 20 = 240 and y 140 + 80 - 60 = 160.
                for (const auto* record : {&arm, &body}) {
                    sheet.copyPixels(*record->bmp, record->bmp->rect(),
                                     Point{column * CELL_W + ORIGIN_X + record->offsetX,
                                           static_cast<double>(row) * CELL_H + ORIGIN_Y + record->offsetY},
                                     true);
                }
            }
        }
        const auto& first = hero->baked("run")[0].bmp->pixels();
        if (row == 0) {
            // A copy is kept, since the next costume is baked into the same animation. Later rows
            // are compared with this first costume only, on the first body frame of the run.
            normal = first;
        } else {
            EXPECT_NE(first, normal) << key << " is drawn in its own art";
        }
    }
    if (sheetFile) EXPECT_TRUE(writePng(sheetFile, sheet.pixels().data(), sheet.width(), sheet.height(), sheet.stride()));
}

// The shop dresses the hero in a new costume while the menu shows: his entrance is in the new art.
TEST(CostumeChange, TheMenuHeroShowsTheNewArtAfterAChange) {
    // The scratch folder is declared before the game and so is destroyed after it, which keeps the
    // profile folder there for as long as the game lives.
    test::ScratchFolder scratch;
    HeadlessPlatform::Options options;
    options.profileDir = scratch.path();
    test::HeadlessGame game(options);
    game.frames(100, 17);
    const auto& hero = Hero::instance().animation();
    ASSERT_TRUE(hero);
    const auto& before = hero->baked("run")[0].bmp;
    EXPECT_EQ(santaRed(*before), 0);
    EXPECT_GT(suitOrange(*before), 100);

    ShopInfo::DATA.item("santa")->soldOut = true;
    ASSERT_TRUE(Upgrades::equipped("santa"));
    Hero::instance().changeCostume();
    // Enter plays: the hero comes in.
    game.platform.queueInput(InputEvent{InputEvent::Type::KEY_DOWN, 0, 0, 0, InputEvent::KEY_ENTER});
    game.platform.queueInput(InputEvent{InputEvent::Type::KEY_UP, 0, 0, 0, InputEvent::KEY_ENTER});
    bool shown = false;
    // Waits at most 600 frames, about 10 seconds of game time. The bitmap is part of the condition
    // because it is dereferenced below, and the parent because a bitmap without one is not on
    // display.
    for (int i = 0; i < 600 && !shown; ++i) {
        game.frame(17);
        shown = hero->visible() && hero->bodyBitmap()->bitmapData() && hero->bodyBitmap()->parent();
    }
    ASSERT_TRUE(shown);
    const BitmapData& seen = *hero->bodyBitmap()->bitmapData();
    EXPECT_GT(santaRed(seen), 100);
    // A few stray orange pixels are tolerated: 500 red ones allow up to 49.
    EXPECT_LT(suitOrange(seen), santaRed(seen) / 10);
    Upgrades::reset();
}

}  // namespace
}  // namespace tivela
