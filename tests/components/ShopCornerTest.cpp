/*
 * Checks how shop art is dressed and measured, using clips made from the real asset library. The
 * library is loaded once, kept in a static pointer that the tests share, and deleted after the
 * last of them. One test sets the corners of a button and reads back the frame each corner clip
 * stands on. The other compares the width of the shop's border with that of a button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "components/ShopComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "models/ShopItem.hpp"

namespace tivela {
namespace {

class ShopArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new AssetLibrary;
        library->loadAll();
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    static std::shared_ptr<MovieClip> make(const char* className) { return library->createAs<MovieClip>(className); }
    // Reads one of the clips c0 to c3 inside "corner". The casts are to references, so a child of
    // another type throws instead of giving a wrong frame.
    static int cornerFrame(const MovieClip& button, int i) {
        const auto& corners = dynamic_cast<const DisplayObjectContainer&>(*button.getChildByName("corner"));
        return dynamic_cast<const MovieClip&>(*corners.getChildByName("c" + std::to_string(i))).currentFrame();
    }
    static inline AssetLibrary* library = nullptr;
};

TEST_F(ShopArtTest, CornersShowTheRarityOrTheCommonFrame) {
    struct Case {
        std::optional<int> rarity;
        bool item;
        int frame;
    };
    // The frame is the rarity plus one, so rarity 2 shows frame 3. No item, or an item without a
    // rarity, shows frame 1, just as rarity 0 does.
    for (const Case& c : {Case{std::nullopt, false, 1}, Case{std::nullopt, true, 1}, Case{0, true, 1},
                          Case{1, true, 2}, Case{2, true, 3}, Case{3, true, 4}}) {
        auto button = make("CommonShopButtonAsset");
        ASSERT_TRUE(button);
        ShopItem item;
        item.rarity = c.rarity;
        ShopComponent::setCorner(*button, c.item ? &item : nullptr);
        // From a rarer look first, so that "common" is a change too.
        if (c.frame == 1) {
            ShopItem rare;
            rare.rarity = 3;
            ShopComponent::setCorner(*button, &rare);
            ShopComponent::setCorner(*button, c.item ? &item : nullptr);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cornerFrame(*button, i), c.frame) << "rarity " << c.rarity.value_or(-1);
    }
}

// The shop, the egg opener and the start boosts turn the list a page of
// `border` width - 100 at a time: three columns of buttons with their gaps.
TEST_F(ShopArtTest, APageOfTheBorderIsThreeColumnsOfButtons) {
    auto shop = make("ShopAsset");
    auto button = make("CommonShopButtonAsset");
    ASSERT_TRUE(shop && button);
    const auto& border = shop->getChildByName("border");
    ASSERT_TRUE(border);
    const double buttonWidth = button->getBounds(button.get()).width;
    // Each column is one button plus a gap of 35, and the sum may be off by 1 at most.
    EXPECT_NEAR(border->width() - 100, 3 * (buttonWidth + 35), 1);
    for (const char* text : {"coinTxt", "seedTxt", "levelTxt"})
        EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(shop->getChildByName(text))) << text;
}

}  // namespace
}  // namespace tivela
