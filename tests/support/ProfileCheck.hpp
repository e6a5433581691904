#pragma once

#include <string>
#include <string_view>

namespace tivela::test {

// Starts the profile from these bytes as its file (in the installed platform's
// store folder, emptied first) and checks what any file must give: a sane
// profile, the original bytes still on disk, and a save that loads back to the
// same profile, needs no repair and saves the same text again. Answers what
// failed, or nothing when all holds. The damaged-profile tests and the fuzzer
// share it.
std::string checkProfileFile(std::string_view bytes);

// Every part of the profile back to a new player's, nothing loaded.
void resetProfile();

}  // namespace tivela::test
