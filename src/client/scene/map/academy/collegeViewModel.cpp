/*
 * Holds the seat list, sends the academy's commands and applies each reply to the list before
 * calling the caller back. Replies can arrive after the model is gone: the handlers watch alive_
 * through a weak pointer and leave the members alone once it has expired. Gold and awards belong
 * to the player, so they are booked before that check. The remaining methods derive states, orders
 * and figures from the list, the clock and the server tables.
 */
#include "client/scene/map/academy/collegeViewModel.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/enterRequest.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"
#include "client/util/tablelib.hpp"

namespace client {

using json = nlohmann::json;

void CollegeViewModel::reqEnter(std::function<void(const json&)> done) {
    // weak_from_this().lock() yields null for a model that no shared pointer owns, where
    // shared_from_this() would throw.
    sendEnter(*c_.gNet, *this, weak_from_this().lock(), kEnterCmd, c_.userModel->data.guid, std::move(done));
}

void CollegeViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    // Without an info array the old list stays. An array replaces it entirely, so an empty one
    // leaves no seats.
    if (!info.is_array()) return;
    d.seatStatus.clear();
    for (const json& row : info) {
        CollegeSeat s;
        s.seatID = loose::intAt(row, 1);
        s.servantID = loose::intAt(row, 2);
        s.finishTime = loose::numAt(row, 3);
        d.seatStatus.push_back(s);
    }
}

void CollegeViewModel::reqSetServant(int64_t servantID, int64_t seatID, std::function<void()> done) {
    NetRequest r;
    r.data = {{"cmd", kSetCmd}, {"guid", c_.userModel->data.guid}, {"servantID", servantID}, {"seatID", seatID}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, servantID, seatID, done = std::move(done)](const json&) {
        if (alive.expired()) return;
        // Looked up by number when the reply arrives: a pointer taken at sending time could dangle
        // after the vector has grown or been refilled.
        if (CollegeSeat* s = seat(seatID)) {
            s->servantID = servantID;
            // At time 10000 a seat of 7200 seconds finishes at 17200. A missing study time counts
            // as 0, which makes the seat done at once.
            s->finishTime = c_.timelib->getCurTime() + loose::num(getSeatConfig(seatID), "seconds", 0);
        }
        if (done) done();
    };
    c_.gNet->call(std::move(r));
}

void CollegeViewModel::reqAddSeat(std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kAddSeatCmd}, {"guid", c_.userModel->data.guid}};
    // Captured separately because c_ is reached through this, which may no longer exist when the
    // reply comes.
    Context* cp = &c_;
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, cp, alive, done = std::move(done)](const json& reply) {
        const json& gold = loose::at(loose::get(reply, "info"), 1);
        // A reply without a number leaves the gold as it was.
        if (loose::toNumber(gold)) cp->userModel->data.gold = loose::num(gold);
        if (alive.expired()) return;
        CollegeSeat s;
        // Relies on seats being numbered from 1 without gaps, as getNextSeatConfig does: with five
        // owned, the new one is 6. Its other fields stay 0, so it is empty.
        s.seatID = static_cast<int64_t>(d.seatStatus.size()) + 1;
        d.seatStatus.push_back(s);
        if (done) done(reply);
    };
    c_.gNet->call(std::move(r));
}

void CollegeViewModel::reqGetReward(int64_t seatID, std::function<void(const json&)> done) {
    NetRequest r;
    r.data = {{"cmd", kRewardCmd}, {"guid", c_.userModel->data.guid}, {"seatID", seatID}};
    Context* cp = &c_;
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, cp, alive, seatID, done = std::move(done)](const json& reply) {
        const json& reward = loose::list(loose::get(reply, "reward"));
        if (!reward.empty()) cp->userModel->award(reward);
        if (alive.expired()) return;
        const json& info = loose::get(reply, "info");
        // Set before done runs, because the view reads it there. Anything but an array becomes an
        // empty one, so no earlier miracle lingers.
        d.miracle = info.is_array() ? info : json::array();
        if (CollegeSeat* s = seat(seatID)) s->servantID = 0, s->finishTime = 0;
        if (done) done(reward);
    };
    c_.gNet->call(std::move(r));
}

