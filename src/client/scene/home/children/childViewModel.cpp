/*
 * Sends the child screen's requests and writes their replies into the player's children, gold,
 * seats and props. The request methods build the body with request() and hand it to net_; the
 * shared data changes only in ackFunc, before the caller's done runs, so done can redraw from it.
 * The questions about the minors go through getMinorList, which updates vitality as it walks, so
 * even a query writes to the children. Positions count from 1, with 0 for no child.
 */
#include "client/scene/home/children/childViewModel.hpp"

#include <memory>

#include "client/context.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

ChildViewModel::json ChildViewModel::request(const char* cmd) const {
    return {{"cmd", cmd}, {"guid", c_.userModel ? c_.userModel->data.guid : std::string()}};
}

void ChildViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

// reqChild's callback brings no value, so done gets an empty object either way. Without gReq it
// runs at once, inside this call.
void ChildViewModel::reqEnter(std::function<void(const json&)> done) {
    if (!c_.gReq) {
        if (done) done(json::object());
        return;
    }
    c_.gReq->reqChild([done = std::move(done)] {
        if (done) done(json::object());
    });
}

// The names are compared exactly, and adults count as well as minors. The child's own id is left
// out, or its present name would clash with itself.
bool ChildViewModel::isSameName(int64_t childID, const std::string& name) const {
    if (!c_.userModel) return false;
    for (const auto& [id, child] : c_.userModel->data.childs) {
        if (child && id != childID && child->nickName == name) return true;
    }
    return false;
}

void ChildViewModel::reqChangeName(std::function<void()> done, const NameArgs& args,
                                   std::function<void()> unchanged) {
    if (!c_.userModel) return;
    ChildModel* child = c_.userModel->child(args.childID);
    // Tested before the duplicate search, so keeping the present name ends in unchanged() even if
    // another child bears it too.
    if (child && child->nickName == args.nickName) {
        if (unchanged) unchanged();
        return;
    }
    if (isSameName(args.childID, args.nickName)) {
        toast(kSameNameText);
        return;
    }
    NetRequest r;
    r.data = request(kNameCmd);
    r.data["childID"] = args.childID;
    r.data["nickName"] = args.nickName;
    Context* cp = &c_;
    // args is copied because the caller's reference may be gone when the reply comes. The child is
    // looked up again by id for the same reason, so no ChildModel pointer is held across the
    // request.
    r.ackFunc = [cp, args, done = std::move(done)](const nlohmann::json& reply) {
        if (!cp->userModel) return;
        auto& d = cp->userModel->data;
        d.gold = loose::numAt(loose::get(reply, "info"), 1, d.gold);
        if (ChildModel* c = cp->userModel->child(args.childID)) c->nickName = args.nickName;
        if (done) done();
    };
    net_.call(std::move(r));
}

void ChildViewModel::reqExtension(std::function<void()> done) {
    if (!c_.userModel) return;
    NetRequest r;
    r.data = request(kSeatCmd);
    Context* cp = &c_;
    r.ackFunc = [cp, done = std::move(done)](const json& reply) {
        auto& d = cp->userModel->data;
        // The seat is counted here by one; only the gold is taken from the reply, with the present
        // amount as fallback.
        d.childSeat += 1;
        d.gold = loose::numAt(loose::get(reply, "info"), 1, d.gold);
        if (done) done();
    };
    net_.call(std::move(r));
}

double ChildViewModel::vitalityMax() const { return c_.userModel ? c_.userModel->getVitalityMax() : 0; }

bool ChildViewModel::atCap(const ChildModel& c) { return c.lv >= c.getMaxLV(); }

// Count and time are passed to calPoint and written back as a pair: the new time belongs to the
// new count, so storing one without the other would spoil the next calculation. Without timelib
// the current time is taken as 0.
void ChildViewModel::calTrainTime(ChildModel& child) const {
    const double now = c_.timelib ? c_.timelib->getCurTime() : 0;
    const gfunc::Point p = gfunc::calPoint(static_cast<double>(child.trainTimes), vitalityMax(), child.trainTime, d.vitalityCoolTime, now);
    child.trainTimes = static_cast<int64_t>(p.count);
    child.trainTime = p.time;
}

std::vector<ChildModel*> ChildViewModel::getMinorList() {
    std::vector<ChildModel*> out;
    if (!c_.userModel) return out;
    for (int64_t id = 1;; ++id) {
        ChildModel* c = c_.userModel->child(id);
        if (!c) break;
        // An adult is passed over without ending the walk, so position and id drift apart: with
        // child 1 adult and 2 and 3 minors, child 3 stands at position 2.
        if (c->isAdult != 0) continue;
        calTrainTime(*c);
        out.push_back(c);
    }
    return out;
}

