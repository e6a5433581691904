#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/Sprite.hpp"

namespace tivela {

// A sprite with a timeline, frames numbered from 1 as in the art editor. Each
// frame shows its own list of children (one instance may appear in many
// frames) and may place them and show or hide them. Children added by code
// stay across frames, above the frame's own. A playing clip moves one frame
// per display frame and loops; the frame loop drives every playing clip
// through `advancePlaying`. A clip starts stopped on frame 1.
class MovieClip : public Sprite {
public:
    // Where a frame puts one of its children.
    struct Pose {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    };
    struct FrameChild {
        std::shared_ptr<DisplayObject> object;
        std::optional<Pose> pose;     // none: the child keeps its placement
        std::optional<bool> visible;  // none: the child keeps its visibility
    };
    struct Frame {
        std::string label;  // empty: none
        std::vector<FrameChild> children;  // back to front
    };
    struct FrameLabel {
        std::string name;
        int frame;
    };

    ~MovieClip() override;

    // Appends a frame and answers its number; the first one is shown at once.
    int addFrame(Frame frame);

    int totalFrames() const { return static_cast<int>(_frames.size()); }
    // 0 while the clip has no frames.
    int currentFrame() const { return _currentFrame; }
    // The label of the current frame or of the nearest labelled frame before it.
    const std::string& currentLabel() const;
    const std::vector<FrameLabel>& labels() const { return _labels; }

    // Frame numbers are clamped to 1..totalFrames; an unknown label changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop();
    // One frame on or back (no wrapping), and stop.
    void nextFrame();
    void prevFrame();
    bool isPlaying() const { return _playing; }

    // Moves every playing clip on by one frame, last frame to first.
    static void advancePlaying();

    // The editor class this clip is an instance of (empty for a part of one).
    const std::string& className() const { return _className; }
    void setClassName(std::string name) { _className = std::move(name); }
    // The instance's own properties, as the art gave them (`data-noom="1"` is
    // "noom"); null when it has none of that key.
    const std::string* instanceProperty(std::string_view key) const;
    void setInstanceProperties(std::vector<std::pair<std::string, std::string>> properties) {
        _properties = std::move(properties);
    }

    int propertySlot(std::string_view name) const override;
    double getProperty(int slot) const override;
    void setProperty(int slot, double value) override;

private:
    int frameOf(std::string_view label) const;
    void show(int frame);
    bool onTimeline(const DisplayObject* object) const;

    std::vector<Frame> _frames;
    std::vector<FrameLabel> _labels;
    std::vector<const DisplayObject*> _timeline;  // every object some frame shows, once
    int _currentFrame = 0;
    bool _playing = false;
    std::string _className;
    std::vector<std::pair<std::string, std::string>> _properties;
};

}  // namespace tivela
