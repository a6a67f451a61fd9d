/*
 * Turns the servant screen's actions into server commands and applies their replies to the
 * player's record. Each request sends a command with the player's guid through gNet and changes
 * nothing locally until ackFunc runs; done comes last, so the view can redraw from finished data.
 * The callbacks capture the user model and plain ids, not this, and look the servant up again on
 * reply, so the user model has to outlive a pending request. Some replies carry absolute values
 * that replace the local ones, while promotion and halos are stepped by one here. The isCan tests
 * only read that same record.
 */
#include "client/scene/home/servants/servantViewModel.hpp"

#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/netRequest.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"
#include "client/util/tablelib.hpp"

namespace client {

namespace {

using json = nlohmann::json;

// Returns the first book with that id as a pointer into the servant's own list, so use it at once
// and don't keep it across a change of the list. Null covers both a missing servant and a missing
// book.
BookModel* bookOf(ServantModel* s, int64_t bookID) {
    if (!s) return nullptr;
    for (BookModel& b : s->books)
        if (b.bookID == bookID) return &b;
    return nullptr;
}

}  // namespace

// Tells the two shapes apart by the first entry: [[3, 5, 9]] yields [3, 5, 9], while [3, 5, 9]
// starts with a number and comes back whole. The result refers into the argument, so copy it if it
// must live longer.
const json& ServantViewModel::oneFormat(const json& format) {
    const json& first = loose::at(format, 1);
    return first.is_array() ? first : format;
}

ServantModel* ServantViewModel::servant(int64_t id) const { return c_.userModel->servant(id); }

void ServantViewModel::reqEnter(std::function<void(const json&)> done) {
    UserModel* user = c_.userModel.get();
    if (user->getIsServantCallPort() == 1) {
        if (done) done(json());
        return;
    }
    // A fresh mapper is built on the context inside the callback, so the reply is still stored
    // when the view model that asked has been destroyed.
    NetRequest r;
    r.data = {{"cmd", kEnterCmd}, {"guid", user->data.guid}};
    Context* c = &c_;
    r.ackFunc = [c, user, done = std::move(done)](const json& reply) {
        ServantViewModel mapper(*c);
        mapper.mappingEnter(reply);
        // Set only after the reply has been mapped; a request that gets no reply leaves the flag
        // unset, and the next opening asks again.
        user->setIsServantCallPort(1);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void ServantViewModel::mappingEnter(const json& reply) {
    if (!reply.is_object()) return;
    for (const json& row : loose::list(loose::get(reply, "servant"))) {
        ServantModel* s = servant(loose::intAt(row, 1));
        if (!s) continue;
        // The present exp is the fallback, so a row without a second entry changes nothing.
        s->exp = loose::numAt(row, 2, s->exp);
    }
}

std::vector<ServantModel*> ServantViewModel::getUnLockServantsBySort() const {
    std::vector<ServantModel*> list = c_.userModel->getUnLockServant();
    // Sorts a local list of pointers by ascending sort value; the order inside the user record
    // stays as it is.
    tablelib::bubbleSort(list, [](const ServantModel* a, const ServantModel* b) { return a->sort < b->sort; });
    return list;
}

bool ServantViewModel::isCanUpSkill(int64_t servantID) const {
    const ServantModel* s = servant(servantID);
    if (!s) return false;
    for (const auto& [id, skill] : s->skills) {
        auto need = skill.getUpNeedExp();
        // A skill whose next level has no cost value is passed over. Equality is enough: a need of
        // 200 is met by 200 skillExp.
        if (need && *need <= s->skillExp) return true;
    }
    return false;
}

bool ServantViewModel::isCanUpBookByExp(int64_t servantID) const {
    const ServantModel* s = servant(servantID);
    if (!s) return false;
    for (const BookModel& b : s->books)
        if (b.getIsCanUpByExp()) return true;
    return false;
}

// Promotion is not part of this dot; isCanUpHonnor has to be asked separately.
bool ServantViewModel::isCanShowRed(int64_t servantID) const {
    return isCanUpSkill(servantID) || isCanUpBookByExp(servantID);
}

bool ServantViewModel::isCanUpHonnor(int64_t servantID) const {
    const ServantModel* s = servant(servantID);
    if (!s) return false;
    const auto cap = s->getMaxLv();
    // The level has to equal the cap exactly, and an unknown cap counts as not promotable.
    if (!cap || s->lv != *cap) return false;
    const json& next = s->getHonorConfig(s->honorID + 1);
    if (!next.is_object()) return false;
    for (const json& f : loose::list(loose::get(next, "needFormat")))
        if (c_.userModel->getCurNumber(f) < loose::numAt(f, 4)) return false;
    return true;
}

std::optional<int> ServantViewModel::getVoice(int64_t servantID) {
    if (!c_.gMusic) return std::nullopt;
    return c_.gMusic->playEffect("servant" + std::to_string(servantID));
}

void ServantViewModel::reqUpServantLV(int64_t servantID, std::function<void()> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kUpLvCmd}, {"guid", user->data.guid}, {"servantID", servantID}};
    // Level, exp and money are taken over as totals, not added: a third entry of 3000 makes the
    // silver 3000 whatever it was before. The values sit at fixed positions, so their order must
    // match the server's.
    r.ackFunc = [user, servantID, d = d_, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        if (ServantModel* s = user->servant(servantID)) {
            s->lv = loose::intAt(info, 1, s->lv);
            s->exp = loose::numAt(info, 2, s->exp);
        }
        user->data.money = loose::numAt(info, 3, user->data.money);
        d->miracle = loose::numAt(info, 4, d->miracle);
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

PropModel* ServantViewModel::getStrongBookProp(int64_t specialtyID) const {
    const json& strong = loose::get(c_.clientData->table("book"), "strongProps");
    const json& ids = loose::get(strong, std::to_string(specialtyID));
    // The table may be keyed by the specialty as text or be a plain list; the list is tried when
    // the key finds nothing. A negative id becomes 0 first, because the cast to size_t would turn
    // it into a huge index.
    const json& list = ids.is_null() ? loose::at(strong, static_cast<size_t>(specialtyID > 0 ? specialtyID : 0)) : ids;
    const int64_t propID = loose::intAt(list, 1);
    return propID > 0 ? c_.userModel->prop(propID) : nullptr;
}

std::map<int64_t, json> ServantViewModel::getBookExpUpConfig() const {
    std::map<int64_t, json> out;
    forEachRow(c_.serverData->table("bookExp"), [&out](const json& row) {
        // Two rows with the same star leave only the later one in the map.
        out[loose::integer(loose::get(row, "star"))] = row;
    });
    return out;
}

std::optional<double> ServantViewModel::bookExpCost(int64_t star) const {
    const auto rows = getBookExpUpConfig();
    auto it = rows.find(star);
    if (it == rows.end()) return std::nullopt;
    return loose::toNumber(loose::get(it->second, "exp"));
}

void ServantViewModel::reqUpBookLv(int64_t servantID, int64_t bookID, int64_t propID, std::function<void(bool)> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kBookPropCmd}, {"guid", user->data.guid}, {"servantID", servantID}, {"bookID", bookID},
              {"propID", propID}};
    r.ackFunc = [user, servantID, bookID, propID, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        bool rose = false;
        if (BookModel* b = bookOf(user->servant(servantID), bookID)) {
            const int64_t lv = loose::intAt(info, 1, b->bookLV);
            // The level is written only if it is higher, so an equal or lower value reports false
            // and leaves the book alone. The prop count below is updated in both cases, since a
            // failed try can cost a prop too.
            rose = lv > b->bookLV;
            if (rose) b->bookLV = lv;
        }
        if (PropModel* p = user->prop(propID)) p->number = loose::numAt(info, 2, p->number);
        if (done) done(rose);
    };
    c_.gNet->call(std::move(r));
}

void ServantViewModel::reqBookUPByExp(int64_t servantID, int64_t bookID, std::function<void(bool)> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kBookExpCmd}, {"guid", user->data.guid}, {"servantID", servantID}, {"bookID", bookID}};
    r.ackFunc = [user, servantID, bookID, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        ServantModel* s = user->servant(servantID);
        bool changed = false;
        if (BookModel* b = bookOf(s, bookID)) {
            const int64_t lv = loose::intAt(info, 1, b->bookLV);
            // Unlike the prop try, any different level is accepted here, and it is compared before
            // being overwritten.
            changed = lv != b->bookLV;
            b->bookLV = lv;
        }
        if (s) s->bookExp = loose::numAt(info, 2, s->bookExp);
        if (done) done(changed);
    };
    c_.gNet->call(std::move(r));
}

