/*
 * Keeps the attack entries of one feature and derives from them who may attack, in what order the
 * picker lists servants and what a restore changes. The entries come whole from assign, then
 * recordAttack and restored alter them one at a time. Statuses and orders are worked out from the
 * entries on each call and nothing is cached, so a caller must ask again after a change. The
 * picker order is separate state, kept in the save file rather than in the entries.
 */
#include "client/scene/map/common/sortieList.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

void SortieList::assign(const json& list) {
    entries_.clear();
    for (const json& e : loose::list(list)) {
        if (!e.is_array()) continue;
        // Duplicates are not merged: if a servant is listed twice, entry() answers with the first
        // one, while isBattle lets the later one win.
        entries_.push_back({loose::intAt(e, 1), loose::intAt(e, 2), loose::intAt(e, 3)});
    }
}

json SortieList::toJson() const {
    json out = json::array();
    for (const Entry& e : entries_) out.push_back({e.servantID, e.count, e.usedFlag});
    return out;
}

// The pointer reaches into the vector, so it must not be kept across assign, clear or a
// recordAttack that adds an entry.
const SortieList::Entry* SortieList::entry(int64_t servantID) const {
    for (const Entry& e : entries_)
        if (e.servantID == servantID) return &e;
    return nullptr;
}

// Reuses the const lookup; dropping const is sound here because this method can only be called on
// a list that is not const.
SortieList::Entry* SortieList::find(int64_t servantID) { return const_cast<Entry*>(entry(servantID)); }

// A flagged entry with another count, such as 0 or 3, gets no key. This keeps each value usable as
// a group index in getServantOrder.
std::map<int64_t, int> SortieList::isBattle() const {
    std::map<int64_t, int> out;
    for (const Entry& e : entries_) {
        if (e.usedFlag != 1) continue;
        if (e.count == 1) out[e.servantID] = 1;
        else if (e.count == 2) out[e.servantID] = 2;
    }
    return out;
}

std::set<int64_t> SortieList::canBattle() const {
    std::set<int64_t> out;
    for (const Entry& e : entries_)
        if (e.usedFlag == 1) out.insert(e.servantID);
    return out;
}

// The count is tested before the flag. After one attack {id, 1, 1} is restorable, after the
// restore {id, 1, 0} is available, and after the second attack {id, 2, 1} is spent, and would stay
// so even with the flag cleared.
int SortieList::getServantStatus(int64_t servantID) const {
    const Entry* e = entry(servantID);
    if (!e) return kAvailable;
    if (e->count > 1) return kSpent;
    return e->usedFlag == 1 ? kRestorable : kAvailable;
}

void SortieList::recordAttack(int64_t servantID) {
    if (Entry* e = find(servantID)) {
        e->count += 1;
        e->usedFlag = 1;
        return;
    }
    entries_.push_back({servantID, 1, 1});
}

// The count stays, which is what makes the next attack the last one.
void SortieList::restored(int64_t servantID) {
    if (Entry* e = find(servantID)) e->usedFlag = 0;
}

void SortieList::loadOrder(const StorageData& storage) {
    const json& v = loose::get(loose::get(storage.data, "UserData"), orderKey_);
    // Any stored value other than kAscending, say 7, falls back to descending, so upDown holds
    // only the two known orders.
    upDown = loose::integer(v, kDescending) == kAscending ? kAscending : kDescending;
}

void SortieList::toggleOrder(StorageData& storage) {
    upDown = upDown == kAscending ? kDescending : kAscending;
    json& user = storage.data["UserData"];
    // Indexing a JSON string, number or array by key would throw, so such a value is replaced by
    // an empty object first.
    if (!user.is_object()) user = json::object();
    user[orderKey_] = upDown;
    storage.saveStroage();
}

namespace {

// Walks ids from 1 to the number of servants, so the result is in id order, which later settles
// ties.
std::vector<ServantModel*> candidates(const UserModel& user) {
    std::vector<ServantModel*> out;
    const int64_t n = static_cast<int64_t>(user.data.servants.size());
    for (int64_t id = 1; id <= n; ++id)
        if (ServantModel* s = user.servant(id); s && s->isLock == 0) out.push_back(s);
    return out;
}

// Reads each fight value once instead of at every comparison. The sort is stable, so equal values
// stay in id order in both directions.
void byFightValue(std::vector<ServantModel*>& list, int order) {
    std::vector<std::pair<double, ServantModel*>> keyed;
    keyed.reserve(list.size());
    for (ServantModel* s : list) keyed.emplace_back(s->getFightValue(), s);
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
        return order == SortieList::kAscending ? a.first < b.first : a.first > b.first;
    });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace

std::vector<ServantModel*> SortieList::getServantOrder(const UserModel& user, int order) const {
    const std::map<int64_t, int> fought = isBattle();
    std::vector<ServantModel*> groups[3];
    for (ServantModel* s : candidates(user)) {
        const auto it = fought.find(s->servantID);
        // A servant without a key, which includes a restored one, goes to group 0 with those that
        // have not fought.
        groups[it == fought.end() ? 0 : it->second].push_back(s);
    }
    std::vector<ServantModel*> out;
    for (auto& g : groups) {
        byFightValue(g, order);
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

std::vector<int64_t> SortieList::getNotCombat(const UserModel& user, int order) const {
    const std::set<int64_t> flagged = canBattle();
    std::vector<ServantModel*> free;
    for (ServantModel* s : candidates(user))
        if (!flagged.count(s->servantID)) free.push_back(s);
    // Ids start at 1, so 0 can stand for no servant and the result is never empty.
    if (free.empty()) return {0};
    byFightValue(free, order);
    std::vector<int64_t> out;
    for (ServantModel* s : free) out.push_back(s->servantID);
    return out;
}

void SortieList::restore(Context& c, int64_t servantID, std::function<void()> done, engine::Group* parent) {
    ItemFrameOptions o;
    o.prop = c.userModel->prop(kRestoreProp);
    if (!o.prop) o.format = json::array({2, kRestoreProp, 0, 1});
    o.text1 = "是否消耗";
    o.text2 = "恢复门客";
    o.num = 1;
    Context* cp = &c;
    o.okListener = scope_.wrap([this, cp, servantID, done] {
        // The prop is looked up again on confirmation, as the stock may have changed while the
        // dialog was open.
        const PropModel* p = cp->userModel->prop(kRestoreProp);
        if (!p || p->number <= 0) {
            cp->gUI->toast("道具不足！！");
            return;
        }
        cp->gReq->reqRestoreServant({{"servantID", servantID}, {"attackType", attackType_}, {"propID", kRestoreProp}},
                                    scope_.wrap([this, cp, servantID, done] {
                                        // The entry changes only in the reply's callback, and
                                        // before done runs, so done can redraw from the new
                                        // status.
                                        restored(servantID);
                                        cp->gUI->toast("恢复成功！");
                                        if (done) done();
                                    }));
    });
    auto frame = c.gUI->boxes.createItemFrame(o);
    if (frame && parent) parent->insert(frame);
}

}  // namespace client
