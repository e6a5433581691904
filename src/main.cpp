#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessRunner.hpp"
#include "platform/sdl/SdlPlatform.hpp"

namespace {

// The game in its window until the player closes it (or the program is told
// to stop: SDL turns SIGINT and SIGTERM into a quit).
int playInWindow(const tivela::CommandLine& options) {
    using tivela::SdlPlatform;
    SdlPlatform::Options windowOptions;
    windowOptions.width = options.size.width;
    windowOptions.height = options.size.height;
    windowOptions.fullscreen = options.fullscreen;
    if (options.profileDir) windowOptions.profileDir = *options.profileDir;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(windowOptions, error);
    if (!platform) {
        std::cerr << "tivela: " << error << '\n';
        return 2;
    }
    if (!platform->audio()) std::cerr << "tivela: playing without sound (" << platform->audioError() << ")\n";

    tivela::Platform::install(platform.get());
    {
        tivela::GameSession game(platform->width(), platform->height(), options.state);
        game.endFirstFrame();
        platform->present();
        while (platform->frame()) {
        }
    }
    tivela::Platform::install(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using tivela::CommandLine;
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
    if (options.headless) return tivela::HeadlessRunner::run(options);
    return playInWindow(options);
}