size_t ChildViewModel::getchildIdIndex(int64_t childID) {
    if (childID == 0) return 0;
    const auto minors = getMinorList();
    for (size_t i = 0; i < minors.size(); ++i)
        if (minors[i]->childID == childID) return i + 1;
    return 0;
}

// Finds the first named minor with vitality left; the level cap plays no part. The fallback is 1
// even for an empty list, so the caller must still check the position against the list.
size_t ChildViewModel::getFirstCanTransIndex() {
    const auto minors = getMinorList();
    for (size_t i = 0; i < minors.size(); ++i)
        if (!minors[i]->nickName.empty() && minors[i]->trainTimes > 0) return i + 1;
    return 1;
}

// The light at index i belongs to position i + 1, so position 0 hides them all. Null entries keep
// their place in the count.
void ChildViewModel::setLight(size_t position, const std::vector<engine::DisplayObject*>& lights) {
    for (size_t i = 0; i < lights.size(); ++i)
        if (lights[i]) lights[i]->isVisible = i + 1 == position;
}

bool ChildViewModel::isCanTrain() {
    for (ChildModel* c : getMinorList())
        if (!c->nickName.empty() && c->trainTimes > 0 && !atCap(*c)) return true;
    return false;
}

bool ChildViewModel::isCanRestore() {
    for (ChildModel* c : getMinorList())
        if (!c->nickName.empty() && c->trainTimes <= 0 && !atCap(*c)) return true;
    return false;
}

// The number of props a one-key restore needs, one for each named minor below the cap with no
// vitality: counts of 0, 2 and 0 give 2.
size_t ChildViewModel::getRestoreNeedValue() {
    size_t n = 0;
    for (ChildModel* c : getMinorList())
        if (!c->nickName.empty() && c->trainTimes == 0 && !atCap(*c)) ++n;
    return n;
}

namespace {

// Training fields [1] lv .. [8] trainTime of a reply row.
void applyTraining(ChildModel& c, const nlohmann::json& row) {
    // Each field falls back to the child's present value, so a field absent from the row leaves
    // the child as it was.
    c.lv = loose::intAt(row, 1, c.lv);
    c.exp = loose::numAt(row, 2, c.exp);
    c.force = loose::numAt(row, 3, c.force);
    c.brains = loose::numAt(row, 4, c.brains);
    c.political = loose::numAt(row, 5, c.political);
    c.charm = loose::numAt(row, 6, c.charm);
    c.trainTimes = loose::intAt(row, 7, c.trainTimes);
    c.trainTime = loose::numAt(row, 8, c.trainTime);
}

}  // namespace

void ChildViewModel::reqCultivate(std::function<void()> done, int64_t childID) {
    ChildModel* child = c_.userModel ? c_.userModel->child(childID) : nullptr;
    if (!child) return;
    // This reads the count as last brought up to date by getMinorList; it is not recalculated
    // here.
    if (child->trainTimes == 0) {
        toast("培养次数不足！");
        return;
    }
    NetRequest r;
    r.data = request(kTrainCmd);
    r.data["childID"] = childID;
    Context* cp = &c_;
    Data* data = &d;
    // weak_from_this().lock() yields null where shared_from_this() would throw, so the model must
    // be owned by a shared_ptr for this to hold d alive.
    auto self = weak_from_this().lock();  // d outlives the request
    r.ackFunc = [cp, data, self, childID, done = std::move(done)](const json& reply) {
        const json& row = loose::get(reply, "child");
        if (ChildModel* c = cp->userModel->child(childID)) applyTraining(*c, row);
        // The fallback is 0, not the old value, or the number of an earlier training would be
        // announced again.
        data->miracle = loose::numAt(row, 9, 0);
        if (done) done();
    };
    net_.call(std::move(r));
}

void ChildViewModel::reqRecoverVitality(std::function<void()> done, int64_t childID, int64_t propID) {
    NetRequest r;
    r.data = request(kRestoreCmd);
    r.data["childID"] = childID;
    r.data["propID"] = propID;
    Context* cp = &c_;
    r.ackFunc = [cp, childID, propID, done = std::move(done)](const json& reply) {
        const json& row = loose::get(reply, "child");
        if (ChildModel* c = cp->userModel->child(childID)) {
            c->trainTimes = loose::intAt(row, 1, c->trainTimes);
            c->trainTime = loose::numAt(row, 2, c->trainTime);
        }
        // The reply is read for vitality only; the prop used is taken off here. The stock is not
        // checked in this method, so the caller does that first.
        if (PropModel* p = cp->userModel->prop(propID)) p->number -= 1;
        if (done) done();
    };
    net_.call(std::move(r));
}

