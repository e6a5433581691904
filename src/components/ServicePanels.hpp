#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/DisplayObject.hpp"
#include "display/Sprite.hpp"
#include "platform/local/ServicePresenter.hpp"

namespace tivela {

// The local stand-ins' panels in the game's look: "Sample ad", "Sample video",
// "Sample offers" and "Local leaderboard", each over a dim screen that takes
// every touch, on top of everything (raised again at each change of state).
// Each sits on the display root under its own name; its close button is
// `closeBtn`, the video's progress bar `bar`.
class ServicePanels final : public ServicePresenter {
public:
    static constexpr std::array<std::string_view, 4> NAMES{"adPanel", "videoPanel", "offersPanel",
                                                          "leaderboardPanel"};
    // Their names in the report's screens.
    static constexpr std::array<std::string_view, 4> SCREENS{"ad", "video", "offers", "localLeaderboard"};
    static constexpr std::string_view CLOSE_BUTTON = "closeBtn";
    static constexpr double HEIGHT = 0.7;  // of the screen
    static constexpr double DIM_ALPHA = 0.6;

    ServicePanels() = default;
    ~ServicePanels() override;
    ServicePanels(const ServicePanels&) = delete;
    ServicePanels& operator=(const ServicePanels&) = delete;

    void open(Panel panel, Callback onClose) override;
    void showClose(Panel panel) override;
    void setProgress(Panel panel, double fraction) override;
    void setRows(Panel panel, const std::vector<std::string>& rows, Callback onPick) override;
    void close(Panel panel) override;

    static std::string_view name(Panel panel) { return NAMES[static_cast<std::size_t>(panel)]; }

private:
    struct Shown {
        std::shared_ptr<Sprite> screen;
        std::shared_ptr<DisplayObject> art;
        std::vector<std::shared_ptr<DisplayObject>> rows;
        Callback onClose;
        Callback onPick;
    };
    Shown& shown(Panel panel) { return _panels[static_cast<std::size_t>(panel)]; }
    DisplayObject* child(Panel panel, std::string_view name);
    void closePressed(int panel);
    void rowPressed(int panel, int row);
    void raise();
    bool anyShown() const;

    std::array<Shown, 4> _panels;
};

}  // namespace tivela
