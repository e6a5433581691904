#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "display/Shape.hpp"
#include "display/Sprite.hpp"

namespace tivela {

// The first thing on screen: reads every art file (a progress bar when that
// takes more than one tick), then creates the entry object by its class name
// and puts it beneath itself, which starts the game.
class Preloader : public Sprite {
public:
    static constexpr const char* mainClassName = "Main";
    // Art files read per tick while the bar shows (tests read fewer to see it move).
    static inline int filesPerTick = 8;

    // The entry classes the preloader can create by name.
    using Factory = std::function<std::shared_ptr<Object>()>;
    static void registerClass(const std::string& name, Factory factory);

    Preloader();
    ~Preloader() override;

    void onAddedToStage() override;
    // One tick while loading. Throws when the art cannot be read, lacks a
    // class, part or frame a module declared, or the entry object cannot be
    // made (the only errors the game raises).
    void check();

    bool finished() const { return _finished; }
    // The bar's loaded fraction as shown, or none before the bar is made.
    const std::shared_ptr<Shape>& bar() const { return _bar; }

private:
    void showBar();
    // Throws, naming the file and part, when art a module asks for is missing:
    // the game never runs on with invisible cubes or a hero in one pose.
    void checkArt();
    void finish();

    bool _firstTick = true;
    bool _finished = false;
    std::shared_ptr<Shape> _background;
    std::shared_ptr<Shape> _bar;
};

}  // namespace tivela
