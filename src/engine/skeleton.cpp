/*
 * Turns the JSON text of a bone skeleton into SkeletonData, plays its animations and shows the
 * result as one Image per slot. Parsing resolves names into indexes, so bones are read first, then
 * slots, skins and animations. After that the data is shared unchanged between Skeleton, which
 * holds the current pose, and AnimationState, which holds the playing tracks. On each update time
 * advances, the pose is rebuilt from the setup pose, bone matrices are computed from parent to
 * child, and the images are placed from them. A figure whose files cannot be used becomes a grey
 * box over an empty skeleton, and its methods still work.
 */
#include "engine/skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bounded_json.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"

namespace engine {

namespace {
using json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// Thrown by the readers below at the first problem in the document. SkeletonData::parse catches it
// and passes the text on in *why, so it does not leave this file.
struct Bad {
    std::string why;
};

// A missing key and an explicit null both give def; a value of another type throws rather than
// being replaced. Refusing non-finite values keeps NaN and infinity out of the key times and bone
// matrices.
double num(const json& obj, const char* key, double def) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_number()) throw Bad{std::string("\"") + key + "\" is not a number"};
    const double v = it->get<double>();
    if (!std::isfinite(v)) throw Bad{std::string("\"") + key + "\" is not finite"};
    return v;
}

std::string str(const json& obj, const char* key, const std::string& def = "") {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_string()) throw Bad{std::string("\"") + key + "\" is not a text"};
    return it->get<std::string>();
}

// Returns a reference, either into the document or to a shared empty object, so callers can loop
// over an optional section without testing for it. The result must not outlive the document.
const json& object(const json& obj, const char* key) {
    static const json kEmpty = json::object();
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return kEmpty;
    if (!it->is_object()) throw Bad{std::string("\"") + key + "\" is not an object"};
    return *it;
}

