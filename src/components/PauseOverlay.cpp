/*
 * Builds its drawing once and afterwards only attaches it to and detaches it from the display
 * root, so being open means nothing more than having a parent. Resuming mirrors opening: the
 * sounds, the drawing and the key listener, then the bus. The key listener sits on the stage while
 * the drawing is attached there.
 */
#include "components/PauseOverlay.hpp"

#include <cstdint>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/PlainText.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "platform/InputEvent.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration dimArt{"PauseBGAsset"};

constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFF;
constexpr std::string_view TEXT = "PAUSED \u2014 tap to resume";

}  // namespace

PauseOverlay::PauseOverlay() : _screen(std::make_shared<Sprite>()) {
    _screen->setName(std::string(NAME));
    // Without the art the overlay is just the line of text, still attached and resumable by key.
    if (auto dim = AssetLibrary::instance().create("PauseBGAsset")) {
        dim->setWidth(Root::WIDTH);
        dim->setHeight(Root::HEIGHT);
        dim->setAlpha(DIM_ALPHA);
        _screen->addChild(std::move(dim));
    }
    auto text = PlainText::make(TEXT, TEXT_SIZE, TEXT_COLOUR);
    Root::centerOnXY(*text);
    _screen->addChild(std::move(text));
    _screen->addEventListener(PointerEvent::CLICK, Callback::of<&PauseOverlay::unPause>(this));
}

PauseOverlay::~PauseOverlay() {
    // Taking the overlay down while it is open neither resumes the sounds nor tells the bus
    // "unpause".
    if (shown()) close();
}

void PauseOverlay::show() {
    if (shown()) return;
    SoundManager::instance().pauseAll();
    Root::addChild(_screen);
    // Added while the key that paused is being handed out, it hears only the next one.
    Root::STAGE->addEventListener(PointerEvent::KEY_DOWN, Callback::of<&PauseOverlay::onKeyDown>(this));
    EventManager::dispatch(EEvent::PAUSE);
}

void PauseOverlay::unPause() {
    if (!shown()) return;
    SoundManager::instance().resumeAll();
    // Closed before the bus is told, so that a listener of "unpause" already finds shown() false
    // and may open it again.
    close();
    EventManager::dispatch(EEvent::UNPAUSE);
}

void PauseOverlay::onKeyDown(PointerEvent* e) {
    if (e->keyCode == InputEvent::KEY_P || e->keyCode == InputEvent::KEY_BACK) unPause();
}

void PauseOverlay::close() {
    // The stage is reached through the parent, so the listener must go before removeChild() cuts
    // that link.
    if (DisplayObjectContainer* parent = _screen->parent()) {
        if (Stage* stage = parent->asStage())
            stage->removeEventListener(PointerEvent::KEY_DOWN, Callback::of<&PauseOverlay::onKeyDown>(this));
        parent->removeChild(_screen.get());
    }
}

}  // namespace tivela
