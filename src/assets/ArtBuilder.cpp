/*
 * Turns parsed art nodes into display objects. part() picks the builder for a node's kind, and
 * clip() calls it for each child, so the two recurse down the tree; nested classes go back through
 * the library. figure() uses the same parts as joints and poses them from a timeline.
 */
#include "assets/ArtBuilder.hpp"

#include <map>

#include "assets/ArtNode.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/SvgTransform.hpp"
#include "assets/Timeline.hpp"
#include "display/TextField.hpp"
#include "display/VectorShape.hpp"

namespace tivela {

namespace {

// The art places a text by its baseline; this centre line is where the eye
// puts it (Quicksand's letters sit about 0.32 of the size above the baseline).
constexpr double CENTRE_ABOVE_BASELINE = 0.32;

}  // namespace

std::shared_ptr<MovieClip> ArtBuilder::clip(const ArtNode& node) const {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(node.name);
    SvgTransform::place(*clip, node.placement);
    // Children beside the frames show on every frame: one instance for all.
    std::vector<std::shared_ptr<DisplayObject>> always(node.children.size());
    // Indexed like the node's children; the slots of Frame children stay null and are not read.
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (node.children[i].kind != ArtNode::Kind::Frame) always[i] = part(node.children[i]);
    const int frames = node.frameCount();
    // Frames are numbered from 1 up to the count of Frame children, so three of them must carry
    // the numbers 1, 2 and 3; one numbered 5 would never be matched. A clip without Frame children
    // still gets one frame.
    for (int f = 1; f <= frames; ++f) {
        MovieClip::Frame frame;
        // Walking the children in their order puts a frame's own parts at the depth where the
        // Frame stands among the shared ones.
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const ArtNode& c = node.children[i];
            if (c.kind != ArtNode::Kind::Frame) {
                frame.children.push_back({always[i], {}, {}});
            } else if (c.frame == f) {
                // If two Frame children have the same number, the parts of both are added and the
                // later label wins.
                frame.label = c.label;
                for (const ArtNode& own : c.children) frame.children.push_back({part(own), {}, {}});
            }
        }
        clip->addFrame(std::move(frame));
    }
    return clip;
}

std::shared_ptr<MovieClip> ArtBuilder::figure(const Timeline& timeline, const ArtNode& art) const {
    auto figure = std::make_shared<MovieClip>();
    MovieClip::Frame sequences;
    for (const Timeline::Sequence& s : timeline.sequences) {
        auto sequence = std::make_shared<MovieClip>();
        sequence->setName(s.name);
        // Per joint: its instance for each of its own frames this sequence shows.
        std::vector<std::map<int, std::shared_ptr<DisplayObject>>> joints(timeline.joints.size());
        for (const std::vector<Timeline::Key>& keys : s.frames) {
            MovieClip::Frame frame;
            for (std::size_t j = 0; j < keys.size(); ++j) {
                // A reference into the map, so the instance made below is kept for later frames. A
                // joint showing its frames 1, 1, 2 gets two instances, the first used twice.
                std::shared_ptr<DisplayObject>& joint = joints[j][keys[j].frame];
                if (!joint) {
                    // The result is dereferenced unchecked, so every joint named in the timeline
                    // must be a direct child of the art that is not a Frame.
                    joint = part(*art.child(timeline.joints[j]));
                    // Stopped on its frame once, when made; only a movie clip has frames to choose
                    // from.
                    if (auto* c = dynamic_cast<MovieClip*>(joint.get())) c->gotoAndStop(keys[j].frame);
                }
                frame.children.push_back({joint, keys[j].pose, keys[j].visible});
            }
            sequence->addFrame(std::move(frame));
        }
        sequences.children.push_back({std::move(sequence), {}, {}});
    }
    // All sequences sit side by side as children of the figure's single frame.
    figure->addFrame(std::move(sequences));
    return figure;
}

// Returns null for a Frame, which clip() unpacks itself, and for a nested class the library does
// not create.
std::shared_ptr<DisplayObject> ArtBuilder::part(const ArtNode& node) const {
    switch (node.kind) {
    case ArtNode::Kind::Clip:
        return clip(node);
    case ArtNode::Kind::Drawing:
        return std::make_shared<VectorShape>(node.content);
    case ArtNode::Kind::Text:
        return textField(node);
    case ArtNode::Kind::Nested: {
        std::shared_ptr<DisplayObject> nested = _library.create(node.asset);
        if (nested) {
            nested->setName(node.name);
            if (auto* instance = dynamic_cast<MovieClip*>(nested.get())) instance->setInstanceProperties(node.properties);
            SvgTransform::place(*nested, node.placement);
        }
        return nested;
    }
    case ArtNode::Kind::Frame:
        break;
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> ArtBuilder::textField(const ArtNode& node) const {
    auto field = std::make_shared<TextField>();
    field->setName(node.name);
    field->setDefaultTextFormat(node.format);
    // The box grows from the anchor, so new text stays where the art put it.
    field->setAutoSize(node.format.align);
    if (node.wrapWidth > 0) {
        field->setMultiline(true);
        field->setWordWrap(true);
        // The gutters are added on both sides so that the text itself has the full wrap width.
        field->setWidth(node.wrapWidth + 2 * TextField::GUTTER);
    }
    // Set after the format and the wrapping, because the box measured next depends on them.
    field->setText(node.text);
    const double w = field->boxWidth(), h = field->boxHeight();
    const std::string& align = node.format.align;
    // Moves the box so that its text, not its edge, meets the anchor: left and right alignment let
    // the gutter stick out past it. A centred box 100 wide with its anchor at x 50 starts at 0.
    const double left = align == "center"  ? node.anchor.x - w / 2
                        : align == "right" ? node.anchor.x - w + TextField::GUTTER
                                           : node.anchor.x - TextField::GUTTER;
    // With the baseline at 200, size 50 and a box 60 high, the centre line is at 184 and the top
    // at 154.
    const double top = node.anchor.y - CENTRE_ABOVE_BASELINE * node.format.size - h / 2;
    // The offset is in the space of the anchor, so it is applied first and the node's placement
    // after it.
    SvgTransform::place(*field, Matrix{1, 0, 0, 1, left, top}.concatenated(node.placement));
    return field;
}

}  // namespace tivela
