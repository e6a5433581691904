#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplayer.hpp"
#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/InputScript.hpp"
#include "app/ProfileCopy.hpp"
#include "app/RunReport.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/atlas/ArtBaker.hpp"
#include "assets/AssetRegistry.hpp"
#include "assets/SoundBank.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "state/list/TestState.hpp"
#include "tools/EventManager.hpp"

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
    if (options.report) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::absolute(*options.report).parent_path(), ec)) {
            std::cerr << "tivela: cannot write the report " << *options.report << ": no such folder\n";
            return 2;
        }
    }
    SdlPlatform::Options windowOptions;
    windowOptions.width = options.size.width;
    windowOptions.height = options.size.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.seed = options.seed;
    windowOptions.mute = options.mute;
    // The window comes back where the player left it, unless a size is asked for.
    windowOptions.restorePlacement = !options.sizeGiven;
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
    std::optional<tivela::InputScript> script;
    if (options.script) {
        tivela::InputScript::Result loaded = tivela::InputScript::load(*options.script);
        if (!loaded.error.empty()) {
            std::cerr << "tivela: " << loaded.error << '\n';
            return 2;
        }
        script = std::move(loaded.script);
    }
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(windowOptions, error);
    if (!platform) {
        std::cerr << "tivela: " << error << '\n';
        return 2;
    }
    // The script's pad is one SDL plays, plugged in from the start so that it is
    // known by its first press: the game reads it as a pad in the hand.
    if (script && script->usesPad() && !platform->virtualPad().plugIn()) {
        std::cerr << "tivela: no pad for the script: " << platform->virtualPad().error() << '\n';
        return 2;
    }
    if (!platform->audio() && !options.mute) std::cerr << "tivela: playing without sound (" << platform->audioError() << ")\n";

    tivela::Platform::install(platform.get());
    int status = 0;
    tivela::RunReport report;
    report.startRecording();
    try {
        tivela::TestState::height = options.testHeight;
        tivela::GameSession game(platform->width(), platform->height(), options.state,
                                 tivela::GameSession::ArtLoading::ON_TICKS);
        game.endFirstFrame();
        platform->present();
        report.tickRan();
        std::optional<tivela::Autoplayer> bot;
        if (options.autoplay) bot.emplace(options.seed.value_or(0), options.runs);
        const tivela::Autoplayer::Sink touches = [&platform](const tivela::InputEvent& e) {
            platform->injectInput(e);
        };
        const auto scripted = [&platform](const tivela::InputEvent& e) {
            if (!tivela::InputScript::isPadEvent(e)) platform->injectInput(e);
            else if (!platform->virtualPad().apply(e))
                std::cerr << "tivela: the script's pad is not plugged in: line skipped\n";
        };
        for (long long tick = 1; !options.ticks || tick < *options.ticks; ++tick) {
            report.setTick(tick);
            // In the window a script's ticks are the window's frames.
            if (script) script->send(tick, scripted, platform->width(), platform->height());
            if (bot) {
                bot->play(touches);
                if (bot->done()) break;
            }
            if (!platform->frame()) break;
            report.frameEnded();
            // The log starts with the first frame of the game proper, the art read and the modules made.
            if (!platform->frameLog().enabled() && game.started() && game.main().initialised()) {
                report.setStartupMillis(report.millisSinceStart());
                platform->frameLog().enable();
            }
        }
        report.stopRecording(game.services(), platform->frameLog(),
                             static_cast<long long>(platform->width()) * platform->height());
    } catch (const std::exception& e) {
        tivela::GameSession::tellFailure(e.what());
        status = 2;
    }
    tivela::EventManager::setObserver(nullptr);
    if (status == 0 && options.report && !report.write(*options.report)) {
        std::cerr << "tivela: could not write the report " << *options.report << '\n';
        status = 1;
    }
    // The last save failed (told on stderr): the game did not end well.
    if (status == 0 && platform->store().lastWriteFailed()) status = 1;
    tivela::Platform::install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto status = CommandLine::answerAtOnce(parsed, std::cout, std::cerr)) return *status;
    const CommandLine& options = parsed.options;
    if (options.headless) return tivela::HeadlessRunner::run(options, offscreenRenderer);
    if (const std::string problem = tivela::GameSession::applyOptions(options); !problem.empty()) {
        std::cerr << "tivela: " << problem << '\n';
        return 2;
    }
    if (options.renderSounds)
        return tivela::SoundBank::renderTo(tivela::AssetLibrary::instance().folder(), *options.renderSounds,
                                           std::cerr);
    if (options.bakeArt)
        return tivela::ArtBaker::bake(tivela::AssetLibrary::instance().folder(), *options.bakeArt, options.scale,
                                      std::cerr);
    if (options.checkAssets) return tivela::AssetRegistry::checkAssets(std::cout);
    return playInWindow(options);
}
