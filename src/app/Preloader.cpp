/*
 * Loads the art in batches on the platform's tick, then creates the entry object and adds it as a
 * child. Being added to the stage connects check() to the tick, and check() drives the library and
 * the bar until the library is done. finish() then looks the entry class up in the registry, so
 * registerClass() must have run for it by that time.
 */
#include "app/Preloader.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Stage.hpp"
#include "platform/Platform.hpp"
#include "tools/GamesService.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr double BAR_X = 10, BAR_Y = 10, BAR_WIDTH = 200, BAR_HEIGHT = 20;
constexpr std::uint32_t BAR_BACKGROUND = 0x333333;
// The game gives the bar's colour as 0xFFFFFFF; its lower 24 bits are white.
constexpr std::uint32_t BAR_COLOUR = 0xFFFFFFF & 0xFFFFFF;

// A function-local static is built on first use, so a class can be registered even while another
// source file's globals are being initialised.
std::map<std::string, Preloader::Factory>& classes() {
    static std::map<std::string, Preloader::Factory> registered;
    return registered;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void Preloader::registerClass(const std::string& name, Factory factory) { classes()[name] = std::move(factory); }

Preloader::Preloader() {
    GamesService::init();
    Display& display = Platform::current().display();
    if (!display.enterImmersive()) display.setFullScreen(Display::FullScreen::INTERACTIVE);
}

Preloader::~Preloader() {
    // The tick callback points at this object, so it must be disconnected before the object goes;
    // after finish() that has already happened.
    if (Platform::installed() && !_finished) Platform::current().disconnectTick();
}

void Preloader::onAddedToStage() {
    if (_finished) return;
    Stage& stage = *Root::STAGE;
    stage.scaleMode = "noScale";
    stage.align = "TL";
    // A document that is already complete (the headless twin reads it all
    // first) needs no tick: the game starts at once.
    if (AssetLibrary::instance().done()) {
        finish();
        return;
    }
    Platform::current().connectTick(Callback::of<&Preloader::check>(this));
}

void Preloader::check() {
    AssetLibrary& library = AssetLibrary::instance();
    if (_firstTick) {
        _firstTick = false;
        library.begin();
    } else {
        // The first tick only calls begin(); batches are read from the second tick on.
        library.loadSome(filesPerTick);
    }
    if (!library.error().empty()) throw std::runtime_error(library.error());
    if (library.done()) {
        finish();
    } else if (!_bar) {
        showBar();
    } else {
        // The fraction is the horizontal scale: at 0.25 the bar covers 50 of its 200 units.
        _bar->setScaleX(library.fraction());
    }
}

void Preloader::showBar() {
    _background = std::make_shared<Shape>();
    Graphics& back = _background->graphics();
    back.lineStyle(2, 0x000000, 1);
    back.beginFill(BAR_BACKGROUND, 1);
    back.drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
    back.endFill();
    _bar = std::make_shared<Shape>();
    Graphics& bar = _bar->graphics();
    bar.beginFill(BAR_COLOUR, 1);
    bar.drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
    bar.endFill();
    for (Shape* s : {_background.get(), _bar.get()}) {
        s->setX(BAR_X);
        s->setY(BAR_Y);
    }
    _bar->setScaleX(0);
    // The background goes in first so that the bar is drawn over it.
    addChild(_background);
    addChild(_bar);
}

void Preloader::checkArt() {
    const AssetLibrary& library = AssetLibrary::instance();
    const std::vector<std::string> faults = AssetRegistry::checkAll(library);
    if (faults.empty()) return;
    std::string why = "the art in " + (library.folder() / "art").string() + " lacks what the game needs: " + faults.front();
    if (faults.size() > 1)
        why += " (and " + std::to_string(faults.size() - 1) + " more: tivela --check-assets lists them)";
    throw std::runtime_error(why);
}

void Preloader::finish() {
    // Set before anything below can throw, so that neither the destructor nor another
    // onAddedToStage() repeats this work.
    _finished = true;
    Platform::current().disconnectTick();
    if (_background) removeChild(_background.get());
    if (_bar) removeChild(_bar.get());
    // The art is checked before the factory runs, so no entry object is made when something is
    // missing.
    checkArt();
    auto found = classes().find(mainClassName);
    if (found == classes().end())
        throw std::runtime_error(std::string("the preloader found no class named '") + mainClassName +
                                 "': was the main class name set?");
    // The cast also gives null when the factory itself returns null.
    auto entry = std::dynamic_pointer_cast<DisplayObject>(found->second());
    if (!entry) throw std::runtime_error("the main class must be a display object");
    addChildAt(entry, 0);
}

}  // namespace tivela
