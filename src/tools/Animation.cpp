/*
 * Samples a figure's sequences into tables of joint poses and plays them back, either by posing
 * the live joints or, after convertToBitmap, by swapping ready-drawn pictures. The constructor
 * fills the tables and adopts the figure's first child as the live one; update then shows the
 * current frame, advances and follows links at a sequence's end. Live joints carry their own
 * sequence and position, while the baked mode reads just the shared _sequence and _index. Baking
 * draws from the pose tables, so copySequence has to come before convertToBitmap to show in the
 * pictures. The arm is kept apart from the body so that it can be turned towards a target.
 */
#include "tools/Animation.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr std::string_view ARM = "LArm";
constexpr std::string_view HAND = "LHand";
// The figure's origin lies this far (figure units) above the container's.
constexpr double FIGURE_DROP = 30;
// The aim is taken from this far below the shoulder (figure units).
constexpr double AIM_DROP = 20;
// The stretched-out arm: the hand this far along the upper arm, open.
constexpr double SHOOT_HAND_X = 20;
constexpr int SHOOT_HAND_FRAME = 2;

bool isArm(const std::string& name) { return name == ARM || name == HAND; }

// Shared empty results, so that the getters returning references have something to refer to when a
// name is unknown.
const std::vector<Animation::PoseRecord> NO_POSES;
const std::vector<Animation::BakedRecord> NO_BAKE;
const std::string NO_SEQUENCE;

}  // namespace

// One record to draw: the pixels, and each joint shown with its matrix and the
// own frame it must be on. Planned on this thread; drawn on any.
struct Animation::BakeJob {
    // The matrix is a copy because the joint moves on to later poses before the job is drawn. The
    // clip's frame cannot be copied that way, so its number is noted and drawJobs puts the clip
    // back on it.
    struct Draw {
        const DisplayObject* object;
        MovieClip* clip;  // null: a joint without frames
        int frame;
        Matrix matrix;
    };
    BakedRecord record;
    std::vector<Draw> draws;
};

Animation::Animation(const std::shared_ptr<MovieClip>& figure)
    : _bitmap(std::make_shared<Bitmap>(nullptr, true)), _armBitmap(std::make_shared<Bitmap>(nullptr, true)) {
    disableMouse();
    figure->stop();
    figure->disableMouse();
    _main = figure->getChildAt(0);
    // Goes from the last child down, so the last clip becomes sequence 0. Child 0, the live
    // figure, is sampled too when it is a clip, which is why it is moved out of the figure only
    // afterwards.
    for (int i = figure->numChildren() - 1; i >= 0; --i)
        if (auto* clip = dynamic_cast<MovieClip*>(figure->getChildAt(i).get())) sample(*clip);
    _linkTab.assign(_nameList.size(), -1);
    adoptLiveFigure();
    addChild(_main);
    addChild(_armBitmap);
    addChild(_bitmap);
}

// Steps the clip through its frames and appends one record for each child found there. A joint
// absent on some frames ends up with fewer records than the sequence has frames, and pose then
// loops it over that shorter count.
void Animation::sample(MovieClip& clip) {
    clip.disableMouse();
    const std::size_t s = _nameList.size();
    _nameList.push_back(clip.name());
    // Keeps a slot for each sequence in each track, so a joint that does not occur in this one has
    // an empty list instead of an index out of range.
    for (Track& track : _list) track.sequences.resize(s + 1);
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.gotoAndStop(f);
        for (const auto& child : clip.children()) {
            int t = trackIndex(child->name());
            if (t < 0) {
                t = static_cast<int>(_list.size());
                _list.push_back({child->name(), std::vector<std::vector<PoseRecord>>(s + 1)});
            }
            auto* joint = dynamic_cast<MovieClip*>(child.get());
            if (joint) joint->stop();
            _list[t].sequences[s].push_back({child->x(), child->y(), child->rotation(), child->scaleX(),
                                             child->scaleY(), joint ? joint->currentFrame() : 1,
                                             child->visible()});
        }
    }
    _lenList.push_back(clip.totalFrames());
}