// Takes RRGGBB or RRGGBBAA; an empty text means opaque white. For example, "ff8000" gives 1, about
// 0.502, 0, and alpha stays at 1 because there is no fourth pair.
Color hexColor(const std::string& s) {
    if (s.empty()) return {1, 1, 1, 1};
    if (s.size() != 8 && s.size() != 6) throw Bad{"bad colour " + s};
    double v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 < s.size(); ++i) {
        const std::string pair = s.substr(i * 2, 2);
        char* end = nullptr;
        const long n = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so a pair such as "0g"
        // leaves end on the g and is refused.
        if (*end != '\0') throw Bad{"bad colour " + s};
        v[i] = static_cast<double>(n) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// Accepts three spellings: the text "stepped", a list of four numbers, or a number in "curve" with
// the rest in "c2" to "c4". Any other text or shape keeps the default CurveData.
CurveData curveOf(const json& key) {
    CurveData c;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return c;
    if (it->is_string()) {
        if (*it == "stepped") c.kind = CurveData::Stepped;
        return c;
    }
    if (it->is_array() && it->size() == 4) {
        for (const auto& v : *it)
            if (!v.is_number()) throw Bad{"bad curve"};
        c = {CurveData::Bezier, (*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(),
             (*it)[3].get<double>()};
        return c;
    }
    if (it->is_number()) {
        // Absent members fall back to 0, 1 and 1, so {"curve": 0.25, "c3": 0.75} becomes the
        // control points (0.25, 0) and (0.75, 1).
        c = {CurveData::Bezier, it->get<double>(), num(key, "c2", 0), num(key, "c3", 1), num(key, "c4", 1)};
    }
    return c;
}

// Exact at right angles, so that unturned bones place their children on whole points.
double cosDeg(double d) {
    // q counts quarter turns. A whole q is brought into 0 to 3, also from below zero: -90 gives q
    // = -1, then k = 3 and a cosine of 0, where std::cos would leave a tiny remainder.
    const double q = d / 90;
    if (q == std::floor(q) && std::abs(q) < 1e9) {
        const int k = static_cast<int>(std::fmod(std::fmod(q, 4) + 4, 4));
        return k == 0 ? 1 : k == 2 ? -1 : 0;
    }
    return std::cos(d * kDegToRad);
}
// Shifting by a quarter turn reuses the exact cases above: sinDeg(90) is cosDeg(0), which is
// exactly 1.
double sinDeg(double d) { return cosDeg(d - 90); }

// An angle change the short way round, in [-180, 180).
double wrapDegrees(double r) {
    // fmod keeps the sign of r, so both ends need correcting: 350 becomes -10, -190 becomes 170,
    // and 180 becomes -180.
    r = std::fmod(r, 360.0);
    if (r >= 180) r -= 360;
    else if (r < -180) r += 360;
    return r;
}

// Bones must be listed with parents before children, since findBone sees just the bones already
// added. Only the first may lack a parent, so there is a single root at index 0.
// Skeleton::updateWorldTransform relies on this order to finish in one forward pass.
void readBones(const json& doc, double scale, SkeletonData& d) {
    auto it = doc.find("bones");
    if (it == doc.end() || !it->is_array() || it->empty()) throw Bad{"no bones"};
    for (const auto& b : *it) {
        if (!b.is_object()) throw Bad{"a bone is not an object"};
        BoneData bd;
        bd.name = str(b, "name");
        if (bd.name.empty()) throw Bad{"a bone has no name"};
        // Names are the keys by which slots, children and animations find a bone, and findBone
        // returns the first match, so a second bone of the same name could never be reached.
        if (d.findBone(bd.name) >= 0) throw Bad{"bone " + bd.name + " twice"};
        const std::string parent = str(b, "parent");
        if (!parent.empty()) {
            bd.parent = d.findBone(parent);
            if (bd.parent < 0) throw Bad{"bone " + bd.name + " has an unknown parent " + parent};
        } else if (!d.bones.empty()) {
            throw Bad{"bone " + bd.name + " has no parent"};
        }
        // The import scale applies to lengths and positions but not to angles or scale factors.
        // Scaling those as well would shrink child bones a second time through their parent's
        // matrix.
        bd.length = num(b, "length", 0) * scale;
        bd.x = num(b, "x", 0) * scale;
        bd.y = num(b, "y", 0) * scale;
        bd.rotation = num(b, "rotation", 0);
        bd.scaleX = num(b, "scaleX", 1);
        bd.scaleY = num(b, "scaleY", 1);
        d.bones.push_back(bd);
    }
}

// A slot's position in the list becomes its index, which skins, attachment timelines and the
// figure's images all use. Bones must already be read; a slot without a "bone" fails the lookup
// just like one with an unknown name.
void readSlots(const json& doc, SkeletonData& d) {
    auto it = doc.find("slots");
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_array()) throw Bad{"\"slots\" is not a list"};
    for (const auto& s : *it) {
        if (!s.is_object()) throw Bad{"a slot is not an object"};
        SlotData sd;
        sd.name = str(s, "name");
        if (sd.name.empty()) throw Bad{"a slot has no name"};
        sd.bone = d.findBone(str(s, "bone"));
        if (sd.bone < 0) throw Bad{"slot " + sd.name + " has an unknown bone"};
        sd.attachment = str(s, "attachment");
        sd.color = hexColor(str(s, "color"));
        d.slots.push_back(sd);
    }
}

// Adds one skin, filing each region under its slot index and its key in the document. That key is
// the name that slots and animations ask for, while path is what is looked up in the atlas.
void readSkin(const std::string& name, const json& slots, double scale, SkeletonData& d) {
    if (!slots.is_object()) throw Bad{"skin " + name + " is not an object"};
    SkinData skin;
    skin.name = name;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        const int slot = d.findSlot(s.key());
        if (slot < 0) throw Bad{"skin " + name + " names an unknown slot " + s.key()};
        if (!s->is_object()) throw Bad{"skin " + name + ": slot " + s.key() + " is not an object"};
        for (auto a = s->begin(); a != s->end(); ++a) {
            if (!a->is_object()) throw Bad{"attachment " + a.key() + " is not an object"};
            if (str(*a, "type", "region") != "region") continue;  // only regions are drawn
            RegionAttachment ra;
            ra.name = a.key();
            // The atlas name falls back from "path" to "name" to the key itself, so an attachment
            // "hand" with neither member looks for the region "hand".
            ra.path = str(*a, "path", str(*a, "name", a.key()));
            ra.x = num(*a, "x", 0) * scale;
            ra.y = num(*a, "y", 0) * scale;
            ra.rotation = num(*a, "rotation", 0);
            ra.scaleX = num(*a, "scaleX", 1);
            ra.scaleY = num(*a, "scaleY", 1);
            // The default of 32 is in document units, so it is scaled like a given width: at scale
            // 0.5 it becomes 16.
            ra.width = num(*a, "width", 32) * scale;
            ra.height = num(*a, "height", 32) * scale;
            ra.color = hexColor(str(*a, "color"));
            skin.attachments[{slot, ra.name}] = ra;
        }
    }
    if (name == "default") d.skins.insert(d.skins.begin(), std::move(skin));
    else d.skins.push_back(std::move(skin));
}

