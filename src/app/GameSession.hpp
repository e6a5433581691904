#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/FrameDriver.hpp"
#include "app/Main.hpp"
#include "app/Preloader.hpp"
#include "components/ServicePanels.hpp"
#include "display/PointerDispatcher.hpp"
#include "display/Stage.hpp"
#include "platform/local/LocalServices.hpp"
#include "tools/PadControls.hpp"

namespace tivela {

// One game on the installed platform: the display root with its pointer
// input, the frame's end, and the preloader placed on the root, which reads
// the art and then places `Main` (the game's tick 0). Every front end (the
// window, the headless runner, tests, benchmarks) starts the game this way.
class GameSession {
public:
    enum class ArtLoading {
        BEFORE_START,  // all art read before the preloader is placed: Main is placed at once
        ON_TICKS,      // the preloader reads the art over ticks, with its bar
    };

    // The flags every front end honours before a session starts (asset folder,
    // font file); answers the line to print when one cannot be used.
    static std::string applyOptions(const CommandLine& options);

    // The services' settings: the game's `data/services.json` (from the asset
    // folder, else the game's own) under the profile folder's `services.json`.
    static std::optional<ServiceSettings> loadServiceSettings(std::string& error);

    // Why a game cannot start or go on, told on stderr and by the platform's
    // display (a message box in the window); the front end then exits with 2.
    static void tellFailure(const std::string& why);

    // Throws when the profile folder is another running game's (before
    // anything is read or written), when the art or the services' settings
    // cannot be read or the entry object cannot be made.
    GameSession(int width, int height, std::string startState = "menu",
                ArtLoading loading = ArtLoading::BEFORE_START);
    // Saves, then lets go of the states and the screens they own before the
    // modules they use; whatever is read of the game afterwards (the bot's
    // verdict, the last state) must be taken before.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Stage& stage() { return *_stage; }
    Preloader& preloader() { return *_preloader; }
    // Whether the preloader has placed the entry object.
    bool started() const;
    // The entry object; only once started.
    Main& main();
    // The local stand-ins of the outside services, for tests and the report.
    LocalServices& services() { return *_services; }
    // The end of the first frame, which the platform's own frames do not cover.
    void endFirstFrame() { _frameDriver.endFrame(); }

private:
    // The profile and the analytics kept, when the session ends or the platform must end at once.
    void saveOnExit();

    std::shared_ptr<Stage> _stage;
    PointerDispatcher _pointers;
    PadControls _pad{_pointers};  // the platform's input goes through the pad's mapping to the pointers
    FrameDriver _frameDriver;
    std::unique_ptr<ServicePanels> _panels;
    std::unique_ptr<LocalServices> _services;
    std::shared_ptr<Preloader> _preloader;
};

}  // namespace tivela
