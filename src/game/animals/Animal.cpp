/*
 * Runs the animals that visit the course, held in one class-wide list. Each rock passed to
 * `addAnimal` lowers the countdown of the animals the player has bought, and the one that reaches
 * 0 enters and is moved by `updateMove`. A collision or `reset` parks it and draws a new
 * countdown.
 */
#include "game/animals/Animal.hpp"

#include "assets/AssetLibrary.hpp"
#include "display/MovieClip.hpp"
#include "game/Rock.hpp"
#include "game/Upgrades.hpp"
#include "game/animals/Buzzoid.hpp"
#include "models/RunStats.hpp"
#include "tools/MathUtils.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr double PARKED_X = -400;  // pixels
// The rocks to go: 60 to 100.
constexpr double FEWEST_ROCKS = 20 + 40, MORE_ROCKS = 40;

}  // namespace

void Animal::init() {
    // The animals of an earlier start-up leave the display with their pictures.
    _list.clear();
    _list.push_back(std::make_unique<Buzzoid>());
}

void Animal::updateAll() {
    for (const auto& animal : _list) animal->update();
}

void Animal::resetAll() {
    for (const auto& animal : _list) animal->reset();
}

void Animal::addAnimal(const Rock& rock) {
    for (const auto& animal : _list) animal->init(rock.worldX(), rock.topLine(), rock.rockWidth(), rock.rockHeight());
}

const std::vector<std::unique_ptr<Animal>>& Animal::list() { return _list; }

Animal::Animal(std::string name, std::string_view clip)
    : _name(std::move(name)), _cObject(std::make_unique<CollisionObject>(0, 0)) {
    // Art that is not loaded leaves the frames empty, but the sequence is still created, as the
    // other methods use it unchecked.
    Sequence::Frames frames;
    if (auto art = AssetLibrary::instance().createAs<MovieClip>(clip))
        frames = Root::createBmpSequence(art, FRAME_SIZE, FRAME_SIZE, FRAME_SCALE * Root::SCALE);
    _sequence = std::make_shared<Sequence>(std::move(frames));
    _sequence->disableMouse();
    Root::addChild(_sequence);
    _cObject->width = _cObject->height = FRAME_SIZE * FRAME_SCALE * Root::SCALE;
    // A raw pointer back to the animal; `_list` holds animals by `unique_ptr`, so they stay in
    // place as it grows.
    _cObject->data = this;
    reset();
}

Animal::~Animal() {
    // The display holds the sequence too, so it must be detached here or the picture would remain.
    if (_sequence->parent()) _sequence->parent()->removeChild(_sequence.get());
}

// A draw of 0.256 gives 70.24, cut to 70 rocks.
void Animal::drawCountdown() { _time = static_cast<int>(FEWEST_ROCKS + MathUtils::random() * MORE_ROCKS); }

void Animal::init(double, double, double, double) {
    // Until it is bought, its countdown stands still.
    if (Upgrades::getRealLevelOf(_name) == 0) return;
    // Only the rock that brings it exactly to 0: the ones laid while it is out go by.
    if (--_time != 0) return;
    initPosition();
    _moving = true;
    _state = APPROACHING;
    _count = 0;
    _sequence->start();
    if (RunStats::open) ++RunStats::current.beesShown;
}

bool Animal::update() {
    if (!_moving) return true;
    return updateMove();
}

void Animal::reset() {
    _moving = false;
    _sequence->stop();
    _sequence->setVisible(false);
    _sequence->setX(PARKED_X);
    // Without a new draw, a countdown already at or below 0 would not reach 0 again.
    drawCountdown();
    _cObject->setActive(false);
}

void Animal::collide(Object&) { reset(); }

}  // namespace tivela
