/*
 * Puts a panel with a music and an effects switch on the screen and wires each to SoundSwitch,
 * which does the actual muting. `show` creates the panel and `hide` destroys it, so a non-null
 * `_panel` means that the switches are up, and both calls can be repeated without effect.
 */
#include "components/SoundOptionComponent.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/SoundSwitch.hpp"
#include "display/MovieClip.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration soundArt{
    "SoundOptionAsset", {"muteSFXBtn", "muteMusicBtn"}, {{"muteSFXBtn", 2, {}}, {"muteMusicBtn", 2, {}}}};

constexpr double WIDTH = 0.15;  // of the screen width
constexpr double MARGIN = 10;   // design units from the right and top edges

std::shared_ptr<MovieClip> part(const MovieClip& panel, std::string_view name) {
    return std::dynamic_pointer_cast<MovieClip>(panel.getChildByName(name));
}

}  // namespace

// The button callbacks hold `this`, so the buttons must be killed before the object goes.
SoundOptionComponent::~SoundOptionComponent() { hide(); }

void SoundOptionComponent::show() {
    if (_panel) return;
    _panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("SoundOptionAsset"));
    if (!_panel) return;
    Root::scaleW(*_panel, WIDTH);
    Root::margin(*_panel, MARGIN, MARGIN, true, false);
    // Each switch is optional: art without one of them still shows the other.
    const auto music = part(*_panel, "muteMusicBtn");
    const auto fx = part(*_panel, "muteSFXBtn");
    // A new button rests on frame 1: the switches' frames come after.
    if (music) {
        _music = Button::make(music, LIST);
        _music->setOnClick(Callback::of<&SoundOptionComponent::toggleMusic>(this));
        SoundSwitch::show(*music, true);
    }
    if (fx) {
        _fx = Button::make(fx, LIST);
        _fx->setOnClick(Callback::of<&SoundOptionComponent::toggleFX>(this));
        SoundSwitch::show(*fx, false);
    }
    // The layer is chosen once, from the state at the moment of showing; a later change of state
    // doesn't move the panel.
    if (StatesManager::instance().state() == EStates::INGAME) Root::addChild(_panel);
    else MenuLayer::addChild(_panel);
}

void SoundOptionComponent::hide() {
    if (!_panel) return;
    // The buttons go before the clips they are made on are deleted with the panel.
    Button::killList(LIST);
    _music.reset();
    _fx.reset();
    Root::deleteObject(_panel);
    _panel.reset();
}

void SoundOptionComponent::toggleMusic() {
    if (_music && _music->clip()) SoundSwitch::toggle(*_music->clip(), true);
}

void SoundOptionComponent::toggleFX() {
    if (_fx && _fx->clip()) SoundSwitch::toggle(*_fx->clip(), false);
}

}  // namespace tivela
