#include "tools/Recorded.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/Hero.hpp"
#include "platform/Platform.hpp"
#include "platform/Services.hpp"
#include "tools/Root.hpp"

namespace tivela {

void Recorded::setRockPosX(double x) { _rockX = x; }

void Recorded::init(double heroX, bool tutorial) {
    _index = 0;
    if (DATA.size() >= 3) {
        // The record is laid out by the height alone: the width's ratio is never needed.
        _scaleY = Root::HEIGHT / static_cast<double>(DATA[1]);
        _start = heroX - DATA[0] * _scaleY - (heroX - _rockX) + (DATA[0] - DATA[2]) * _scaleY;
    }
    _buffer.reset();
    if (recording && tutorial) {
        _buffer.emplace();
        _buffer->push_back(static_cast<int>(Root::WIDTH));
        _buffer->push_back(static_cast<int>(Root::HEIGHT));
        _buffer->push_back(static_cast<int>(std::lround(_rockX)));
    }
}

void Recorded::trackPos(double x, double y) {
    if (!_buffer) return;
    _buffer->push_back(static_cast<int>(std::lround(x)));
    _buffer->push_back(static_cast<int>(std::lround(y)));
}

// The record's end is where the replay stops: nothing past it is read.
void Recorded::setPos(Hero& hero) {
    if (!replaying()) return;
    hero.setX(DATA[2 * _index] * _scaleY + _start);
    hero.setY(DATA[2 * _index + 1] * _scaleY);
    ++_index;
}

void Recorded::sendPos() {
    if (!_buffer) return;
    Services* services = Platform::installed() ? Platform::current().services() : nullptr;
    if (WebRequests* web = services ? services->web() : nullptr)
        web->post(services->settings().recorder.host, SEND_PATH, SEND_FIELD, nlohmann::json(*_buffer).dump());
    _buffer.reset();
}

}  // namespace tivela
