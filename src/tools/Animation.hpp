#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/Point.hpp"
#include "display/Sprite.hpp"

namespace tivela {

class Bitmap;
class BitmapData;
class MovieClip;

// The hero's jointed figure. Every joint's pose is sampled from the editor's
// sequence clips once; the bake then draws each frame of each sequence at the
// size shown into two bitmaps, the body and the grip arm, so that a run only
// hands ready pixels to two bitmaps, and only when the frame number changes.
// While the hero hangs on the grip a separate stretched-out arm turns towards
// the anchor. A costume change bakes again with the new art and the same poses.
// The container is what the hero moves and rotates; it takes no pointer input.
class Animation : public Sprite {
public:
    // One joint at one frame, in the figure's own coordinates.
    struct PoseRecord {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        int frame = 1;  // the joint's own frame
        bool visible = true;
    };
    // One baked frame: the pixels, where their top-left corner sits in the
    // container, and the shoulder ("LArm") at the bake scale.
    struct BakedRecord {
        std::shared_ptr<BitmapData> bmp;
        double offsetX = 0, offsetY = 0, x = 0, y = 0;
    };

    // `figure`: a clip of sequence clips; its child 0 becomes the live figure.
    explicit Animation(const std::shared_ptr<MovieClip>& figure);

    const std::string& sequence() const;
    // Selecting the sequence that plays already keeps its frame.
    void setSequence(std::string_view name);
    double step() const { return _step; }
    void setStep(double step) { _step = step; }
    double index() const { return _index; }

    // One frame of play; a step of 0 keeps the last one set.
    void update(double step = 0);
    // Shows that frame of the current sequence at once.
    void setIndex(int frame);

    void setSequenceLink(std::string_view from, std::string_view to);
    // `to` runs `from`'s poses of the sequence, `offset` frames further on.
    void copySequence(std::string_view from, std::string_view to, std::string_view sequence, int offset);
    void setGroup(std::string_view name, const std::vector<std::string>& joints);
    // The group's joints (or the one joint) start the sequence from frame 0; live figure only.
    void setSequenceFor(std::string_view groupOrJoint, std::string_view sequence);

    // A new live figure (a costume's clip of the same joints); bake again after it.
    void changeCostume(const std::shared_ptr<DisplayObject>& figure);
    // Draws every frame at the container's current scale and plays bitmaps from
    // then on. `workers` threads draw (0: one per core); the pixels are the same
    // for any count.
    void convertToBitmap(int workers = 1);

    // Aims the arm at `target` (in the container's parent), read again on every update.
    void rotateArm(const Point& target);
    void stopRotation();
    bool aiming() const { return _rotatePoint != nullptr; }
    // The shoulder's offset from the container's origin, turned with the container.
    const Point& getArmPos();
    double armRotation() const;

    // For the hero and the tests.
    int sequenceLength(std::string_view sequence) const;
    const std::vector<std::string>& sequenceNames() const { return _nameList; }
    // Empty for an unknown joint or sequence.
    const std::vector<PoseRecord>& poses(std::string_view joint, std::string_view sequence) const;
    // 2 x length entries after the bake: body, arm, body, arm...
    const std::vector<BakedRecord>& baked(std::string_view sequence) const;
    const std::shared_ptr<BitmapData>& shootArmBmp() const { return _shootArmBmp; }
    bool bitmapMode() const { return _bitmapMode; }
    const std::shared_ptr<DisplayObject>& liveFigure() const { return _main; }
    const std::shared_ptr<Bitmap>& bodyBitmap() const { return _bitmap; }
    const std::shared_ptr<Bitmap>& armBitmap() const { return _armBitmap; }

private:
    // A joint of the live figure and where it is in its own sequence.
    // A child of the live figure; one not in the pose table (track -1) is drawn as it is.
    struct LiveJoint {
        DisplayObject* object;
        MovieClip* clip;  // null: a joint without frames of its own
        int track;        // index into _list
        int sequence = -1;
        double index = 0;
        bool visible = true;  // as posed
    };
    // A joint's poses: one list per sequence, in _nameList order.
    struct Track {
        std::string name;
        std::vector<std::vector<PoseRecord>> sequences;
    };
    struct Group {
        std::string name;
        std::vector<std::string> joints;
    };
    struct BakeJob;

    int sequenceIndex(std::string_view name) const;
    int trackIndex(std::string_view name) const;
    void sample(MovieClip& clip);
    void adoptLiveFigure();
    void selectSequence(int sequence, bool restart);
    void pose(double advance);
    static void applyPose(LiveJoint& joint, const PoseRecord& record);
    void bitmapStep(double advance, bool force);
    void showBaked(Bitmap& bitmap, const BakedRecord& record);
    void aimStep(const BakedRecord& arm);
    const BakedRecord* armRecord() const;
    BakeJob planRecord(bool arm, double scale);
    static void drawJobs(std::vector<BakeJob>& jobs, int workers);

    std::vector<Track> _list;
    std::vector<std::string> _nameList;
    std::vector<int> _lenList;
    std::vector<int> _linkTab;  // per sequence: the one that follows, or -1
    std::vector<Group> _groupList;
    std::vector<LiveJoint> _joints;
    std::shared_ptr<DisplayObject> _main;
    int _sequence = -1;
    double _index = 0;
    double _step = 0.1;
    bool _bitmapMode = false;
    std::vector<std::vector<BakedRecord>> _bmpSequenceList;  // per sequence
    std::shared_ptr<BitmapData> _shootArmBmp;
    const Point* _rotatePoint = nullptr;
    double _offsetY = 0;
    Point _armPos;
    std::shared_ptr<Bitmap> _bitmap;
    std::shared_ptr<Bitmap> _armBitmap;
};

}  // namespace tivela
