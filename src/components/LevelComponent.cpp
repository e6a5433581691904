/*
 * Shows the player's level as one still picture: medals, texts, icon and mission rows are filled
 * into the panel art, which is then turned into a bitmap. Whatever is to be seen has to be set
 * before that conversion. The home button stays a separate clip, because the bitmap takes no mouse
 * input. At the last level the medals and rows are removed instead of filled, and the background
 * gets a height of its own.
 */
#include "components/LevelComponent.hpp"

#include <algorithm>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/FittedText.hpp"
#include "components/MissionPanel.hpp"
#include "components/ShopComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"
#include "enums/ESound.hpp"
#include "game/MissionManager.hpp"
#include "models/Player.hpp"
#include "models/RankNameList.hpp"
#include "models/ScreenLog.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration panelArt{
    std::string(LevelComponent::ART),
    {"bg", "bgDown", "next", "level0", "level1", "title0", "medal0", "medal1", "medal2", "medal3", "medal4",
     "medal5", "medal6", "item0", "item0/label0", "item1", "item1/label0", "item2", "item2/label0"},
    {{"medal0", 2, {}}, {"medal1", 2, {}}, {"medal2", 2, {}}, {"medal3", 2, {}}, {"medal4", 2, {}},
     {"medal5", 2, {}}, {"medal6", 2, {}}, {"item0", 2, {}}, {"item1", 2, {}}, {"item2", 2, {}}}};


template <class T = MovieClip>
std::shared_ptr<T> part(const MovieClip& panel, const std::string& name) {
    return std::dynamic_pointer_cast<T>(panel.getChildByName(name));
}

// A name the art lacks is passed over.
void remove(MovieClip& panel, const std::string& name) {
    if (const std::shared_ptr<DisplayObject> child = panel.getChildByName(name)) panel.removeChild(child.get());
}

bool lastLevel() { return Player::level >= Player::MAX_LEVEL; }

}  // namespace

// _homeBtn exists only if showHome() also set the back handler. After home() that handler is
// already cleared and may belong to another screen.
LevelComponent::~LevelComponent() {
    if (!_leaving && _homeBtn) ButtonFocus::setBack({});
    if (_homeBtn) _homeBtn->reset();
}

void LevelComponent::show() {
    _panel = AssetLibrary::instance().createAs<MovieClip>(ART);
    if (!_panel) return;
    Root::stopAll(*_panel);
    fillMedals();
    fillTexts();
    addIcon();
    fillRows();
    Root::scaleH(*_panel, PANEL_HEIGHT);
    // Done after scaleH(), so bgDown and next still count in the height that is fitted.
    if (lastLevel()) {
        remove(*_panel, "bgDown");
        remove(*_panel, "next");
        if (const std::shared_ptr<DisplayObject> bg = _panel->getChildByName("bg")) bg->setHeight(LAST_LEVEL_BG);
    }
    showHome();
    _bitmap = Root::convertToBmp(_panel, false, false);
    _bitmap->disableMouse();
    Root::centerOnXY(*_bitmap);
    MenuLayer::addChildUp(_bitmap);
    ScreenLog::opened("level");
}

// With 2 emblems earned and 5 needed, medals 0 and 1 stand on frame 1, medals 2 to 4 on frame 2,
// and the rest are hidden.
void LevelComponent::fillMedals() {
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < MEDALS; ++i) {
        const std::string name = "medal" + std::to_string(i);
        if (lastLevel()) {
            remove(*_panel, name);
            continue;
        }
        const std::shared_ptr<MovieClip> medal = part(*_panel, name);
        if (!medal) continue;
        medal->gotoAndStop(i < missions.emblemNumber() ? 1 : 2);
        medal->setVisible(i < missions.levelEmblems());
    }
    centreMedals(missions.levelEmblems());
}

