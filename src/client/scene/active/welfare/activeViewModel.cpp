/*
 * Turns the enter reply into the welfare hall's tab list, sign-in day and claim states, and sends
 * the claims and card purchases. mappingEnter has to run first, because the tab order, the current
 * day and the first top-up marks are read from what it stores. VIP tiers and unlock conditions are
 * judged from the player record instead. A successful request updates the player record and,
 * except for VIP claims, the stored reply too, so later questions see the result without a new
 * enter.
 */
#include "client/scene/active/welfare/activeViewModel.hpp"

#include <array>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/topUp/rechargeViewModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

struct TabRow {
    int64_t type;
    const char* title;
    int64_t tier;
    bool red;
};
// Row i must hold type i + 1, because getButtonPath picks the row with type - 1. The tier is what
// getIsCanGetAward compares for the VIP types, which cover tiers 2 to 8 out of type order: type 7
// is tier 2, type 4 is tier 3, type 8 is tier 4.
constexpr std::array<TabRow, 14> kTabs{{{1, "title28.png", 1, true},
                                        {2, "title29.png", 1, true},
                                        {3, "title32.png", 1, false},
                                        {4, "title138.png", 3, true},
                                        {5, "title116.png", 1, false},
                                        {6, "title110.png", 1, false},
                                        {7, "title137.png", 2, true},
                                        {8, "title139.png", 4, true},
                                        {9, "title148.png", 5, true},
                                        {10, "title149.png", 6, true},
                                        {11, "title150.png", 7, true},
                                        {12, "title151.png", 8, true},
                                        {13, "title155.png", 1, false},
                                        {14, "title167.png", 1, false}}};

constexpr const char* kTitleDir = "assets/image/title/";

// A gate closes only on a switch equal to 0; an absent switch leaves the tab shown.
bool closed(const UserModel::Switch& s) { return s && *s == 0; }

bool isVipType(int64_t type) { return type == 4 || (type >= 7 && type <= 12); }

}  // namespace

double ActiveViewModel::loose_at(size_t i, size_t j) const { return loose::numAt(loose::at(d.activeInfo, i), j); }

// index1 counts from 1 and must not be 0. A short list is padded with nulls, so slot(8) on four
// entries adds four. The reference is good only until the list grows or is replaced.
json& ActiveViewModel::slot(size_t index1) {
    if (!d.activeInfo.is_array()) d.activeInfo = json::array();
    while (d.activeInfo.size() < index1) d.activeInfo.push_back(nullptr);
    return d.activeInfo[index1 - 1];
}

// Makes sure both entries of the pair exist before a caller writes one of them; a value that is
// not a list is dropped and the pair starts as two zeros.
json& ActiveViewModel::infoPair(size_t index1) {
    json& pair = slot(index1);
    if (!pair.is_array()) pair = json::array();
    while (pair.size() < 2) pair.push_back(0);
    return pair;
}

void ActiveViewModel::reqEnter(std::function<void(const json&)> done) { sendEnter(kEnterCmd, std::move(done)); }

void ActiveViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.activeInfo = info.is_array() ? info : json::array();
    const json& sign = loose::at(info, 2);
    d.curDay = loose::intAt(sign, 1);
    d.isSign = loose::intAt(sign, 2);
    // The reply carries the last signed day until today's sign-in is done, so the day is moved on
    // to the one to claim: {3, 0} gives 4, while {3, 1} stays 3.
    if (d.isSign != 1) d.curDay += 1;
    d.buttonSort.clear();
    for (const json& t : loose::list(loose::at(info, 4)))
        if (auto n = loose::toNumber(t)) d.buttonSort.push_back(static_cast<int64_t>(*n));
}

// The game id is tested first and wins over entry 10 of the reply; the last picture is the same
// one the table lists for type 5.
std::string ActiveViewModel::groupTitle() const {
    if (ctx_ && ctx_->sdk && numText(ctx_->sdk->getGameID()) == "2003")
        return std::string(kTitleDir) + "facebook1.png";
    if (!loose::textAt(d.activeInfo, 10).empty()) return std::string(kTitleDir) + "title187.png";
    return std::string(kTitleDir) + "title116.png";
}

