/*
 * Shows a plain start screen over the scrolling world and plays the hero's scripted entrance into
 * a run. Control follows _cutScene: play raises it from 0 to 1, update counts the scroll and then
 * calls beginEntrance, which sets 2 and books the grips, the jumps and startRun as delayed calls.
 * startRun sets it back to 0 and switches to INGAME. The delayed calls hold a pointer to this
 * object, so close cancels them before the screen is left.
 */
#include "state/list/MenuStandIn.hpp"

#include <cstdint>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "components/PlainText.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/MovieClip.hpp"
#include "display/PointerEvent.hpp"
#include "enums/ESound.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Tricks.hpp"
#include "game/Plant.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/GameCamera.hpp"
#include "tools/RateManager.hpp"
#include "tools/RewardsButton.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration buttonArt{"CommonButtonAsset", {"label0"}, {{"", 3, {"up", "over", "down"}}}};

// The play button joins this list in init, and removeScreen kills the list by the same name.
constexpr std::string_view BUTTONS = "menu";

constexpr std::uint32_t INK = 0x2A2550;
constexpr double TITLE_SIZE = 140;  // design units
constexpr double NOTE_SIZE = 36;
constexpr double TITLE_TOP = 0.12;  // of the screen height
constexpr double NOTE_TOP = 0.34;
constexpr double BUTTON_WIDTH = 0.15;  // of the screen width
constexpr double BUTTON_MARGIN = 10;   // design units from the right and bottom edges
constexpr double CAMERA_X = 30;
constexpr int BUTTON_CHANNEL = 5;
constexpr double BUTTON_VOLUME = 1.3;
// The run speed under the menu: 20 x SCALE on a 4:3 screen, wider screens faster.
constexpr double MENU_RUN_SPEED = 15;

// The entrance, in seconds from the hero's arrival.
constexpr double GRIP_TIMES[] = {0.5, 1.5, 2};
// Woven between the grips: grip 0.5, jump 1.2, grips 1.5 and 2, jump 2.4.
constexpr double JUMP_TIMES[] = {1.2, 2.4};
// Keep it later than the last grip and jump, because startRun leaves this screen and close drops
// whatever is still booked.
constexpr double RUN_TIME = 2.7;

}  // namespace

// The text is set before centring, which needs the width. The caller keeps the returned field,
// since removeScreen needs it to take the line off the root again.
std::shared_ptr<TextField> MenuStandIn::showLine(std::string_view text, double size, double top) {
    auto field = PlainText::make(text, size, INK);
    Root::centerOnX(*field);
    field->setY(top * Root::HEIGHT);
    Root::addChild(field);
    return field;
}

void MenuStandIn::init() {
    MissionManager::instance().start();
    _speed = SCROLL * Root::SCALE;
    // SCALE makes the product a double before the division, so the screen ratio keeps its
    // fraction: 16:9 gives 15 x 1.78, about 26.7 x SCALE.
    RunParam::speed = MENU_RUN_SPEED * Root::SCALE * Root::WIDTH / Root::HEIGHT;
    RunParam::pixelDistance = 0;
    Benny::instance().reset();
    RockManager::instance().reset();
    CoinManager::instance().reset();
    BoostManager::instance().reset();
    ChestManager::instance().reset();
    Plant::resetAll();
    BackgroundManager::instance().pushBGToFront();
    GameCamera& camera = GameCamera::instance();
    camera.reset();
    camera.setPos(CAMERA_X, RockManager::BOUND - Root::HEIGHT / 2.0);
    SoundManager::instance().playMusic(ESound::MENU, true);

    _cutScene = 0;
    _title = showLine("Tivela", TITLE_SIZE, TITLE_TOP);
    _note = showLine("stand-in start screen", NOTE_SIZE, NOTE_TOP);
    auto clip = AssetLibrary::instance().createAs<MovieClip>("CommonButtonAsset");
    // Without the clip the title, the note and the scrolling world remain, but there is no play
    // button, rewards button or rating prompt. _playBtn stays empty, which removeScreen checks
    // for.
    if (!clip) return;
    clip->setName(std::string(PLAY_BUTTON));
    Root::scaleW(*clip, BUTTON_WIDTH);
    Root::margin(*clip, BUTTON_MARGIN, BUTTON_MARGIN, true, true);
    Root::addChild(clip);
    _playBtn = Button::make(clip, BUTTONS);
    _playBtn->setText("play");
    _playBtn->setOnClick(Callback::of<&MenuStandIn::play>(this));
    ButtonFocus::setDefault(_playBtn);
    RewardsButton::showButton();
    RateManager::show();
}

