// The headless game built for WebAssembly, run by node: the same command line
// and the same report as the desktop's --headless, with no window to open.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessRunner.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "assets/SoundBank.hpp"

int main(int argc, char** argv) {
    using tivela::CommandLine;
    const auto parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto status = CommandLine::answerAtOnce(parsed, std::cout, std::cerr)) return *status;
    const CommandLine& options = parsed.options;
    // No offscreen renderer here: a run that asks for screenshots is told so.
    if (options.headless) return tivela::HeadlessRunner::run(options);
    if (const std::string problem = tivela::GameSession::applyOptions(options); !problem.empty()) {
        std::cerr << "tivela: " << problem << '\n';
        return 2;
    }
    if (options.renderSounds)
        return tivela::SoundBank::renderTo(tivela::AssetLibrary::instance().folder(), *options.renderSounds,
                                           std::cerr);
    if (options.checkAssets) return tivela::AssetRegistry::checkAssets(std::cout);
    std::cerr << "tivela: this build plays only --headless (the page plays the game in a browser)\n";
    return 2;
}
