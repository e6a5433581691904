/*
 * Checks the loading screen in two situations: with the art already read, where Main is placed
 * with no bar, and with one file read per tick, where the bar's scale follows the library's
 * fraction. Both cases lean on the shared AssetLibrary instance and on the static filesPerTick, so
 * the second one resets the library first and sets the static to 8 afterwards.
 */
#include "app/Preloader.hpp"

#include <gtest/gtest.h>

#include "assets/AssetLibrary.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

TEST(Preloader, ReadArtShowsNoBarAndPlacesMainAtOnce) {
    test::HeadlessGame game;
    EXPECT_TRUE(game.session->preloader().finished());
    EXPECT_EQ(game.session->preloader().bar(), nullptr);
    ASSERT_TRUE(game.session->started());
    EXPECT_EQ(game.session->preloader().getChildIndex(game.main), 0);
}

TEST(Preloader, ArtReadOverTicksShowsTheBarGrowing) {
    test::InstalledPlatform installed;
    AssetLibrary::instance().setFolder(AssetLibrary::instance().folder());  // forget what was read
    Preloader::filesPerTick = 1;
    GameSession session(1280, 720, "menu", GameSession::ArtLoading::ON_TICKS);
    Preloader& preloader = session.preloader();
    EXPECT_FALSE(preloader.finished());
    installed.platform.frame(17);
    ASSERT_NE(preloader.bar(), nullptr);
    EXPECT_EQ(preloader.bar()->scaleX(), 0);
    while (!preloader.finished()) {
        installed.platform.frame(17);
        const double fraction = AssetLibrary::instance().fraction();
        // The last frame can finish the loading and take the bar away, so finished() is asked
        // again before the bar is read.
        if (!preloader.finished()) {
            EXPECT_DOUBLE_EQ(preloader.bar()->scaleX(), fraction);
        }
    }
    Preloader::filesPerTick = 8;
    EXPECT_GE(AssetLibrary::instance().filesTotal(), 3);
    EXPECT_EQ(preloader.numChildren(), 1);  // the bars are gone, Main is there
    EXPECT_TRUE(session.started());
}

}  // namespace
}  // namespace tivela
