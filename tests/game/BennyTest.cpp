#include "game/Benny.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "collision/CollisionManager.hpp"
#include "display/Stage.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "models/MissionList.hpp"
#include "models/RunParam.hpp"
#include "models/ShopInfo.hpp"
#include "support/WorldScene.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using test::WorldScene;

constexpr double S = 0.72;  // a 1280 x 720 screen
constexpr int TICK_MS = 25;

// The run's part of a tick that Benny takes part in. The hero runs level at
// the run speed high in the sky, where no rock reaches him.
void tick() {
    WorldScene::tick(TICK_MS);
    Hero& hero = Hero::instance();
    hero.setX(hero.x() + RunParam::speed * Root::TIMELAP_SCALE);
    hero.speed = {RunParam::speed, 0};
    GameCamera::instance().update();
    Benny::instance().update();
    CollisionManager::instance().update();
    Tween::updateAll();
    Particle::updateAll();
}

void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
}

// A run at 8 x SCALE with Benny set up as start-up does.
void startRun() {
    Particle::init();
    Hero& hero = Hero::instance();
    GameCamera::instance().setTarget(hero.clip());
    RunParam::speed = 8 * S;
    RunParam::distance = 100;
    hero.init();
    hero.setX(2000);
    hero.setY(-2000);
    hero.speed = {RunParam::speed, 0};
    Benny::instance().init();
    Benny::instance().setBonus(0);
}

// Ticks until the waiting Benny shows up ahead; the number of ticks, or none.
std::optional<int> untilShown(int most = 200) {
    for (int n = 1; n <= most; ++n) {
        tick();
        if (Benny::instance().bitmap()->visible()) return n;
    }
    return std::nullopt;
}

// Only the first missions of these types are active (in catalogue order).
void onlyMissions(std::initializer_list<int> types) {
    MissionList::reset();
    std::vector<int> taken;
    for (MissionList::Mission& m : MissionList::DATA) {
        const bool wanted = std::find(types.begin(), types.end(), m.type) != types.end() &&
                            std::find(taken.begin(), taken.end(), m.type) == taken.end();
        if (wanted) taken.push_back(m.type);
        m.deleted = !wanted;
    }
    MissionManager::instance().reset();
    MissionManager::instance().start();
}

double remaining(int type) {
    const MissionManager& missions = MissionManager::instance();
    return *missions.mission(missions.getMissionIndex(type))->count;
}

bool played(std::string_view call) {
    const std::vector<std::string>& journal = SoundManager::instance().journal();
    return std::any_of(journal.begin(), journal.end(),
                       [&](const std::string& line) { return line.starts_with(call); });
}

class BennyTest : public ::testing::Test {
protected:
    void SetUp() override {
        startRun();
        SoundManager::instance().setJournalling(true);
    }
    // Waiting and out of the collision pass, for whatever runs next in this process.
    void TearDown() override { benny.reset(); }

    // The hero put on Benny for the next collision pass (which finds Benny's box where his picture is now).
    void touch() {
        hero.setX(benny.bitmap()->x());
        hero.setY(benny.bitmap()->y() + 60 * S);
        tick();
    }
    void catchBenny() {
        ASSERT_TRUE(untilShown());
        touch();
        ASSERT_TRUE(benny.activated());
    }
    // Seconds of ticks until the bit is off (none within `most` seconds).
    std::optional<double> untilOff(int bit, double most = 20) {
        for (int n = 1; n * TICK_MS <= most * 1000; ++n) {
            tick();
            if (!(benny.bits() & bit)) return n * TICK_MS / 1000.0;
        }
        return std::nullopt;
    }

    WorldScene scene{1};
    Hero& hero = Hero::instance();
    Benny& benny = Benny::instance();
};

