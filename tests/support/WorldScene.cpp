/*
 * Builds a playable world out of the game's global state and puts much of that state back
 * afterwards. The constructor keeps the old stage, metrics, art folder and rock border, sets its
 * own, and then starts the modules that read them. placeHero and tick stand in for the game loop
 * between a test's steps. Since the state is global, two scenes must not overlap.
 */
#include "support/WorldScene.hpp"

#include "assets/AssetLibrary.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela::test {

namespace {

HeadlessPlatform::Options seeded(std::uint64_t seed, int width, int height) {
    HeadlessPlatform::Options options;
    options.seed = seed;
    options.width = width;
    options.height = height;
    return options;
}

}  // namespace

std::filesystem::path WorldScene::fixtureArt() { return TIVELA_SOURCE_DIR "/tests/fixtures/art-world"; }

// The old globals are copied here, before the body overwrites them; the destructor depends on
// these copies.
WorldScene::WorldScene(std::uint64_t seed, int width, int height, const std::filesystem::path& art)
    : installed(seeded(seed, width, height)),
      stage(std::make_shared<Stage>()),
      _folder(AssetLibrary::instance().folder()),
      _stage(Root::STAGE),
      _width(Root::WIDTH),
      _height(Root::HEIGHT),
      _scale(Root::SCALE),
      _scaleW(Root::SCALE_W),
      _bound(RockManager::BOUND) {
    stage->stageWidth = width;
    stage->stageHeight = height;
    Root::STAGE = stage;
    Root::WIDTH = static_cast<unsigned>(width);
    Root::HEIGHT = static_cast<unsigned>(height);
    // The default 1280 by 720 gives SCALE 0.72 and SCALE_W 1.
    Root::SCALE = height / 1000.0;
    Root::SCALE_W = width / 1280.0;
    tick(25);
    DebugParam::init();  // a new player as the production build makes one
    Player::reset();
    RunParam::speed = 0;
    RunParam::pixelDistance = 0;
    RunParam::distance = 0;
    AssetLibrary& library = AssetLibrary::instance();
    library.setFolder(art);
    library.loadAll();
    Tween::init();

    // The border is settled before the camera takes its lower bound from BOUND below.
    RockManager::scaleBound();
    RockManager& rocks = RockManager::instance();
    rocks.init();
    GameCamera& camera = GameCamera::instance();
    camera.reset();
    // The camera follows nobody until placeHero gives it the hero's clip.
    camera.setTarget(nullptr);
    Root::addChild(camera.world());
    camera.setBoundRect({0, 0, 0, static_cast<double>(RockManager::BOUND)});
    Hero& hero = Hero::instance();
    hero.init();
    hero.setRotation(0);
    hero.speed = {};
    hero.setOnSurf(false);
    rocks.reset();
}

void WorldScene::placeHero(double x, double y) {
    Hero& hero = Hero::instance();
    hero.setX(x);
    hero.setY(y);
    hero.speed = {};
    GameCamera& camera = GameCamera::instance();
    camera.setTarget(hero.clip());
    // Updated at once, so the camera already knows the hero's new place before the first tick.
    camera.update();
}

WorldScene::~WorldScene() {
    // The rocks are cleared while the scene's own stage and metrics are still in force.
    RockManager::instance().reset();
    Tween::init();
    AssetLibrary::instance().setFolder(_folder);
    Root::STAGE = _stage;
    Root::WIDTH = _width;
    Root::HEIGHT = _height;
    Root::SCALE = _scale;
    Root::SCALE_W = _scaleW;
    RockManager::BOUND = _bound;
    Player::reset();
}

void WorldScene::tick(int ms) {
    // Both forms of the frame time are set together, so that they cannot disagree.
    Root::TIMELAP = ms;
    Root::TIMELAP_SCALE = Root::timelapScale(ms);
}

}  // namespace tivela::test
