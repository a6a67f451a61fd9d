/*
 * Keeps the banquet state in d, fills it from server replies and answers the scene's questions
 * from it and the config tables. A request method goes through send, which adds the player's guid;
 * when the reply arrives a mapper rewrites its part of d, and then the caller's done runs, so done
 * sees the new state. Reply rows are positional arrays whose fields count from 1. The mappers
 * replace their lists rather than merge them, so pointers into d do not survive the next reply.
 */
#include "client/scene/map/banquet/feastViewModel.hpp"

#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The name doubles as a state: getIsFeastOver takes an empty name in the current entry as a feast
// that is over.
FeastViewModel::Entry entryOf(const json& e) {
    FeastViewModel::Entry out;
    out.name = loose::textAt(e, 1);
    out.userID = loose::intAt(e, 2);
    out.feastType = loose::numAt(e, 3);
    out.openTime = loose::numAt(e, 4);
    out.nameMark = loose::intAt(e, 5);
    return out;
}

FeastViewModel::Guest guestOf(const json& g) {
    FeastViewModel::Guest out;
    out.name = loose::textAt(g, 1);
    out.seat = loose::intAt(g, 2);
    out.userID = loose::intAt(g, 3);
    out.joinType = loose::numAt(g, 4);
    out.figureID = loose::intAt(g, 5);
    out.officeLV = loose::intAt(g, 6);
    out.honorID = loose::intAt(g, 7);
    return out;
}

std::vector<double> numbers(const json& v) {
    std::vector<double> out;
    for (const json& n : loose::list(v)) out.push_back(loose::num(n));
    return out;
}

// Reads by 1-based place and gives 0 outside the list: for {5, 2}, place 1 is 5 and place 3 is 0.
// Short or empty replies therefore need no check by the caller.
double nth(const std::vector<double>& v, size_t i1) { return i1 >= 1 && i1 <= v.size() ? v[i1 - 1] : 0; }

}  // namespace

// Office level 5 is the first that passes.
bool FeastViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 4; }

// ---------------------------------------------------------------- formats

std::optional<int64_t> FeastViewModel::wholeNumber(double v) {
    // The finite and range tests must come before the cast, because converting a double that does
    // not fit into int64_t is undefined. Up to 1e15 doubles still hold whole numbers exactly. 3.0
    // gives 3 and -2.0 gives -2, while 2.5 and NaN give nothing.
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e15) return std::nullopt;
    return static_cast<int64_t>(v);
}

// Accepts a list of records or one bare record: [[1, 5, 10], [2, 6, 1]] and [1, 5, 10] both give
// [1, 5, 10], anything else null. The result refers into format or to a static null, so format
// must outlive it.
const json& FeastViewModel::firstRecord(const json& format) {
    static const json none;
    const json& first = loose::at(format, 1);
    if (first.is_array()) return first;
    if (format.is_array() && !first.is_null()) return format;  // a single record
    return none;
}

// Brings both shapes to a list: [1, 5, 10] becomes [[1, 5, 10]], a list of records passes
// unchanged, and an empty or non-array value gives an empty list.
json FeastViewModel::recordList(const json& format) {
    const json& first = loose::at(format, 1);
    if (first.is_array()) return format;
    if (format.is_array() && !first.is_null()) return json::array({format});
    return json::array();
}

// ---------------------------------------------------------------- queries

const json& FeastViewModel::getFeastConfig(double feastType) const {
    static const json none;
    const auto kind = wholeNumber(feastType);
    // The kind is used as a row number. Values below 1 are stopped here because a negative one
    // would turn into a huge size_t in the cast.
    if (!kind || *kind < 1) return none;
    return c_.serverData->row("feastBase", static_cast<size_t>(*kind));
}

std::string FeastViewModel::getFeastTypeName(double feastType) const {
    const json& row = getFeastConfig(feastType);
    return row.is_null() ? std::string("无") : loose::str(row, "name", "无");
}

// The first row with this joinType wins, and rows without a numeric joinType are skipped. The pair
// holds the way's joinFormat and its holdScore.
std::optional<std::pair<json, double>> FeastViewModel::getFeastTotal(double joinType) const {
    for (const json& row : loose::list(c_.serverData->table("feastJoin"))) {
        const auto type = loose::toNumber(loose::get(row, "joinType"));
        if (type && *type == joinType) return std::make_pair(loose::get(row, "joinFormat"), loose::num(row, "holdScore", 0));
    }
    return std::nullopt;
}