void ChildViewModel::reqOneKey(std::function<void(const OneKeyResult&)> done) {
    if (!isCanTrain()) {
        toast("无可培养子嗣");
        return;
    }
    NetRequest r;
    r.data = request(kOneKeyCmd);
    Context* cp = &c_;
    Data* data = &d;
    auto self = weak_from_this().lock();  // d outlives the request
    r.ackFunc = [cp, data, self, done = std::move(done)](const json& reply) {
        OneKeyResult result;
        for (const json& row : loose::list(loose::get(reply, "child"))) {
            // In these rows field 9 is the child's id, while in the single training's row it is
            // the miracle number. applyTraining reads only fields 1 to 8 and so serves both.
            ChildModel* c = cp->userModel->child(loose::intAt(row, 9));
            if (!c) continue;
            if (c->isAdult == 0) {
                OneKeyEntry e;
                // Must come before applyTraining, which overwrites lv. For a child at level 5 and
                // a row with level 7, addLv is 2 and the entry keeps lv 5; afterwards the
                // difference would be 0.
                e.addLv = loose::intAt(row, 1, c->lv) - c->lv;
                e.trainTimes = c->trainTimes;
                e.lv = c->lv;
                e.nickName = c->nickName;
                result[c->childID] = e;
            }
            applyTraining(*c, row);
        }
        data->miracle = static_cast<double>(loose::size(loose::get(reply, "miracle")));
        if (done) done(result);
    };
    net_.call(std::move(r));
}

void ChildViewModel::reqOneRestore(int64_t propID, size_t needValue, std::function<void()> done) {
    PropModel* prop = c_.userModel ? c_.userModel->prop(propID) : nullptr;
    // A missing prop counts as too few, whatever needValue is. With 3 needed and 2 held nothing is
    // sent.
    if (!prop || static_cast<double>(needValue) > prop->number) {
        toast("道具不足！");
        return;
    }
    NetRequest r;
    r.data = request(kOneRestoreCmd);
    r.data["propID"] = propID;
    Context* cp = &c_;
    r.ackFunc = [cp, propID, done = std::move(done)](const json& reply) {
        for (const json& row : loose::list(loose::get(reply, "child"))) {
            if (ChildModel* c = cp->userModel->child(loose::intAt(row, 1))) {
                c->trainTimes = loose::intAt(row, 2, c->trainTimes);
                c->trainTime = loose::numAt(row, 3, c->trainTime);
            }
        }
        if (PropModel* p = cp->userModel->prop(propID)) {
            const double after = loose::numAt(loose::get(reply, "props"), 1, p->number);
            // The reply gives the amount left, while reduce is handed the amount spent: 10 held
            // and 7 left make 3. If the reply lacks the amount, the fallback makes it 0.
            cp->userModel->reduce(json::array({json::array({2, propID, 0, p->number - after})}));
        }
        if (done) done();
    };
    net_.call(std::move(r));
}

void ChildViewModel::reqAdult(std::function<void()> done, int64_t childID) {
    NetRequest r;
    r.data = request(kAdultCmd);
    r.data["childID"] = childID;
    r.data["imageID"] = 1;
    Context* cp = &c_;
    r.ackFunc = [cp, childID, done = std::move(done)](const json&) {
        if (ChildModel* c = cp->userModel->child(childID)) {
            c->isAdult = 1;
            // Has to run before done, since the coming-of-age popup picks its badge picture by
            // identityID. An id of 0 is only logged, and the child stays an adult.
            c->calIdentityID();
            if (c->identityID == 0 && cp->gDebug)
                cp->gDebug->print("examination: child " + std::to_string(childID) + " total " +
                                  numText(c->getTotalAttr()) + " lies in no identity band");
        }
        cp->userModel->data.isHadAdultChild = 1;
        if (done) done();
    };
    net_.call(std::move(r));
}

void registerChildViewModel(GFunc& f, Context& c, NetCaller& net) {
    Context* cp = &c;
    NetCaller* np = &net;
    // The context and the net caller are held by plain pointer, so both must outlive the
    // registration. make_shared is what lets the requests keep a model alive through
    // weak_from_this.
    f.registerModel(ChildViewModel::kScene, [cp, np] { return std::make_shared<ChildViewModel>(*cp, *np); });
}

}  // namespace client