std::vector<ActiveViewModel::Tab> ActiveViewModel::getButtonPath() const {
    const UserModel* u = src.user;
    // Tells whether a switch hides the tab. Without a player record nothing is hidden, and a type
    // with no case here is shown whenever the reply lists it.
    auto hidden = [&](int64_t type) {
        if (!u) return false;
        const auto& p = u->data;
        switch (type) {
            case 2: return closed(p.isFirstChat);
            case 4: return closed(p.isVip);
            case 5: return closed(p.isOpenJoinGroup) || (ctx_ && ctx_->runtimeData && ctx_->runtimeData->getChannelOpen() == 0);
            case 7:
            case 8: return closed(p.isOpenWelfare);
            case 13: return closed(p.isOpenYearCard);
            default: return false;
        }
    };
    std::vector<Tab> out;
    for (int64_t type : d.buttonSort) {
        // The range test comes before the table lookup, so a type the client does not know is
        // skipped instead of reading past the table.
        if (type < 1 || type > static_cast<int64_t>(kTabs.size()) || hidden(type)) continue;
        const TabRow& r = kTabs[static_cast<size_t>(type - 1)];
        out.push_back({r.type, type == 5 ? groupTitle() : std::string(kTitleDir) + r.title, r.tier, r.red ? kRedDot : ""});
    }
    // Once no scene is left locked, the unlock tab goes to the end of the list. The loop must stop
    // after the move, since erase and push_back invalidate its iterator.
    if (getUnlockTable().locked.empty())
        for (auto it = out.begin(); it != out.end(); ++it)
            if (it->type == 14) {
                Tab t = *it;
                out.erase(it);
                out.push_back(std::move(t));
                break;
            }
    return out;
}

// The position counts the visible tabs, not the table rows: with types 3, 1 and 7 shown, type 7
// gives 3.
size_t ActiveViewModel::getActiveOrder(const json& type) const {
    const auto n = loose::toNumber(type);
    if (!n || *n == 0) return 1;
    const auto tabs = getButtonPath();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (static_cast<double>(tabs[i].type) == *n) return i + 1;
    return 1;
}

// From day 7 on the columns slide so that column 6 stays on the current day: on day 8, column 1 is
// day 3 and column 6 is day 8.
int64_t ActiveViewModel::getItemDay(int64_t column) const { return d.curDay > 6 ? column + d.curDay - 6 : column; }

int64_t ActiveViewModel::getSignDay(int64_t day) const {
    const auto n = static_cast<int64_t>(src.server ? loose::size(src.server->table("signReward")) : 0);
    if (n == 0) return day;
    // Wraps a running day into 1..n, also for zero and negative days. With seven rows, day 7 stays
    // 7, day 8 becomes 1 and day 0 becomes 7.
    const int64_t r = ((day % n) + n) % n;
    return r == 0 ? n : r;
}

json ActiveViewModel::getSignAwards(int64_t cycleDay) const {
    // A day below 1 is refused here because the cast to an unsigned index would turn a negative
    // one into a huge number.
    if (!src.server || cycleDay < 1) return json::array();
    const json& list = loose::list(loose::get(loose::at(src.server->table("signReward"), static_cast<size_t>(cycleDay)), "rewardFormat"));
    return list.is_array() ? list : json::array();
}

// Sign-in and first top-up use the claim marks of the enter reply, VIP tabs the player's level and
// claimed tiers. Types outside these are never claimable, so their tabs need no red dot.
bool ActiveViewModel::getIsCanGetAward(int64_t type, int64_t tier) const {
    if (type == 1) return d.isSign == 0;
    if (type == 2) return firstChargeClaimed() == 0 && src.user && src.user->data.RMB > 0;
    if (isVipType(type)) return src.user && tier <= src.user->data.vipLV && getVipAward(tier);
    return false;
}

bool ActiveViewModel::getVipAward(int64_t tier) const {
    if (!src.user) return false;
    for (const json& v : loose::list(src.user->sceneData.vipWelfare))
        if (loose::toNumber(v) == static_cast<double>(tier)) return false;
    return true;
}

// The first top-up comes before the VIP tiers and needs its switch to be exactly 1; an absent
// switch does not count. The tiers are not compared with the player's level: with 2 and 3 claimed
// the answer is 4, even for a player still below it.
int ActiveViewModel::isOpenVipIcon() const {
    if (!src.user) return 0;
    const UserModel& u = *src.user;
    const json& flush = u.sceneData.firstFlush;
    const bool firstOpen = loose::numAt(flush, 1) < 0 || loose::numAt(flush, 2) == 0;
    if (u.data.isFirstChat == 1 && firstOpen) return -1;
    if (u.data.isVip == 0) return 0;
    for (int tier = kFirstVipTier; tier <= kLastVipTier; ++tier)
        if (getVipAward(tier)) return tier;
    return 0;
}

ActiveViewModel::UnlockTable ActiveViewModel::getUnlockTable() const {
    UnlockTable t;
    if (!ctx_ || !ctx_->clientData || !src.user) return t;
    const auto& p = src.user->data;
    for (const json& row : loose::list(ctx_->clientData->table("sceneUnlockConfig"))) {
        const json& cond = loose::get(row, "condition");
        const double num = loose::num(cond, "cNum", 0);
        // Stays empty for a condition type not handled below, and such a row then lands in neither
        // list.
        std::optional<bool> holds;
        switch (loose::integer(loose::get(cond, "cType"))) {
            case 1: holds = static_cast<double>(p.officeLV) >= num; break;
            // This test is strict, unlike the others: with cNum 5 the map value has to be above 5,
            // not equal to it.
            case 2: holds = loose::numAt(p.map, 2) > num; break;
            case 3: holds = static_cast<double>(src.user->getExistServants().size()) >= num; break;
            case 4: holds = loose::num(p.isHadAdultChild) >= num; break;
            case 5: holds = static_cast<double>(p.childs.size()) >= num; break;
            default: break;
        }
        if (holds) (*holds ? t.unlocked : t.locked).push_back(row);
    }
    return t;
}