// Skins come either as an object from skin name to slots, or as a list of objects with "name" and
// "attachments". Both end in readSkin; a list entry without attachments makes an empty skin.
void readSkins(const json& doc, double scale, SkeletonData& d) {
    auto it = doc.find("skins");
    if (it == doc.end() || it->is_null()) return;
    if (it->is_object()) {
        for (auto s = it->begin(); s != it->end(); ++s) readSkin(s.key(), *s, scale, d);
    } else if (it->is_array()) {
        for (const auto& s : *it) {
            if (!s.is_object()) throw Bad{"a skin is not an object"};
            readSkin(str(s, "name"), object(s, "attachments"), scale, d);
        }
    } else {
        throw Bad{"\"skins\" is neither an object nor a list"};
    }
}

// Needs the bones and slots already read, because timelines store their indexes. An animation
// lasts until its latest stored key, so timelines that are skipped do not lengthen it.
void readAnimations(const json& doc, double scale, SkeletonData& d) {
    const json& anims = object(doc, "animations");
    for (auto a = anims.begin(); a != anims.end(); ++a) {
        if (!a->is_object()) throw Bad{"animation " + a.key() + " is not an object"};
        AnimationData ad;
        ad.name = a.key();
        const json& bones = object(*a, "bones");
        for (auto b = bones.begin(); b != bones.end(); ++b) {
            const int bone = d.findBone(b.key());
            if (bone < 0) throw Bad{"animation " + ad.name + " names an unknown bone " + b.key()};
            if (!b->is_object()) throw Bad{"animation " + ad.name + ": bone " + b.key() + " is not an object"};
            for (auto t = b->begin(); t != b->end(); ++t) {
                BoneTimeline tl;
                tl.bone = bone;
                // def stands in for a missing x or y, and k converts units. At import scale 0.5 a
                // translate key {"x": 10} is stored as 5 and 0, while a scale key {"x": 2} is
                // stored as 2 and 1, because scale factors multiply the setup pose and have no
                // length unit.
                double def = 0, k = 1;
                if (t.key() == "rotate") {
                    tl.type = BoneTimeline::Rotate;
                } else if (t.key() == "translate") {
                    tl.type = BoneTimeline::Translate;
                    k = scale;
                } else if (t.key() == "scale") {
                    tl.type = BoneTimeline::Scale;
                    def = 1;
                } else {
                    continue;  // shear and others are not played
                }
                if (!t->is_array()) throw Bad{"timeline " + t.key() + " is not a list"};
                for (const auto& key : *t) {
                    if (!key.is_object()) throw Bad{"a key is not an object"};
                    BoneTimeline::Key kk;
                    kk.time = num(key, "time", 0);
                    if (tl.type == BoneTimeline::Rotate) {
                        kk.a = num(key, "angle", num(key, "value", 0));
                    } else {
                        kk.a = num(key, "x", def) * k;
                        kk.b = num(key, "y", def) * k;
                    }
                    kk.curve = curveOf(key);
                    // keyAt stops at the first later key, so times must never fall. Equal times
                    // are allowed, and the last of them wins.
                    if (!tl.keys.empty() && kk.time < tl.keys.back().time) throw Bad{"keys out of order"};
                    tl.keys.push_back(kk);
                    ad.duration = std::max(ad.duration, kk.time);
                }
                // Empty timelines are dropped, so the playback code only meets timelines with at
                // least one key.
                if (!tl.keys.empty()) ad.bones.push_back(std::move(tl));
            }
        }
        const json& slots = object(*a, "slots");
        for (auto s = slots.begin(); s != slots.end(); ++s) {
            const int slot = d.findSlot(s.key());
            if (slot < 0) throw Bad{"animation " + ad.name + " names an unknown slot " + s.key()};
            if (!s->is_object()) throw Bad{"animation " + ad.name + ": slot " + s.key() + " is not an object"};
            auto att = s->find("attachment");
            if (att == s->end()) continue;
            if (!att->is_array()) throw Bad{"attachment timeline is not a list"};
            AttachmentTimeline tl;
            tl.slot = slot;
            for (const auto& key : *att) {
                if (!key.is_object()) throw Bad{"a key is not an object"};
                const double time = num(key, "time", 0);
                if (!tl.keys.empty() && time < tl.keys.back().first) throw Bad{"keys out of order"};
                // A key with a null or missing name stores an empty text, which hides the slot
                // from that time on, since Skeleton::attachment finds nothing for it.
                tl.keys.emplace_back(time, str(key, "name"));
                ad.duration = std::max(ad.duration, time);
            }
            if (!tl.keys.empty()) ad.slots.push_back(std::move(tl));
        }
        d.animations.push_back(std::move(ad));
    }
}

