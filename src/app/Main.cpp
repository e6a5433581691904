/*
 * Starts the game and then drives it from the platform's tick. Placement on the stage measures the
 * screen into Root and shows the logo; the first tick builds the modules, registers states and
 * sounds, enters the start state and connects `update` as the handler for later ticks. Each
 * `update` writes the frame's time to Root and then runs the modules in a fixed order. Activation
 * notices act through short timers, each notice cancelling the opposite timer, and the confirming
 * methods disconnect or reconnect the tick.
 */
#include "app/Main.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "assets/AssetLibrary.hpp"
#include "components/StartBoostComponent.hpp"
#include "assets/AssetRegistry.hpp"
#include "assets/SoundBank.hpp"
#include "components/CoinCounterComponent.hpp"
#include "components/MissionPanel.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "game/BackgroundManager.hpp"
#include "game/Benny.hpp"
#include "game/MissionManager.hpp"
#include "game/Particle.hpp"
#include "game/Plant.hpp"
#include "game/SkyBgManager.hpp"
#include "game/Sparkle.hpp"
#include "game/Tutorial.hpp"
#include "game/animals/Animal.hpp"
#include "game/managers/BoostManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CloudManager.hpp"
#include "game/managers/DustManager.hpp"
#include "game/managers/NoomManager.hpp"
#include "game/managers/ObstacleManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "state/list/MenuHooks.hpp"
#include "state/list/IngameStat.hpp"
#include "state/list/MenuStat.hpp"
#include "state/list/TestState.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/RateManager.hpp"
#include "tools/RewardsButton.hpp"
#include "tools/ad_utils/Ads.hpp"
#include "tools/GameCamera.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/Sequence.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr std::uint32_t BACKGROUND_COLOUR = 0xCED3EC;
constexpr double START_MUSIC_VOLUME = 0.4;
constexpr double LOGO_MAX_WIDTH = 0.7;  // of the screen
constexpr double LOGO_MAX_HEIGHT = 0.5;

// Registration order matters to nobody but is kept as the game has it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 35> SOUNDS{{
    {ESound::MORE_O2, "MoreO2Snd"},         {ESound::MORE_SEEDS, "MoreSeedSnd"},
    {ESound::MORE_CUBES, "MoreCubesSnd"},   {ESound::SHOP_CLICK, "ShopClickSnd"},
    {ESound::BUY_UPGRADE, "BuySnd"},        {ESound::UNLOCK, "UnlockSnd"},
    {ESound::BEE, "BeeSnd"},                {ESound::RANK, "RankSnd"},
    {ESound::EMBLEM, "EmblemSnd"},          {ESound::BUTTON, "ButtonSnd"},
    {ESound::CHEST, "ChestSnd"},            {ESound::OPEN_CHEST, "OpenChestSnd"},
    {ESound::JUMP, "JumpSnd"},              {ESound::DJUMP, "DJumpSnd"},
    {ESound::ANCHOR, "AnchorSnd"},          {ESound::INGAME, "IngameSnd"},
    {ESound::MENU, "MenuSnd"},              {ESound::OBSTACLE, "ObstacleSnd"},
    {ESound::WIND, "WindSnd"},              {ESound::COIN, "CoinSnd"},
    {ESound::END, "EndSnd"},                {ESound::LAND, "LandSnd"},
    {ESound::BOOST, "BoostSnd"},            {ESound::SEED, "SeedSnd"},
    {ESound::HENGE, "HengeSnd"},            {ESound::CLOUD, "CloudSnd"},
    {ESound::SPACE, "SpaceSnd"},            {ESound::LEVEL_UP, "LevelUpSnd"},
    {ESound::NEW_PLANT, "NewPlantSnd"},     {ESound::SKY, "SkySnd"},
    {ESound::GAUGE, "GaugeSnd"},            {ESound::NOOM_RAY, "NoomRaySND"},
    {ESound::CHAKRA, "ChakraSnd"},          {ESound::NOOM_GAUGE, "NoomGaugeSnd"},
    {ESound::NOOM_LEVELUP, "NoomLevelUpSnd"},
}};