std::optional<ActiveViewModel::Unlock> ActiveViewModel::vipUnlockFormat(int64_t tier) {
    switch (tier) {
        case 2: return Unlock{4, 16};
        case 3: return Unlock{3, 22};
        case 4: return Unlock{4, 17};
        case 5: return Unlock{3, 46};
        case 6: return Unlock{4, 18};
        case 7: return Unlock{3, 47};
        case 8: return Unlock{4, 19};
        default: return std::nullopt;
    }
}

json ActiveViewModel::tierAwards(int64_t tier) const {
    if (!src.server) return json::array();
    for (const json& pair : loose::list(loose::at(src.server->table("rechargeReward"), 3)))
        if (loose::toNumber(loose::at(pair, 1)) == static_cast<double>(tier)) {
            const json& list = loose::at(pair, 2);
            return list.is_array() ? list : json::array();
        }
    return json::array();
}

double ActiveViewModel::cardEnd(int64_t type) const { return loose::numAt(d.activeInfo, type == 13 ? 8 : 3); }

void ActiveViewModel::reqSignInfo(std::function<void(const json&)> done) {
    UserModel* user = src.user;
    send(
        kSignCmd, json::object(),
        [user](const json& reply) {
            if (user) user->award(loose::at(loose::get(reply, "info"), 2));
        },
        [this, done = std::move(done)](const json& reply) {
            d.isSign = 1;
            // The present day serves as the fallback; mappingEnter has already moved it on to the
            // day being claimed.
            d.curDay = loose::intAt(loose::get(reply, "info"), 1, d.curDay);
            // The stored pair is kept in step with curDay and isSign, in the same order
            // mappingEnter reads them.
            infoPair(2) = json::array({d.curDay, 1});
            if (done) done(reply);
        });
}

void ActiveViewModel::reqFirstChargeInfo(std::function<void()> done) {
    UserModel* user = src.user;
    send(
        kFirstChargeCmd, json::object(),
        [user](const json& reply) {
            if (!user) return;
            user->unLockServant(kFirstChargeServant);
            user->award(loose::get(reply, "info"));
            // The 1 in second place tells isOpenVipIcon that the first top-up is claimed, as long
            // as the amount before it is not negative.
            user->sceneData.firstFlush = json::array({user->data.RMB, 1});
        },
        [this, done = std::move(done)](const json&) {
            // Index 1 is the second entry of the pair, the one firstChargeClaimed reads, so
            // getIsCanGetAward turns false for type 2.
            infoPair(1)[1] = 1;
            if (done) done();
        });
}

void ActiveViewModel::reqVIP3(int64_t vipLV, const json& award, std::function<void(int64_t, int64_t)> done) {
    UserModel* user = src.user;
    // A tier without an unlock becomes kind 0, which matches neither branch below; the award is
    // still given and done receives 0, 0.
    const Unlock u = vipUnlockFormat(vipLV).value_or(Unlock{});
    send(
        kVipCmd, {{"vipLV", vipLV}},
        [user, u, vipLV, award](const json&) {
            if (!user) return;
            if (u.kind == 3) user->unLockServant(u.id);
            if (u.kind == 4)
                if (auto it = user->data.wives.find(u.id); it != user->data.wives.end() && it->second) it->second->setUnLock();
            user->award(award);
            json& claimed = user->sceneData.vipWelfare;
            if (!claimed.is_array()) claimed = json::array();
            // getVipAward searches this list, so adding the tier puts out its red dot and moves
            // isOpenVipIcon on to the next one.
            claimed.push_back(vipLV);
        },
        [u, done = std::move(done)](const json&) {
            if (done) done(u.kind, u.id);
        });
}

// Without a context it returns at once and done is not called.
void ActiveViewModel::reqMonthCardInfo(int rechargeIndex, std::function<void(bool)> done) {
    if (!ctx_) return;
    UserModel* user = src.user;
    purchaseProduct(*ctx_, scope_, rechargeIndex,
                    [this, user, done = std::move(done)](const json&, bool changed, const json& month, const json& year) {
                        const double m = loose::num(month), y = loose::num(year);
                        if (user) {
                            user->sceneData.monthOvertime = m;
                            user->sceneData.yearOvertime = y;
                        }
                        // Slots 3 and 8 are the ones cardEnd reads. Both ends are written
                        // whichever card was bought.
                        slot(3) = m;
                        slot(8) = y;
                        // Buying a card also counts as a top-up, so the first entry, read by
                        // firstChargeMark, is set.
                        infoPair(1)[0] = 1;
                        if (done) done(changed);
                    });
}

}  // namespace client