// The key before time t (or none when t comes before the first key).
template <class K>
int keyAt(const std::vector<K>& keys, double t) {
    // Stays at -1 when the first key is still ahead. Among keys with the same time the last is
    // chosen, so the key after the result, if there is one, is strictly later than t.
    int i = -1;
    for (size_t k = 0; k < keys.size() && keys[k].time <= t; ++k) i = static_cast<int>(k);
    return i;
}

// Moves the pose already in s towards this animation by alpha: 1 replaces it, and smaller values
// blend. Values are offsets from the setup pose for rotation and position, and factors of it for
// scale. Bones without a timeline, or whose first key is still ahead, are left as they are.
void applyAnimation(const AnimationData& anim, double time, bool loop, double alpha, Skeleton& s) {
    // With a duration of 2, time 5 becomes 1 when looping and 2 otherwise, which holds the last
    // pose. A duration of 0 skips this, since fmod by zero gives NaN.
    if (anim.duration > 0) time = loop ? std::fmod(time, anim.duration) : std::min(time, anim.duration);
    for (const auto& tl : anim.bones) {
        const int i = keyAt(tl.keys, time);
        if (i < 0) continue;
        const auto& k0 = tl.keys[static_cast<size_t>(i)];
        double a = k0.a, b = k0.b;
        // After the last key there is nothing to blend towards, so its values are held.
        if (static_cast<size_t>(i) + 1 < tl.keys.size()) {
            const auto& k1 = tl.keys[static_cast<size_t>(i) + 1];
            const double span = k1.time - k0.time;
            const double p = span > 0 ? k0.curve.percent((time - k0.time) / span) : 1;
            if (tl.type == BoneTimeline::Rotate) {
                // Turns the short way between keys: from 170 to -170 the difference of -340 wraps
                // to 20, so halfway the angle is 180 and not 0.
                a = k0.a + wrapDegrees(k1.a - k0.a) * p;
            } else {
                a = k0.a + (k1.a - k0.a) * p;
                b = k0.b + (k1.b - k0.b) * p;
            }
        }
        Skeleton::Bone& bone = s.bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        switch (tl.type) {
            case BoneTimeline::Rotate:
                // The step from the current angle is wrapped too, so a mix between two animations
                // also turns the short way. The stored angle may therefore leave the -180 to 180
                // range, which does not matter to the matrices.
                bone.rotation += wrapDegrees(setup.rotation + a - bone.rotation) * alpha;
                break;
            case BoneTimeline::Translate:
                // For example, with setup x 10, a key offset of 5, a current x of 10 and alpha
                // 0.5, the bone lands on 12.5.
                bone.x += (setup.x + a - bone.x) * alpha;
                bone.y += (setup.y + b - bone.y) * alpha;
                break;
            case BoneTimeline::Scale:
                bone.scaleX += (setup.scaleX * a - bone.scaleX) * alpha;
                bone.scaleY += (setup.scaleY * b - bone.scaleY) * alpha;
                break;
        }
    }
    // Attachment names cannot be blended, so alpha is ignored and the incoming animation's
    // attachment shows from the start of a mix.
    for (const auto& tl : anim.slots) {
        const std::pair<double, std::string>* last = nullptr;
        for (const auto& k : tl.keys) {
            if (k.first > time) break;
            last = &k;
        }
        if (last) s.slots[static_cast<size_t>(tl.slot)].attachmentName = last->second;
    }
}
}  // namespace

// ---------------------------------------------------------------- data

