/*
 * Runs the main menu over the scrolling world and leads a press on play into a run. play fades the
 * screen out and then either waits for LAUNCH_GAME from the start-boost panel or calls startRun
 * with 0. A start from 0 goes through _cutScene 1 and 2, where update counts the scroll and
 * delayed calls script the hero's entrance; a bought distance skips this and books rescueStart.
 * Both ways end by switching to INGAME. Delayed calls and the event listener point at this object,
 * so close must cancel them.
 */
#include "state/list/MenuStat.hpp"

#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "collision/CollisionManager.hpp"
#include "components/MissionPanel.hpp"
#include "components/SettingsPanel.hpp"
#include "components/ShopComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Plant.hpp"
#include "game/Tricks.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "platform/Platform.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/MenuHooks.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/Ease.hpp"
#include "tools/EventManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/ImageText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/RateManager.hpp"
#include "tools/RewardsButton.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration titleArt{"MainScreenAsset"};
const AssetRegistry::Declaration playArt{"PlayButton0Asset", {}, {{"", 3, {"up", "over", "down"}}}};
const AssetRegistry::Declaration shopArt{"CommonButtonAsset", {"label0"}, {{"", 3, {"up", "over", "down"}}}};

constexpr double TITLE_HEIGHT = 0.7;  // of the screen height
constexpr double TITLE_TOP = 0.03;
constexpr double TITLE_IN = 0.5;  // seconds
constexpr double BUTTON_WIDTH = 0.15;  // of the screen width
constexpr double BUTTON_MARGIN = 10;   // design units from the bottom and the side
constexpr double BUTTONS_OUT = 0.3;    // seconds
// Must not be shorter than BUTTONS_OUT: the end of the title's fade destroys the layer that the
// fading buttons also sit in.
constexpr double TITLE_OUT = 0.5;
constexpr double CAMERA_X = 30;
// The run speed under the menu: 20 x SCALE on a 4:3 screen, wider screens faster.
constexpr double MENU_RUN_SPEED = 15;
constexpr double METRE = 100;  // design units
// A bought start runs faster the further it starts: x (1.2 + 0.18 per 1000 m).
constexpr double BOOST_SPEED_BASE = 1.2;
constexpr double BOOST_SPEED_PER_KM = 0.18;

// The entrance, in seconds from the hero's arrival.
constexpr double GRIP_TIMES[] = {0.5, 1.5, 2};
constexpr double JUMP_TIMES[] = {1.2, 2.4};
constexpr double RUN_TIME = 2.7;

std::shared_ptr<Object> makeShopScreen() { return std::make_shared<ShopComponent>(); }

// Missions that nothing can advance any more are done on returning from a run.
void completeStuckMissions() {
    using M = MissionList;
    // Nothing here remembers earlier calls, so while a condition holds each return to the menu
    // calls completeMission again for the same mission.
    MissionManager& missions = MissionManager::instance();
    if (Upgrades::allTricksOut()) missions.completeMission(M::B_TRICK);
    if (Upgrades::trickBought()) missions.completeMission(M::B_TRICK);
    if (Upgrades::allPlantsMaxed()) missions.completeMission(M::B_O2);
    if (Upgrades::allUpgradeMaxed()) missions.completeMission(M::B_UPGRADE);
    if (Upgrades::allUpgradeMaxed()) missions.completeMission(M::B_UPGRADE_PLUS);
    // The cheap costume is offered once costume missions have been reached.
    std::vector<std::string>* costumes = ShopInfo::DATA.section("costumes");
    // A held mission and a finished one both count as reached. The search keeps "cheap" from being
    // added again on later visits, and a missing section skips the step.
    if (costumes && (missions.hasMission(M::B_COSTUME) || missions.finished(M::B_COSTUME)) &&
        std::find(costumes->begin(), costumes->end(), "cheap") == costumes->end())
        costumes->insert(costumes->begin(), "cheap");
    if (Upgrades::allCostumesOut()) missions.completeMission(M::B_COSTUME);
}

// Gives null when the asset is missing or is no MovieClip, and makeButtons then leaves that button
// out. The name matters: playTakesInput finds the play button by it.
std::shared_ptr<MovieClip> makeClip(std::string_view className, std::string_view name) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create(className));
    if (clip) clip->setName(std::string(name));
    return clip;
}

}  // namespace

