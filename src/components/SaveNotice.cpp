/*
 * Turns a stream of save results into a notice on the change from good to failing: fail, fail,
 * good, fail shows it twice. One flag remembers the streak and one static field holds the line
 * last shown.
 */
#include "components/SaveNotice.hpp"

#include <cstdint>
#include <string>

#include "components/PlainText.hpp"
#include "display/Stage.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr std::uint32_t INK = 0x2A2550;
constexpr double TEXT_SIZE = 34;     // design units
constexpr double TOP = 0.88;         // of the screen height
constexpr double SHOWN_SECONDS = 4;  // before it fades
constexpr double FADE_SECONDS = 0.5;

}  // namespace

void SaveNotice::saved(bool ok) {
    if (!ok && !_failing) show();
    _failing = !ok;
}

void SaveNotice::show() {
    if (!Root::STAGE) return;
    if (_field) {
        // The old line may still be waiting to fade; its tween goes before the field does.
        Tween::killTweensOf(_field);
        Root::deleteObject(_field);
    }
    _field = PlainText::make(TEXT, TEXT_SIZE, INK);
    _field->setName(std::string(NAME));
    Root::centerOnX(*_field);
    _field->setY(TOP * Root::HEIGHT);
    Root::addChild(_field);
    Tween::to(_field, FADE_SECONDS, TweenVars().set("alpha", 0.0).delay(SHOWN_SECONDS));
}

}  // namespace tivela