void MenuStandIn::play() {
    // A press during the entrance is ignored; it would otherwise restart the count and book the
    // steps again.
    if (_cutScene != 0) return;
    SoundManager::instance().playFX(ESound::BUTTON, BUTTON_CHANNEL, false, BUTTON_VOLUME);
    removeScreen();
    RewardsButton::hideButton();
    Benny::instance().setBonus(0);
    SoundManager::instance().playMusic(ESound::INGAME, true);
    // The run starts from nothing: no start boost here.
    RunParam::distance = 0;
    // update has been adding the menu's scroll since init, so the distance is zeroed again here.
    RunParam::pixelDistance = 0;
    _cutScene = 1;
    _startCount = 0;
    RockManager::instance().initMenu();
}

void MenuStandIn::update() {
    const double step = _speed * Root::TIMELAP_SCALE;
    RockManager& rocks = RockManager::instance();
    if (_cutScene != 0) {
        _startCount += step;
        // With WIDTH 1000, SCALE 1 and one base step per tick, _startCount grows by 10 and must
        // pass 666.7, so the 67th tick (670) starts the entrance.
        if (_cutScene == 1 && _startCount > ENTRANCE_START * Root::WIDTH) beginEntrance();
        rocks.updateMenu();
        Tricks::update();
    }
    RunParam::pixelDistance += step;
    rocks.updateMenu();
    Hero& hero = Hero::instance();
    hero.update();
    GameCamera::instance().update(step);
    hero.updateJoinLine();
    CoinManager::instance().update();
    CollisionManager::instance().update();
}

void MenuStandIn::beginEntrance() {
    // Set before anything is booked: update tests for 1, so the entrance begins once and not on
    // every later tick.
    _cutScene = 2;
    Hero::instance().init();
    for (double t : GRIP_TIMES) Tween::delayedCall(t, Callback::of<&MenuStandIn::entranceGrip>(this));
    for (double t : JUMP_TIMES) Tween::delayedCall(t, Callback::of<&MenuStandIn::entranceJump>(this));
    Tween::delayedCall(RUN_TIME, Callback::of<&MenuStandIn::startRun>(this));
}

void MenuStandIn::entranceGrip() {
    Hero& hero = Hero::instance();
    hero.shootGraplin();
    // On a 4:3 screen the first grip slows the run from 20 to 13 x SCALE; the later grips set the
    // same value again.
    RunParam::speed = GRIP_RUN_SPEED * Root::SCALE;
    GameCamera::instance().setTarget(hero.clip());
}

void MenuStandIn::entranceJump() { Hero::instance().jump(); }

void MenuStandIn::startRun() {
    // The speed is set before the state changes, so the run takes over at the player's speed and
    // not at the entrance's.
    RunParam::speed = Player::speed();
    // Ends the jump begun 0.3 s earlier; entranceJump itself never lets go.
    Hero::instance().stopJump();
    _cutScene = 0;
    StatesManager::instance().setState(EStates::INGAME);
}

void MenuStandIn::close() {
    // Left during the entrance (the pause panel, a test): none of its steps may fire later.
    Tween::killTweensOf(Callback::of<&MenuStandIn::entranceGrip>(this));
    Tween::killTweensOf(Callback::of<&MenuStandIn::entranceJump>(this));
    Tween::killTweensOf(Callback::of<&MenuStandIn::startRun>(this));
    _cutScene = 0;
    removeScreen();
}

// Called by play and again by close. The second call finds no button and hands empty pointers to
// Root::deleteObject, which must accept them.
void MenuStandIn::removeScreen() {
    if (_playBtn) {
        Root::deleteObject(_playBtn->clip());
        _playBtn.reset();
        ButtonFocus::setDefault(nullptr);
        Button::killList(BUTTONS);  // may release the button whose click got here
    }
    // Addresses are taken so that reset empties the members themselves and not copies of them.
    for (std::shared_ptr<DisplayObject>* object : {&_title, &_note}) {
        Root::deleteObject(*object);
        object->reset();
    }
}

void MenuStandIn::activate(bool active) {
    SoundManager& sounds = SoundManager::instance();
    if (active) sounds.resumeAll();
    else sounds.pauseAll();
}

}  // namespace tivela
