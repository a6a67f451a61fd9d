/*
 * Answers questions about a boss event from its configuration rows, its time row held against the
 * game clock, and the state d filled from server replies. Requests hand send up to two reply
 * handlers: the first, where given, books awards and costs on the user; the second copies the
 * reply into d and then runs the caller's callback, so a callback reads the new state. Points and
 * counts need the entry reply mapped first, and the boss's HP needs reqIntoActive or reqPropAck.
 * Positions inside replies and records count from 1.
 */
#include "client/scene/active/bossEvents/multiActiveViewModel.hpp"

#include "client/model/propModel.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// A cost or award given as one record [kind, id, sub, count] or as a list of them; an
// empty or malformed value is no record at all.
json recordsOf(const json& v) {
    // The first element tells the two shapes apart: [2, 7, 0, 3] starts with a number and is
    // wrapped to [[2, 7, 0, 3]], while [[2, 7, 0, 3]] starts with an array and is returned as it
    // is.
    const json& l = loose::list(v);
    if (l.empty()) return json::array();
    if (loose::at(l, 1).is_array()) return l;
    return json::array({l});
}

// Turns [[7, 2], [9, 1]] into {7, 2} and {9, 1}, keeping the order. A pair whose id does not
// convert to a number is dropped, so it cannot turn up as id 0.
std::vector<MultiActiveViewModel::Count> countsOf(const json& pairs) {
    std::vector<MultiActiveViewModel::Count> out;
    for (const json& p : loose::list(pairs)) {
        const auto id = loose::toNumber(loose::at(p, 1));
        if (id) out.push_back({static_cast<int64_t>(*id), loose::numAt(p, 2)});
    }
    return out;
}

// One piece of a prop as a [kind, id, sub, count] record: prop 7 gives [2, 7, 0, 1]. Callers wrap
// it in an array, since award and reduce are given lists of records here.
json propFormat(int64_t propID) { return json::array({2, propID, 0, 1}); }

}  // namespace

std::vector<json> MultiActiveViewModel::getAllOpenActive() const { return time().openRows(kFamily); }

bool MultiActiveViewModel::getIsOpen(int64_t) const { return true; }

json MultiActiveViewModel::getMultiActiveConfig(int64_t activeID) const {
    return firstRow("allpowerful", "activeID", activeID);
}

json MultiActiveViewModel::getMultiActiveTimeConfig(int64_t activeID) const { return time().bossRow(activeID); }

// Shared by the four list getters. A missing row or field ends as an empty list, so callers can
// loop over the result without a check.
json MultiActiveViewModel::listOf(const char* table, const char* field, int64_t activeID) const {
    return loose::list(loose::get(firstRow(table, "activeID", activeID), field));
}

json MultiActiveViewModel::getActivePropConfig(int64_t activeID) const { return listOf("buyItem", "buy", activeID); }

json MultiActiveViewModel::getActiveExchageConfig(int64_t activeID) const {
    return listOf("exchangeItem", "exchange", activeID);
}

json MultiActiveViewModel::getListAwardConfig(int64_t activeID, int64_t rankType) const {
    return listOf(rankType == 1 ? "onceAward" : "allianceAward", "rankDetail", activeID);
}

// Takes the first shop row with this propID; a later duplicate is ignored.
double MultiActiveViewModel::getPropHurt(int64_t activeID, int64_t propID) const {
    for (const json& row : getActivePropConfig(activeID))
        if (loose::integer(loose::get(row, "propID")) == propID) return loose::num(row, "integral", 0);
    return 0;
}

// Walks the shop list rather than the user's props, which fixes the order and leaves out props of
// other events. propIndex and getSelectPropID take its front as the default prop.
std::vector<std::shared_ptr<PropModel>> MultiActiveViewModel::getStoragePorpList(int64_t activeID) const {
    std::vector<std::shared_ptr<PropModel>> out;
    if (!src.user) return out;
    const auto& props = src.user->data.props;
    for (const json& row : getActivePropConfig(activeID)) {
        auto it = props.find(loose::integer(loose::get(row, "propID")));
        // An entry can remain in the map with a null model or a count of 0; neither counts as
        // held.
        if (it != props.end() && it->second && it->second->number > 0) out.push_back(it->second);
    }
    return out;
}

