#pragma once

#include <string>
#include <string_view>

namespace tivela::test {

// Starts the games service's stand-in from these bytes as its `games.json`
// (in the installed platform's store folder, emptied first) and checks what
// any file must give: no achievement twice nor unnamed, the original bytes
// still on disk, and a record that, once written, reads back the same with
// nothing moved aside. Answers what failed, or nothing when all holds. The
// damaged-file test and the fuzzer share it.
std::string checkGamesFile(std::string_view bytes);

}  // namespace tivela::test
