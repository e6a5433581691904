#include "app/GameSession.hpp"

#include "tools/Root.hpp"

namespace tivela {

GameSession::GameSession(int width, int height, std::string startState) : _stage(std::make_shared<Stage>()) {
    _stage->stageWidth = width;
    _stage->stageHeight = height;
    Root::STAGE = _stage;
    _main = std::make_shared<Main>(std::move(startState));
    _stage->addChild(_main);
}

GameSession::~GameSession() {
    _stage->removeChild(_main);
    _main.reset();
    if (Root::STAGE == _stage) Root::STAGE.reset();
}

}  // namespace tivela
