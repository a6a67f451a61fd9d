#pragma once
// Skeletal figures: a skeleton file of the skeletal-animation tool (JSON: bones, slots,
// skins of region attachments, animations) with its texture atlas, posed by named
// animations on tracks with mixing, and shown as a group of images, one per slot, each
// showing its atlas region where its bone puts it.
//
// What is played: bone timelines (rotate, translate, scale; linear, stepped and bezier
// curves) and slot attachment timelines. Bones inherit their parent's full transform.
// Only region attachments are drawn; other attachment kinds are left out. A figure whose
// skeleton or atlas file is missing or malformed is a placeholder: a labelled box, with
// one log line saying why.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/atlas.hpp"
#include "engine/display.hpp"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    double length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; "" for none
    Color color{1, 1, 1, 1};
};

struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region's name
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color{1, 1, 1, 1};
};

struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, RegionAttachment> attachments;  // (slot, name)
    const RegionAttachment* find(int slot, const std::string& name) const;
};

struct CurveData {
    enum Kind { Linear, Stepped, Bezier } kind = Linear;
    double cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    double percent(double t) const;  // eased fraction of 0..1
};

struct BoneTimeline {
    enum Type { Rotate, Translate, Scale } type = Rotate;
    int bone = 0;
    struct Key {
        double time = 0, a = 0, b = 0;  // rotate: a is the angle; translate, scale: a = x, b = y
        CurveData curve;
    };
    std::vector<Key> keys;  // by time
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<std::pair<double, std::string>> keys;  // time, attachment ("" for none)
};

struct AnimationData {
    std::string name;
    double duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> slots;
};

struct SkeletonData {
    double width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // "default" first when there is one
    std::vector<AnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkinData* findSkin(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    // Positions and sizes are multiplied by scale. Nothing (and the reason) for a text
    // that is not a skeleton.
    static std::optional<SkeletonData> parse(const std::string& json, double scale, std::string* why = nullptr);
};
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// The posed skeleton.
class Skeleton {
public:
    explicit Skeleton(SkeletonDataPtr data);

    struct Bone {
        const BoneData* data = nullptr;
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
        // World transform: worldX' = a*x + b*y + worldX, worldY' = c*x + d*y + worldY.
        double a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
        double worldRotationX() const;  // degrees, counter-clockwise with y up
    };
    struct Slot {
        const SlotData* data = nullptr;
        std::string attachmentName;  // "" for none
    };

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    // Mirrors: flipY turns the tool's upward y into the screen's downward y.
    bool flipX = false, flipY = false;

    Bone* findBone(const std::string& name);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();
    // False (and no change) for a skin the skeleton does not have.
    bool setSkin(const std::string& name);
    const std::string& skinName() const { return skin_; }
    // The attachment by slot and name: the skin's, else the default skin's.
    const RegionAttachment* attachment(int slot, const std::string& name) const;

private:
    SkeletonDataPtr data_;
    std::string skin_;
};

// Animations on tracks; a new animation on a busy track mixes in over the mix time.
class AnimationState {
public:
    explicit AnimationState(SkeletonDataPtr data);

    double defaultMix = 0;  // seconds
    void setMix(const std::string& from, const std::string& to, double seconds);

    // False (and no change) for an animation the skeleton does not have.
    bool setAnimationByName(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    void clearTracks();

    struct Track {
        const AnimationData* animation = nullptr;
        bool loop = false;
        double time = 0;
        // The animation mixed out, if any.
        const AnimationData* from = nullptr;
        bool fromLoop = false;
        double fromTime = 0, mixTime = 0, mixDuration = 0;
    };
    const Track* current(int track) const;

    void update(double seconds);
    // Poses the skeleton from its setup pose; the world transform is left to the caller.
    void apply(Skeleton& s) const;

private:
    double mixFor(const AnimationData* from, const AnimationData* to) const;
    SkeletonDataPtr data_;
    std::vector<std::optional<Track>> tracks_;
    std::map<std::pair<std::string, std::string>, double> mixes_;
};

// The display group of a figure.
class SkeletonFigure : public Group {
public:
    SkeletonFigure() { className = "SkeletonFigure"; }

    std::shared_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationState> state;
    std::shared_ptr<const Atlas> atlas;
    bool isPlaceholder() const { return placeholder_; }

    bool setSkin(const std::string& name);
    bool setAnimationByName(int track, const std::string& name, bool loop);
    void setDefaultMix(double seconds);
    void setFlip(bool x, bool y);
    // Advances the animations by the seconds and shows the new pose.
    void update(double seconds);
    // Shows the pose of the animations at their current times.
    void pose();

    // The image of a slot by the slot's name; null when the slot shows nothing drawable.
    Image* slotImage(const std::string& slot) const;

private:
    friend std::shared_ptr<SkeletonFigure> newSkeletonFigure(Group*, const std::string&, double, BaseDir);
    void syncImages();
    bool placeholder_ = false;
    std::string folder_;
    BaseDir dir_ = BaseDir::Resource;
    std::vector<std::shared_ptr<Image>> images_;   // by slot
    std::vector<std::string> shown_;               // region shown per slot
};
using SkeletonFigurePtr = std::shared_ptr<SkeletonFigure>;

// Loads "<folder>/skeleton.json" read at scale and "<folder>/skeleton.atlas", whose page
// images lie in the folder, into a new figure in the parent (the stage when null), shown
// in its setup pose. The group is named after the skeleton file's path.
SkeletonFigurePtr newSkeletonFigure(Group* parent, const std::string& folder, double scale = 1,
                                    BaseDir dir = BaseDir::Resource);

}  // namespace engine