// The joints are raw pointers into _main, so this must run again whenever _main is replaced. A
// child whose name was never sampled gets track -1, and pose leaves it alone.
void Animation::adoptLiveFigure() {
    _joints.clear();
    _main->disableMouse();
    Root::stopAll(*_main);
    if (DisplayObjectContainer* figure = _main->asContainer())
        for (const auto& child : figure->children())
            _joints.push_back({child.get(), dynamic_cast<MovieClip*>(child.get()), trackIndex(child->name()),
                               _sequence, 0, child->visible()});
}

int Animation::sequenceIndex(std::string_view name) const {
    const auto it = std::find(_nameList.begin(), _nameList.end(), name);
    return it == _nameList.end() ? -1 : static_cast<int>(it - _nameList.begin());
}

int Animation::trackIndex(std::string_view name) const {
    for (std::size_t t = 0; t < _list.size(); ++t)
        if (_list[t].name == name) return static_cast<int>(t);
    return -1;
}

const std::string& Animation::sequence() const { return _sequence < 0 ? NO_SEQUENCE : _nameList[_sequence]; }

void Animation::setSequence(std::string_view name) {
    if (const int s = sequenceIndex(name); s >= 0) selectSequence(s, false);
}

void Animation::selectSequence(int sequence, bool restart) {
    // Asking again for the running sequence does not rewind it, so callers may repeat the request
    // at each tick. It also leaves alone the joints that setSequenceFor put on another sequence.
    if (sequence == _sequence && !restart) return;
    _sequence = sequence;
    _index = 0;
    for (LiveJoint& joint : _joints) {
        joint.sequence = sequence;
        joint.index = 0;
    }
}

void Animation::update(double step) {
    // A step of 0 means the last step given stays in force.
    if (step != 0) _step = step;
    const double advance = _step * Root::TIMELAP_SCALE;
    if (_bitmapMode) bitmapStep(advance, false);
    else pose(advance);
    _index += advance;
    // The part of the index beyond the end is dropped: 10 frames at an advance of 3 show 0, 3, 6,
    // 9 and then 0 again. The reset stands outside the link test because a sequence with no link,
    // or linked to itself, must loop as well.
    if (_sequence >= 0 && _index >= _lenList[_sequence]) {
        if (const int link = _linkTab[_sequence]; link >= 0) selectSequence(link, false);
        _index = 0;
    }
}

// Moves the live joints not at all, as they count for themselves. In the baked mode the picture
// has to be forced, because with an advance of 0 the frame looks unchanged.
void Animation::setIndex(int frame) {
    _index = frame;
    if (_bitmapMode) bitmapStep(0, true);
}

void Animation::pose(double advance) {
    for (LiveJoint& joint : _joints) {
        if (joint.track < 0 || joint.sequence < 0) continue;
        const std::vector<PoseRecord>& records = _list[joint.track].sequences[joint.sequence];
        if (records.empty()) continue;
        applyPose(joint, records[std::min(static_cast<std::size_t>(joint.index), records.size() - 1)]);
        // Each joint wraps and follows links on its own, so joints given a different sequence by
        // setSequenceFor keep their own rhythm.
        joint.index += advance;
        if (joint.index >= static_cast<double>(records.size())) {
            joint.index = 0;
            if (const int link = _linkTab[joint.sequence]; link >= 0) joint.sequence = link;
        }
    }
}

void Animation::applyPose(LiveJoint& joint, const PoseRecord& record) {
    DisplayObject& o = *joint.object;
    o.setX(record.x);
    o.setY(record.y);
    o.setRotation(record.rotation);
    o.setScaleX(record.scaleX);
    o.setScaleY(record.scaleY);
    o.setVisible(record.visible);
    // Remembered apart from the object, because planRecord switches the object's own visibility to
    // separate arm from body.
    joint.visible = record.visible;
    if (joint.clip) joint.clip->gotoAndStop(record.frame);
}

void Animation::setSequenceLink(std::string_view from, std::string_view to) {
    const int s0 = sequenceIndex(from), s1 = sequenceIndex(to);
    // An unknown target is stored as -1, which removes the link, and the sequence then loops.
    if (s0 >= 0) _linkTab[s0] = s1;
}

