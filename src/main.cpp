#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplayer.hpp"
#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/ProfileCopy.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "assets/SoundBank.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/list/TestState.hpp"

namespace {

using tivela::CommandLine;

// Screenshots of a headless run: drawn offscreen, no display needed.
std::unique_ptr<tivela::Renderer> offscreenRenderer(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return tivela::SdlRenderer::createOffscreen(width, height);
}

// The game in its window until the player closes it (or the program is told
// to stop: SDL turns SIGINT and SIGTERM into a quit).
int playInWindow(const CommandLine& options) {
    using tivela::SdlPlatform;
    SdlPlatform::Options windowOptions;
    windowOptions.width = options.size.width;
    windowOptions.height = options.size.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.seed = options.seed;
    windowOptions.mute = options.mute;
    if (options.profileDir) windowOptions.profileDir = *options.profileDir;
    std::optional<tivela::ProfileCopy> copy;
    if (options.profileCopy) {
        copy.emplace(*options.profileCopy);
        if (copy->folder().empty()) {
            std::cerr << "tivela: " << copy->error() << '\n';
            return 2;
        }
        windowOptions.profileDir = copy->folder();
    }
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(windowOptions, error);
    if (!platform) {
        std::cerr << "tivela: " << error << '\n';
        return 2;
    }
    if (!platform->audio() && !options.mute) std::cerr << "tivela: playing without sound (" << platform->audioError() << ")\n";

    tivela::Platform::install(platform.get());
    int status = 0;
    try {
        tivela::TestState::height = options.testHeight;
        tivela::GameSession game(platform->width(), platform->height(), options.state,
                                 tivela::GameSession::ArtLoading::ON_TICKS);
        game.endFirstFrame();
        platform->present();
        std::optional<tivela::Autoplayer> bot;
        if (options.autoplay) bot.emplace(options.seed.value_or(0), options.runs);
        const tivela::Autoplayer::Sink touches = [&platform](const tivela::InputEvent& e) {
            platform->injectInput(e);
        };
        do {
            if (!bot) continue;
            bot->play(touches);
            if (bot->done()) break;
        } while (platform->frame());
    } catch (const std::exception& e) {
        tivela::GameSession::tellFailure(e.what());
        status = 2;
    }
    // The last save failed (told on stderr): the game did not end well.
    if (status == 0 && platform->store().lastWriteFailed()) status = 1;
    tivela::Platform::install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "tivela: " << parsed.error << '\n';
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (options.headless) return tivela::HeadlessRunner::run(options, offscreenRenderer);
    if (const std::string problem = tivela::GameSession::applyOptions(options); !problem.empty()) {
        std::cerr << "tivela: " << problem << '\n';
        return 2;
    }
    if (options.renderSounds)
        return tivela::SoundBank::renderTo(tivela::AssetLibrary::instance().folder(), *options.renderSounds,
                                           std::cerr);
    if (options.checkAssets) return tivela::AssetRegistry::checkAssets(std::cout);
    return playInWindow(options);
}
