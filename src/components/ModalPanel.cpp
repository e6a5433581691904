/*
 * Runs one modal panel at a time on static state: `open` darkens the screen and takes the panel,
 * `enter` animates it, `close` undoes both. A set `_panel` is the lock that refuses a second
 * `open`; without one, `button`, `enter` and `close` do nothing.
 */
#include "components/ModalPanel.hpp"

#include "display/MovieClip.hpp"
#include "enums/ESound.hpp"
#include "tools/Button.hpp"
#include "tools/Ease.hpp"
#include "tools/ImageText.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

bool ModalPanel::open(std::shared_ptr<MovieClip> panel, std::string_view closeName) {
    // Tested before the screen darkens, so a refused call leaves nothing to undo.
    if (_panel || !panel) return false;
    Root::showBlackScreen();
    _panel = std::move(panel);
    Root::addChild(_panel);
    _closeBtn = button(closeName, Callback::of<&ModalPanel::closeClicked>());
    if (_closeBtn) _closeBtn->setVisible(false);
    Root::scaleH(*_panel, HEIGHT);
    return true;
}

std::shared_ptr<Button> ModalPanel::button(std::string_view name, const Callback& onClick) {
    if (!_panel) return nullptr;
    auto clip = std::dynamic_pointer_cast<MovieClip>(_panel->getChildByName(name));
    if (!clip) return nullptr;
    auto made = Button::make(clip, LIST);
    made->setOnClick(onClick);
    return made;
}

void ModalPanel::enter() {
    if (!_panel) return;
    // Comes before the tweens, which end at the values set now: on a screen 400 wide the panel
    // starts 200 to the right of its centred place.
    Root::centerOnXY(*_panel);
    Tween::from(_panel, PANEL_IN,
                TweenVars().set("alpha", 0).set("x", _panel->x() + Root::WIDTH / 2.0).ease(Ease::sineOut));
    if (_closeBtn && _closeBtn->clip()) {
        _closeBtn->setVisible(true);
        Tween::from(_closeBtn->clip(), CLOSE_IN,
                    TweenVars().set("scaleX", 0).set("scaleY", 0).delay(CLOSE_DELAY).ease(Ease::bounceOut));
    }
    ImageText::convertAll(_panel);
}

void ModalPanel::closeClicked() {
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    close();
}

void ModalPanel::close() {
    if (!_panel) return;
    Root::hideBlackScreen();
    Button::killList(LIST);
    _closeBtn.reset();
    Root::deleteObject(_panel);
    _panel.reset();
}

}  // namespace tivela
