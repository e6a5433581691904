/*
 * Bakes the hero's animation from the game's art and checks the result: where it is attached, how
 * the left limbs trail the right, how many bitmaps a sequence holds and which sequence follows
 * another. The asset folder and Root's two scales are shared by the whole test program, so the
 * fixture saves them before a test and puts them back after it. The test reads the recorded poses
 * and bitmaps first and plays sequences last, because playing changes the current one.
 */
#include "game/HeroAnimationSetup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "display/BitmapData.hpp"
#include "display/Sprite.hpp"
#include "game/Upgrades.hpp"
#include "tools/Animation.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// The hero's own figure and the costume a new player wears, from the game's art.
class HeroAnimationSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = AssetLibrary::instance().folder();
        _scale = Root::SCALE;
        _timelap = Root::TIMELAP_SCALE;
        AssetLibrary::instance().setFolder(TIVELA_ASSET_DIR);
        AssetLibrary::instance().loadAll();
        // A fatal failure in SetUp keeps the test body from running, so a missing asset is
        // reported here and not as a wrong pose.
        ASSERT_TRUE(AssetLibrary::instance().error().empty()) << AssetLibrary::instance().error();
        Upgrades::reset();
        Root::SCALE = 0.72;
        Root::TIMELAP_SCALE = 1;
    }
    void TearDown() override {
        AssetLibrary::instance().setFolder(_folder);
        Root::SCALE = _scale;
        Root::TIMELAP_SCALE = _timelap;
    }

    std::filesystem::path _folder;
    double _scale = 0;
    double _timelap = 0;
};

TEST_F(HeroAnimationSetupTest, TheHeroIsBakedInHisCostumeWithLeftLimbsSevenFramesOn) {
    Sprite world;
    const std::shared_ptr<Animation> hero = HeroAnimationSetup::create(world);
    EXPECT_EQ(hero->parent(), &world);
    EXPECT_FALSE(hero->visible());
    EXPECT_TRUE(hero->bitmapMode());
    EXPECT_DOUBLE_EQ(hero->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hero->step(), HeroAnimationSetup::STEP);
    EXPECT_GE(hero->sequenceLength("jumpUp"), 30);
    EXPECT_GE(hero->sequenceLength("join"), 30);

    const int n = hero->sequenceLength("run");
    const std::pair<const char*, const char*> limbs[] = {
        {"RFeet", "LFeet"}, {"RLegThigh", "LThigh"}, {"RHand", "LHand"}, {"RArm", "LArm"}};
    for (const auto& [right, left] : limbs) {
        const auto& r = hero->poses(right, "run");
        const auto& l = hero->poses(left, "run");
        ASSERT_EQ(static_cast<int>(l.size()), n) << left;
        for (int k = 0; k < n; ++k) {
            // The index wraps at the end of the sequence: with n = 20, left frame 15 must match
            // right frame 22 % 20 = 2.
            EXPECT_DOUBLE_EQ(l[k].rotation, r[(k + 7) % n].rotation) << left << " " << k;
            EXPECT_DOUBLE_EQ(l[k].x, r[(k + 7) % n].x) << left << " " << k;
        }
    }
    for (const std::string& s : hero->sequenceNames()) {
        // Two bitmaps belong to one frame of the sequence, so one of 30 frames holds 60.
        ASSERT_EQ(hero->baked(s).size(), 2u * hero->sequenceLength(s)) << s;
        EXPECT_GT(hero->baked(s)[0].bmp->width(), 0) << s;
    }
    // The whole figure, about 100 units tall, at SCALE x 1.2.
    const int tall = hero->baked("run")[0].bmp->height();
    // 100 x 0.72 x 1.2 is about 86 pixels; the wide bounds catch a wrong scale without tying the
    // test to the exact art.
    EXPECT_GT(tall, 60);
    EXPECT_LT(tall, 160);
    ASSERT_TRUE(hero->shootArmBmp());
    EXPECT_GT(hero->shootArmBmp()->width(), hero->shootArmBmp()->height());  // stretched out

    // The landing leads back into the run.
    hero->setSequence("land");
    for (int i = 0; i < hero->sequenceLength("land"); ++i) hero->update(1);
    EXPECT_EQ(hero->sequence(), "run");
    hero->setSequence("jumpTransition");
    for (int i = 0; i < hero->sequenceLength("jumpTransition"); ++i) hero->update(1);
    EXPECT_EQ(hero->sequence(), "jumpDown");
}

}  // namespace
}  // namespace tivela
