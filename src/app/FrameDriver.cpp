#include "app/FrameDriver.hpp"

#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "platform/Platform.hpp"
#include "tools/Root.hpp"

namespace tivela {

FrameDriver::FrameDriver() { Platform::current().connectFrameEnd(Callback::of<&FrameDriver::endFrame>(this)); }

FrameDriver::~FrameDriver() { Platform::current().connectFrameEnd({}); }

void FrameDriver::endFrame() {
    MovieClip::advancePlaying();
    if (!Root::STAGE) return;
    Platform::current().display().setTickRate(Root::STAGE->frameRate);
}

}  // namespace tivela