// openShop calls through this pointer and keeps the result in _shop until close.
std::shared_ptr<Object> (*MenuStat::makeShop)() = &makeShopScreen;

MenuStat::MenuStat() = default;
MenuStat::~MenuStat() = default;

void MenuStat::init() {
    // Comes before makeButtons, so that the reset cannot touch the buttons made for this visit.
    Button::resetAll();
    BackgroundManager::instance().pushBGToFront();
    MissionManager::instance().start();
    showTitle();
    makeButtons();
    RewardsButton::showButton();
    _speed = SCROLL * Root::SCALE;
    // Multiplying from the left keeps this in doubles, so WIDTH / HEIGHT is not cut to a whole
    // number: a 2:1 screen gives 30 x SCALE.
    RunParam::speed = MENU_RUN_SPEED * Root::SCALE * Root::WIDTH / Root::HEIGHT;
    RunParam::pixelDistance = 0;
    resetWorld();
    SoundManager::instance().playMusic(ESound::MENU, true);
    _settingsPanel = std::make_unique<SettingsPanel>();
    // The arrows reach play and the shop as well as the drawer.
    for (const auto& button : {_playBtn, _shopBtn})
        if (button) Button::addToList(button, SettingsPanel::LIST);
    MissionPanel::instance().initPanel();
    MenuLayer::fadeIn();
    ScreenLog::opened("menu");
    // The first arrival ends here, with no run to return from. Stuck missions, the guide and the
    // rating prompt are left to later visits.
    if (_firstArrive) {
        _firstArrive = false;
        return;
    }
    completeStuckMissions();
    _guide.visitOnce();
    // Asked only after visitOnce, so the rating prompt stays away while the guide still has
    // something pending.
    if (!_guide.pending()) RateManager::show();
}

void MenuStat::showTitle() {
    auto clip = AssetLibrary::instance().create("MainScreenAsset");
    if (!clip) return;
    Root::scaleH(*clip, TITLE_HEIGHT);
    // A copy of the old setting, put back right after the conversion. The high quality is meant
    // for drawing the title into its bitmap, and leaving it on would affect everything drawn
    // later.
    const std::string quality = Root::quality();
    Root::setQuality("high");
    _title = Root::convertToBmp(clip, false);
    Root::setQuality(quality);
    MenuLayer::addChild(_title);
    Root::centerOnX(*_title);
    _title->setY(TITLE_TOP * Root::HEIGHT);
    // Starts the title one full height above the screen's top edge and lets it slide to the y just
    // set, so setY has to come first. With HEIGHT 1000 it comes to rest at 30.
    Tween::from(_title, TITLE_IN, TweenVars().set("y", -_title->height()).ease(Ease::sineOut));
}

void MenuStat::makeButtons() {
    if (auto clip = makeClip("PlayButton0Asset", PLAY_BUTTON)) {
        Root::scaleW(*clip, BUTTON_WIDTH);
        Root::margin(*clip, BUTTON_MARGIN, BUTTON_MARGIN, true, true);
        MenuLayer::addChild(clip);
        _playBtn = Button::make(clip);
        _playBtn->setOnClick(Callback::of<&MenuStat::play>(this));
        ButtonFocus::setDefault(_playBtn);
    }
    if (auto clip = makeClip("CommonButtonAsset", SHOP_BUTTON)) {
        Root::scaleW(*clip, BUTTON_WIDTH);
        // The third argument is false here and true for play, which puts the shop button in the
        // opposite bottom corner.
        Root::margin(*clip, BUTTON_MARGIN, BUTTON_MARGIN, false, true);
        MenuLayer::addChild(clip);
        _shopBtn = Button::make(clip);
        _shopBtn->setText("SHOP");
        // Bound to the press, whereas play waits for the click.
        _shopBtn->setOnDown(Callback::of<&MenuStat::openShop>(this));
        // Follows setText, so that the label converted is "SHOP" and not the clip's own text.
        ImageText::convertAll(clip);
    }
}

void MenuStat::resetWorld() {
    Benny::instance().reset();
    RockManager::instance().reset();
    CoinManager::instance().reset();
    BoostManager::instance().reset();
    ChestManager::instance().reset();
    Plant::resetAll();
    GameCamera& camera = GameCamera::instance();
    camera.reset();
    // Placed after the reset, which would otherwise undo the menu's camera position.
    camera.setPos(CAMERA_X, RockManager::BOUND - Root::HEIGHT / 2.0);
}

