#include "app/GameSession.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRoot.hpp"
#include "assets/SoundBank.hpp"
#include "assets/atlas/ArtAtlas.hpp"
#include "components/NoomGaugeComponent.hpp"
#include "components/StartBoostComponent.hpp"
#include "display/FontLibrary.hpp"
#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/RateManager.hpp"
#include "tools/RewardsButton.hpp"
#include "tools/ad_utils/Ads.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

std::shared_ptr<Stage> makeStage(int width, int height) {
    auto stage = std::make_shared<Stage>();
    stage->stageWidth = width;
    stage->stageHeight = height;
    Root::STAGE = stage;
    return stage;
}

}  // namespace

std::string GameSession::applyOptions(const CommandLine& options) {
    if (options.assets) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.assets / "art", ec))
            return "no art folder in " + options.assets->string();
        AssetLibrary::instance().setFolder(*options.assets);
    }
    if (options.font && !FontLibrary::setFontFile(*options.font))
        return "cannot read the font file " + options.font->string();
    return {};
}

std::optional<ServiceSettings> GameSession::loadServiceSettings(std::string& error) {
    std::filesystem::path defaults = AssetLibrary::instance().folder() / "data" / ServiceSettings::FILE_NAME;
    std::error_code ec;
    if (!std::filesystem::exists(defaults, ec))
        defaults = AssetRoot::standard() / "data" / ServiceSettings::FILE_NAME;
    const std::filesystem::path folder = Platform::current().store().folder();
    return ServiceSettings::load(defaults, folder.empty() ? folder : folder / ServiceSettings::FILE_NAME, error);
}

GameSession::GameSession(int width, int height, std::string startState, ArtLoading loading)
    : _stage(makeStage(width, height)), _pointers(*_stage), _frameDriver(_pointers) {
    // Two games on one profile would each save their own copy over the other's.
    if (const std::string taken = Platform::current().store().claim(); !taken.empty())
        throw std::runtime_error(taken);
    std::string error;
    std::optional<ServiceSettings> settings = loadServiceSettings(error);
    if (!settings) throw std::runtime_error(error);
    Platform& platform = Platform::current();
    _panels = std::make_unique<ServicePanels>();
    _services = std::make_unique<LocalServices>(std::move(*settings), platform, _panels.get(),
                                                DebugParam::version);
    platform.setServices(_services.get());
    platform.setInputSink(&_pad);
    // A build drawing baked art takes the bake nearest the screen's scale over the 720 design units.
    ArtAtlas::instance().chooseScale(height / 720.0);
    FontLibrary::install();
    // The sounds are made on workers while the art is read; Main waits for them.
    SoundBank::instance().begin(AssetLibrary::instance().folder());
    SoundManager::instance().attach(Platform::current().audio());
    Preloader::registerClass(Preloader::mainClassName,
                             [startState] { return std::make_shared<Main>(startState); });
    if (loading == ArtLoading::BEFORE_START) {
        AssetLibrary& library = AssetLibrary::instance();
        if (!library.done()) library.loadAll();
        if (!library.error().empty()) throw std::runtime_error(library.error());
    }
    _preloader = std::make_shared<Preloader>();
    _stage->addChild(_preloader);
    // Only a session made whole can save on the platform's way out.
    platform.setExitSave(Callback::of<&GameSession::saveOnExit>(this));
}

void GameSession::tellFailure(const std::string& why) {
    std::cerr << "tivela: " << why << '\n';
    if (Platform::installed()) Platform::current().display().showError(why);
}

void GameSession::saveOnExit() {
    // Quitting keeps what the player earned (a no-op before the profile was read),
    // also what the end screens had still to pay.
    EndStat::settleCurrent();
    Player::save();
    GAnalytics::close();
}

// The order of the end: what was earned is saved while every screen still
// stands; then the states go, with the screens they own, while the modules
// those screens use (the tweens, the event bus, the display root, the sounds)
// are all still there: left to the program's exit, they would go after them.
// Then the services' fronts, the sound, the input, the entry object, the
// panels, the services and last the display root.
GameSession::~GameSession() {
    Platform::current().setExitSave({});
    saveOnExit();
    StatesManager::instance().clear();
    // The services' fronts let go of their panels and listeners while the display root still exists.
    RateManager::reset();
    RewardsButton::reset();
    NoomGaugeComponent::reset();
    StartBoostComponent::destroy();
    Ads::reset();
    SoundManager::instance().detach();
    Platform::current().setInputSink(nullptr);
    _stage->removeChild(_preloader.get());
    _preloader.reset();
    _panels.reset();
    Platform::current().setServices(nullptr);
    if (Root::STAGE == _stage) Root::STAGE.reset();
}

bool GameSession::started() const {
    return _preloader->numChildren() > 0 && dynamic_cast<Main*>(_preloader->getChildAt(0).get());
}

Main& GameSession::main() { return dynamic_cast<Main&>(*_preloader->getChildAt(0)); }

}  // namespace tivela