// A level that needs fewer than seven has its medals in the middle of the row, not at its left.
void LevelComponent::centreMedals(int shown) {
    const auto first = part(*_panel, "medal0");
    const auto second = part(*_panel, "medal1");
    if (!first || !second || shown <= 0 || shown >= MEDALS) return;
    // The gap between the first two medals stands for the whole row's spacing. With 5 of 7 shown
    // and a gap of 40, each moves right by 2 * 40 / 2 = 40. The full row, or none, returns
    // earlier.
    const double shift = (MEDALS - shown) * (second->x() - first->x()) / 2;
    for (int i = 0; i < shown; ++i) {
        if (const auto medal = part(*_panel, "medal" + std::to_string(i))) medal->setX(medal->x() + shift);
    }
}

void LevelComponent::fillTexts() {
    const std::string level = "LEVEL " + std::to_string(Player::level);
    for (const char* name : {"level0", "level1"}) {
        if (const auto field = part<TextField>(*_panel, name)) field->setText(level);
    }
    if (const auto title = part<TextField>(*_panel, "title0")) {
        // Level 1 reads entry 0. Levels below 1 take the first name and those above COUNT the
        // last, so the index stays inside the table.
        const int index = std::clamp(Player::level, 1, RankNameList::COUNT) - 1;
        title->setText(RankNameList::DATA[static_cast<std::size_t>(index)]);
    }
}

// Adds the level's icon on top of the panel, centred across the background. Levels beyond the
// icon's frames show its last frame.
void LevelComponent::addIcon() {
    const auto icon = AssetLibrary::instance().createAs<MovieClip>(ICONS_ART);
    const std::shared_ptr<DisplayObject> bg = _panel->getChildByName("bg");
    if (!icon || !bg) return;
    icon->gotoAndStop(std::clamp(Player::level, 1, icon->totalFrames()));
    icon->setHeight(ICON_HEIGHT);
    // setHeight() alone would distort the art; copying the vertical scale keeps its proportions.
    icon->setScaleX(icon->scaleY());
    const Rectangle own = icon->getBounds(icon.get());
    const Rectangle across = bg->getBounds(_panel.get());
    // The art may not start at its own origin, so its scaled offset is taken off. For a background
    // 400 wide from 0, an icon 100 wide, own.x -50 and scale 0.5, x is 150 + 25 = 175, and the
    // icon spans 150 to 250.
    icon->setX(across.x + (across.width - icon->width()) / 2 - own.x * icon->scaleX());
    icon->setY(ICON_TOP - own.y * icon->scaleY());
    _panel->addChild(icon);
}

void LevelComponent::fillRows() {
    const MissionManager& missions = MissionManager::instance();
    for (int i = 0; i < ROWS; ++i) {
        const std::string name = "item" + std::to_string(i);
        if (lastLevel()) {
            remove(*_panel, name);
            continue;
        }
        const std::shared_ptr<MovieClip> row = part(*_panel, name);
        if (!row) continue;
        row->gotoAndStop(1);
        // Every slot shows here, also those the last level but one no longer counts.
        if (missions.isMissionComplete(i)) MissionPanel::showRowDone(*row);
        if (const auto text = part<TextField>(*row, "label0")) {
            // The place is read before write() moves and scales the field; a long mission text is
            // shrunk to the room left in the row.
            const FittedText place = FittedText::of(*text);
            place.write(*text, missions.getMissionText(i, true), place.roomIn(*row, MissionPanel::TEXT_MARGIN));
        }
    }
}

void LevelComponent::showHome() {
    auto clip = AssetLibrary::instance().createAs<MovieClip>(HOME_ART);
    if (!clip) return;
    clip->setName(std::string(ShopComponent::BACK_BUTTON));
    Root::scaleW(*clip, HOME_WIDTH);
    Root::margin(*clip, HOME_MARGIN, HOME_MARGIN, true, true);
    MenuLayer::addChildUp(clip);
    _homeBtn = Button::make(clip);
    // Reacts to the press itself, and the back handler leads to the same method.
    _homeBtn->setOnDown(Callback::of<&LevelComponent::home>(this));
    ButtonFocus::setBack(Callback::of<&LevelComponent::home>(this));
}

// The first call wins: a second press or a back key during the way down is ignored, so goDown()
// runs once.
void LevelComponent::home() {
    if (_leaving) return;
    _leaving = true;
    ButtonFocus::setBack({});
    if (_homeBtn) _homeBtn->setActiveted(false);
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    MenuLayer::goDown();
}

}  // namespace tivela
