#include "state/list/EndStandIn.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "collision/CollisionManager.hpp"
#include "components/PlainText.hpp"
#include "enums/ESound.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/ChestManager.hpp"
#include "game/managers/CoinManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/GamesService.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr double TEXT_SIZE = 72;  // design units
constexpr double TEXT_TOP = 0.3;  // of the screen height

}  // namespace

void EndStandIn::init() {
    Hero::instance().reset();
    RockManager::instance().hideWarning();
    SoundManager::instance().playMusic(ESound::END);
    const int distance = RunParam::distance;
    LeaderboardModel::addScore(distance, "player");
    GamesService::submit(static_cast<unsigned>(std::max(distance, 0)));
    // The world scrolls on under a camera that no longer follows the hero.
    RunParam::speed = SCROLL * Root::SCALE;
    GameCamera::instance().setPos(-1, RockManager::BOUND - Root::HEIGHT / 2.0);
    // Until the egg opener exists, every egg of the run is opened and paid here.
    ChestManager::instance().openAll();
    awardMissions();
    Player::save();
    _distance = PlainText::showLine("distance " + std::to_string(distance) + " m", TEXT_SIZE, TEXT_TOP);
    Tween::delayedCall(SHOW_SECONDS, Callback::of<&EndStandIn::toMenu>(this));
}

// Each call stops at the first level-up it brings; the next one awards the
// missions still waiting, so every rise is paid as the level-up display pays it.
void EndStandIn::awardMissions() {
    MissionManager& missions = MissionManager::instance();
    for (MissionManager::Awards awards = missions.refreshList(); awards.levelUp != 0;
         awards = missions.refreshList()) {
        Player::coins = Player::coins > INT_MAX - awards.cash ? INT_MAX : Player::coins + awards.cash;
    }
}

void EndStandIn::update() {
    const double step = SCROLL * Root::TIMELAP_SCALE * Root::SCALE;
    RunParam::pixelDistance += step;
    CollisionManager::instance().update();
    Hero::instance().update();
    GameCamera::instance().update(step);
    CoinManager::instance().update();
    RockManager::instance().updateMenu();
    ChestManager::instance().update();
}

void EndStandIn::toMenu() { StatesManager::instance().setState(EStates::MENU); }

void EndStandIn::close() {
    Tween::killTweensOf(Callback::of<&EndStandIn::toMenu>(this));
    Root::deleteObject(_distance);
    _distance.reset();
}

void EndStandIn::activate(bool active) {
    SoundManager& sounds = SoundManager::instance();
    if (active) sounds.resumeAll();
    else sounds.pauseAll();
}

}  // namespace tivela