// Sums the holdScore of each guest's way. The table is read once into a map, and emplace keeps the
// first row of a repeated joinType, which matches getFeastTotal. With scores 10 for way 1 and -5
// for way 2, guests using 1, 1 and 2 total 15; a way without a row adds nothing.
double FeastViewModel::getFeastCalInfo() const {
    std::map<double, double> scores;
    for (const json& row : loose::list(c_.serverData->table("feastJoin"))) {
        const auto type = loose::toNumber(loose::get(row, "joinType"));
        if (type) scores.emplace(*type, loose::num(row, "holdScore", 0));
    }
    double total = 0;
    for (const Guest& g : d.tNotice)
        if (auto it = scores.find(g.joinType); it != scores.end()) total += it->second;
    return total;
}

// The guest test runs against the hall loaded last, so that hall has to be the host's for the
// answer to hold.
bool FeastViewModel::getIsCanJoin(int64_t hostUserID) const {
    const int64_t me = c_.userModel->data.userID;
    if (hostUserID == me) return false;
    for (const Guest& g : d.tNotice)
        if (g.userID == me) return false;
    return true;
}

// False just when the player sits in this very seat. A free seat and one held by another guest
// both give true, so use guestAt to tell those two apart.
bool FeastViewModel::getIsOccupy(int64_t seat) const {
    const int64_t me = c_.userModel->data.userID;
    for (const Guest& g : d.tNotice)
        if (g.seat == seat && g.userID == me) return false;
    return true;
}

bool FeastViewModel::getIsFeastOver(int64_t slotID) const {
    for (const Slot& s : d.feastList)
        if (s.id == slotID) return s.current.name.empty();
    // An unknown slot does not count as over.
    return false;
}

std::optional<int64_t> FeastViewModel::playerNumber(const std::string& text) { return numlib::playerNumber(text); }

bool FeastViewModel::isCheck(const std::string& text) { return playerNumber(text).has_value(); }

// False once the shop row at this index is marked exchanged; an index without a row gives true.
bool FeastViewModel::isChange(int64_t index) const {
    for (const ShopRow& r : d.exchangeList)
        if (r.index == index && r.exchanged == 1) return false;
    return true;
}

// 10 stands in for a missing row, the same default mapShop uses for a row without a discount.
double FeastViewModel::getDiscountValue(int64_t index) const {
    for (const ShopRow& r : d.exchangeList)
        if (r.index == index) return r.discount;
    return 10;
}

// Joins the shop rows to the config by exchangeID and keys both results by the row's index in the
// shop. Goods and prices get the same keys; a shop row without a config row appears in neither
// map, so look the index up before reading it.
std::pair<std::map<int64_t, json>, std::map<int64_t, json>> FeastViewModel::getExchangeProp() const {
    std::map<int64_t, json> goods, prices;
    const cfg::Table& dic = loose::list(c_.serverData->table("feastExchangeDic"));
    for (const ShopRow& r : d.exchangeList)
        for (const json& row : dic)
            if (loose::integer(loose::get(row, "exchangeID")) == r.exchangeID) {
                goods[r.index] = firstRecord(loose::get(row, "exchangeFormat"));
                prices[r.index] = firstRecord(loose::get(row, "costFormat"));
                break;
            }
    return {goods, prices};
}

double FeastViewModel::allowedJoins() const { return nth(d.joinFeastInfo.joinNumList, 1); }
// The second number counts joins already used: {5, 2} leaves 3, and an empty list leaves 0.
double FeastViewModel::remainingJoins() const { return allowedJoins() - nth(d.joinFeastInfo.joinNumList, 2); }

// The pointer goes into d.tNotice and dies when mapHall or a join reply rebuilds that list.
const FeastViewModel::Guest* FeastViewModel::guestAt(int64_t seat) const {
    for (const Guest& g : d.tNotice)
        if (g.seat == seat) return &g;
    return nullptr;
}

// ---------------------------------------------------------------- mappers

void FeastViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    JoinFeastInfo& j = d.joinFeastInfo;
    j.joinNumList = numbers(loose::at(info, 1));
    j.isOpenFeast = loose::intAt(info, 2);
    j.openFeastTime = loose::numAt(info, 3);
    j.visitIsRed = loose::numAt(info, 4);
    mapFeastList(loose::get(reply, "list"));
}

void FeastViewModel::mapFeastList(const json& list) {
    // Slots are rebuilt from scratch, so any slot absent from the new list disappears.
    d.feastList.clear();
    for (const json& row : loose::list(list)) {
        Slot s;
        s.id = loose::intAt(row, 1);
        s.current = entryOf(loose::at(row, 2));
        s.previous = entryOf(loose::at(row, 3));
        d.feastList.push_back(std::move(s));
    }
}

