/*
 * Plays flip-books from one shared list that co-owns the sequences while they run. On each tick
 * updateAll moves a sequence's position on by the frame clock times its own scale, shows the frame
 * under it, and drops it from the list once it is stopped or has finished its plays. A sequence
 * must be held by a shared_ptr before start, because the list gets its pointer from
 * weak_from_this.
 */
#include "tools/Sequence.hpp"

#include <cassert>
#include <utility>

#include "display/DisplayObjectContainer.hpp"
#include "tools/Root.hpp"

namespace tivela {

Sequence::Sequence(Frames frames, int plays, double seconds, Callback onEnd)
    : _list(std::move(frames)), _loop(plays), _loopSave(plays), _time(seconds), _onEnd(onEnd) {
    _scale = stepScale(_list.size(), _time);
    show(0);
    setVisible(false);
}

double Sequence::stepScale(std::size_t frames, double seconds) {
    // A base step is 25 ms, so 40 make a second: 50 frames in 1 second give 50 * 40.0 / 1000 = 2
    // frames a step.
    return seconds > 0 ? frames * 40.0 / (seconds * 1000) : 1;
}

std::vector<std::shared_ptr<Sequence>>& Sequence::masterList() {
    static std::vector<std::shared_ptr<Sequence>> list = [] {
        std::vector<std::shared_ptr<Sequence>> reserved;
        reserved.reserve(64);
        return reserved;
    }();
    return list;
}

std::shared_ptr<Sequence> Sequence::launch(Frames frames, double x, double y, int plays) {
    auto sequence = std::make_shared<Sequence>(std::move(frames), plays);
    sequence->setX(x);
    sequence->setY(y);
    sequence->enlist();
    return sequence;
}

void Sequence::init() {
    for (const auto& sequence : masterList()) sequence->_listed = false;
    masterList().clear();
}

void Sequence::updateAll() {
    auto& list = masterList();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // emptied by a callback
        const std::shared_ptr<Sequence> sequence = list[i];
        // The end callback may have emptied or refilled the list, so the entry goes only if this
        // slot still holds the same sequence; one restarted there has a new entry at the end.
        if (!sequence->update() && i < list.size() && list[i] == sequence)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool Sequence::update() {
    if (_dead) {
        _listed = false;
        return false;
    }
    _index += Root::TIMELAP_SCALE * _scale;
    if (_index >= static_cast<double>(_list.size())) {
        _index = 0;
        // Counts down only from above zero, so 0 and -1 loop for ever. With an empty frame list
        // each update counts as a finished play.
        if (_loop > 0 && --_loop == 0) {
            setVisible(false);
            // Off the list before the callback, so that a restart from it takes.
            _listed = false;
            const auto self = std::static_pointer_cast<Sequence>(weak_from_this().lock());
            _onEnd({self});
            return false;
        }
    }
    show(static_cast<std::size_t>(_index));
    return true;
}

void Sequence::start() {
    show(0);
    _loop = _loopSave;
    _index = 0;
    _dead = false;
    setVisible(true);
    enlist();
}

void Sequence::stop() {
    _dead = true;
    setBitmapData(nullptr);
    setVisible(false);
}

void Sequence::kill() {
    _dead = true;
    _list.clear();
    setBitmapData(nullptr);
    if (parent()) parent()->removeChild(this);
}

void Sequence::setList(Frames frames) {
    _list = std::move(frames);
    _index = 0;
    show(0);
    _scale = stepScale(_list.size(), _time);
}

void Sequence::show(std::size_t frame) { setBitmapData(frame < _list.size() ? _list[frame] : nullptr); }

void Sequence::enlist() {
    // A sequence stopped and started again before the next update is still on the list, so it
    // keeps its one entry.
    if (_listed) return;
    auto self = std::static_pointer_cast<Sequence>(weak_from_this().lock());
    assert(self && "a played sequence is made with make_shared");
    if (!self) return;
    _listed = true;
    masterList().push_back(std::move(self));
}

}  // namespace tivela
