/*
 * Builds the drawer from one piece of art and moves it by its vertical position alone. The
 * handle's button swaps its own click action at each press, so what it does next is the record of
 * whether the drawer is folded. The switches pass through to SoundSwitch, and the two views are
 * made on demand and owned here, with the menu layer panning up to show them. Hiding ends the
 * buttons at once and lets the panel fade out.
 */
#include "components/SettingsPanel.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/LeaderboardComponent.hpp"
#include "components/LevelComponent.hpp"
#include "components/SoundSwitch.hpp"
#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "models/ScreenLog.hpp"
#include "tools/Button.hpp"
#include "tools/Ease.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration settingsArt{"SettingsAsset",
                                             {"upBtn", "musicBtn", "soundBtn", "leaderboardBtn", "missionBtn"},
                                             {{"upBtn", 3, {"up", "over", "down"}},
                                              {"musicBtn", 2, {}},
                                              {"soundBtn", 2, {}},
                                              {"leaderboardBtn", 3, {"up", "over", "down"}},
                                              {"missionBtn", 3, {"up", "over", "down"}}}};

constexpr double HIDE_SECONDS = 0.3;

// Gives null when the art has no such clip, so callers outside the button's own click action must
// check the result.
std::shared_ptr<Button> makeButton(const MovieClip& panel, std::string_view name, const Callback& onClick) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(panel.getChildByName(name));
    if (!clip) return nullptr;
    auto button = Button::make(clip, SettingsPanel::LIST);
    button->setOnClick(onClick);
    return button;
}

void playButtonSound() { SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3); }

}  // namespace

SettingsPanel::SettingsPanel() {
    _panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("SettingsAsset"));
    // Without the art the panel pointer and the buttons stay null, and hide() and handleHeight()
    // then do nothing.
    if (!_panel) return;
    _panel->setName(std::string(NAME));
    MenuLayer::addChild(_panel);
    Root::scaleW(*_panel, WIDTH);
    Root::centerOnX(*_panel);
    _upBtn = makeButton(*_panel, "upBtn", Callback::of<&SettingsPanel::unfold>(this));
    _musicBtn = makeButton(*_panel, "musicBtn", Callback::of<&SettingsPanel::toggleMusic>(this));
    _soundBtn = makeButton(*_panel, "soundBtn", Callback::of<&SettingsPanel::toggleFX>(this));
    _leaderboardBtn = makeButton(*_panel, "leaderboardBtn", Callback::of<&SettingsPanel::showLeaderboard>(this));
    _missionBtn = makeButton(*_panel, "missionBtn", Callback::of<&SettingsPanel::showLevel>(this));
    // Needs the scaled panel and the handle's button, so it follows both. A handle 100 high on
    // screen shows 90 of it at first, and 80 after it has been folded again.
    _panel->setY(Root::HEIGHT - REST * handleHeight());
    if (_musicBtn) SoundSwitch::show(*_musicBtn->clip(), true);
    if (_soundBtn) SoundSwitch::show(*_soundBtn->clip(), false);
}

// Defined here, where LeaderboardComponent and LevelComponent are complete types; the header only
// names them, and their unique_ptr members could not be destroyed there.
SettingsPanel::~SettingsPanel() = default;

double SettingsPanel::handleHeight() const {
    if (!_panel || !_upBtn || !_upBtn->clip()) return 0;
    // The clip's height is in panel units; the panel's scale turns it into screen pixels.
    return _upBtn->clip()->height() * _panel->scaleY();
}

void SettingsPanel::unfold() {
    // A move still under way is stopped, or two tweens would pull the same y in different
    // directions.
    Tween::killTweensOf(_panel);
    Tween::to(_panel, MOVE_SECONDS,
              TweenVars().set("y", Root::HEIGHT - UNFOLDED * _panel->height()).ease(Ease::quadOut));
    _upBtn->setOnClick(Callback::of<&SettingsPanel::fold>(this));
    ScreenLog::opened("settings");
}

void SettingsPanel::fold() {
    Tween::killTweensOf(_panel);
    Tween::to(_panel, MOVE_SECONDS, TweenVars().set("y", Root::HEIGHT - FOLDED * handleHeight()).ease(Ease::quadOut));
    _upBtn->setOnClick(Callback::of<&SettingsPanel::unfold>(this));
}

// Reached through the music button's own click, so the button exists here; the same holds for the
// effects switch below.
void SettingsPanel::toggleMusic() { SoundSwitch::toggle(*_musicBtn->clip(), true); }

void SettingsPanel::toggleFX() { SoundSwitch::toggle(*_soundBtn->clip(), false); }

void SettingsPanel::showLeaderboard() {
    // The new view replaces the one of an earlier press, which is destroyed at this point.
    _leaderboard = std::make_unique<LeaderboardComponent>();
    _leaderboard->show();
    playButtonSound();
    MenuLayer::goUp();
}

void SettingsPanel::showLevel() {
    playButtonSound();
    MenuLayer::goUp();
    _level = std::make_unique<LevelComponent>();
    _level->show();
}

void SettingsPanel::hide() {
    if (_hidden || !_panel) return;
    // Marks the fade as begun, so that a second call does not start another one and delete the
    // panel twice.
    _hidden = true;
    Button::killList(LIST);
    // The clip is passed to a free-standing deleteObject, not to a method of this object, so the
    // end of the fade does not depend on the SettingsPanel still being there.
    Tween::to(_panel, HIDE_SECONDS,
              TweenVars().set("alpha", 0).ease(Ease::sineOut)
                  .onComplete(Callback::of<&Root::deleteObject>(), {std::static_pointer_cast<DisplayObject>(_panel)}));
}

}  // namespace tivela
