/*
 * Picks, draws and reports the one-time notices. The constructor builds ten records from the fixed
 * holes and the config table's texts; checkTrigger filters the numbers it is given through
 * tIsFinish and conditionHolds and hands the first that passes to show(). show() replaces the
 * layer's content and sends the report, whose acknowledgement adds the number to tIsFinish and to
 * the user record's tLockScene. init() refills tIsFinish from that list, so it belongs after the
 * user record is filled and before the first checkTrigger.
 */
#include "client/gamelib/gHint.hpp"

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

struct Hole {
    double x, y, w, h;
};
// Where each feature's building lies on its hub once the hub has scrolled to it.
constexpr Hole kHoles[GHint::kCount] = {
    {640, 708, 182, 260}, {560, 970, 130, 260}, {540, 810, 150, 340}, {400, 571, 150, 130},
    {400, 790, 180, 180}, {460, 695, 160, 100}, {280, 920, 290, 160}, {330, 860, 240, 150},
    {240, 1107, 180, 160}, {230, 365, 200, 140},
};

}  // namespace

GHint::GHint(Context& c, NetCaller& net, engine::Group* parent) : c_(c), net_(net) {
    group = engine::newGroup(parent);
    group->name = "gHintLayer";
    for (int n = 1; n <= kCount; ++n) {
        GuideAction a;
        a.guidFunc = "doAction";
        const Hole& h = kHoles[n - 1];
        a.canTouchArea = {h.x, h.y, h.w, h.h};
        const json& r = row(n);
        // Both lines are read once, here; conditionHolds reads its row afresh on each call.
        a.plain = {"解锁新功能：" + loose::str(r, "name"), loose::str(r, "text")};
        data_.push_back(std::move(a));
    }
}

GHint::~GHint() {
    *alive_ = false;
    if (group) group->removeSelf();
}

// Answers a reference, so a missing table or id yields one shared null value that outlives the
// call.
const json& GHint::row(int64_t n) const {
    static const json kNone;
    if (!c_.clientData) return kNone;
    for (const json& r : loose::list(c_.clientData->table("sceneUnlockConfig")))
        if (loose::integer(loose::get(r, "id"), -1) == n) return r;
    return kNone;
}

const GuideAction* GHint::notice(int64_t n) const {
    if (n < 1 || n > static_cast<int64_t>(data_.size())) return nullptr;
    return &data_[static_cast<size_t>(n - 1)];
}

void GHint::init() {
    tIsFinish.clear();
    if (!c_.userModel) return;
    auto& d = c_.userModel->data;
    for (const json& n : loose::list(d.tLockScene)) {
        if (auto v = loose::toNumber(n)) tIsFinish.insert(static_cast<int64_t>(*v));
    }
    if (tIsFinish.count(kYamenNotice)) d.isYamenGuide = 1;
    if (tIsFinish.count(kFindNotice)) d.isFindGuide = 1;
}

bool GHint::conditionHolds(int64_t n) const {
    // A feature the table does not list is not offered.
    if (!row(n).is_object()) return false;
    const json& cond = loose::get(row(n), "condition");
    const double need = loose::num(cond, "cNum", 0);
    if (!c_.userModel) return false;
    const UserModel& u = *c_.userModel;
    switch (loose::integer(loose::get(cond, "cType"), 0)) {
        case 1: return static_cast<double>(u.data.officeLV) >= need;
        // The only strict comparison: with cNum 5, a value of 5 fails here and 6 holds, while the
        // other cases accept 5.
        case 2: return loose::numAt(u.data.map, 2, 0) > need;
        case 3: return static_cast<double>(u.getUnLockServant().size()) >= need;
        case 4: return loose::num(u.data.isHadAdultChild, 0) >= need;
        case 5: return static_cast<double>(u.data.childs.size()) >= need;
        default: return true;
    }
}

// The order of the numbers is their priority, and one call shows at most one notice: for {5, 6}
// with 5 already in tIsFinish, 6 is tried next.
void GHint::checkTrigger(const std::vector<int64_t>& numbers, std::function<void(int64_t)> callback) {
    for (int64_t n : numbers) {
        if (!notice(n) || tIsFinish.count(n) || !conditionHolds(n)) continue;
        show(n);
        if (callback) callback(n);
        return;
    }
}

// The number must be one notice() knows, as its result is dereferenced unchecked; checkTrigger
// tests that first.
void GHint::show(int64_t n) {
    clear();
    guideOverlay::showTapHere(c_, *group, *notice(n), false);
    NetRequest r;
    r.data = {{"cmd", kShowCmd}, {"guid", c_.userModel ? c_.userModel->data.guid : std::string()}, {"sceneID", n}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, n](const json&) {
        // The weak pointer has expired once this object is gone, so a late acknowledgement touches
        // nothing. The count test keeps a second acknowledgement from adding the number to
        // tLockScene twice.
        if (alive.expired() || tIsFinish.count(n)) return;
        tIsFinish.insert(n);
        if (c_.userModel) {
            json& lock = c_.userModel->data.tLockScene;
            if (!lock.is_array()) lock = json::array();
            lock.push_back(n);
        }
    };
    net_.call(std::move(r));
}

void GHint::checkRun(std::function<void(bool)> callback) {
    clear();
    if (callback) callback(true);
}

void GHint::clear() {
    if (group && !group->isDead()) common::cleanGroups(group, 0);
}

}  // namespace client
