#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"
#include "tools/Sequence.hpp"

namespace tivela {

class Rock;

// An animal bought in the shop, which now and again shows up in a run and
// pays a merkaba when the hero catches it. Once bought it counts the rocks
// the terrain lays; on the one that brings its countdown exactly to 0 it
// shows up, moves its own way and is caught or escapes, and the countdown
// starts again. Class-wide, `Animal` keeps the list of animals.
class Animal : public Object, public CollisionObject::Owner {
public:
    static constexpr double FRAME_SIZE = 64;     // design units
    static constexpr double FRAME_SCALE = 1.6;  // times SCALE

    // The list, once at start-up.
    static void init();
    static void updateAll();
    static void resetAll();
    // A rock laid by the terrain: every animal counts it.
    static void addAnimal(const Rock& rock);
    static const std::vector<std::unique_ptr<Animal>>& list();

    // `name` is the shop's, `clip` the art of its frames.
    Animal(std::string name, std::string_view clip);
    ~Animal() override;

    // Counts one rock (its world box); nothing while not bought.
    void init(double x, double y, double width, double height);
    // The frame's behaviour; false once it is finished.
    bool update();
    // Waiting, hidden, a new countdown, out of the pass.
    void reset();
    void collide(Object& other) override;

    const std::string& name() const { return _name; }
    bool out() const { return _moving; }
    int state() const { return _state; }
    int countdown() const { return _time; }
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    const std::shared_ptr<Sequence>& sequence() const { return _sequence; }
    const CollisionObject& collision() const { return *_cObject; }

    static constexpr int APPROACHING = 0, FLEEING = 1;

protected:
    // Where it shows up.
    virtual void initPosition() = 0;
    // One frame of its motion; false once finished.
    virtual bool updateMove() = 0;

    void drawCountdown();

    std::string _name;
    std::shared_ptr<Sequence> _sequence;
    double _x = 0;
    double _y = 0;
    int _count = 0;  // the bob's phase
    int _state = APPROACHING;
    bool _moving = false;
    int _time = 0;  // rocks to go
    std::unique_ptr<CollisionObject> _cObject;

private:
    static inline std::vector<std::unique_ptr<Animal>> _list;
};

}  // namespace tivela
