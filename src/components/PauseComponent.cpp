/*
 * Lays the pause screen over the run and takes it away again. A non-null _screen marks it as open:
 * show builds everything and announces PAUSE, and the ways out all go through close. Resuming
 * restores the sounds and announces UNPAUSE; leaving for the menu restores the sounds and changes
 * state without that event; dismiss, which the destructor uses, does neither.
 */
#include "components/PauseComponent.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/MissionPanel.hpp"
#include "display/MovieClip.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "models/Player.hpp"
#include "models/ScreenLog.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration screenArt{"PauseScreenAsset",
                                           {"bg", "resumeBtn", "menuBtn"},
                                           {{"resumeBtn", 3, {"up", "over", "down"}},
                                            {"menuBtn", 3, {"up", "over", "down"}}}};

std::shared_ptr<MovieClip> part(const MovieClip& screen, std::string_view name) {
    return std::dynamic_pointer_cast<MovieClip>(screen.getChildByName(name));
}

void playButton() { SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3); }

}  // namespace

PauseComponent::~PauseComponent() { dismiss(); }

void PauseComponent::show() {
    if (_screen) return;
    SoundManager::instance().pauseAll();
    _screen = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("PauseScreenAsset"));
    // Missing art gives an empty clip, so the pause still counts as open and unPause can end it.
    if (!_screen) _screen = std::make_shared<MovieClip>();
    _screen->setName(std::string(NAME));
    if (const auto& bg = _screen->getChildByName("bg")) {
        bg->setX(0);
        bg->setY(0);
        bg->setWidth(Root::WIDTH);
        bg->setHeight(Root::HEIGHT);
    }
    // Returns a null button when the clip is missing. Scaling comes before centring, which depends
    // on the width it leaves.
    const auto place = [this](std::string_view name, double y, const Callback& onClick) {
        const std::shared_ptr<MovieClip> clip = part(*_screen, name);
        if (!clip) return std::shared_ptr<Button>();
        std::shared_ptr<Button> button = Button::make(clip, LIST);
        button->setOnClick(onClick);
        Root::scaleW(*clip, BUTTON_WIDTH);
        clip->setY(y * Root::HEIGHT);
        Root::centerOnX(*clip);
        return button;
    };
    _resumeBtn = place("resumeBtn", RESUME_Y, Callback::of<&PauseComponent::onResume>(this));
    _menuBtn = place("menuBtn", MENU_Y, Callback::of<&PauseComponent::onMenu>(this));
    Root::addChild(_screen);
    _soundOption.show();
    // The switches made their own list: the arrows go between resume and menu.
    if (_resumeBtn) Button::setCurrentList(LIST);
    ButtonFocus::setDefault(_resumeBtn);
    MissionPanel& missions = MissionPanel::instance();
    // A pause as the run starts: the start's show would fold the panel away under the pause screen.
    Tween::killTweensOf(Callback::of<&MissionPanel::fold>(&missions));
    // Has to follow the adding of the pause screen, or the panel would end up behind it.
    missions.putToFront();
    missions.update(true);
    missions.unfold();
    ScreenLog::opened("pause");
    EventManager::dispatch(EEvent::PAUSE);
}

void PauseComponent::unPause() {
    if (!_screen) return;
    SoundManager::instance().resumeAll();
    close();
    // Sent after close, so listeners find the pause screen already gone.
    EventManager::dispatch(EEvent::UNPAUSE);
}

void PauseComponent::dismiss() {
    if (_screen) close();
}

void PauseComponent::onResume() {
    playButton();
    unPause();
}

void PauseComponent::onMenu() {
    // close empties _screen, so a second press neither changes state nor saves again.
    if (!_screen) return;
    playButton();
    SoundManager::instance().resumeAll();
    close();
    StatesManager::instance().setState(EStates::MENU);
    // The run's cubes, seeds and difficulty would otherwise wait for the next run's end.
    Player::save();
}

// Expects _screen to be set, which each caller checks. The focus and the button list let go of the
// buttons before the pointers are reset, and sounds and events are left to the callers because
// they differ between the ways out.
void PauseComponent::close() {
    ButtonFocus::setDefault(nullptr);
    Button::killList(LIST);
    _resumeBtn.reset();
    _menuBtn.reset();
    Root::deleteObject(_screen);
    _screen.reset();
    MissionPanel::instance().fold();
    _soundOption.hide();
}

}  // namespace tivela