void FeastViewModel::mapShop(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.exchangeInfo.surTotal = loose::numAt(info, 1);
    // Gold is overwritten just when the reply has a number there; otherwise the player's amount
    // stays as it was.
    if (loose::toNumber(loose::at(info, 2))) c_.userModel->data.gold = loose::numAt(info, 2);
    d.exchangeInfo.refreshInfo = numbers(loose::at(info, 3));
    d.exchangeInfo.exchangeRefNumInfo = numbers(loose::at(info, 4));
    d.exchangeList.clear();
    for (const json& row : loose::list(loose::get(reply, "list")))
        d.exchangeList.push_back({loose::intAt(row, 1), loose::intAt(row, 2), loose::numAt(row, 3, 10), loose::intAt(row, 4)});
}

void FeastViewModel::mapHall(const json& reply) {
    const json& info = loose::get(reply, "info");
    FeastInfo& f = d.feastInfo;
    f.name = loose::textAt(info, 1);
    f.feastType = loose::numAt(info, 2);
    f.userID = loose::intAt(info, 3);
    f.openTime = loose::numAt(info, 4);
    f.figureID = loose::intAt(info, 5);
    f.officeLV = loose::intAt(info, 6);
    f.honorID = loose::intAt(info, 7);
    // The guest list belongs to the hall described by info, so guests of the hall shown before
    // must go first.
    d.tNotice.clear();
    for (const json& g : loose::list(loose::get(reply, "notice"))) d.tNotice.push_back(guestOf(g));
}

// ---------------------------------------------------------------- requests

void FeastViewModel::send(json data, Ack ack) {
    data["guid"] = c_.userModel->data.guid;
    NetRequest r;
    r.data = std::move(data);
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [alive, ack = std::move(ack)](const json& reply) {
        if (alive.expired()) return;
        ack(reply);
    };
    c_.gNet->call(std::move(r));
}

