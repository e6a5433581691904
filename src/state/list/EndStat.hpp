#pragma once

#include <array>
#include <deque>
#include <memory>

#include "components/ChestOpenerComponent.hpp"
#include "components/FittedText.hpp"
#include "components/LevelUpBanner.hpp"
#include "components/RankPanel.hpp"
#include "game/MissionManager.hpp"
#include "state/IState.hpp"

namespace tivela {

class Button;
class Bitmap;
class DisplayObject;
class MovieClip;
class TextField;

// The end of a run ("end"): the distance screen, the run's eggs, then the
// mission panel where completed missions become emblems, emblems fill the
// level's medals and a full set plays the level-up display with its reward
// and the new rank, before the menu. One "next" button leads on from
// screen to screen; the world scrolls on behind.
class EndStat final : public IState {
public:
    static constexpr double SCROLL = 13;          // the world's scroll, design units per base step
    static constexpr double BUTTON_WIDTH = 0.15;  // of the screen width
    static constexpr double MARGIN = 5;           // design units
    static constexpr double NEXT_STEP = 0.1;      // from a click to the next screen
    static constexpr double FADE = 0.4;
    static constexpr double EGGS_FADE_DELAY = 0.8;
    static constexpr double LAST_LEVEL_WAIT = 0.4;
    static constexpr double PANEL_WIDTH = 0.75;   // of the screen width
    static constexpr int MEDALS = 7;
    static constexpr std::string_view NEXT_BUTTON = "next";

    ~EndStat() override;

    void init() override;
    void update() override;
    void close() override;
    void activate(bool active) override;

    // A quit during the end screens: what they still owe is paid and saved.
    static void settleCurrent();
    // The state while it is entered, else null.
    static EndStat* current() { return _current; }

    const std::shared_ptr<Button>& nextButton() const { return _nextBtn; }
    const std::shared_ptr<MovieClip>& missionPanel() const { return _missionResult; }
    const std::shared_ptr<Bitmap>& closingPicture() const { return _lastLevel; }
    const LevelUpBanner& levelUp() const { return _levelUp; }
    const ChestOpenerComponent& chestOpener() const { return _chestOpenerComponent; }
    const RankPanel& rankPanel() const { return _rankPanel; }

private:
    struct Row {
        std::shared_ptr<MovieClip> clip;
        std::shared_ptr<MovieClip> emblem;
        // Live, unlike the panel's other texts: a refill writes the next mission into it.
        std::shared_ptr<TextField> text;
        FittedText place;
        double room = 0;
        double emblemX = 0, emblemY = 0, emblemScaleX = 1, emblemScaleY = 1;
    };

    void makeNextButton();
    void disarm();
    void fadeNextIn(double delay, bool sine = true);
    void distanceDone();
    void toEggs();
    void eggsDone();
    void toMissions();
    void showMissions();
    void showMedals();
    double fillEmblem();
    void showRow(int index, bool complete);
    void convertTexts();
    void medalEarned(int medal);
    void refill(int index, bool next);
    void award(double& t);
    void showLevelUp();
    void nextUp();
    void paid(int cash);
    void levelUpEnded();
    void continueStep();
    void continueLater();
    void leave();
    void releasePanel();
    void toMenu();
    void settle();
    void recordEggs();
    void fadeNextAfter(double delay);

    std::shared_ptr<Button> _nextBtn;
    std::shared_ptr<MovieClip> _missionResult;
    std::shared_ptr<Bitmap> _lastLevel;
    std::array<Row, MissionManager::SLOTS> _rows;
    // The rises awarded and not yet paid, in order; the first is the one playing.
    std::deque<MissionManager::Awards> _rises;
    ChestOpenerComponent _chestOpenerComponent;
    LevelUpBanner _levelUp;
    RankPanel _rankPanel;
    bool _levelUpPending = false;  // a display is scheduled or playing
    bool _settled = false;

    static inline EndStat* _current = nullptr;
};

}  // namespace tivela
