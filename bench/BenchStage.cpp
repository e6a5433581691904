#include "BenchStage.hpp"

#include "assets/AssetLibrary.hpp"
#include "models/Player.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela::bench {

BenchStage::BenchStage() : _before(Root::STAGE) {
    AssetLibrary::instance().loadAll();
    Root::STAGE = _stage;
    Root::WIDTH = 1280;
    Root::HEIGHT = 720;
    Root::SCALE = static_cast<double>(Root::HEIGHT) / Root::CONST_HEIGHT;
    Tween::init();
    // A new player with no profile: what an earlier benchmark's game read is not saved with no platform.
    Player::reset();
}

BenchStage::~BenchStage() { Root::STAGE = _before; }

}  // namespace tivela::bench