double CurveData::percent(double t) const {
    // Maps the fraction of time between two keys to the fraction of change. Stepped gives 0
    // throughout, which holds the earlier key until keyAt moves on to the next one.
    t = std::clamp(t, 0.0, 1.0);
    if (kind == Linear) return t;
    if (kind == Stepped) return 0;
    // Solve x(u) = t on the cubic from (0,0) to (1,1), then read y(u).
    auto bez = [](double u, double p1, double p2) {
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    // Halves the interval 40 times, leaving an error in u below 1e-12. This relies on x rising
    // with u, as it does when cx1 and cx2 lie in 0 to 1. With the control points (0, 1) and (1,
    // 1), t = 0.5 gives u = 0.5 and a result of 0.875.
    double lo = 0, hi = 1, u = t;
    for (int i = 0; i < 40; ++i) {
        u = (lo + hi) / 2;
        if (bez(u, cx1, cx2) < t) lo = u;
        else hi = u;
    }
    return bez(u, cy1, cy2);
}

const RegionAttachment* SkinData::find(int slot, const std::string& name) const {
    auto it = attachments.find({slot, name});
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Returns either complete data or nothing: a failure in any section discards what was read before
// it. A scale that is not finite or not above zero counts as 1.
std::optional<SkeletonData> SkeletonData::parse(const std::string& text, double scale, std::string* why) {
    const json doc = boundedJson::parse(text);
    if (doc.is_discarded() || !doc.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    SkeletonData d;
    try {
        const json& info = object(doc, "skeleton");
        d.width = num(info, "width", 0) * scale;
        d.height = num(info, "height", 0) * scale;
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // both.
        readBones(doc, scale, d);
        readSlots(doc, d);
        readSkins(doc, scale, d);
        readAnimations(doc, scale, d);
    } catch (const Bad& b) {
        if (why) *why = b.why;
        return std::nullopt;
    }
    return d;
}

// ---------------------------------------------------------------- Skeleton

double Skeleton::Bone::worldRotationX() const { return std::atan2(c, a) / kDegToRad; }

// Null data is replaced by an empty set, so the other methods need no null test. Each bone and
// slot points into *data_, which the shared pointer keeps alive. The setup pose must come before
// the world transform, which is computed from it.
Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones.resize(data_->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) bones[i].data = &data_->bones[i];
    slots.resize(data_->slots.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

Skeleton::Bone* Skeleton::findBone(const std::string& name) {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

// Resets only the local pose and the attachment names. World matrices stay as they were until
// updateWorldTransform is called.
void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (auto& s : slots) s.attachmentName = s.data->attachment;
}

// Computes each bone's matrix (a b; c d) and world position from its local pose. Call it after any
// change to the pose or the flips. One forward pass is enough because a parent's index is always
// lower than its child's.
void Skeleton::updateWorldTransform() {
    for (auto& b : bones) {
        double la = cosDeg(b.rotation) * b.scaleX, lb = cosDeg(b.rotation + 90) * b.scaleY;
        double lc = sinDeg(b.rotation) * b.scaleX, ld = sinDeg(b.rotation + 90) * b.scaleY;
        if (b.data->parent < 0) {
            double x = b.x, y = b.y;
            // Flipping only the root mirrors the whole skeleton, because its children inherit the
            // matrix. Position and matrix row must be negated together, or the bones would mirror
            // around the wrong point.
            if (flipX) {
                x = -x;
                la = -la;
                lb = -lb;
            }
            if (flipY) {
                y = -y;
                lc = -lc;
                ld = -ld;
            }
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = x;
            b.worldY = y;
            continue;
        }
        const Bone& p = bones[static_cast<size_t>(b.data->parent)];
        // A child's offset is turned and scaled by its parent. With a parent at (10, 0) turned by
        // 90 degrees, the matrix is (0 -1; 1 0), and a child at (5, 0) lands on (10, 5).
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

// An unknown name returns false and keeps the skin chosen before.
bool Skeleton::setSkin(const std::string& name) {
    if (!data_->findSkin(name)) return false;
    skin_ = name;
    return true;
}

// Looks in the chosen skin first and then in "default", so a skin need only hold the attachments
// that differ. An empty name means that the slot shows nothing. The pointer refers into the shared
// data.
const RegionAttachment* Skeleton::attachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (!skin_.empty()) {
        if (const SkinData* s = data_->findSkin(skin_))
            if (const RegionAttachment* a = s->find(slot, name)) return a;
    }
    if (const SkinData* s = data_->findSkin("default")) return s->find(slot, name);
    return nullptr;
}

// ---------------------------------------------------------------- AnimationState

AnimationState::AnimationState(SkeletonDataPtr data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
}

void AnimationState::setMix(const std::string& from, const std::string& to, double seconds) {
    // The pair is directional: a mix set from walk to run says nothing about run to walk, which
    // still uses defaultMix. Negative values and NaN become 0, which means an immediate cut.
    mixes_[{from, to}] = std::max(0.0, seconds);
}

double AnimationState::mixFor(const AnimationData* from, const AnimationData* to) const {
    auto it = mixes_.find({from->name, to->name});
    return it != mixes_.end() ? it->second : defaultMix;
}

// Replaces what plays on a track, numbered 0 to 64, and returns false without changing anything
// for another number or an unknown name. The old animation is kept as the one to fade from. If
// that one was itself still fading in, its own predecessor is dropped.
bool AnimationState::setAnimationByName(int track, const std::string& name, bool loop) {
    const AnimationData* anim = data_->findAnimation(name);
    if (!anim || track < 0 || track > 64) return false;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    Track next;
    next.animation = anim;
    next.loop = loop;
    if (const auto& cur = tracks_[static_cast<size_t>(track)]) {
        const double mix = mixFor(cur->animation, anim);
        if (mix > 0) {
            next.from = cur->animation;
            next.fromLoop = cur->loop;
            next.fromTime = cur->time;
            next.mixDuration = mix;
        }
    }
    tracks_[static_cast<size_t>(track)] = next;
    return true;
}

void AnimationState::clearTrack(int track) {
    // Empties the entry without erasing it, so the other tracks keep their numbers.
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::clearTracks() { tracks_.clear(); }

// The pointer refers into tracks_, so it is good only until a track is set or the tracks are
// cleared.
const AnimationState::Track* AnimationState::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)]) return nullptr;
    return &*tracks_[static_cast<size_t>(track)];
}

void AnimationState::update(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    // One such value would otherwise stay in the track's time for good.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (auto& t : tracks_) {
        if (!t) continue;
        t->time += seconds;
        if (t->from) {
            t->fromTime += seconds;
            t->mixTime += seconds;
            // Once the mix is complete the old animation is let go, and apply plays the new one
            // alone at full strength.
            if (t->mixTime >= t->mixDuration) t->from = nullptr;
        }
    }
}

// Rebuilds the pose from scratch, because applyAnimation blends from whatever the skeleton holds
// and earlier frames would otherwise leak in. Tracks go in rising order, so a higher one overrides
// a lower one on the bones it has keys for.
void AnimationState::apply(Skeleton& s) const {
    s.setToSetupPose();
    for (const auto& t : tracks_) {
        if (!t) continue;
        if (t->from) {
            applyAnimation(*t->from, t->fromTime, t->fromLoop, 1, s);
            // The old animation is laid down in full first and the new one blended over it: 0.05
            // seconds into a mix of 0.2 gives alpha 0.25. mixDuration is above zero here, because
            // from is only set for such a mix.
            applyAnimation(*t->animation, t->time, t->loop, std::min(1.0, t->mixTime / t->mixDuration), s);
        } else {
            applyAnimation(*t->animation, t->time, t->loop, 1, s);
        }
    }
}

// ---------------------------------------------------------------- SkeletonFigure

bool SkeletonFigure::setSkin(const std::string& name) {
    // The bones do not depend on the skin, so syncing the images is enough and no new pose is
    // needed.
    if (!skeleton->setSkin(name)) return false;
    syncImages();
    return true;
}

bool SkeletonFigure::setAnimationByName(int track, const std::string& name, bool loop) {
    return state->setAnimationByName(track, name, loop);
}

void SkeletonFigure::setDefaultMix(double seconds) { state->defaultMix = std::max(0.0, seconds); }

// The flips take effect only in updateWorldTransform, so the figure is posed again at once rather
// than at the next update.
void SkeletonFigure::setFlip(bool x, bool y) {
    skeleton->flipX = x;
    skeleton->flipY = y;
    pose();
}

void SkeletonFigure::update(double seconds) {
    if (placeholder_ || isDead()) return;
    state->update(seconds);
    pose();
}

// The order is fixed: the animations set the local pose, the world matrices follow from it, and
// the images are placed from the matrices.
void SkeletonFigure::pose() {
    if (placeholder_ || isDead()) return;
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
    syncImages();
}

// Returns null for an unknown slot and also for one that shows nothing at the moment, so a caller
// should ask again after the pose changes.
Image* SkeletonFigure::slotImage(const std::string& slot) const {
    const int i = skeleton->data().findSlot(slot);
    if (i < 0 || static_cast<size_t>(i) >= images_.size()) return nullptr;
    Image* img = images_[static_cast<size_t>(i)].get();
    return img && img->isVisible ? img : nullptr;
}

// Brings each slot's image in line with the skeleton. images_, shown_ and the skeleton's slots
// share one index. Picture and size are set only when the attachment's path changes, while
// position, rotation, scale and colour are set on every call.
void SkeletonFigure::syncImages() {
    if (placeholder_) return;
    Engine* eng = Engine::hasCurrent() ? &Engine::current() : nullptr;
    for (size_t i = 0; i < images_.size(); ++i) {
        Image& img = *images_[i];
        const Skeleton::Slot& slot = skeleton->slots[i];
        const RegionAttachment* att = skeleton->attachment(static_cast<int>(i), slot.attachmentName);
        if (!att) {
            img.isVisible = false;
            continue;
        }
        img.isVisible = true;
        const AtlasRegion* region = atlas ? atlas->find(att->path) : nullptr;
        if (shown_[i] != att->path) {
            shown_[i] = att->path;
            if (region) {
                const AtlasPage& page = atlas->pages[static_cast<size_t>(region->page)];
                img.path = folder_ + "/" + page.file;
                img.baseDir = dir_;
                img.missing = eng ? !eng->images.info(img.path, dir_).found : true;
                Image::Frame f;
                f.x = region->x;
                f.y = region->y;
                if (region->rotate) {
                    // Packed turned: the page holds it height by width, untrimmed here.
                    f.w = f.canvasW = region->height;
                    f.h = f.canvasH = region->width;
                } else {
                    f.w = region->width;
                    f.h = region->height;
                    // The canvas is the size before trimming, and the offsets place the trimmed
                    // part within it, so trimmed and untrimmed regions centre alike.
                    f.canvasW = region->originalWidth;
                    f.canvasH = region->originalHeight;
                    f.offX = region->offsetX;
                    // Turns an offset counted from the bottom into one from the top: original
                    // height 100, offset 10 and height 60 leave 30 above.
                    f.offY = region->originalHeight - region->offsetY - region->height;
                }
                img.frame = f;
                img.naturalWidth = f.canvasW;
                img.naturalHeight = f.canvasH;
                img.setWidth(f.canvasW);
                img.setHeight(f.canvasH);
            } else {
                // No region of that name: a placeholder of the attachment's size.
                img.path = att->path;
                img.missing = true;
                img.frame.reset();
                img.setWidth(att->width);
                img.setHeight(att->height);
            }
        }
        // Image coordinates (y down, centred) -> region space with y up -> attachment ->
        // bone world; the skeleton's world is the group's coordinates.
        const Skeleton::Bone& bone = skeleton->bones[static_cast<size_t>(slot.data->bone)];
        // The image has the region's pixel size, so it is scaled to the attachment's size: a width
        // of 50 over a region of 100 gives 0.5. Without a region the image already has the
        // attachment's size and the ratio is 1. The test for zero avoids a division by zero.
        const double ow = region ? region->originalWidth : att->width, oh = region ? region->originalHeight : att->height;
        const double sx = att->scaleX * (ow > 0 ? att->width / ow : 1);
        const double sy = att->scaleY * (oh > 0 ? att->height / oh : 1);
        const double cr = cosDeg(att->rotation), sr = sinDeg(att->rotation);
        // A = R(rotation) * S(sx, sy) * F, F = diag(1, -1).
        double a00 = cr * sx, a01 = sr * sy, a10 = sr * sx, a11 = -cr * sy;
        if (region && region->rotate) {
            // Undo the packing turn: image (u, v) -> region (-v, u).
            const double n00 = a01, n01 = -a00, n10 = a11, n11 = -a10;
            a00 = n00;
            a01 = n01;
            a10 = n10;
            a11 = n11;
        }
        const double g00 = bone.a * a00 + bone.b * a10, g01 = bone.a * a01 + bone.b * a11;
        const double g10 = bone.c * a00 + bone.d * a10, g11 = bone.c * a01 + bone.d * a11;
        // An Image takes one rotation and two scales, so the matrix is split up. The first column
        // gives the angle and xScale, and the determinant over xs gives yScale with its sign. An
        // unturned bone at scale 1 gives yScale -1, or 1 with flipY. Skew inherited from unevenly
        // scaled parents cannot be expressed and is dropped.
        const double xs = std::hypot(g00, g10);
        img.x = bone.a * att->x + bone.b * att->y + bone.worldX;
        img.y = bone.c * att->x + bone.d * att->y + bone.worldY;
        img.rotation = xs > 0 ? std::atan2(g10, g00) / kDegToRad : 0;
        img.xScale = xs;
        // An image collapsed to zero width has no direction, so its rotation and yScale become 0
        // instead of NaN.
        img.yScale = xs > 0 ? (g00 * g11 - g01 * g10) / xs : 0;
        const Color& sc = slot.data->color;
        // Slot and attachment colours multiply, so 0.5 on both gives 0.25, and white leaves the
        // other unchanged.
        img.setFillColor(sc.r * att->color.r, sc.g * att->color.g, sc.b * att->color.b);
        img.alpha = sc.a * att->color.a;
    }
}

namespace {
// Strips the prefix only at the very start: "assets/bone/hero" becomes "hero", and other folders
// are shown in full.
std::string label(const std::string& folder) {
    const std::string prefix = "assets/bone/";
    return folder.rfind(prefix, 0) == 0 ? folder.substr(prefix.size()) : folder;
}

void makePlaceholder(SkeletonFigure& fig, const std::string& folder, double scale) {
    const double w = 120 * scale, h = 160 * scale;
    auto box = newRect(&fig, 0, 0, w, h);
    box->name = "placeholder";
    box->anchorY = 1;  // standing on the figure's origin
    box->setFillColor(0.55, 0.55, 0.55, 1);
    box->setStrokeColor(0.25, 0.25, 0.25, 1);
    box->strokeWidth = 2;
    TextOptions o;
    o.parent = &fig;
    o.text = label(folder);
    // The box stands on the origin and reaches up by h, so half of that centres the label in it.
    o.y = -h / 2;
    // The lower limit keeps the label readable on small figures: at scale 0.25 the size would be 5
    // and is raised to 8.
    o.fontSize = std::max(8.0, 20 * scale);
    auto text = newText(o);
    text->name = "placeholderLabel";
    text->setFillColor(0.1, 0.1, 0.1, 1);
}
}  // namespace

// Always returns a figure. If there is no engine, or a file is missing or malformed, it is a
// placeholder. A non-empty why is what marks the failure, and the checks run in sequence, so the
// first problem is the one reported.
SkeletonFigurePtr newSkeletonFigure(Group* parent, const std::string& folder, double scale, BaseDir dir) {
    auto fig = std::make_shared<SkeletonFigure>();
    fig->folder_ = folder;
    fig->dir_ = dir;
    const std::string jsonPath = folder + "/skeleton.json", atlasPath = folder + "/skeleton.atlas";
    fig->name = jsonPath;
    // Repeated here although parse does the same, because makePlaceholder uses the scale as well.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;

    std::string why;
    std::optional<SkeletonData> data;
    std::optional<Atlas> atlas;
    if (Engine::hasCurrent()) {
        Engine& e = Engine::current();
        auto jsonText = files::read(e.paths, jsonPath, dir);
        auto atlasText = files::read(e.paths, atlasPath, dir);
        if (!jsonText) {
            why = e.paths.resolve(jsonPath, dir) + " is missing";
        } else if (!(data = SkeletonData::parse(*jsonText, scale, &why))) {
            why = e.paths.resolve(jsonPath, dir) + " is malformed (" + why + ")";
        } else if (!atlasText) {
            why = e.paths.resolve(atlasPath, dir) + " is missing";
        } else if (!(atlas = Atlas::parse(*atlasText, &why))) {
            why = e.paths.resolve(atlasPath, dir) + " is malformed (" + why + ")";
        }
        if (!why.empty()) e.log.once("skeleton " + why + "; shown as a placeholder");
    } else {
        why = "no engine";
    }

    if (!why.empty()) {
        fig->placeholder_ = true;
        // An empty skeleton and state let callers use both members without a null test; lookups on
        // them simply find nothing.
        fig->skeleton = std::make_shared<Skeleton>(nullptr);
        fig->state = std::make_shared<AnimationState>(nullptr);
        makePlaceholder(*fig, folder, scale);
    } else {
        // Skeleton and state must share the same data, because the animations that the state
        // applies refer to bones and slots by index.
        auto shared = std::make_shared<const SkeletonData>(std::move(*data));
        fig->skeleton = std::make_shared<Skeleton>(shared);
        fig->state = std::make_shared<AnimationState>(shared);
        fig->atlas = std::make_shared<const Atlas>(std::move(*atlas));
        // One image per slot, in slot order and hidden at first, because a slot may have no
        // attachment in the setup pose.
        for (size_t i = 0; i < shared->slots.size(); ++i) {
            auto img = std::make_shared<Image>();
            img->name = shared->slots[i].name;
            img->isVisible = false;
            fig->insert(img);
            fig->images_.push_back(img);
        }
        // Must be sized before pose, since syncImages indexes it alongside images_.
        fig->shown_.assign(fig->images_.size(), std::string());
        fig->pose();
    }
    insertInto(parent, fig);
    return fig;
}

}  // namespace engine
