#include "models/Player.hpp"

#include <algorithm>

#include "game/Tutorial.hpp"
#include "models/RunParam.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {
// The hint whose showing marks the tutorial as understood.
constexpr std::string_view TRUST_HINT = "trust";
}  // namespace

void Player::setDifficulty(int value) { _difficulty = std::min(value, MAX_DIFFICULTY); }

void Player::adjustDifficulty() {
    const int d = RunParam::distance;
    // Each test reads `tutorial` afresh: a lowering can turn a run back into a tutorial run.
    if (d < 50) lowerDifficulty();
    if (d < 100) lowerDifficulty();
    if (d < 300 && tutorial()) lowerDifficulty();
    if (d > 200 && !tutorial()) increaseDifficulty();
    if (d > 500) increaseDifficulty();
    if (d > 1000) increaseDifficulty();
}

void Player::lowerDifficulty() {
    if (_difficulty > level) --_difficulty;
}

void Player::increaseDifficulty() {
    if (_difficulty < MAX_DIFFICULTY) ++_difficulty;
}

double Player::speed() {
    RunParam::speed = (7 + _difficulty / 2.5) * Root::SCALE;
    return RunParam::speed;
}

double Player::currentDifficulty() {
    const double d = RunParam::distance;
    // A tutorial run starts easier than the difficulty: negative in its first 250 m.
    const double current = tutorial() ? _difficulty + (d - 250) / 100 : _difficulty + d / 100;
    return std::min(current, static_cast<double>(MAX_DIFFICULTY));
}

double Player::rockRand() { return 90 - 5 * currentDifficulty(); }

double Player::rockMagnitude() { return currentDifficulty() / 10; }

int Player::startDistance() {
    if (!tutorial()) return 20;
    return Tutorial::isValid(TRUST_HINT) ? 76 : 45;
}

int Player::dangerousAdd() { return (MAX_DIFFICULTY - _difficulty) * 15000; }

bool Player::tutorial() {
    if (DebugParam::noTutorial) return false;
    if (_difficulty < 5 && level < 3) return true;
    return Tutorial::isValid(TRUST_HINT);
}

}  // namespace tivela