std::optional<int64_t> MultiActiveViewModel::propIndex(int64_t activeID) const {
    const auto list = getStoragePorpList(activeID);
    if (list.empty()) return std::nullopt;
    return list.front()->propID;
}

// A selectPropID of 0 stands for no choice. With props 7 and 9 held, 0 gives 7 and 9 gives 9; a
// choice of 8 gives none instead of falling back to 7, so a prop that ran out is not silently
// swapped for another.
std::optional<int64_t> MultiActiveViewModel::getSelectPropID(int64_t activeID) const {
    const auto list = getStoragePorpList(activeID);
    if (d.selectPropID == 0) return list.empty() ? std::nullopt : std::optional<int64_t>(list.front()->propID);
    for (const auto& p : list)
        if (p->propID == d.selectPropID) return d.selectPropID;
    return std::nullopt;
}

// An id that is not listed counts as 0, so the server's list may leave out what was not bought or
// exchanged yet.
double MultiActiveViewModel::countOf(const std::vector<Count>& counts, int64_t id) {
    for (const Count& c : counts)
        if (c.id == id) return c.count;
    return 0;
}

// Keeps a count current between entry replies: {7, 2} becomes {7, 3}, and an id not listed yet is
// added with 1. It changes the first match, the same entry countOf reads.
void MultiActiveViewModel::raise(std::vector<Count>& counts, int64_t id) {
    for (Count& c : counts)
        if (c.id == id) {
            c.count += 1;
            return;
        }
    counts.push_back({id, 1});
}

double MultiActiveViewModel::getBuyPropNum(int64_t propID) const { return countOf(d.buy, propID); }

double MultiActiveViewModel::getExchangeNum(int64_t exchangeID) const { return countOf(d.exchange, exchangeID); }

// The event's end is tested before the daily window, so a finished event does not report a coming
// start. With a start of 36000, a now of 35000 gives (kNotYet, 1000). The end of the daily window
// is not looked at here; getBossStatus covers that.
std::pair<int, double> MultiActiveViewModel::getTimeStatus(int64_t activeID) const {
    const json row = getMultiActiveTimeConfig(activeID);
    const double now = src.now();
    const auto aEnd = ActiveTime::timeOf(row, "aEnd");
    // An event without its row or its end is over.
    if (!aEnd || *aEnd < now) return {kOver, 0};
    // Without a daily window there is no start to count down to, so the event is reported as over.
    const auto w = time().dailyWindow(row);
    if (!w) return {kOver, 0};
    if (now < w->start) return {kNotYet, w->start - now};
    // Counts to the value of get24Sec, not to the window's end: with 86400 there and a now of
    // 70000, 16400 seconds remain.
    return {kRunning, src.time->get24Sec() - now};
}

// The order sets the precedence: a taken chest hides the fallen boss, and a fallen boss hides the
// time of day.
int MultiActiveViewModel::getBossStatus(int64_t activeID) const {
    if (d.isPrize == 1) return kPrized;
    // HP starts at 0 in d, so until a fight reply has been mapped this reads as fallen.
    if (d.txtBloodValue <= 0) return kFallen;
    const auto w = time().dailyWindow(getMultiActiveTimeConfig(activeID));
    // Just the window's end is compared, so a living boss is kAlive before today's start too; a
    // missing window gives kDayOver.
    return w && src.now() < w->end ? kAlive : kDayOver;
}

// Both ends of the window count as inside. The refusal is shown as a toast when one is wired; the
// false result is the same either way.
bool MultiActiveViewModel::checkCanDropPropTime(int64_t activeID) const {
    const auto w = time().dailyWindow(getMultiActiveTimeConfig(activeID));
    const double now = src.now();
    const char* refusal = nullptr;
    // A missing window is treated as not open yet, unlike in getTimeStatus, where it means over.
    if (!w || now < w->start) {
        refusal = "今日活动尚未开启！";
    } else if (w->end < now) {
        refusal = "今日活动已结束！";
    }
    if (!refusal) return true;
    if (toast) toast(refusal);
    return false;
}

// Used for the reply of reqPowerfulEnter and by the scene for the entry data it was opened with.
// Both count lists are replaced whole, so local additions made by raise give way to the server's
// numbers.
void MultiActiveViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.surIntegral = loose::numAt(info, 1);
    d.isPrize = loose::intAt(info, 2);
    d.exchange = countsOf(loose::get(reply, "exchange"));
    d.buy = countsOf(loose::get(reply, "buy"));
}