void ServantViewModel::reqPromote(int64_t servantID, const json& needFormat, std::function<void()> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kPromoteCmd}, {"guid", user->data.guid}, {"servantID", servantID}};
    // needFormat is copied into the callback, because the caller's reference may be gone by the
    // time the reply arrives.
    r.ackFunc = [user, servantID, need = needFormat, done = std::move(done)](const json& reply) {
        user->reduce(loose::list(need));
        if (ServantModel* s = user->servant(servantID)) s->honorID += 1;
        user->award(loose::list(loose::get(reply, "reward")));
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

void ServantViewModel::reqUpSkill(int64_t skillType, int64_t servantID, std::function<void(int64_t)> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kSkillCmd}, {"guid", user->data.guid}, {"servantID", servantID}, {"skillType", skillType}};
    r.ackFunc = [user, servantID, skillType, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        ServantModel* s = user->servant(servantID);
        int64_t gain = 0;
        if (s) {
            auto old = s->skills.find(skillType);
            // The old level is copied out before initSkills runs, since rebuilding the skills may
            // invalidate the iterator.
            const int64_t before = old == s->skills.end() ? 0 : old->second.skillLV;
            s->skillExp = loose::numAt(info, 1, s->skillExp);
            const json& rows = loose::at(info, 2);
            if (rows.is_array()) {
                json known = json::array();
                for (const json& row : rows)
                    if (user->env.configRow("servantSkill", loose::intAt(row, 1)).is_object()) known.push_back(row);
                s->initSkills(known);
            }
            auto now = s->skills.find(skillType);
            // A skill the servant did not have before reports a gain of 0, as there is no old
            // level to compare with. Going from level 3 to 5 reports 2.
            if (now != s->skills.end() && before > 0) gain = now->second.skillLV - before;
        }
        if (done) done(gain);
    };
    c_.gNet->call(std::move(r));
}

void ServantViewModel::reqUpHaloLV(int64_t servantID, int64_t haloID, const json& award, std::function<void()> done) {
    UserModel* user = c_.userModel.get();
    NetRequest r;
    r.data = {{"cmd", kHaloCmd}, {"guid", user->data.guid}, {"servantID", servantID}, {"haloID", haloID}};
    // The reply's content is not read: level and cost are both worked out here. oneFormat returns
    // a reference, but the capture stores a copy of it.
    r.ackFunc = [user, servantID, haloID, cost = oneFormat(award), done = std::move(done)](const json&) {
        if (ServantModel* s = user->servant(servantID))
            for (ServantModel::Halo& h : s->halos)
                if (h.haloID == haloID) {
                    h.haloLV += 1;
                    break;
                }
        // reduce takes a list of formats, so the single cost is wrapped in an array again; an
        // empty cost takes nothing.
        if (cost.is_array() && !cost.empty()) user->reduce(json::array({cost}));
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

void registerServantViewModel(GFunc& f, Context& c) {
    // The factory keeps the context's address, so the context has to live as long as the
    // registration.
    Context* cp = &c;
    f.registerModel(ServantViewModel::kScene, [cp] { return std::make_shared<ServantViewModel>(*cp); });
}

}  // namespace client