TEST_F(BennyTest, HeWaitsAheadFromTheFirstCountdownAndIsCaughtByTheHero) {
    onlyMissions({MissionList::C_BENNY, MissionList::R_NO_BENNY});
    EXPECT_FALSE(benny.bitmap()->visible());
    const std::optional<int> shown = untilShown();
    ASSERT_TRUE(shown);
    // 50 to 90 base steps after the run begins, in the first run of the app.
    EXPECT_GE(*shown, 51);
    EXPECT_LE(*shown, 91);
    EXPECT_NEAR(benny.bitmap()->x(), hero.x() + Root::WIDTH, RunParam::speed);
    EXPECT_TRUE(benny.rect().added());
    EXPECT_FALSE(benny.activated());

    // He drifts right slower than the hero runs.
    const double gap = benny.bitmap()->x() - hero.x();
    ticks(10);
    EXPECT_LT(benny.bitmap()->x() - hero.x(), gap);

    const double noBenny = remaining(MissionList::R_NO_BENNY);
    MissionManager::instance().update(MissionList::R_NO_BENNY, -10);
    touch();
    EXPECT_TRUE(benny.activated());
    EXPECT_TRUE(benny.bitmap()->visible());
    EXPECT_FALSE(benny.rect().added());
    EXPECT_TRUE(benny.banner().bitmap()->visible());
    EXPECT_TRUE(played("playFX henge 5"));
    EXPECT_EQ(remaining(MissionList::C_BENNY), 0);
    EXPECT_EQ(remaining(MissionList::R_NO_BENNY), noBenny);

    // Caught, he keeps behind and above the hero.
    tick();
    EXPECT_DOUBLE_EQ(benny.bitmap()->x(), hero.x() - 150 * S);
    EXPECT_LE(benny.bitmap()->y(), hero.y() - 120 * S);
    EXPECT_GE(benny.bitmap()->y(), hero.y() - 180 * S);
    // The banner leaves after a while.
    ticks(100);
    EXPECT_FALSE(benny.banner().bitmap()->visible());
    EXPECT_EQ(benny.banner().bitmap()->alpha(), 1);

    // The next run's Benny shows up at once.
    benny.reset();
    EXPECT_EQ(untilShown(), 1);
}

TEST_F(BennyTest, LeftBehindOffTheScreenHeComesRoundAheadAgain) {
    ASSERT_TRUE(untilShown());
    hero.setX(hero.x() + 3 * Root::WIDTH);
    tick();
    EXPECT_FALSE(benny.bitmap()->visible());
    EXPECT_FALSE(benny.rect().added());
    tick();
    EXPECT_TRUE(benny.bitmap()->visible());
    EXPECT_NEAR(benny.bitmap()->x(), hero.x() + Root::WIDTH, RunParam::speed);
}

TEST_F(BennyTest, TheSecondJumpOfADoubleJumpOnlyWithBenny) {
    for (const bool caught : {false, true}) {
        SCOPED_TRACE(caught ? "caught" : "waiting");
        if (caught) catchBenny();
        SoundManager::instance().clearJournal();
        hero.init();
        hero.setY(-2000);
        hero.jump();
        hero.stopJump();
        hero.jump();
        EXPECT_EQ(hero.isJumping(), caught);
        EXPECT_EQ(played("playFX djump 2"), caught);
        // A third press while airborne never lifts.
        hero.stopJump();
        hero.jump();
        EXPECT_FALSE(hero.isJumping());
    }
}

enum class Place { FOLLOW, DEFENCE, SURF };

void eatMagnet(Benny& b) { b.setMagnet(); }
void eatShield(Benny& b) { b.setShield(); }
void eatSurf(Benny& b) { b.setSurf(); }

struct FormCase {
    const char* name;
    std::vector<void (*)(Benny&)> fruits;
    int bits;
    int picture;
    Place place;
};