void Animation::copySequence(std::string_view from, std::string_view to, std::string_view sequence,
                             int offset) {
    const int source = trackIndex(from), target = trackIndex(to), s = sequenceIndex(sequence);
    if (source < 0 || target < 0 || s < 0) return;
    const std::vector<PoseRecord>& records = _list[source].sequences[s];
    const int n = static_cast<int>(records.size());
    std::vector<PoseRecord> shifted;
    shifted.reserve(records.size());
    // The double modulo keeps the index in range for negative offsets: with 4 records and offset
    // -1, k = 0 reads (-1 + 4) % 4 = 3 and k = 1 reads 0. With no records the loop does not run,
    // so nothing is divided by zero.
    for (int k = 0; k < n; ++k) shifted.push_back(records[((k + offset) % n + n) % n]);
    _list[target].sequences[s] = std::move(shifted);
}

void Animation::setGroup(std::string_view name, const std::vector<std::string>& joints) {
    for (Group& group : _groupList)
        if (group.name == name) {
            group.joints = joints;
            return;
        }
    _groupList.push_back({std::string(name), joints});
}

void Animation::setSequenceFor(std::string_view groupOrJoint, std::string_view sequence) {
    const int s = sequenceIndex(sequence);
    if (s < 0) return;
    auto start = [&](std::string_view joint) {
        const int t = trackIndex(joint);
        // Without the test on t, an unknown name, also -1, would match the joints that have no
        // track.
        for (LiveJoint& live : _joints)
            if (t >= 0 && live.track == t) {
                live.sequence = s;
                live.index = 0;
            }
    };
    // Groups are looked up first, so a group hides a joint of the same name.
    for (const Group& group : _groupList)
        if (group.name == groupOrJoint) {
            for (const std::string& joint : group.joints) start(joint);
            return;
        }
    start(groupOrJoint);
}

void Animation::changeCostume(const std::shared_ptr<DisplayObject>& figure) {
    figure->setX(_main->x());
    figure->setY(_main->y());
    Root::deleteObject(_main);
    _main = figure;
    addChild(_main);
    // Replaces the pointers into the old figure before anything can pose them. The new joints
    // start at frame 0 of the current sequence, and groups set apart earlier have to be set again.
    adoptLiveFigure();
}

// Shows either the arm joints or the others, and plans one picture of what is visible. _main must
// be a container, which convertToBitmap checks beforehand.
Animation::BakeJob Animation::planRecord(bool arm, double scale) {
    BakeJob job;
    const DisplayObject* shoulder = nullptr;
    for (const LiveJoint& joint : _joints) {
        joint.object->setVisible(joint.visible && isArm(joint.object->name()) == arm);
        if (joint.object->name() == ARM) shoulder = joint.object;
    }
    const Rectangle b = Root::getBounds(*_main->asContainer());
    job.record.bmp = std::make_shared<BitmapData>(static_cast<int>(b.width * scale),
                                                  static_cast<int>(b.height * scale), true, 0);
    job.record.offsetX = b.x * scale;
    job.record.offsetY = (b.y + FIGURE_DROP) * scale;
    if (shoulder) {
        job.record.x = shoulder->x() * scale;
        job.record.y = shoulder->y() * scale;
    }
    // Puts the corner of the bounds at pixel 0,0, and the record's offset puts it back on screen.
    // With b.x = -20 and scale 2, a point at x = -20 lands on -40 + 40 = 0, and the picture is
    // placed at x = -40.
    const Matrix toPixels{scale, 0, 0, scale, -b.x * scale, -b.y * scale};
    for (const LiveJoint& joint : _joints)
        if (joint.object->visible())
            job.draws.push_back({joint.object, joint.clip, joint.clip ? joint.clip->currentFrame() : 1,
                                 joint.object->contentMatrix().concatenated(toPixels)});
    return job;
}

