#include "app/GameSession.hpp"

#include <stdexcept>

#include "assets/AssetLibrary.hpp"
#include "display/FontLibrary.hpp"
#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "tools/Root.hpp"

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

GameSession::GameSession(int width, int height, std::string startState, ArtLoading loading)
    : _stage(makeStage(width, height)), _pointers(*_stage) {
    Platform::current().setInputSink(&_pointers);
    FontLibrary::install();
    Preloader::registerClass(Preloader::mainClassName,
                             [startState] { return std::make_shared<Main>(startState); });
    if (loading == ArtLoading::BEFORE_START) {
        AssetLibrary& library = AssetLibrary::instance();
        if (!library.done()) library.loadAll();
        if (!library.error().empty()) throw std::runtime_error(library.error());
    }
    _preloader = std::make_shared<Preloader>();
    _stage->addChild(_preloader);
}

GameSession::~GameSession() {
    // Quitting keeps what the player earned (a no-op before the profile was read).
    Player::save();
    Platform::current().setInputSink(nullptr);
    _stage->removeChild(_preloader.get());
    _preloader.reset();
    if (Root::STAGE == _stage) Root::STAGE.reset();
}

bool GameSession::started() const {
    return _preloader->numChildren() > 0 && dynamic_cast<Main*>(_preloader->getChildAt(0).get());
}

Main& GameSession::main() { return dynamic_cast<Main&>(*_preloader->getChildAt(0)); }

}  // namespace tivela