TEST_F(BennyTest, EveryMixOfFormsHasItsPictureAndItsPlace) {
    using B = Benny;
    const std::vector<FormCase> cases{
        {"magnet", {eatMagnet}, 1, B::MAGNET_BITMAP, Place::FOLLOW},
        {"shield", {eatShield}, 2, B::SHIELD_BITMAP, Place::DEFENCE},
        {"magnet shield", {eatMagnet, eatShield}, 3, B::MAGNET_SHIELD_BITMAP, Place::DEFENCE},
        {"surf", {eatSurf}, 4, B::SURF_BITMAP, Place::SURF},
        {"magnet surf", {eatSurf, eatMagnet}, 5, B::MAGNET_SURF_BITMAP, Place::SURF},
        {"shield surf", {eatShield, eatSurf}, 6, B::SHIELD_SURF_BITMAP, Place::SURF},
        {"ultimate", {eatMagnet, eatShield, eatSurf}, 7, B::SMS_BITMAP, Place::SURF},
    };
    catchBenny();
    const double runSpeed = RunParam::speed;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        benny.setFollow();
        for (auto eat : c.fruits) eat(benny);
        tick();
        EXPECT_EQ(benny.bits(), c.bits);
        EXPECT_EQ(benny.bitmap()->bitmapData(), benny.pictures()[c.picture]);
        EXPECT_EQ(benny.rect().width, benny.pictures()[c.picture]->width());
        EXPECT_EQ(Benny::magnetG, benny.magnet());
        EXPECT_EQ(hero.onSurf(), benny.surf());
        EXPECT_DOUBLE_EQ(RunParam::speed, benny.surf() ? 2 * runSpeed : runSpeed);
        const double w = benny.width(), h = benny.height();
        const double x = benny.bitmap()->x(), y = benny.bitmap()->y();
        switch (c.place) {
            case Place::FOLLOW:
                EXPECT_DOUBLE_EQ(x, hero.x() - 150 * S);
                break;
            case Place::DEFENCE:
                EXPECT_DOUBLE_EQ(x, hero.x() + 75 * S - w / 2);
                EXPECT_DOUBLE_EQ(y, hero.y() - 30 * S - h / 2);  // level flight: no dip
                break;
            case Place::SURF:
                EXPECT_DOUBLE_EQ(x, hero.x() - w / 2);
                EXPECT_DOUBLE_EQ(y, hero.y() - h / 2 + (benny.shield() ? 30 : 55) * S);
                // He stands on the board.
                const auto& world = *GameCamera::instance().world();
                EXPECT_GT(world.getChildIndex(hero.clip().get()), world.getChildIndex(benny.bitmap().get()));
                break;
        }
        EXPECT_DOUBLE_EQ(Benny::centerX, x + w / 2);
        EXPECT_DOUBLE_EQ(Benny::centerY, y + h / 2);
    }
}

TEST_F(BennyTest, TheFormsPicturesAreTheArtsFramesEachItsOwnSize) {
    const auto& pictures = benny.pictures();
    for (const auto& picture : pictures) EXPECT_GT(picture->width(), 20);
    // The shield's bubble is bigger than plain Benny; the ultimate form the biggest.
    EXPECT_GT(pictures[Benny::SHIELD_BITMAP]->height(), pictures[Benny::NORMAL_BITMAP]->height());
    for (const auto& picture : pictures) EXPECT_LE(picture->width(), pictures[Benny::SMS_BITMAP]->width());
}

TEST_F(BennyTest, EndingTheSurfFirstFallsBackToTheShieldOrToFollowing) {
    ShopInfo::DATA.item("surf")->level = 0;
    ShopInfo::DATA.item("shield")->level = 5;
    ShopInfo::DATA.item("magnet")->level = 5;
    catchBenny();
    benny.setMagnet();
    benny.setShield();
    benny.setSurf();
    EXPECT_EQ(benny.bitmap()->bitmapData(), benny.pictures()[Benny::SMS_BITMAP]);
    ASSERT_TRUE(untilOff(Benny::SURF_BIT));
    EXPECT_EQ(benny.bits(), Benny::MAGNET_BIT | Benny::SHIELD_BIT);
    EXPECT_FALSE(hero.onSurf());
    tick();
    EXPECT_DOUBLE_EQ(benny.bitmap()->x(), hero.x() + 75 * S - benny.width() / 2);
}