// Maps rankings 1 and 2 to slots 0 and 1. Callers use the null for other numbers as a case of its
// own: reqClaim takes it to mean the chest. The pointer leads into d, so writes through it change
// the model.
MultiActiveViewModel::Standing* MultiActiveViewModel::standing(int64_t rankType) {
    return rankType == 1 || rankType == 2 ? &d.myInfo[rankType - 1] : nullptr;
}

// The event's id is read from the key activityID here and in the other requests, not from activeID
// as in the scene's parameters.
void MultiActiveViewModel::reqPowerfulEnter(const json& params, std::function<void(const json&)> callback) {
    send(kEnterCmd, {{"activityID", loose::get(params, "activityID")}}, nullptr,
         [this, callback = std::move(callback)](const json& reply) {
             mappingEnter(reply);
             if (callback) callback(reply);
         });
}

void MultiActiveViewModel::reqIntoActive(const json& params, std::function<void()> callback) {
    send(kIntoCmd, {{"activityID", loose::get(params, "activityID")}}, nullptr,
         [this, callback = std::move(callback)](const json& reply) {
             const json& info = loose::get(reply, "info");
             // The whole info is kept as the HP, the personal and the alliance entry; reqPropAck
             // rebuilds the same three-part shape from its longer reply.
             d.perDataInfo = loose::list(info);
             d.txtBloodValue = loose::numAt(info, 1);
             mapFight(reply);
             if (callback) callback();
         });
}

// The part that the replies to entering the fight and to using a prop have in common. The lists
// are replaced, not appended to.
void MultiActiveViewModel::mapFight(const json& reply) {
    d.rankOneTopTen = loose::list(loose::get(reply, "rank"));
    d.allianceRankTopTen = loose::list(loose::get(reply, "aRank"));
    d.todoNotice = loose::list(loose::get(reply, "notice"));
}

void MultiActiveViewModel::reqPropAck(const json& params, std::function<void()> callback) {
    // Read before sending, because the handlers run on the reply and do not hold params.
    const int64_t propID = loose::integer(loose::get(params, "propID"));
    UserModel* user = src.user;
    send(
        kPropCmd, {{"activityID", loose::get(params, "activityID")}, {"propID", loose::get(params, "propID")}},
        [user, propID](const json& reply) {
            if (!user) return;
            // The reward is booked from the reply, but the used prop is taken off by the id that
            // was requested, one piece per use.
            user->award(loose::at(loose::get(reply, "info"), 4));
            user->reduce(json::array({propFormat(propID)}));
        },
        [this, callback = std::move(callback)](const json& reply) {
            const json& info = loose::get(reply, "info");
            // Here info carries more than the fight state, so just its first three entries go into
            // perDataInfo. Reward, points and the kill details follow at positions 4, 6, 7 and 8.
            d.perDataInfo = json::array({loose::at(info, 1), loose::at(info, 2), loose::at(info, 3)});
            d.txtBloodValue = loose::numAt(info, 1);
            d.tReward = loose::list(loose::at(info, 4));
            d.surIntegral = loose::numAt(info, 6);
            d.isMykill = loose::intAt(info, 7);
            d.killText = loose::textAt(info, 8);
            mapFight(reply);
            if (callback) callback();
        });
}

// Refreshes rank and claim state of both rankings with one request.
void MultiActiveViewModel::reqMyInfo(const json& params, std::function<void()> callback) {
    send(kMyInfoCmd, {{"activityID", loose::get(params, "activityID")}}, nullptr,
         [this, callback = std::move(callback)](const json& reply) {
             const json& my = loose::get(reply, "my");
             for (size_t t = 1; t <= 2; ++t) {
                 const json& entry = loose::at(my, t);
                 // The reply counts its entries from 1 and myInfo from 0, so entry 1 lands in the
                 // personal slot and entry 2 in the alliance slot.
                 d.myInfo[t - 1] = Standing{loose::at(entry, 1), loose::intAt(entry, 2)};
             }
             if (callback) callback();
         });
}

