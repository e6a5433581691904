/*
 * Plays a rich player's visits to the shop with taps and keys in a headless game, and checks
 * layout, prices, payments, refusals, navigation and the saved record. The fixture runs the game
 * on a copy of a stored profile and opens the shop from the title menu. Its helpers tap and then
 * let frames pass, so that the next step meets a view whose slides and locks are over. Tests that
 * need another situation write straight to the static player and catalogue data before they open
 * the list or page that shows it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProfileCopy.hpp"
#include "assets/AssetLibrary.hpp"
#include "components/DragListComponent.hpp"
#include "components/ShopComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/Player.hpp"
#include "platform/InputEvent.hpp"
#include "models/PurchaseLog.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/MenuStat.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/DebugParam.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";
constexpr int FRAME_MS = 17;
// At 17 ms a frame this makes 1530 ms of game time. An animation or lock that lasted longer would
// still be running when the next tap comes.
constexpr int SETTLE = 90;  // frames: every slide, fade and lock of a step is over

// The rich player's shop, opened from the title screen by its button.
class ShopComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Purchases are saved to the profile, so the game gets a copy and the fixture folder stays
        // as it is for the other tests.
        copy = std::make_unique<ProfileCopy>(FIXTURES / "rich");
        HeadlessPlatform::Options options;
        options.profileDir = copy->folder();
        game = std::make_unique<HeadlessGame>(options);
        settle();
        const auto& button = MenuLayer::clip()->getChildByName(MenuStat::SHOP_BUTTON);
        ASSERT_TRUE(button);
        game->tap(*button, FRAME_MS);
        settle();
        shop = ShopComponent::instance;
        ASSERT_TRUE(shop);
    }
    void TearDown() override {
        game.reset();
        Upgrades::reset();  // the costume bought here is not the next game's
    }
    void settle() { game->frames(SETTLE, FRAME_MS); }
    // A button of the current list, pressed where it shows.
    void press(std::string_view key) {
        const auto button = shop->buttonOf(key);
        // Names the missing key, since the same helper serves many steps. The failure ends only
        // this helper, not the test that called it.
        ASSERT_TRUE(button && button->clip()) << key;
        game->tap(*button->clip(), FRAME_MS);
        settle();
    }
    // The item's page turned to first, as a player's drag would.
    void open(std::string_view section, std::string_view item, int pages = 0) {
        press(section);
        // The turns are made by direct calls. An item on the second page, such as "galesh", needs
        // one; those on the first page need none.
        for (int i = 0; i < pages; ++i) {
            DragListComponent::slideRight();
            settle();
        }
        press(item);
        // A list has no buy button, so its presence shows that the item's page has really opened.
        ASSERT_TRUE(shop->buyButton()) << item;
    }
    void buy() {
        // Needs an item's page open, as buyButton() is null in a list. The double-tap tests tap
        // the button themselves, because settle() here would let the first purchase finish before
        // a second tap.
        game->tap(*shop->buyButton()->clip(), FRAME_MS);
        settle();
    }
    static int plays(std::string_view sound) {
        const auto& all = SoundManager::instance().plays();
        // A sound that has not been played has no entry and counts as 0. The counts add up over
        // the game, so a test compares them with an earlier reading.
        const auto it = all.find(sound);
        return it == all.end() ? 0 : it->second;
    }
    nlohmann::json saved() const {
        // Reads the record back from the store instead of the live Player, so it shows what was
        // really written. Without a stored record the result is a null JSON value.
        const std::optional<std::string> stored = game->platform.store().read(Player::STORE_NAME);
        return stored ? nlohmann::json::parse(*stored)["player"] : nlohmann::json();
    }

    // The game's profile folder belongs to this copy, so it has to outlive the game; being
    // declared first, it is also destroyed last.
    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
    // Not owned. Once the shop has closed, tests ask ShopComponent::instance and leave this
    // pointer alone.
    ShopComponent* shop = nullptr;
};

TEST_F(ShopComponentTest, TheMainListShowsItsSectionsByKey) {
    EXPECT_EQ(shop->currentList(), "main");
    EXPECT_FALSE(shop->returnButton()->clip()->visible());
    for (const char* key : {"upgrades", "tricks", "costumes", "plants", "animals"}) {
        const auto button = shop->buttonOf(key);
        ASSERT_TRUE(button) << key;
        EXPECT_EQ(button->text(), key);  // what the guided visits click on
    }
    // Locks are counted, so zero means that each one taken during the opening has been given back
    // and input is free again.
    EXPECT_EQ(Root::lockCount(), 0);
}

// Three columns of seven upgrades, two rows: entry i at column i mod 4, row i div 4.
TEST_F(ShopComponentTest, ASectionsButtonsStandInTwoRows) {
    press("upgrades");
    EXPECT_EQ(shop->currentList(), "upgrades");
    EXPECT_TRUE(shop->returnButton()->clip()->visible());
    const auto jump = shop->buttonOf("jump"), surf = shop->buttonOf("surf"), shield = shop->buttonOf("shield");
    ASSERT_TRUE(jump && surf && shield);
    EXPECT_DOUBLE_EQ(jump->x(), 66);
    EXPECT_DOUBLE_EQ(jump->y(), 134);
    // The expected places are built from the art's own size plus the gaps. "surf" is entry 1, in
    // column 1 of the first row: x = 66 + 1 * (width + 35).
    const auto art = AssetLibrary::instance().create("CommonShopButtonAsset");
    ASSERT_TRUE(art);
    EXPECT_DOUBLE_EQ(surf->x(), 66 + art->width() + 35);
    EXPECT_DOUBLE_EQ(shield->x(), 66);  // the fifth entry: column 0 of the second row
    EXPECT_DOUBLE_EQ(shield->y(), 134 + art->height() + 20);
    EXPECT_EQ(ScreenLog::screens.back(), "shop:upgrades");
}

TEST_F(ShopComponentTest, BuyingJumpPaysOnceAndSavesTheLevel) {
    open("upgrades", "jump");
    // Cubes and price are read before the taps, because the purchase changes the cubes and moves
    // the item on to its next level.
    const int cubes = Player::coins;
    const int price = ShopInfo::DATA.item("jump")->price;
    // A double tap: the second press comes before the price has come back.
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    settle();
    // One purchase takes the level from 1 to 2; a second tap let through would show here as 3.
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 2);
    EXPECT_EQ(Player::coins, cubes - price);
    ASSERT_EQ(PurchaseLog::purchases.size() + 0, 1u);
    EXPECT_EQ(PurchaseLog::purchases[0].key, "jump");
    EXPECT_EQ(PurchaseLog::purchases[0].level, 2);
    // The log holds the cubes left after paying, not those before.
    EXPECT_EQ(PurchaseLog::purchases[0].cubes, Player::coins);
    const nlohmann::json record = saved();
    EXPECT_EQ(record["coins"], Player::coins);
    EXPECT_EQ(record["upgrades"]["jump"]["level"], 2);
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(ShopComponentTest, UnlockingAPlantWithSeedsPaysOnceOnADoubleTap) {
    open("plants", "galesh", 1);
    // The same button first sells the unlock for 2 seeds and then levels for cubes. A second tap
    // let through would therefore show as level 1 and fewer cubes, not as two more seeds gone,
    // which is why both currencies are checked.
    const int seeds = Player::seed, cubes = Player::coins;
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    settle();
    const ShopItem* galesh = ShopInfo::DATA.item("galesh");
    EXPECT_TRUE(galesh->found.value_or(false));
    EXPECT_EQ(*galesh->level, 0) << "the second tap bought no level with cubes";
    EXPECT_EQ(Player::seed, seeds - 2);
    EXPECT_EQ(Player::coins, cubes);
    ASSERT_EQ(PurchaseLog::purchases.size(), 1u);
    EXPECT_EQ(PurchaseLog::purchases[0].kind, "unlock");
}

TEST_F(ShopComponentTest, ShortOfO2TheLevelIsRefusedAndNothingIsPaid) {
    Player::o2level = 1;
    open("upgrades", "surf");
    const int cubes = Player::coins;
    const int level = Upgrades::getRealLevelOf("surf");
    // The catalogue decides what "surf" needs. With no need, or one of at most 1, the purchase
    // would not be refused for O2 and the test would have nothing to check.
    if (ShopInfo::DATA.item("surf")->o2need.value_or(0) <= Player::o2level) GTEST_SKIP() << "surf needs no O2";
    EXPECT_TRUE(shop->o2Tag()->visible());
    buy();
    EXPECT_EQ(Upgrades::getRealLevelOf("surf"), level);
    EXPECT_EQ(Player::coins, cubes);
    EXPECT_TRUE(PurchaseLog::purchases.empty());
}

TEST_F(ShopComponentTest, ReturnFromAnInfoViewShowsTheListAgain) {
    open("upgrades", "jump");
    EXPECT_EQ(ScreenLog::screens.back(), "info:jump");
    // Each press of the return button goes up one step: from the item's page to its section, then
    // from the section to the main list, where the button is hidden.
    game->tap(*shop->returnButton()->clip(), FRAME_MS);
    settle();
    EXPECT_EQ(shop->currentList(), "upgrades");
    EXPECT_FALSE(shop->buyButton());
    EXPECT_TRUE(shop->buttonOf("jump"));
    game->tap(*shop->returnButton()->clip(), FRAME_MS);
    settle();
    EXPECT_EQ(shop->currentList(), "main");
    EXPECT_FALSE(shop->returnButton()->clip()->visible());
    EXPECT_EQ(Root::lockCount(), 0);
}

// A costume bought is worn at once; leaving shows the change and closes.
TEST_F(ShopComponentTest, ACostumeIsBoughtAndPutOnInOnePress) {
    open("costumes", "santa");
    const int cubes = Player::coins;
    buy();
    EXPECT_EQ(Upgrades::costumeName, "santa");
    EXPECT_EQ(Player::coins, cubes - 20000);
    // One press logs two entries, and their order matters: the costume is bought first and put on
    // second.
    ASSERT_EQ(PurchaseLog::purchases.size(), 2u);
    EXPECT_EQ(PurchaseLog::purchases[0].kind, "costume");
    EXPECT_EQ(PurchaseLog::purchases[1].kind, "equip");
    // The costume is owned and worn now, so the button is off and a further press cannot pay
    // again.
    EXPECT_FALSE(shop->buyButton()->activeted());
    game->tap(*shop->backButton()->clip(), FRAME_MS);
    // Leaving goes through the costume change before everything is closed, so this waits 120
    // frames, 2040 ms, instead of the usual 90.
    game->frames(120, FRAME_MS);
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_EQ(ScreenLog::screens.back(), "costumeChange");
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(ShopComponentTest, HomeClosesTheShopAndGivesTouchBack) {
    press("upgrades");
    // Pressed inside a section: the back button closes the whole shop at once, while the return
    // button would only go up to the main list.
    game->tap(*shop->backButton()->clip(), FRAME_MS);
    settle();
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_EQ(Root::lockCount(), 0);
}

// The grid for every length the catalogue's lists take: n / 2 rounded up columns, four entries wider apart.
// On the second page the first page's last column ends past the frame, over the plate's rim: a press
// there, where the player sees the panel's edge, opens nothing.
TEST_F(ShopComponentTest, AnotherPagesColumnTakesNoPressOutsideTheFrame) {
    press("upgrades");
    DragListComponent::slideRight();
    settle();
    const auto lift = shop->buttonOf("surf_speed");
    ASSERT_TRUE(lift && lift->clip());
    // The list's offset plus the button's own place and width give its right edge within the
    // panel. Beyond 8, the button's box reaches past x = 4, where the tap lands, so only the limit
    // of the frame can keep it from opening.
    const double right = DragListComponent::x() + lift->x() + lift->clip()->width();
    ASSERT_GT(right, 8);  // the column reaches under the rim
    // The point is chosen in the panel's space, at half the button's height, and turned into stage
    // coordinates for the tap.
    const Point rim = shop->panel()->localToGlobal(Point{4, lift->y() + lift->clip()->height() / 2});
    game->tapAt(rim.x, rim.y, FRAME_MS);
    settle();
    EXPECT_FALSE(shop->buyButton());
    EXPECT_EQ(shop->currentList(), "upgrades");
}

// The item's face grows into the info view's box, inside the panel's frame.
TEST_F(ShopComponentTest, AnInfoViewsFaceFillsItsBox) {
    open("upgrades", "jump");
    const auto& view = shop->infoPanel();
    ASSERT_TRUE(view);
    const auto face = view->getChildByName("bg");
    ASSERT_TRUE(face);
    // Measured in the panel's own space, so the panel's place on the stage plays no part. The face
    // must span 27 to 737 across and 118 to 463 down, each edge within 1.
    const Rectangle box = face->getBounds(shop->panel().get());
    EXPECT_NEAR(box.x, 27, 1);
    EXPECT_NEAR(box.y, 118, 1);
    EXPECT_NEAR(box.right(), 27 + 710, 1);
    EXPECT_NEAR(box.bottom(), 118 + 345, 1);
}

TEST_F(ShopComponentTest, ListsOfEveryLengthFillTwoRows) {
    const auto art = AssetLibrary::instance().create("CommonShopButtonAsset");
    ASSERT_TRUE(art);
    const double w = art->width(), h = art->height();
    const std::vector<std::string> plants = *ShopInfo::DATA.section("plants");
    // The "animals" section is filled with the first n plant keys, so "plants" must hold at least
    // 23. The lengths take in odd and even counts, the special case of 4 and a list of several
    // pages.
    for (int n : {3, 4, 6, 7, 23}) {
        *ShopInfo::DATA.section("animals") = std::vector<std::string>(plants.begin(), plants.begin() + n);
        press("animals");
        // Half of n, rounded up: 3 gives 2 columns, 7 gives 4 and 23 gives 12. An odd count leaves
        // the last place of the second row empty.
        const int columns = (n + 1) / 2;
        const bool four = n == 4;
        // Four entries form a block of two by two with its own margins and gaps; the other lengths
        // share one set.
        const double left = four ? 145 : 66, top = four ? 123 : 134, gapX = four ? 102 : 35, gapY = four ? 15 : 20;
        for (int i = 0; i < n; ++i) {
            const auto button = shop->buttonOf(plants[i]);
            ASSERT_TRUE(button) << n << " " << i;
            // For n = 7, entry 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, so x = 66 + (w + 35)
            // and y = 134 + (h + 20).
            EXPECT_DOUBLE_EQ(button->x(), left + (i % columns) * (w + gapX)) << n << " " << i;
            EXPECT_DOUBLE_EQ(button->y(), top + (i / columns) * (h + gapY)) << n << " " << i;
        }
        // The section's button exists only in the main list, so the next length can be opened only
        // from there.
        game->tap(*shop->returnButton()->clip(), FRAME_MS);
        settle();
    }
}

// The small price tag: shown with the next price and its currency, hidden where nothing is to pay.
TEST_F(ShopComponentTest, PriceTagsShowWhatTheNextPressCosts) {
    // Set before any section is opened, so that the lists are built from these values.
    ShopInfo::DATA.item("shield")->level = 5;  // at the top
    ShopInfo::DATA.item("shield")->soldOut = true;
    ShopInfo::DATA.item("ninja")->soldOut = true;  // owned
    struct Case {
        const char* section;
        const char* key;
        bool shown;
        const char* text;
        const char* icon;
    };
    for (const Case& c : {Case{"main", "upgrades", false, "", ""}, Case{"upgrades", "jump", true, "750", "cube"},
                          Case{"upgrades", "shield", false, "", ""}, Case{"costumes", "normal", false, "", ""},
                          Case{"costumes", "ninja", false, "", ""}, Case{"costumes", "santa", true, "20000", "cube"},
                          Case{"animals", "buzzoid", true, "10", "seed"}, Case{"plants", "galesh", true, "2", "seed"},
                          Case{"plants", "grass", true, "50", "cube"}}) {
        // The main list is already open, so its case needs no press and no way back. The others go
        // into their section and return, which leaves the main list ready for the next case.
        if (std::string_view(c.section) != "main") press(c.section);
        const auto button = shop->buttonOf(c.key);
        ASSERT_TRUE(button) << c.key;
        // A cast to a reference throws std::bad_cast for a child of another type, so a changed
        // asset fails the test here.
        const auto& tag = dynamic_cast<const MovieClip&>(*button->clip()->getChildByName("price"));
        EXPECT_EQ(tag.visible(), c.shown) << c.key;
        if (c.shown) {
            EXPECT_EQ(dynamic_cast<const TextField&>(*tag.getChildByName("text")).text(), c.text) << c.key;
            const auto& icon = dynamic_cast<const MovieClip&>(*tag.getChildByName("icon"));
            // The icon's clip has the cube on frame 1 and the seed on frame 2.
            EXPECT_EQ(icon.currentFrame(), std::string_view(c.icon) == "cube" ? 1 : 2) << c.key;
        }
        const auto pips = button->clip()->getChildByName("l0");
        if (std::string_view(c.key) == "galesh") EXPECT_FALSE(pips->visible()) << "no pips before it is found";
        if (std::string_view(c.section) != "main") {
            game->tap(*shop->returnButton()->clip(), FRAME_MS);
            settle();
        }
    }
}

// Each refusal tells why and changes nothing.
TEST_F(ShopComponentTest, RefusalsPayNothingAndSayWhy) {
    struct Case {
        const char* section;
        const char* key;
        int pages;
        int cubes, seeds, o2;
        const char* sound;
    };
    // Last, as its panel for more cubes stays over the shop.
    for (const Case& c : {Case{"animals", "buzzoid", 0, 200000, 1, 90, "more seeds"},
                          Case{"upgrades", "surf", 0, 200000, 500, 0, "more o2"},
                          Case{"plants", "galesh", 1, 200000, 1, 9, "more seeds"},
                          Case{"upgrades", "jump", 0, 10, 500, 9, "more cubes"}}) {
        // Each case falls short of one thing: 1 seed against the 10 of "buzzoid", no O2 for
        // "surf", 1 seed against the 2 of "galesh", 10 cubes against the 750 of "jump". The sound
        // must name that shortage.
        Player::coins = c.cubes;
        Player::seed = c.seeds;
        Player::o2level = c.o2;
        // A copy, whereas after refers to the live item. With two references the comparisons below
        // would hold whatever the press had done.
        const ShopItem before = *ShopInfo::DATA.item(c.key);
        open(c.section, c.key, c.pages);
        // Two cases share the "more seeds" sound, so only the rise by one tells that this refusal
        // played it.
        const int heard = plays(c.sound);
        buy();
        const ShopItem& after = *ShopInfo::DATA.item(c.key);
        EXPECT_EQ(after.level, before.level) << c.key;
        EXPECT_EQ(after.found, before.found) << c.key;
        EXPECT_EQ(Player::coins, c.cubes) << c.key;
        EXPECT_EQ(Player::seed, c.seeds) << c.key;
        EXPECT_EQ(plays(c.sound), heard + 1) << c.key;
        EXPECT_TRUE(PurchaseLog::purchases.empty()) << c.key;
        EXPECT_TRUE(shop->buyButton()->activeted()) << "it may be pressed again: " << c.key;
        if (std::string_view(c.sound) == "more cubes") EXPECT_EQ(ScreenLog::screens.back(), "moreCubes");
        game->tap(*shop->returnButton()->clip(), FRAME_MS);
        settle();
        game->tap(*shop->returnButton()->clip(), FRAME_MS);
        settle();
    }
}

// A plant bought and the costume changed in one visit: Noom's gauge, the new costume, one close.
TEST_F(ShopComponentTest, APlantAndACostumeLeaveThroughTheGaugeAlone) {
    open("plants", "grass");
    buy();
    EXPECT_EQ(Player::o2level, 10);
    // The limit of five keeps a hint that would not close from hanging the test.
    for (int i = 0; i < 5 && Tutorial::hintDisplayed(); ++i) {  // the O2 rise's hints
        Tutorial::closeHint();
        settle();
    }
    game->tap(*shop->returnButton()->clip(), FRAME_MS);
    settle();
    game->tap(*shop->returnButton()->clip(), FRAME_MS);
    settle();
    open("costumes", "santa");
    buy();
    const auto home = shop->backButton()->clip();
    game->tap(*home, FRAME_MS);
    // After 60 frames, 1020 ms, the shop itself is gone but the gauge is still up. The 120 frames
    // further down give a late second close the time to show itself.
    game->frames(60, FRAME_MS);
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_TRUE(MenuLayer::up()) << "the gauge holds the upper screen";
    EXPECT_EQ(std::count(ScreenLog::screens.begin(), ScreenLog::screens.end(), "noomGauge"), 1);
    // A costume alone would bring up the costume change on leaving. With the O2 rise in the same
    // visit the gauge takes its place, yet the costume stays on.
    EXPECT_EQ(std::count(ScreenLog::screens.begin(), ScreenLog::screens.end(), "costumeChange"), 0);
    EXPECT_EQ(Upgrades::costumeName, "santa");
    game->frames(120, FRAME_MS);
    EXPECT_TRUE(MenuLayer::up()) << "no second close took the view down under the gauge";
}


// "galesh" with exactly its two seeds: found, no seed left, its first level's cube price shown; back to
// the list's second page, where it stands.
TEST_F(ShopComponentTest, GaleshFoundWithItsLastTwoSeeds) {
    Player::seed = 2;
    open("plants", "galesh", 1);
    // The offset is 0 on the first page and negative on later ones. It is kept to compare with the
    // list's place after the return.
    const double page = DragListComponent::currentX();
    EXPECT_LT(page, 0);
    buy();
    EXPECT_EQ(Player::seed, 0);
    const auto& label = dynamic_cast<const TextField&>(*shop->priceTag()->getChildByName("label"));
    // Before the unlock the price was 2 seeds; now the tag has to show 100 with the cube icon,
    // which is frame 1.
    EXPECT_EQ(label.text(), "100");
    EXPECT_EQ(dynamic_cast<const MovieClip&>(*shop->priceTag()->getChildByName("icon")).currentFrame(), 1);
    EXPECT_EQ(saved()["seed"], 0);
    game->tap(*shop->returnButton()->clip(), FRAME_MS);
    settle();
    EXPECT_EQ(DragListComponent::currentX(), page) << "the list comes back at the page it was on";
    EXPECT_EQ(Root::lockCount(), 0);
}

// The fifth level of "jump": no price any more, the buy button off, no O2 tag.
TEST_F(ShopComponentTest, TheLastLevelEndsThePrice) {
    ShopItem& jump = *ShopInfo::DATA.item("jump");
    jump.level = 4;
    // The level was written directly, so the price has to be brought in line with it before the
    // page opens. At level 4 a single purchase reaches the last level, 5.
    Upgrades::setPrice(jump);
    jump.o2need = 1;
    open("upgrades", "jump");
    buy();
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 5);
    const auto gone = [this](const std::shared_ptr<MovieClip>& tag) {
        // A tag counts as gone either when hidden or when it stands at or beyond the panel's right
        // edge, where its slide out ends.
        return !tag->visible() || tag->x() >= shop->panel()->getBounds(shop->panel().get()).width;
    };
    EXPECT_TRUE(gone(shop->priceTag())) << "slid out, not back";
    EXPECT_TRUE(gone(shop->o2Tag()));
    EXPECT_FALSE(shop->buyButton()->activeted());
}

// The offer wall is not ready here: "free" is gone from the main list, also at the next opening.
TEST_F(ShopComponentTest, WithoutTheOfferWallFreeStaysAway) {
    EXPECT_FALSE(shop->buttonOf("free"));
    game->tap(*shop->backButton()->clip(), FRAME_MS);
    settle();
    const auto& button = MenuLayer::clip()->getChildByName(MenuStat::SHOP_BUTTON);
    ASSERT_TRUE(button);
    game->tap(*button, FRAME_MS);
    settle();
    ASSERT_TRUE(ShopComponent::instance);
    // Asks the new instance, since the pointer kept by the fixture belongs to the shop that was
    // closed above.
    EXPECT_FALSE(ShopComponent::instance->buttonOf("free"));
    // The key has left the section's list, not just the screen, and the second opening has taken
    // no other key with it.
    EXPECT_EQ(ShopInfo::DATA.section("main")->size(), 5u);
}

// The keys: the arrows walk the list and turn its page, Enter presses, Escape steps back, then leaves.
TEST_F(ShopComponentTest, TheKeysWalkTheListAndStepBack) {
    // A static setting shared by the whole test program, so its old value is kept and put back at
    // the end.
    const bool keyboard = DebugParam::keyboardControls;
    DebugParam::keyboardControls = true;
    auto key = [this](std::int32_t code) {
        InputEvent e;
        e.type = InputEvent::Type::KEY_DOWN;
        e.key = code;
        game->platform.queueInput(e);
        // The frame between press and release lets the game see the key held down before it is let
        // go; settle() then handles the release and any page turn.
        game->frame(FRAME_MS);
        e.type = InputEvent::Type::KEY_UP;
        game->platform.queueInput(e);
        settle();
    };
    press("upgrades");
    key(InputEvent::KEY_RIGHT);  // the first key: the first button
    EXPECT_EQ(ButtonFocus::focused(), shop->buttonOf("jump"));
    // The first arrow only puts the focus on entry 0. Three more steps lead to entry 3, the fourth
    // column, and the page has to turn with it.
    for (int i = 0; i < 3; ++i) key(InputEvent::KEY_RIGHT);
    EXPECT_EQ(ButtonFocus::focused(), shop->buttonOf("spin"));
    EXPECT_EQ(DragListComponent::currentX(), -645) << "the fourth column is on the second page";
    key(InputEvent::KEY_ENTER);
    EXPECT_EQ(ScreenLog::screens.back(), "info:spin");
    key(InputEvent::KEY_BACK);
    EXPECT_EQ(shop->currentList(), "upgrades");
    key(InputEvent::KEY_BACK);
    EXPECT_EQ(shop->currentList(), "main");
    // The third step back: the first left the item's page, the second the section, and from the
    // main list this one leaves the shop.
    key(InputEvent::KEY_BACK);
    game->frames(60, FRAME_MS);
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_EQ(Root::lockCount(), 0);
    DebugParam::keyboardControls = keyboard;
}

}  // namespace
}  // namespace tivela