void CollegeViewModel::reqOneGetReward(std::function<void(const json&)> done) {
    const double now = c_.timelib->getCurTime();
    bool any = false;
    // Strictly earlier than now: a seat finishing at this very moment is already Done for stateOf
    // but does not yet permit the request.
    for (const CollegeSeat& s : d.seatStatus) any = any || (s.servantID > 0 && s.finishTime < now);
    if (!any) {
        c_.gUI->toast(kNoneDone);
        return;
    }
    NetRequest r;
    r.data = {{"cmd", kOneKeyCmd}, {"guid", c_.userModel->data.guid}};
    Context* cp = &c_;
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, cp, alive, done = std::move(done)](const json& reply) {
        const json& info = loose::list(loose::get(reply, "info"));
        for (const json& e : info) {
            const json& awards = loose::list(loose::at(e, 2));
            if (!awards.empty()) cp->userModel->award(awards);
            // Continues instead of returning, so that the awards of the remaining elements still
            // reach the player.
            if (alive.expired()) continue;
            if (CollegeSeat* s = seat(loose::intAt(e, 1))) s->servantID = 0, s->finishTime = 0;
        }
        if (!alive.expired() && done) done(info);
    };
    c_.gNet->call(std::move(r));
}

const json& CollegeViewModel::getSeatConfig(int64_t seatID) const {
    // Position 0 is no row: null, like any number past the table.
    return c_.serverData->row("collegeSeat", seatID < 1 ? 0 : static_cast<size_t>(seatID));
}

const json& CollegeViewModel::getNextSeatConfig() const {
    return getSeatConfig(static_cast<int64_t>(d.seatStatus.size()) + 1);
}

std::set<int64_t> CollegeViewModel::getHadSetServant() const {
    std::set<int64_t> out;
    for (const CollegeSeat& s : d.seatStatus)
        if (s.servantID > 0) out.insert(s.servantID);
    return out;
}

size_t CollegeViewModel::getSecNumState() const {
    size_t n = 0;
    // Counts every taken seat, whether its study is running or finished.
    for (const CollegeSeat& s : d.seatStatus) n += s.servantID > 0;
    return n;
}

std::vector<ServantModel*> CollegeViewModel::getServantWithSort() const {
    std::vector<ServantModel*> list = c_.userModel->getExistServants();
    tablelib::bubbleSort(list, [](ServantModel* i, ServantModel* j) {
        return i->getBookTotalAttr() > j->getBookTotalAttr();
    });
    // Two passes over the sorted list keep the book order within each group: totals of 90
    // (seated), 70 and 50 come out as 70, 50, 90.
    const std::set<int64_t> seated = getHadSetServant();
    std::vector<ServantModel*> out;
    for (ServantModel* s : list)
        if (!seated.count(s->servantID)) out.push_back(s);
    for (ServantModel* s : list)
        if (seated.count(s->servantID)) out.push_back(s);
    return out;
}

std::string CollegeViewModel::getSecToUp(double seconds) {
    // Both limits are exclusive: 5400 gives 2 hours, 3600 gives 60 minutes, and 60 is still shown
    // in seconds.
    if (seconds > 3600) return numText(std::ceil(seconds / 3600)) + "小时";
    if (seconds > 60) return numText(std::ceil(seconds / 60)) + "分";
    return numText(seconds) + "秒";
}

CollegeSeat* CollegeViewModel::seat(int64_t seatID) {
    for (CollegeSeat& s : d.seatStatus)
        if (s.seatID == seatID) return &s;
    return nullptr;
}

CollegeViewModel::SeatState CollegeViewModel::stateOf(const CollegeSeat& s) const {
    // The servant is tested first, because an empty seat's finish time of 0 would otherwise read
    // as done.
    if (s.servantID <= 0) return SeatState::Empty;
    return s.finishTime > c_.timelib->getCurTime() ? SeatState::Studying : SeatState::Done;
}

double CollegeViewModel::multiple() const {
    const double m = loose::num(loose::at(c_.serverData->table("miracle"), kMiracleKind), "multiple", 1);
    // At least 1, so that a collection has at least one showing and shares never enlarges a count.
    return m < 1 ? 1 : m;
}

json CollegeViewModel::shares(const json& awards, double multiple) {
    const double m = multiple < 1 ? 1 : multiple;
    json out = json::array();
    for (const json& a : loose::list(awards)) {
        json copy = a;
        // The count is the fourth element, index 3 here but 4 for numAt, which counts from 1. A
        // count of 100 with a multiple of 3 shows 33. Shorter entries are passed on unchanged.
        if (copy.is_array() && copy.size() >= 4) copy[3] = static_cast<int64_t>(std::floor(loose::numAt(a, 4) / m));
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace client
