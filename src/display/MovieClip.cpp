/*
 * Steps clips through their frames by editing their child lists, and keeps one shared list of the
 * clips that are playing. Frame changes go through show, which swaps the children that belong to
 * frames and leaves those added by code. play and stop enter and withdraw the clip's raw pointer
 * in the shared list, and advancePlaying walks that list, calling show on each clip with more than
 * one frame.
 */
#include "display/MovieClip.hpp"

#include <algorithm>
#include <cmath>

namespace tivela {

namespace {

// The playing clips, in the order they started. A clip that stops while the
// list is being walked leaves a null behind, swept after the walk.
struct Playing {
    std::vector<MovieClip*> clips;
    bool walking = false;

    Playing() { clips.reserve(64); }
};

Playing& playing() {
    static Playing p;
    return p;
}

// currentLabel answers a reference, so the "no label" case needs a string that outlives the call.
const std::string NO_LABEL;

}  // namespace

// The shared list holds raw pointers, so a dying clip must withdraw its own.
MovieClip::~MovieClip() { stop(); }

int MovieClip::addFrame(Frame frame) {
    for (const FrameChild& c : frame.children)
        if (c.object && !onTimeline(c.object.get())) _timeline.push_back(c.object.get());
    _frames.push_back(std::move(frame));
    const int number = totalFrames();
    if (!_frames.back().label.empty()) _labels.push_back({_frames.back().label, number});
    if (number == 1) show(1);
    return number;
}

const std::string& MovieClip::currentLabel() const {
    // Labels are stored in rising frame order, so the first match from the back is the nearest:
    // with labels on 1 and 5, frame 7 finds the one on 5.
    for (auto it = _labels.rbegin(); it != _labels.rend(); ++it)
        if (it->frame <= _currentFrame) return it->name;
    return NO_LABEL;
}

// Answers 0 for an unknown label, which callers take as "do nothing"; of duplicate labels the
// earliest frame wins.
int MovieClip::frameOf(std::string_view label) const {
    for (const FrameLabel& l : _labels)
        if (l.name == label) return l.frame;
    return 0;
}

bool MovieClip::onTimeline(const DisplayObject* object) const {
    return std::find(_timeline.begin(), _timeline.end(), object) != _timeline.end();
}

void MovieClip::show(int frame) {
    if (_frames.empty()) return;
    frame = std::clamp(frame, 1, totalFrames());
    // Going to the frame already shown does not apply its poses again.
    if (frame == _currentFrame) return;
    _currentFrame = frame;
    const Frame& f = _frames[frame - 1];
    auto inFrame = [&f](const DisplayObject* o) {
        return std::any_of(f.children.begin(), f.children.end(), [o](const FrameChild& c) { return c.object.get() == o; });
    };
    // Walks backwards so that a removal does not shift the children still to be checked, and
    // clamps the index in case the list shrank by more than one.
    for (int i = numChildren() - 1; i >= 0; --i) {
        const DisplayObject* child = getChildAt(std::min(i, numChildren() - 1)).get();
        if (child && onTimeline(child) && !inFrame(child)) removeChild(child);
    }
    // The frame's children take indexes 0 upwards, which pushes code-added ones above them: from
    // [A, B, X] with X added by code, a frame of B and C gives [B, C, X].
    int index = 0;
    for (const FrameChild& c : f.children) {
        if (!c.object) continue;
        if (c.pose) {
            DisplayObject& o = *c.object;
            o.setX(c.pose->x);
            o.setY(c.pose->y);
            o.setScaleX(c.pose->scaleX);
            o.setScaleY(c.pose->scaleY);
            o.setRotation(c.pose->rotation);
            o.setAlpha(c.pose->alpha);
        }
        if (c.visible) c.object->setVisible(*c.visible);
        addChildAt(c.object, index++);
    }
}

void MovieClip::gotoAndStop(int frame) {
    stop();
    show(frame);
}

void MovieClip::gotoAndStop(std::string_view label) {
    if (const int frame = frameOf(label)) gotoAndStop(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    show(frame);
    play();
}

void MovieClip::gotoAndPlay(std::string_view label) {
    if (const int frame = frameOf(label)) gotoAndPlay(frame);
}

void MovieClip::play() {
    if (_playing) return;
    _playing = true;
    playing().clips.push_back(this);
}

void MovieClip::stop() {
    if (!_playing) return;
    _playing = false;
    Playing& p = playing();
    const auto it = std::find(p.clips.begin(), p.clips.end(), this);
    if (it == p.clips.end()) return;
    // Erasing during the walk would shift later clips into slots already passed, so one would miss
    // its step.
    if (p.walking) *it = nullptr;
    else p.clips.erase(it);
}

void MovieClip::nextFrame() { gotoAndStop(_currentFrame + 1); }
void MovieClip::prevFrame() { gotoAndStop(_currentFrame - 1); }

void MovieClip::advancePlaying() {
    Playing& p = playing();
    p.walking = true;
    // Clips that start during the walk wait for the next display frame.
    const std::size_t count = p.clips.size();
    // Goes by index because a clip started meanwhile may make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        MovieClip* clip = p.clips[i];
        if (clip && clip->totalFrames() > 1)
            clip->show(clip->_currentFrame == clip->totalFrames() ? 1 : clip->_currentFrame + 1);
    }
    p.walking = false;
    std::erase(p.clips, nullptr);
}

int MovieClip::propertySlot(std::string_view name) const {
    return standardSlot(name) == FRAME ? FRAME : Sprite::propertySlot(name);
}

double MovieClip::getProperty(int slot) const {
    return slot == FRAME ? _currentFrame : Sprite::getProperty(slot);
}

void MovieClip::setProperty(int slot, double value) {
    // Clamped before the cast, since converting a double outside int's range is undefined; 2.9
    // becomes frame 2, and show lowers numbers past the end.
    if (slot == FRAME) gotoAndStop(std::isnan(value) ? 1 : static_cast<int>(std::clamp(value, 1.0, 1e9)));
    else Sprite::setProperty(slot, value);
}

const std::string* MovieClip::instanceProperty(std::string_view key) const {
    for (const auto& [name, value] : _properties)
        if (name == key) return &value;
    return nullptr;
}

}  // namespace tivela
