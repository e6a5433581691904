#pragma once

#include "app/CommandLine.hpp"

namespace tivela {

// Runs the real game on the headless platform, as the command line asks, and
// answers the exit status (2 for a bad folder or file).
class HeadlessRunner {
public:
    static int run(const CommandLine& options);
};

}  // namespace tivela
