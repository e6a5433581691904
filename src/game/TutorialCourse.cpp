#include "game/TutorialCourse.hpp"

namespace tivela {

void TutorialCourse::reset(int) {}

void TutorialCourse::update() {}

bool TutorialCourse::hasEnded() { return true; }

bool TutorialCourse::showHint(std::string_view, bool, bool, bool, bool) { return false; }

}  // namespace tivela
