#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProfileCopy.hpp"
#include "assets/AssetLibrary.hpp"
#include "components/DragListComponent.hpp"
#include "components/ShopComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "game/Upgrades.hpp"
#include "models/Player.hpp"
#include "models/PurchaseLog.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/MenuStat.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";
constexpr int FRAME_MS = 17;
constexpr int SETTLE = 90;  // frames: every slide, fade and lock of a step is over

// The rich player's shop, opened from the title screen by its button.
class ShopComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    void TearDown() override { game.reset(); }
    void settle() { game->frames(SETTLE, FRAME_MS); }
    // A button of the current list, pressed where it shows.
    void press(std::string_view key) {
        const auto button = shop->buttonOf(key);
        ASSERT_TRUE(button && button->clip()) << key;
        game->tap(*button->clip(), FRAME_MS);
        settle();
    }
    // The item's page turned to first, as a player's drag would.
    void open(std::string_view section, std::string_view item, int pages = 0) {
        press(section);
        for (int i = 0; i < pages; ++i) {
            DragListComponent::slideRight();
            settle();
        }
        press(item);
        ASSERT_TRUE(shop->buyButton()) << item;
    }
    void buy() {
        game->tap(*shop->buyButton()->clip(), FRAME_MS);
        settle();
    }
    nlohmann::json saved() const {
        const std::optional<std::string> stored = game->platform.store().read(Player::STORE_NAME);
        return stored ? nlohmann::json::parse(*stored)["player"] : nlohmann::json();
    }

    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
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
    const auto art = AssetLibrary::instance().create("CommonShopButtonAsset");
    ASSERT_TRUE(art);
    EXPECT_DOUBLE_EQ(surf->x(), 66 + art->width() + 35);
    EXPECT_DOUBLE_EQ(shield->x(), 66);  // the fifth entry: column 0 of the second row
    EXPECT_DOUBLE_EQ(shield->y(), 134 + art->height() + 20);
    EXPECT_EQ(ScreenLog::screens.back(), "shop:upgrades");
}

TEST_F(ShopComponentTest, BuyingJumpPaysOnceAndSavesTheLevel) {
    open("upgrades", "jump");
    const int cubes = Player::coins;
    const int price = ShopInfo::DATA.item("jump")->price;
    // A double tap: the second press comes before the price has come back.
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    game->tap(*shop->buyButton()->clip(), FRAME_MS);
    settle();
    EXPECT_EQ(Upgrades::getRealLevelOf("jump"), 2);
    EXPECT_EQ(Player::coins, cubes - price);
    ASSERT_EQ(PurchaseLog::purchases.size() + 0, 1u);
    EXPECT_EQ(PurchaseLog::purchases[0].key, "jump");
    EXPECT_EQ(PurchaseLog::purchases[0].level, 2);
    EXPECT_EQ(PurchaseLog::purchases[0].cubes, Player::coins);
    const nlohmann::json record = saved();
    EXPECT_EQ(record["coins"], Player::coins);
    EXPECT_EQ(record["upgrades"]["jump"]["level"], 2);
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(ShopComponentTest, UnlockingAPlantWithSeedsPaysOnceOnADoubleTap) {
    open("plants", "galesh", 1);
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
    ASSERT_EQ(PurchaseLog::purchases.size(), 2u);
    EXPECT_EQ(PurchaseLog::purchases[0].kind, "costume");
    EXPECT_EQ(PurchaseLog::purchases[1].kind, "equip");
    EXPECT_FALSE(shop->buyButton()->activeted());
    game->tap(*shop->backButton()->clip(), FRAME_MS);
    game->frames(120, FRAME_MS);
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_EQ(ScreenLog::screens.back(), "costumeChange");
    EXPECT_EQ(Root::lockCount(), 0);
}

TEST_F(ShopComponentTest, HomeClosesTheShopAndGivesTouchBack) {
    press("upgrades");
    game->tap(*shop->backButton()->clip(), FRAME_MS);
    settle();
    EXPECT_FALSE(ShopComponent::instance);
    EXPECT_FALSE(MenuLayer::up());
    EXPECT_EQ(Root::lockCount(), 0);
}

}  // namespace
}  // namespace tivela