void FeastViewModel::reqEnter(std::function<void(const json&)> done) {
    send({{"cmd", kEnterCmd}}, [this, done = std::move(done)](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

void FeastViewModel::reqIntoExchange(std::function<void(const json&)> done) {
    send({{"cmd", kIntoExchangeCmd}}, [this, done = std::move(done)](const json& reply) {
        mapShop(reply);
        if (done) done(reply);
    });
}

void FeastViewModel::reqRefExchange(int64_t iType, std::function<void(const json&)> done) {
    send({{"cmd", kRefExchangeCmd}, {"iType", iType}}, [this, done = std::move(done)](const json& reply) {
        mapShop(reply);
        if (done) done(reply);
    });
}

void FeastViewModel::reqExchange(int64_t exchangeID, int64_t exchangeIndex, std::function<void(const json&)> done) {
    send({{"cmd", kExchangeCmd}, {"exchangeIndex", exchangeIndex}, {"exchangeID", exchangeID}},
         [this, done = std::move(done)](const json& reply) {
             mapShop(reply);
             // The reward may come as one record or as a list; recordList evens that out before it
             // is credited.
             c_.userModel->award(recordList(loose::get(reply, "reward")));
             if (done) done(reply);
         });
}

void FeastViewModel::reqVisitMessage(std::function<void(const json&)> done) {
    send({{"cmd", kVisitMessageCmd}}, [this, done = std::move(done)](const json& reply) {
        d.myFeastListInfo = loose::list(loose::get(reply, "my"));
        d.myEnemyListInfo = loose::list(loose::get(reply, "enemy"));
        d.myGuestListInfo = loose::list(loose::get(reply, "guest"));
        if (done) done(reply);
    });
}

void FeastViewModel::reqInquire(int64_t userID, std::function<void()> done) {
    send({{"cmd", kInquireCmd}, {"userID", userID}}, [this, userID, done = std::move(done)](const json& reply) {
        d.inquireInfo.info = loose::list(loose::get(reply, "info"));
        // The number asked for is stored beside the answer, so a reader can tell whose feasts the
        // list describes.
        d.inquireInfo.userID = userID;
        if (done) done();
    });
}

void FeastViewModel::reqIntoFeast(int64_t userID, double openTime, std::optional<int64_t> deskID,
                                  std::function<void()> done) {
    json data = {{"cmd", kIntoFeastCmd}, {"userID", userID}, {"holdTime", openTime}};
    if (deskID) data["seatID"] = *deskID;
    send(std::move(data), [this, done = std::move(done)](const json& reply) {
        mapHall(reply);
        // mapFeastList clears the street's slots first, so it is called just for replies that
        // bring a list; a reply without one keeps the present houses.
        if (reply.is_object() && reply.contains("list")) mapFeastList(reply["list"]);
        if (done) done();
    });
}

void FeastViewModel::reqJoinFeast(const JoinArgs& a, std::function<void(int, const json&)> done) {
    json data = {{"cmd", kJoinFeastCmd}, {"joinType", a.iFoodType}, {"seatID", a.deskIndex}, {"userID", a.userID},
                 {"holdTime", a.holdTime}};
    // Seat and cost are copied because a is a reference that may be gone when the reply comes.
    const int64_t seat = a.deskIndex;
    json cost = a.consumeFormort;
    send(std::move(data), [this, seat, cost, done = std::move(done)](const json& reply) {
        const json& info = loose::get(reply, "info");
        std::vector<double>& joins = d.joinFeastInfo.joinNumList;
        // joins[1] is written next, so the list needs two places even if the enter reply never
        // filled it. A reply without the count keeps the old value.
        if (joins.size() < 2) joins.resize(2, 0);
        joins[1] = loose::numAt(info, 3, joins[1]);
        d.tNotice.clear();
        for (const json& g : loose::list(loose::get(reply, "notice"))) d.tNotice.push_back(guestOf(g));
        const json award = recordList(loose::at(info, 2));
        int ok = 0;
        const Guest* g = guestAt(seat);
        // The join counts as done when the fresh guest list shows this player in the requested
        // seat. If someone else has it, nothing is charged or credited and done gets 0, though
        // still with the award from the reply.
        if (g && g->userID == c_.userModel->data.userID) {
            UserModel& user = *c_.userModel;
            user.reduce(recordList(cost));
            user.award(award);
            // The reply's gold is a final amount, so it is set after the cost and the award,
            // overriding whatever they did to it.
            if (loose::toNumber(loose::at(info, 1))) user.data.gold = loose::numAt(info, 1);
            ok = 1;
        }
        if (done) done(ok, award);
    });
}

void FeastViewModel::reqOpenFeast(int64_t feastType, double costGold, const json& costProp,
                                  std::function<void(const json&)> done) {
    // Copied for the reply's callback, which can run after the caller's value is gone.
    json prop = costProp;
    send({{"cmd", kOpenFeastCmd}, {"partyType", feastType}}, [this, costGold, prop, done = std::move(done)](const json& reply) {
        UserModel& user = *c_.userModel;
        // The reply carries no gold: the price is charged here.
        user.data.gold -= costGold;
        user.reduce(recordList(prop));
        // Passing info alone makes mapHall clear the guest list, so a newly opened feast starts
        // without guests from a hall viewed earlier.
        mapHall(json{{"info", loose::get(reply, "info")}});
        d.leave.clear();
        d.result = {0};
        d.joinFeastInfo.isOpenFeast = 1;
        // Has to follow mapHall, which has just set feastInfo.openTime from this reply.
        d.joinFeastInfo.openFeastTime = d.feastInfo.openTime;
        if (done) done(reply);
    });
}

void FeastViewModel::reqRankList(std::function<void(const json&)> done) {
    send({{"cmd", kRankListCmd}}, [this, done = std::move(done)](const json& reply) {
        d.myRankInfo = loose::list(loose::get(reply, "rank"));
        d.feastScoreRank.clear();
        for (const json& row : loose::list(loose::get(reply, "partyScore")))
            d.feastScoreRank.push_back({loose::textAt(row, 1), loose::textAt(row, 3)});
        if (done) done(reply);
    });
}

void FeastViewModel::reqGoMyFeast(std::function<void()> done) {
    send({{"cmd", kGoMyFeastCmd}}, [this, done = std::move(done)](const json& reply) {
        mapHall(reply);
        // The leave rows and the result are replaced together with the hall, so none of them can
        // come from an earlier feast.
        d.leave.clear();
        for (const json& row : loose::list(loose::get(reply, "leave")))
            d.leave.push_back({loose::textAt(row, 1), loose::numAt(row, 2)});
        d.result = numbers(loose::get(reply, "result"));
        // Asked after the new result is stored. A settled feast resets the two fields that
        // reqOpenFeast set, so the player no longer counts as hosting.
        if (isSettled()) {
            d.joinFeastInfo.isOpenFeast = 0;
            d.joinFeastInfo.openFeastTime = 0;
        }
        if (done) done();
    });
}

}  // namespace client