// Plans two pictures for each frame of each sequence, draws them together and switches to the
// baked mode. Afterwards the last sequence is the selected one, so the caller has to choose the
// one it wants. If the live figure has no children to pose, the mode stays as it was.
void Animation::convertToBitmap(int workers) {
    const double scale = scaleX();
    _bmpSequenceList.assign(_nameList.size(), {});
    // Off the display list but still held by _main, so its joints can go on being posed and drawn.
    removeChild(_main.get());
    if (!_main->asContainer()) return;
    std::vector<BakeJob> jobs;
    for (std::size_t s = 0; s < _nameList.size(); ++s) {
        // Every sequence from its own frame 0, whatever the joints were doing.
        selectSequence(static_cast<int>(s), true);
        _offsetY = FIGURE_DROP * scale;
        for (int k = 0; k < _lenList[s]; ++k) {
            pose(1);
            _index += 1;
            // Body first, then arm: bitmapStep and armRecord rely on finding them at 2 * frame and
            // 2 * frame + 1.
            jobs.push_back(planRecord(false, scale));
            jobs.push_back(planRecord(true, scale));
        }
    }
    for (LiveJoint& joint : _joints) {
        if (!isArm(joint.object->name())) continue;
        const bool hand = joint.object->name() == HAND;
        // The arm lies unturned with the hand to its right, so a rotation of 0 points right, just
        // as the angle 0 does in aimStep.
        applyPose(joint, {hand ? SHOOT_HAND_X : 0, 0, 0, 1, 1, hand ? SHOOT_HAND_FRAME : 1, true});
    }
    jobs.push_back(planRecord(true, scale));
    drawJobs(jobs, workers);

    _shootArmBmp = jobs.back().record.bmp;
    std::size_t next = 0;
    for (std::size_t s = 0; s < _nameList.size(); ++s) {
        std::vector<BakedRecord>& records = _bmpSequenceList[s];
        records.reserve(2 * static_cast<std::size_t>(_lenList[s]));
        // Takes the records in the order they were planned. With sequences of 3 and 2 frames, the
        // arm of the second one's frame 1 is job 6 + 2 + 1 = 9, and job 10, the stretched-out arm,
        // is left over.
        for (int k = 0; k < 2 * _lenList[s]; ++k) records.push_back(std::move(jobs[next++].record));
    }
    _bitmapMode = true;
    _index = 0;
    // The scale is already in the pixels; keeping it here would apply it twice.
    setScaleX(1);
    setScaleY(1);
    Root::stopAll(*_main);
    // The old pixels go now, not at the next update.
    bitmapStep(0, true);
}

void Animation::drawJobs(std::vector<BakeJob>& jobs, int workers) {
    // hardware_concurrency may return 0 when the number is unknown.
    if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Joints are put on their own frames between runs of jobs that agree on
    // them; within a run the tree is only read, so any thread may draw.
    std::vector<std::pair<MovieClip*, int>> frames;  // each joint once
    auto agrees = [&frames](const BakeJob& job) {
        for (const BakeJob::Draw& d : job.draws)
            for (const auto& [clip, frame] : frames)
                if (d.clip && clip == d.clip && frame != d.frame) return false;
        return true;
    };
    auto require = [&frames](const BakeJob& job) {
        for (const BakeJob::Draw& d : job.draws) {
            const auto known = [&d](const std::pair<MovieClip*, int>& f) { return f.first == d.clip; };
            if (d.clip && std::none_of(frames.begin(), frames.end(), known))
                frames.emplace_back(d.clip, d.frame);
        }
    };
    std::size_t begin = 0;
    while (begin < jobs.size()) {
        frames.clear();
        std::size_t end = begin;
        // Gathers the longest run of jobs that can share one setting of the frames. If a hand is
        // on frames 1, 1 and 2 in three jobs, the first two form a run and the third starts
        // another. The first job meets an empty list and so agrees, which means a run holds at
        // least one job.
        for (; end < jobs.size() && agrees(jobs[end]); ++end) require(jobs[end]);
        for (const auto& [clip, frame] : frames) clip->gotoAndStop(frame);

        std::atomic<std::size_t> taken{begin};
        auto draw = [&jobs, &taken, end] {
            // The counter hands each job to exactly one thread, so no bitmap is written by two.
            for (std::size_t j = taken++; j < end; j = taken++)
                for (const BakeJob::Draw& d : jobs[j].draws) jobs[j].record.bmp->draw(*d.object, d.matrix);
        };
        std::vector<std::thread> threads;
        // One less because this thread draws too: 8 workers and a run of 3 jobs start 2 threads.
        const std::size_t extra = std::min<std::size_t>(static_cast<std::size_t>(workers), end - begin) - 1;
        for (std::size_t t = 0; t < extra; ++t) threads.emplace_back(draw);
        draw();
        // The threads must be done before the next run moves the clips to other frames.
        for (std::thread& t : threads) t.join();
        begin = end;
    }
}

