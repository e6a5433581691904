/*
 * Keeps endFrame connected to the platform's frame end for as long as the object lives, and there
 * advances clips before drawing the stage.
 */
#include "app/FrameDriver.hpp"

#include "display/MovieClip.hpp"
#include "display/PointerDispatcher.hpp"
#include "display/Stage.hpp"
#include "platform/Platform.hpp"
#include "platform/Renderer.hpp"
#include "tools/Root.hpp"

namespace tivela {

FrameDriver::FrameDriver(const PointerDispatcher& pointers) : _pointers(pointers) { Platform::current().connectFrameEnd(Callback::of<&FrameDriver::endFrame>(this)); }

// The callback holds this object's address, so it must be cleared before the object goes.
FrameDriver::~FrameDriver() { Platform::current().connectFrameEnd({}); }

void FrameDriver::endFrame() {
    MovieClip::advancePlaying();
    if (!Root::STAGE) return;
    Platform& platform = Platform::current();
    platform.display().setTickRate(Root::STAGE->frameRate);
    platform.display().setCursor(_pointers.cursor());
    if (Renderer* renderer = platform.renderer()) _stageRenderer.render(*Root::STAGE, *renderer);
}

}  // namespace tivela