void MenuStat::play() {
    // Pressed once: the buttons are released and the layer leaves.
    if (!_playBtn) return;
    // The fades are started on the clips before dropScreen lets the buttons go; afterwards the
    // clips could no longer be reached through them.
    for (const std::shared_ptr<Button>& button : {_playBtn, _shopBtn}) {
        if (!button || !button->clip()) continue;
        Tween::to(button->clip(), BUTTONS_OUT, TweenVars().set("alpha", 0).ease(Ease::linear));
    }
    // Without a title there is no fade to end, and the layer stays until close destroys it.
    if (_title) {
        // WIDTH 1000 gives "-250.000000", a quarter of the screen, passed as text whereas
        // showTitle passes its y as a number.
        const std::string left = "-" + std::to_string(Root::WIDTH / 4.0);
        Tween::to(_title, TITLE_OUT,
                  TweenVars().set("x", left).set("alpha", 0).ease(Ease::linear)
                      .onComplete(Callback::of<&MenuLayer::destroy>()));
    }
    RewardsButton::hideButton();
    // Empties _playBtn, which is what turns a second call away at the top.
    dropScreen();
    Benny::instance().setBonus(0);
    RunParam::pixelDistance = 0;
    // An empty hook, or one that answers false, falls through to a plain start. The listener is
    // added only after the panel has opened, so the panel must send LAUNCH_GAME later and not from
    // inside showStartBoost. Until then _cutScene stays 0 and the world scrolls on.
    if (MenuHooks::showStartBoost && MenuHooks::showStartBoost()) {
        EventManager::addListener(EEvent::LAUNCH_GAME, Callback::of<&MenuStat::launchGame>(this));
        return;
    }
    startRun(0);
}

void MenuStat::launchGame(double distance) { startRun(distance); }

// Takes the start distance in metres; 0 means the scripted entrance.
void MenuStat::startRun(double distance) {
    // Removed first, so that one panel starts one run. On a plain start from play no listener was
    // added.
    EventManager::removeListener(EEvent::LAUNCH_GAME, Callback::of<&MenuStat::launchGame>(this));
    MissionPanel::instance().show();
    SoundManager::instance().playMusic(ESound::INGAME, true);
    if (distance > 0) {
        // No entrance is played for a bought start: _cutScene stays 0 and this delayed call brings
        // the hero in.
        Tween::delayedCall(RESCUE_AFTER, Callback::of<&MenuStat::rescueStart>(this));
        // A start at 2000 m runs at 1.2 + 2 x 0.18 = 1.56 times the player's speed. distance is a
        // double, so 500 m counts as half a kilometre and not as none.
        RunParam::speed = Player::speed() * (BOOST_SPEED_BASE + distance / 1000 * BOOST_SPEED_PER_KM);
    } else {
        _cutScene = 1;
        _startCount = 0;
        RockManager::instance().initMenu();
    }
    RunParam::distance = static_cast<int>(distance);
    // 2000 m at SCALE 0.5 is 2000 x 100 x 0.5 = 100000 pixels. update goes on adding the menu's
    // scroll to this until the run takes over.
    RunParam::pixelDistance = distance * METRE * Root::SCALE;
}

void MenuStat::rescueStart() {
    // The hero first, then the run: entering it zeroes a lost hero's distance.
    Hero& hero = Hero::instance();
    hero.init();
    StatesManager::instance().setState(EStates::INGAME);
    hero.beginRescue(false);
}

void MenuStat::openShop() {
    // While the layer is up a further press does nothing, so a second shop is not made over the
    // first.
    if (MenuLayer::up()) return;
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    MenuLayer::goUp();
    _shop = makeShop();
    // After the shop is made, so that the mission panel lies in front of it.
    MissionPanel::instance().putToFront();
    _guide.shopOpened();
}

