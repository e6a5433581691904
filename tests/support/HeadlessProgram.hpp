#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.hpp"

namespace tivela::test {

// The real program run headless with `arguments`, as a player would start
// it, its report and its stderr written into `folder`. (Header only: the
// program's path is known to the test binary alone.)
struct HeadlessProgram {
    HeadlessProgram(const std::filesystem::path& folder, const std::string& arguments) {
        const std::filesystem::path file = folder / "report.json";
        const std::filesystem::path stderrFile = folder / "stderr.txt";
        const std::string command = std::string(TIVELA_BINARY) + " --headless " + arguments + " --report " +
                                    file.string() + " >/dev/null 2>" + stderrFile.string();
        const int waited = std::system(command.c_str());
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
        errors = contentOf(stderrFile);
        std::ifstream in(file);
        report = nlohmann::json::parse(in, nullptr, false);
        if (report.is_discarded()) report = nullptr;
    }

    int status = -1;        // the exit status; -1 when it did not exit
    std::string errors;     // what it told on stderr
    nlohmann::json report;  // null when none could be read
};

}  // namespace tivela::test