void Animation::bitmapStep(double advance, bool force) {
    if (_sequence < 0 || _bmpSequenceList[_sequence].empty()) return;
    const std::vector<BakedRecord>& records = _bmpSequenceList[_sequence];
    const int frame = std::min(static_cast<int>(_index), _lenList[_sequence] - 1);
    // Compares with the frame shown one advance earlier: at 0.5 a tick, 1.5 is still frame 1 and
    // 2.0 is new. Index 0 needs its own test, since -0.5 also truncates to 0 and the first picture
    // of a sequence would be missed.
    const bool changed = force || frame != static_cast<int>(_index - advance) || _index == 0;
    if (changed) showBaked(*_bitmap, records[2 * frame]);
    // While aiming, the arm is renewed at each step, as the target may move while the frame stays.
    if (_rotatePoint) aimStep(records[2 * frame + 1]);
    else if (changed) showBaked(*_armBitmap, records[2 * frame + 1]);
}

void Animation::showBaked(Bitmap& bitmap, const BakedRecord& record) {
    bitmap.setBitmapData(record.bmp);
    bitmap.setX(record.offsetX);
    bitmap.setY(record.offsetY);
}

const Animation::BakedRecord* Animation::armRecord() const {
    if (_sequence < 0 || _bmpSequenceList[_sequence].empty()) return nullptr;
    const int frame = std::clamp(static_cast<int>(_index), 0, _lenList[_sequence] - 1);
    return &_bmpSequenceList[_sequence][2 * frame + 1];
}

void Animation::aimStep(const BakedRecord& arm) {
    _armBitmap->setBitmapData(_shootArmBmp);
    // Works in the holder's coordinates, because rotateArm has moved the arm bitmap out of this
    // container.
    const double ox = x() + arm.x, oy = y() + arm.y + AIM_DROP;
    // In screen coordinates, with y pointing down, a target 10 right and 10 below gives 45
    // degrees.
    const double angle = std::atan2(_rotatePoint->y - oy, _rotatePoint->x - ox);
    const Point& shoulder = getArmPos();
    _armBitmap->setX(x() + shoulder.x);
    _armBitmap->setY(y() + shoulder.y);
    _armBitmap->setRotation(angle * 180 / std::numbers::pi);
}

void Animation::rotateArm(const Point& target) {
    // Keeps the address, not a copy, so the arm follows the point as it moves. The point must live
    // until stopRotation or another target replaces it.
    _rotatePoint = &target;
    DisplayObjectContainer* holder = parent();
    // Inserted at this container's own index, so the arm lies directly behind the figure.
    if (holder && _armBitmap->parent() != holder) holder->addChildAt(_armBitmap, holder->getChildIndex(this));
}

void Animation::stopRotation() {
    _rotatePoint = nullptr;
    _armBitmap->setRotation(0);
    // Back to its place just behind the body bitmap, as the constructor had it.
    addChildAt(_armBitmap, getChildIndex(_bitmap.get()));
}

// Turns the shoulder's offset by this object's rotation: at 90 degrees an offset of (10, 0)
// becomes (0, 10). The result lives in one member that the next call overwrites, so copy it to
// keep it.
const Point& Animation::getArmPos() {
    const BakedRecord* arm = armRecord();
    const double ax = arm ? arm->x : 0, ay = (arm ? arm->y : 0) + _offsetY;
    const double theta = rotation() * std::numbers::pi / 180;
    _armPos.x = std::cos(theta) * ax - std::sin(theta) * ay;
    _armPos.y = std::sin(theta) * ax + std::cos(theta) * ay;
    return _armPos;
}

double Animation::armRotation() const { return _armBitmap->rotation(); }

int Animation::sequenceLength(std::string_view sequence) const {
    const int s = sequenceIndex(sequence);
    return s < 0 ? 0 : _lenList[s];
}

const std::vector<Animation::PoseRecord>& Animation::poses(std::string_view joint,
                                                          std::string_view sequence) const {
    const int t = trackIndex(joint), s = sequenceIndex(sequence);
    return t < 0 || s < 0 ? NO_POSES : _list[t].sequences[s];
}

// Holds body and arm pictures in turn, twice as many as sequenceLength gives, and is empty before
// baking.
const std::vector<Animation::BakedRecord>& Animation::baked(std::string_view sequence) const {
    const int s = sequenceIndex(sequence);
    return s < 0 || _bmpSequenceList.empty() ? NO_BAKE : _bmpSequenceList[s];
}

}  // namespace tivela
