#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"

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
    std::cerr << "tivela: this build has no game window yet; run it with --headless (see --help)\n";
    return 2;
}
