/*
 * Reads keyed animation from JSON and fills it out, so that each stored frame holds a key for each
 * joint and playback need not look back. `parse` first ties the joint names to parts of the art
 * and notes their resting keys, then runs through each sequence with a working set of keys that
 * `readKey` changes in place. Any fault throws, so a half-read timeline is never returned.
 */
#include "assets/Timeline.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "assets/ArtNode.hpp"
#include "assets/SvgTransform.hpp"

namespace tivela {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }

// A missing field answers `held`, the value from the frame before; a field of the wrong type is an
// error and does not fall back to it.
double real(const json& record, const char* field, double held, const std::string& where) {
    const auto it = record.find(field);
    if (it == record.end()) return held;
    if (!it->is_number()) fail(where + ": \"" + field + "\" is not a number");
    return it->get<double>();
}

// Writes only the fields the record has into `key`, which comes in holding the joint's last state;
// that is how the others carry over.
void readKey(const json& record, Timeline::Key& key, const ArtNode& joint, const std::string& where) {
    if (!record.is_object()) fail(where + " is not an object");
    static constexpr const char* FIELDS[] = {"x", "y", "rotation", "scaleX", "scaleY", "frame", "visible"};
    for (const auto& [field, value] : record.items())
        if (std::find(std::begin(FIELDS), std::end(FIELDS), field) == std::end(FIELDS))
            fail(where + ": unknown field \"" + field + "\"");
    key.pose.x = real(record, "x", key.pose.x, where);
    key.pose.y = real(record, "y", key.pose.y, where);
    key.pose.rotation = real(record, "rotation", key.pose.rotation, where);
    key.pose.scaleX = real(record, "scaleX", key.pose.scaleX, where);
    key.pose.scaleY = real(record, "scaleY", key.pose.scaleY, where);
    if (const auto it = record.find("frame"); it != record.end()) {
        if (!it->is_number_integer() || it->get<int>() < 1) fail(where + ": \"frame\" is not a frame number");
        key.frame = it->get<int>();
        // Only a clip has its frame count checked; for other kinds any number from 1 up passes.
        if (joint.kind == ArtNode::Kind::Clip && key.frame > joint.frameCount())
            fail(where + ": the joint has no frame " + std::to_string(key.frame));
    }
    if (const auto it = record.find("visible"); it != record.end()) {
        if (!it->is_boolean()) fail(where + ": \"visible\" is not true or false");
        key.visible = it->get<bool>();
    }
}

}  // namespace

Timeline Timeline::parse(std::string_view text, const ArtNode& art) {
    // The last argument turns exceptions off: bad text gives a discarded value, which must be
    // tested before `root` is used.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) fail("not valid JSON");
    if (!root.is_object() || !root.contains("joints") || !root["joints"].is_array() ||
        !root.contains("sequences") || !root["sequences"].is_array())
        fail("needs a \"joints\" list and a \"sequences\" list");

    Timeline t;
    // `parts` and `start` run parallel to `t.joints`: one index finds a joint's name, its part and
    // its resting key. The pointers lead into `art` and are not kept after the parse.
    std::vector<const ArtNode*> parts;
    std::vector<Key> start;
    for (const json& name : root["joints"]) {
        if (!name.is_string()) fail("a joint name is not a string");
        const ArtNode* part = art.child(name.get<std::string>());
        if (!part) fail("joint \"" + name.get<std::string>() + "\" is no named part at the top of the art");
        t.joints.push_back(name.get<std::string>());
        parts.push_back(part);
        start.push_back({SvgTransform::pose(part->placement), 1, true});
    }

    for (const json& s : root["sequences"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("frames") ||
            !s["frames"].is_array() || s["frames"].empty())
            fail("a sequence needs a \"name\" and a non-empty \"frames\" list");
        Sequence sequence;
        sequence.name = s["name"].get<std::string>();
        if (std::any_of(t.sequences.begin(), t.sequences.end(),
                        [&](const Sequence& o) { return o.name == sequence.name; }))
            fail("sequence \"" + sequence.name + "\" appears twice");
        // Starts again from the art for each sequence, so none depends on how the one before it
        // ended.
        std::vector<Key> held = start;
        for (const json& frame : s["frames"]) {
            const std::string where =
                "sequence \"" + sequence.name + "\" frame " + std::to_string(sequence.frames.size() + 1);
            if (!frame.is_object()) fail(where + " is not an object");
            for (const auto& [joint, record] : frame.items()) {
                const auto it = std::find(t.joints.begin(), t.joints.end(), joint);
                if (it == t.joints.end()) fail(where + ": \"" + joint + "\" is not in \"joints\"");
                // The place in "joints" is the index into every frame, whatever order the frame
                // names its joints in.
                const auto j = static_cast<std::size_t>(it - t.joints.begin());
                readKey(record, held[j], *parts[j], where + " " + joint);
            }
            // Stores a copy of all keys, so later changes leave it alone. If frame 1 sets only A's
            // x to 5 and frame 2 only B's y to 3, frame 2 still has A at x 5.
            sequence.frames.push_back(held);
        }
        t.sequences.push_back(std::move(sequence));
    }
    return t;
}

}  // namespace tivela
