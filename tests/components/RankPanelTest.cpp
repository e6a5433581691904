#include "components/RankPanel.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "display/MovieClip.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

constexpr int FRAME_MS = 10;

// The icon of every rank, whatever the place of its drawing in its frame's
// box, stands 78 high in the middle of the panel across, 48 from its top, for
// the old level and again for the new one; the last level's panel is 181 high.
TEST(RankPanel, EachIconStandsInTheMiddleOfThePanel) {
    test::HeadlessGame game;
    game.frame(FRAME_MS);
    for (const int level : {2, 9, 16, 20}) {
        SCOPED_TRACE(level);
        RankPanel panel;
        panel.show(level);
        const auto bg = panel.panel()->getChildByName("bg");
        ASSERT_TRUE(bg && panel.icon());
        const Rectangle across = bg->getBounds(panel.panel().get());
        for (const int shown : {level - 1, level}) {
            if (shown == level) game.frames(static_cast<int>(RankPanel::CHANGE_AT * 1000 / FRAME_MS) + 1, FRAME_MS);
            ASSERT_EQ(panel.shownLevel(), shown);
            const Rectangle icon = panel.icon()->getBounds(panel.panel().get());
            EXPECT_NEAR(icon.x + icon.width / 2, across.x + across.width / 2, 0.5) << shown;
            EXPECT_NEAR(icon.y, across.y + RankPanel::ICON_TOP, 0.5) << shown;
            EXPECT_NEAR(icon.height, RankPanel::ICON_HEIGHT, 0.5) << shown;
        }
        if (level == 20) EXPECT_NEAR(across.height, RankPanel::LAST_BG_HEIGHT, 0.5);
        panel.release();
    }
}

}  // namespace
}  // namespace tivela