TEST_F(BennyTest, TheMissionsCountEachNewMixOncePerCatch) {
    onlyMissions({MissionList::TRANSFORM, MissionList::T_MAGNET_SURF, MissionList::T_SMS});
    ASSERT_EQ(remaining(MissionList::TRANSFORM), 3);
    catchBenny();
    benny.setMagnet();
    benny.setMagnet();  // the same mix again
    EXPECT_EQ(remaining(MissionList::TRANSFORM), 2);
    benny.setFollow();  // a new catch starts the count of mixes again
    benny.setMagnet();
    EXPECT_EQ(remaining(MissionList::TRANSFORM), 1);
    benny.setSurf();
    EXPECT_EQ(remaining(MissionList::TRANSFORM), 0);
    EXPECT_EQ(remaining(MissionList::T_MAGNET_SURF), 0);
    EXPECT_EQ(remaining(MissionList::T_SMS), 1);
    benny.setShield();
    EXPECT_EQ(remaining(MissionList::T_SMS), 0);
}

TEST_F(BennyTest, AFormLastsItsUpgradesTimeAndBlinksForItsLastTwoSecondsAndAHalf) {
    // Level 2 and a bonus of 1 s: 4 + 4 + 0 to 2 + 1 seconds, then the last blink.
    ShopInfo::DATA.item("shield")->level = 2;
    catchBenny();
    benny.setBonus(1);
    benny.setShield();
    double firstDim = -1, end = -1;
    for (int n = 1; n * TICK_MS <= 15000 && end < 0; ++n) {
        tick();
        const double t = n * TICK_MS / 1000.0;
        if (firstDim < 0 && benny.bitmap()->alpha() < 1) firstDim = t;
        if (!benny.shield()) end = t;
    }
    ASSERT_GT(end, 0);
    EXPECT_GE(end, 9.5);
    EXPECT_LE(end, 11.5 + 0.025);
    // Five blinks of 0.5 s; the tween engine may show each blink's end for a tick of its own.
    EXPECT_GE(end - firstDim, 2.5 - 0.025);
    EXPECT_LE(end - firstDim, 2.5 + 5 * 0.025);
    EXPECT_EQ(benny.bitmap()->alpha(), 1);
    EXPECT_EQ(benny.bitmap()->bitmapData(), benny.pictures()[Benny::NORMAL_BITMAP]);
}

TEST_F(BennyTest, ASecondFruitOfAKindRestartsItsTimeInsteadOfAddingToIt) {
    catchBenny();
    benny.setShield();
    ticks(120);  // 3 s
    benny.setShield();
    const std::optional<double> left = untilOff(Benny::SHIELD_BIT);
    ASSERT_TRUE(left);
    // Level 0: 4 to 6 s and the last half second, from the second fruit.
    EXPECT_GE(*left, 4.5);
    EXPECT_LE(*left, 6.5 + 0.025);
}

TEST_F(BennyTest, DuringAPausedRunTheFormTimersStandStill) {
    catchBenny();
    benny.setMagnet();
    benny.setPause(true);
    ticks(800);  // 20 s
    EXPECT_TRUE(benny.magnet());
    EXPECT_EQ(benny.bitmap()->alpha(), 1);
    benny.setPause(false);
    const std::optional<double> left = untilOff(Benny::MAGNET_BIT);
    ASSERT_TRUE(left);
    EXPECT_LE(*left, 6.5 + 0.025);
    EXPECT_FALSE(Benny::magnetG);
}

TEST_F(BennyTest, ATumbleLosesHimForTwoSecondsAndFruitMeanNothingMeanwhile) {
    catchBenny();
    const double runSpeed = RunParam::speed;
    benny.setMagnet();
    benny.setSurf();
    hero.startFall();
    EXPECT_FALSE(benny.activated());
    EXPECT_EQ(benny.bits(), 0);
    EXPECT_FALSE(Benny::magnetG);
    EXPECT_FALSE(hero.onSurf());
    EXPECT_DOUBLE_EQ(RunParam::speed, runSpeed);

    // A fruit eaten after the loss (an obstacle earlier in the same pass) changes nothing.
    SoundManager::instance().clearJournal();
    benny.setShield();
    benny.setSurf();
    EXPECT_EQ(benny.bits(), 0);
    EXPECT_FALSE(hero.onSurf());
    EXPECT_FALSE(played("playFX henge"));

    // Back one screen ahead on the next frame, and not to be caught for 2 s.
    tick();
    EXPECT_TRUE(benny.bitmap()->visible());
    EXPECT_NEAR(benny.bitmap()->x(), hero.x() + Root::WIDTH, RunParam::speed);
    int caughtAt = 0;
    for (int n = 2; n <= 120 && !caughtAt; ++n) {
        touch();
        if (benny.activated()) caughtAt = n;
    }
    EXPECT_EQ(caughtAt * TICK_MS, Benny::LOST_DELAY_MS);
    EXPECT_TRUE(benny.banner().bitmap()->visible());  // at every catch
}