void MenuStat::update() {
    const double step = _speed * Root::TIMELAP_SCALE;
    RockManager& rocks = RockManager::instance();
    if (_cutScene != 0) {
        _startCount += step;
        // The comparison with 1 lets this fire once, as beginEntrance moves _cutScene on to 2.
        if (_cutScene == 1 && _startCount > ENTRANCE_START * Root::WIDTH) beginEntrance();
        rocks.updateMenu();
        Tricks::update();
    }
    RunParam::pixelDistance += step;
    rocks.updateMenu();
    Hero& hero = Hero::instance();
    hero.update();
    // The hero moves first, so the camera works from this tick's position; the join line is
    // updated after both.
    GameCamera::instance().update(step);
    hero.updateJoinLine();
    CoinManager::instance().update();
    CollisionManager::instance().update();
}

void MenuStat::beginEntrance() {
    _cutScene = 2;
    Hero::instance().init();
    for (double t : GRIP_TIMES) Tween::delayedCall(t, Callback::of<&MenuStat::entranceGrip>(this));
    for (double t : JUMP_TIMES) Tween::delayedCall(t, Callback::of<&MenuStat::entranceJump>(this));
    // RUN_TIME is later than the last grip and jump, so the steps have all fired before this one
    // leaves the menu.
    Tween::delayedCall(RUN_TIME, Callback::of<&MenuStat::endEntrance>(this));
}

void MenuStat::entranceGrip() {
    Hero& hero = Hero::instance();
    hero.shootGraplin();
    RunParam::speed = GRIP_RUN_SPEED * Root::SCALE;
    // Until the first grip this entrance gives the camera no target; from here on it has the
    // hero's clip.
    GameCamera::instance().setTarget(hero.clip());
}

void MenuStat::entranceJump() { Hero::instance().jump(); }

void MenuStat::endEntrance() {
    // Replaces the entrance's grip speed before the switch, so the run begins at the player's own
    // speed.
    RunParam::speed = Player::speed();
    Hero::instance().stopJump();
    _cutScene = 0;
    StatesManager::instance().setState(EStates::INGAME);
}

// Shared by play and close, so after a play it runs a second time. The buttons are empty by then,
// but the settings panel is hidden again.
void MenuStat::dropScreen() {
    ButtonFocus::setDefault(nullptr);
    for (std::shared_ptr<Button>* button : {&_playBtn, &_shopBtn}) {
        // This reset is the button's own; the one on the next line only drops the pointer to it.
        // In the other order there would be no button left to call.
        if (*button) (*button)->reset();
        button->reset();
    }
    if (_settingsPanel) _settingsPanel->hide();
}

void MenuStat::close() {
    // Left during the entrance or a bought start (the pause panel, a test): none of its steps may fire later.
    for (const Callback& step : {Callback::of<&MenuStat::entranceGrip>(this), Callback::of<&MenuStat::entranceJump>(this),
                                 Callback::of<&MenuStat::endEntrance>(this), Callback::of<&MenuStat::rescueStart>(this)})
        Tween::killTweensOf(step);
    // Needed when the menu is left with the boost panel still open, as startRun has not removed
    // the listener then.
    EventManager::removeListener(EEvent::LAUNCH_GAME, Callback::of<&MenuStat::launchGame>(this));
    _guide.kill();
    _cutScene = 0;
    MenuLayer::destroy();
    dropScreen();
    // Destroyed only now, because dropScreen still calls hide on it.
    _settingsPanel.reset();
    _title.reset();
    // Dismissed before _shop lets go of it. The check is needed because the shop may never have
    // been opened.
    if (ShopComponent::instance) ShopComponent::instance->dismiss();
    _shop.reset();
    // Last, when the layer, panels, title and shop have been let go and their memory can be
    // collected.
    Platform::current().display().collectMemory();
}

void MenuStat::activate(bool active) {
    SoundManager& sounds = SoundManager::instance();
    if (active) sounds.resumeAll();
    else sounds.pauseAll();
}

// Tells whether a press on play would count now. It searches the layer by name and does not use
// _playBtn.
bool MenuStat::playTakesInput() {
    const auto& layer = MenuLayer::clip();
    if (!layer || Root::lockCount() > 0) return false;
    const auto button = layer->getChildByName(PLAY_BUTTON);
    // play starts a tween on the button at once, so this turns false with the press, before the
    // alpha has begun to drop. The exact comparison with 1 also rules out a button that is partly
    // faded.
    return button && button->alpha() == 1 && !Tween::isTweenOf(button);
}

}  // namespace tivela