// The two names are the children that `showLogo` looks up.
const AssetRegistry::Declaration logoArt{"LogoAsset", {"bg", "clouds"}};

Platform& platform() { return Platform::current(); }

}  // namespace

Main::Main(std::string startState) : _startState(std::move(startState)) {}

// The timers, the tick and the activation handlers all hold callbacks to this object, so they must
// be dropped before it goes.
Main::~Main() {
    removeLogo();
    Timers& timers = platform().timers();
    timers.cancel(_activating);
    timers.cancel(_deactivating);
    platform().disconnectTick();
    platform().setActivationHandlers({}, {});
}

void Main::onAddedToStage() {
    // Once initialisation has begun, being placed on the stage again changes nothing.
    if (_initialised) return;
    EventManager::init();
    DebugParam::init();
    // The flag is read only after DebugParam::init has run.
    if (DebugParam::ads) Ads::init();
    RewardsButton::init();
    RateManager::init();
    GAnalytics::init();

    Stage& stage = *Root::STAGE;
    stage.scaleMode = "noScale";
    stage.align = "TL";
    Display& display = platform().display();
    Root::DPI = display.dpi();
    Root::QUALITY = stage.quality;
    const bool immersive = display.immersiveSupported();
    Root::WIDTH = static_cast<unsigned>(immersive ? display.immersiveWidth() : display.fullScreenWidth());
    Root::HEIGHT = static_cast<unsigned>(immersive ? display.immersiveHeight() : display.fullScreenHeight());
    // The two scales are separate ratios, one from the heights and one from the widths, so they
    // can differ. The casts keep the fraction whatever the type of the constants.
    Root::SCALE = static_cast<double>(Root::HEIGHT) / Root::CONST_HEIGHT;
    Root::SCALE_W = static_cast<double>(Root::WIDTH) / Root::CONST_WIDTH;
    RockManager::scaleBound();
    showLogo();
    stage.color = BACKGROUND_COLOUR;

    // Initialisation waits for the first tick, so this call returns with the logo already placed.
    platform().connectTick(Callback::of<&Main::firstTick>(this));
}

// The logo is optional: without the asset nothing is shown, and a missing child is just not laid
// out.
void Main::showLogo() {
    _logo = AssetLibrary::instance().create("LogoAsset");
    if (!_logo) return;
    auto* logo = _logo->asContainer();
    if (const auto& bg = logo ? logo->getChildByName("bg") : nullptr) {
        bg->setWidth(Root::WIDTH);
        bg->setHeight(Root::HEIGHT);
    }
    if (const auto& clouds = logo ? logo->getChildByName("clouds") : nullptr) {
        // Scaling comes before measuring, since the centring below needs the final size.
        Root::scaleWH(*clouds, LOGO_MAX_WIDTH, LOGO_MAX_HEIGHT);
        const Rectangle box = clouds->getBounds(logo);
        // Subtracting box.x allows for artwork that does not start at its own origin. With a
        // screen 1000 wide and a box 600 wide at x 50, it moves by 200 - 50 = 150 and its left
        // edge lands on 200.
        clouds->setX(clouds->x() + (Root::WIDTH - box.width) / 2 - box.x);
        clouds->setY(clouds->y() + (Root::HEIGHT - box.height) / 2 - box.y);
    }
    Root::centerOnXY(*_logo);
    Root::addChild(_logo);
}

// Does nothing once the logo is gone, so both the end of `initialise` and the destructor can call
// it. The destructor's call covers an object destroyed before its first tick.
void Main::removeLogo() {
    if (!_logo) return;
    Root::deleteObject(_logo);
    _logo.reset();
}

void Main::firstTick() {
    // Disconnecting first makes this run once. If initialisation then throws, no tick is left
    // running on half-built modules.
    platform().disconnectTick();
    if (_logo) Root::addChild(_logo);  // on top of what initialisation adds
    initialise();
}