TEST_F(BennyTest, GivenBackAfterAContinueHeEndsTheSurfThroughTheHerosOwnPath) {
    catchBenny();
    const double runSpeed = RunParam::speed;
    benny.setSurf();
    benny.setMagnet();
    ASSERT_TRUE(hero.onSurf());
    ASSERT_DOUBLE_EQ(RunParam::speed, 2 * runSpeed);
    benny.setFollow();
    EXPECT_TRUE(benny.activated());
    EXPECT_EQ(benny.bits(), 0);
    EXPECT_FALSE(hero.onSurf());
    EXPECT_FALSE(Benny::magnetG);
    EXPECT_DOUBLE_EQ(RunParam::speed, runSpeed);
    // The run's end resets him the same way.
    benny.setSurf();
    benny.reset();
    EXPECT_FALSE(hero.onSurf());
    EXPECT_DOUBLE_EQ(RunParam::speed, runSpeed);
}

TEST_F(BennyTest, TheRescueBringsHimAlongOnlyWhenAsked) {
    for (const bool withBenny : {false, true}) {
        SCOPED_TRACE(withBenny ? "with Benny" : "without");
        benny.reset();
        hero.beginRescue(withBenny);
        EXPECT_EQ(benny.activated(), withBenny);
    }
}

TEST_F(BennyTest, AFormChangePuffsOverHisOldPlaceInTheWorldAndHisNewOneOnTheScreen) {
    catchBenny();
    tick();
    for (const auto& p : Particle::masterList()) p->lifeTime = 0;
    const Rectangle before{benny.bitmap()->x(), benny.bitmap()->y(), benny.width(), benny.height()};
    benny.setShield();
    const Rectangle after{benny.bitmap()->x() + GameCamera::xG, benny.bitmap()->y() + GameCamera::yG,
                          benny.width(), benny.height()};
    int inWorld = 0, onScreen = 0;
    for (const auto& p : Particle::masterList()) {
        if (p->lifeTime <= 0) continue;
        const bool world = p->parent() == GameCamera::instance().world().get();
        const Rectangle& area = world ? before : after;
        EXPECT_GE(p->x(), area.x);
        EXPECT_LE(p->x(), area.right());
        EXPECT_GE(p->y(), area.y);
        EXPECT_LE(p->y(), area.bottom());
        if (world) {
            ++inWorld;
        } else {
            ++onScreen;
            EXPECT_EQ(p->parent(), Root::STAGE.get());
        }
    }
    EXPECT_EQ(inWorld, 10);
    EXPECT_EQ(onScreen, 15);
    // The screen's puff is where he is seen: on the screen.
    EXPECT_GE(after.x, 0);
    EXPECT_LE(after.right(), Root::WIDTH);
}

// When he first shows up, and how long a shield lasts.
std::pair<int, double> replay(std::uint64_t seed) {
    WorldScene scene(seed);
    startRun();
    Benny& benny = Benny::instance();
    const int shown = untilShown().value_or(-1);
    Hero::instance().beginRescue(true);
    benny.setShield();
    int n = 0;
    while (benny.shield() && n < 1000) {
        tick();
        ++n;
    }
    benny.reset();
    return {shown, n};
}

TEST(BennyReplayTest, TheSameSeedGivesTheSameAppearanceAndTheSameFormTimes) {
    const auto first = replay(7);
    EXPECT_GT(first.first, 0);
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(replay(7), first);
}

}  // namespace
}  // namespace tivela