void MultiActiveViewModel::reqlookRankListDetails(const json& params, std::function<void(const json&)> callback) {
    const int64_t rankType = loose::integer(loose::get(params, "rankType"));
    send(kRankListCmd, {{"activityID", loose::get(params, "activityID")}, {"rankType", loose::get(params, "rankType")}},
         nullptr, [this, rankType, callback = std::move(callback)](const json& reply) {
             const json& my = loose::get(reply, "my");
             d.myRankInfo = RankLine{loose::at(my, 1), loose::at(my, 2), loose::textAt(my, 3)};
             // Carries the newer rank into the standing as well, so both places agree. The claim
             // state is left alone, since this reply does not set it.
             if (Standing* s = standing(rankType)) s->rank = loose::at(my, 1);
             d.rankList = loose::list(loose::get(reply, "rank"));
             if (callback) callback(reply);
         });
}

// The common body of the three claims; rankType 1 or 2 names a ranking and 0 the boss's chest. The
// reward is booked on the user and also kept in tReward for the caller to show.
void MultiActiveViewModel::reqClaim(const char* cmd, int64_t rankType, const json& params,
                                    std::function<void()> callback) {
    UserModel* user = src.user;
    send(
        cmd, {{"activityID", loose::get(params, "activityID")}},
        [user](const json& reply) {
            if (user) user->award(loose::get(reply, "reward"));
        },
        [this, rankType, callback = std::move(callback)](const json& reply) {
            d.tReward = loose::list(loose::get(reply, "reward"));
            // The new state is set locally, without asking the server again: kClaimed for a
            // ranking, or the flag that makes getBossStatus return kPrized.
            if (Standing* s = standing(rankType)) {
                s->state = kClaimed;
            } else {
                d.isPrize = 1;  // the chest
            }
            if (callback) callback();
        });
}

void MultiActiveViewModel::reqOnceAward(const json& params, std::function<void()> callback) {
    reqClaim(kOnceAwardCmd, 1, params, std::move(callback));
}

void MultiActiveViewModel::reqAllianceAward(const json& params, std::function<void()> callback) {
    reqClaim(kAllianceAwardCmd, 2, params, std::move(callback));
}

void MultiActiveViewModel::reqAllclothingAward(const json& params, std::function<void()> callback) {
    // Type 0 has no standing, which sends reqClaim down its chest branch.
    reqClaim(kPrizeCmd, 0, params, std::move(callback));
}

void MultiActiveViewModel::reqBuyItem(const json& params, std::function<void(const json&)> callback) {
    const int64_t propID = loose::integer(loose::get(params, "propID"));
    // The price comes from the caller, not the reply, and is normalised now so that the handler
    // can hold its own copy. A price without records becomes an empty list.
    const json cost = recordsOf(loose::get(params, "format"));
    UserModel* user = src.user;
    send(
        kBuyCmd, {{"activityID", loose::get(params, "activityID")}, {"propID", loose::get(params, "propID")}},
        [user, propID, cost](const json&) {
            if (!user) return;
            // The price is taken and one piece of the prop is added, matching the single step that
            // raise adds to the bought count below.
            user->reduce(cost);
            user->award(json::array({propFormat(propID)}));
        },
        [this, propID, callback = std::move(callback)](const json& reply) {
            raise(d.buy, propID);
            if (callback) callback(reply);
        });
}

// Event points pay for an exchange, so nothing is reduced on the user; the new balance is taken
// from the reply.
void MultiActiveViewModel::reqExchangeItem(const json& params, std::function<void()> callback) {
    const int64_t exchangeID = loose::integer(loose::get(params, "exchangeID"));
    UserModel* user = src.user;
    send(
        kExchangeCmd,
        {{"activityID", loose::get(params, "activityID")}, {"exchangeID", loose::get(params, "exchangeID")}},
        [user](const json& reply) {
            // The award may come as a single record or as a list, so it goes through recordsOf
            // first.
            if (user) user->award(recordsOf(loose::at(loose::get(reply, "info"), 2)));
        },
        [this, exchangeID, callback = std::move(callback)](const json& reply) {
            d.surIntegral = loose::numAt(loose::get(reply, "info"), 1);
            // The new count is not read from the reply, so it is raised here for getExchangeNum to
            // be right when the callback runs.
            raise(d.exchange, exchangeID);
            if (callback) callback();
        });
}

}  // namespace client