// The order of the calls matters: what is added to the display later lies above what came before,
// and the steps at the end use what the earlier ones built.
void Main::initialise() {
    _initialised = true;
    Player::load();
    MissionManager::init();
    // The run's other modules take their places in this order as they are built.
    ImageText::init();
    Plant::init();
    // The layers lie behind the rocks.
    BackgroundManager::instance().init();
    SkyBgManager::init();
    RockManager::instance().init();
    // Kept apart from Plant::init above, because the plants are created after the rocks have been
    // initialised.
    Plant::createPlants();
    CoinManager::instance().init();
    // The rocks lie beneath the world container and everything in it.
    Root::addChild(GameCamera::instance().world());
    Animal::init();
    Benny::instance().init();
    NoomManager::init();
    DustManager::instance().init();
    BoostManager::instance().init();
    ChestManager::instance().init();
    CloudManager::instance().init();
    ObstacleManager::instance().init();
    CoinCounterComponent::instance().init();
    Sparkle::init();
    Tutorial::init();
    // Set before the start state is entered further down, as that is the menu by default.
    MenuHooks::showStartBoost = &StartBoostComponent::show;
    // Made on first use: the menu's entry.
    MissionPanel::instance().reset();
    GameCamera::instance().setBoundRect({0, 0, 0, static_cast<double>(RockManager::BOUND)});
    registerStates();

    Stage& stage = *Root::STAGE;
    // The limits are inclusive: 800 gives low, 801 and 1280 give medium, 1281 gives high.
    stage.quality = Root::WIDTH <= 800 ? "low" : Root::WIDTH <= 1280 ? "medium" : "high";
    Root::QUALITY = stage.quality;

    Tween::init();
    Sequence::init();
    Particle::init();
    ButtonFocus::init();
    // `update` and `confirmActivation` use the meter without a null check, so it must exist before
    // the tick and the notices are connected.
    _fpsMeter = std::make_unique<FpsMeter>();

    // The states are registered by now and the sounds follow here, so both are in place when the
    // start state is entered.
    registerSounds();
    StatesManager::instance().setState(_startState);
    SoundManager::instance().setMusicVolume(START_MUSIC_VOLUME);

    stage.frameRate = ACTIVE_TICK_RATE;
    platform().connectTick(Callback::of<&Main::update>(this));
    // Connected only now, so no notice from the platform can arrive while the modules are half
    // built.
    platform().setActivationHandlers(Callback::of<&Main::onActivateNotice>(this),
                                     Callback::of<&Main::onDeactivateNotice>(this));
    // Resets the clock so that the first frame does not count the time spent initialising.
    Root::TIME = platform().clock().milliseconds();
    // One full frame runs before the logo is taken away.
    update();
    removeLogo();
}

// The start state given to the constructor is looked up among these names.
void Main::registerStates() {
    // The game's screens replace these stand-ins as they are built.
    StatesManager& states = StatesManager::instance();
    states.addState(EStates::MENU, std::make_shared<MenuStat>());
    states.addState(EStates::INGAME, std::make_shared<IngameStat>());
    states.addState(EStates::END, std::make_shared<EndStat>());
    states.addState(EStates::TEST, std::make_shared<TestState>());
}

// A throw here leaves `initialise` before a state is entered or the tick is connected.
void Main::registerSounds() {
    SoundManager& sounds = SoundManager::instance();
    // A bad sound file stops the start, naming it.
    if (const std::string& error = SoundBank::instance().join(); !error.empty()) throw std::runtime_error(error);
    // The second column names the sound in the bank, the first is the name the game plays it by.
    // The bank must have been joined before this.
    for (const auto& [name, soundClass] : SOUNDS) sounds.addSound(name, Sound::fromBank(std::string(soundClass)));
}

