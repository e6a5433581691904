#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"

namespace tivela {

class Sequence;

// The eggs of a run: one at a time floats in from the right after a
// countdown that grows with every egg caught, plain, silver, golden or (in
// the sky temple) legendary, the rarer ones more likely the further the run
// goes. The hero catches it to draw its content (cubes, seeds or a plant not
// yet found), which is kept in the run's list and paid only after the run,
// when the egg opener opens the eggs. One instance, made on first use.
class ChestManager : public Object, public CollisionObject::Owner {
public:
    enum State { MOVE = 0, WAIT = 1 };
    enum Rarity { PLAIN = 0, SILVER = 1, GOLDEN = 2, LEGENDARY = 3 };
    static constexpr int RARITIES = 4;

    // What a caught egg holds.
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view SEED = "seed";
    static constexpr std::string_view PLANT = "plant";
    struct Content {
        int rarity = PLAIN;
        std::string_view type = COIN;
        int value = 0;      // cubes or seeds
        std::string plant;  // the plant's shop name
        bool open = false;  // paid by the egg opener
    };

    static ChestManager& instance();

    // The chances of each rarity for a run at `distance` metres and a player
    // of `level`, out of 100 (250 in the sky temple, where legendary eggs take 150).
    static std::array<double, RARITIES> rarityWeights(double distance, int level, bool skyTemple);

    // Once at start-up: the egg's pictures and burst drawn, the egg on the display root.
    void init();
    // At a run's start and when the menu opens: no egg, an empty list, a new countdown.
    void reset();
    // Once per tick of the run, after the boost fruits; the end state keeps calling it.
    void update();
    // The hero catches the egg: its content is drawn and kept for after the run.
    void collide(Object& other) override;

    bool hasTreasure() const { return !_list.empty(); }
    // This run's contents, in the order caught.
    const std::vector<Content>& list() const { return _list; }
    std::vector<Content>& list() { return _list; }
    // Pays every content not yet open and marks it open.
    void openAll();
    // The video egg of the egg opener: a silver egg, not one of the run's.
    Content getVideoEgg();
    // The hint "eggs": the black screen with a hole around the egg.
    void showEgg() const;
    // The tutorial's egg: a plain one at once, just ahead of the hero.
    void putTutorialEgg();

    State state() const { return _state; }
    // Milliseconds until the next egg while waiting.
    double countdown() const { return _countdown; }
    int rarity() const { return _rarity; }
    double worldX() const { return _x; }
    double worldY() const { return _y; }
    const std::shared_ptr<Bitmap>& egg() const { return _egg; }
    const std::shared_ptr<Sequence>& burst() const { return _burst; }
    const CollisionObject& collision() const { return *_cObject; }

private:
    ChestManager() = default;

    void initNext();
    void wait();
    void move();
    void showAt(int rarity, double x, double y);
    void hide();
    int chooseRarity() const;
    Content drawContent(int rarity) const;
    // A plant of that rarity not yet found nor already in this run's list, else `cubes` cubes.
    Content plantOrCubes(int rarity, int cubes) const;
    bool inList(std::string_view plant) const;

    std::array<std::shared_ptr<BitmapData>, RARITIES> _pictures;
    std::shared_ptr<Bitmap> _egg;
    std::shared_ptr<Sequence> _burst;
    std::unique_ptr<CollisionObject> _cObject;
    State _state = WAIT;
    double _countdown = 0;
    int _rarity = PLAIN;
    double _x = 0;
    double _y = 0;
    std::vector<Content> _list;
};

}  // namespace tivela