// Root's time fields are set before the modules run, so they share the same figures throughout the
// frame.
void Main::update() {
    const std::int64_t now = platform().clock().milliseconds();
    // A normal 16 ms passes unchanged, a stall of 500 ms counts as 40, and a clock that went back
    // counts as 0. Clamping comes before the cast, so a huge gap cannot overflow the int.
    const int elapsed = static_cast<int>(std::clamp<std::int64_t>(now - Root::TIME, 0, MAX_TIMELAP));
    // Takes the real time, not the clamped step, so time cut off by the clamp is not made up in
    // later frames.
    Root::TIME = now;
    Root::TIMELAP = elapsed;
    Root::TIMELAP_SCALE = Root::timelapScale(elapsed);

    StatesManager::instance().update();
    Plant::updateAll();
    _fpsMeter->update();
    MissionPanel::instance().update();
    Tween::updateAll();
    Sequence::updateAll();
    Particle::updateAll();
    CoinCounterComponent::instance().update();
    ImageText::updateAll();
}

// The frame rate drops at once, but the pause waits for the timer, so a brief loss of focus does
// not pause the game.
void Main::onDeactivateNotice() {
    Root::STAGE->frameRate = INACTIVE_TICK_RATE;
    Timers& timers = platform().timers();
    // An activation was still waiting. If the game is already paused, cancelling it is enough and
    // the pause stays in force.
    if (_activating) {
        timers.cancel(_activating);
        _activating = 0;
        // The game may never have left the foreground: without this it would
        // run on in the background.
        if (_deactivated) return;
    }
    // A repeated notice restarts the wait instead of adding a second timer.
    timers.cancel(_deactivating);
    _deactivating = timers.schedule(ACTIVATION_CONFIRM_MS, Callback::of<&Main::confirmDeactivation>(this));
}

void Main::confirmDeactivation() {
    _deactivating = 0;
    _deactivated = true;
    // The tick stops before the pause is announced, so no update runs between the event and the
    // state's deactivation.
    platform().disconnectTick();
    EventManager::dispatch(EEvent::SYSTEM_PAUSE);
    StatesManager::instance().activate(false);
    platform().display().collectMemory();
    platform().timers().cancel(_activating);
    _activating = 0;
}

// Leaving at 0 ms and returning at 60 cancels the pause, yet activation is still confirmed at 160,
// because that is what restores the frame rate. Listeners can therefore get SYSTEM_RESUME with no
// SYSTEM_PAUSE before it.
void Main::onActivateNotice() {
    Timers& timers = platform().timers();
    timers.cancel(_activating);
    _activating = timers.schedule(ACTIVATION_CONFIRM_MS, Callback::of<&Main::confirmActivation>(this));
    timers.cancel(_deactivating);
    _deactivating = 0;
}

void Main::confirmActivation() {
    // Zero means no activation is waiting. A stale id would make the next `onDeactivateNotice`
    // take it for a pending one.
    _activating = 0;
    _deactivated = false;
    // The first tick after a pause measures from here, not from before it.
    Root::TIME = platform().clock().milliseconds();
    EventManager::dispatch(EEvent::SYSTEM_RESUME);
    StatesManager::instance().activate(true);
    platform().connectTick(Callback::of<&Main::update>(this));
    Stage& stage = *Root::STAGE;
    // Takes the level the meter stands at, not the one `initialise` chose from the screen's width.
    stage.quality = std::string(FpsMeter::QUALITIES[_fpsMeter->qualityIndex()]);
    stage.frameRate = ACTIVE_TICK_RATE;
    platform().display().bringToFront();
    restoreFullScreen();
}

// Each request has its own fallback for when the display answers false. Both steps run in turn, so
// if both fail the last mode set is INTERACTIVE.
void Main::restoreFullScreen() {
    Display& display = platform().display();
    if (!display.hideSystemBars()) display.setFullScreen(Display::FullScreen::FULL_SCREEN);
    if (!display.enterImmersive()) display.setFullScreen(Display::FullScreen::INTERACTIVE);
}

}  // namespace tivela
