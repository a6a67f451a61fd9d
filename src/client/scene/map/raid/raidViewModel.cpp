/*
 * Turns the raid server's replies into the state held in `d` and answers the screen's questions
 * from it. A request goes out through send(); its reply handler writes the fields of `d`, passes
 * rewards to the user model and calls `done` last, so `done` can read finished state. The enter
 * reply is the exception: reqEnter hands it on untouched and mappingEnter stores it. Prices, time
 * windows, the suggested servant and the attack outcome are worked out on demand from `d` and the
 * configuration tables. Both stages share one sort direction, kept equal in `d` and in the two
 * sortie lists.
 */
#include "client/scene/map/raid/raidViewModel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// Without storage the direction stays at the descending default. With it, the wave list loads the
// saved value, which is then copied to the other two holders so that all three start equal.
RaidViewModel::RaidViewModel(Context& c) : GateModel(c) {
    if (c_.storageData) {
        d.waveServants.loadOrder(*c_.storageData);
        d.upDown = d.waveServants.upDown;
        d.servantInfo.upDown = d.upDown;
    }
}

void RaidViewModel::send(const char* cmd, json extra, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}};
    // Extra fields go in after the common ones, so an extra key named "cmd" or "guid" would
    // replace the common value.
    for (auto& [k, v] : extra.items()) r.data[k] = v;
    // The wrap lets the reply handlers below capture a bare `this`: once the scope is gone with
    // the model, a late reply no longer runs them.
    r.ackFunc = scope_.wrap(std::move(ack));
    c_.gNet->call(std::move(r));
}

void RaidViewModel::reqEnter(std::function<void(const json&)> done) {
    send(kEnterCmd, json::object(), [done](const json& reply) {
        if (done) done(reply);
    });
}

void RaidViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    // A reply without an info list leaves the earlier state as it was.
    if (!info.is_array()) return;
    d.bossRank = rankRow::Value::of(loose::at(info, 1));
    const json& awards = loose::at(info, 2);
    d.bossAward = awards.is_array() ? awards : json::array();
    d.myPoint = loose::numAt(info, 3);
    // Cleared first, so applying a second enter reply replaces the purchases and does not add to
    // them.
    d.exchange.clear();
    for (const json& e : loose::list(loose::at(info, 5)))
        if (e.is_array()) d.exchange.push_back({loose::intAt(e, 1), loose::numAt(e, 2)});
    d.bossKiller.name = loose::textAt(info, 6);
    // The points are already in the balance of info[3]; the score is only shown.
    c_.userModel->award(getIntergralNunInReward(d.bossAward).rest);
}

void RaidViewModel::reqRank(std::function<void(const json&)> done) {
    send(kRankCmd, json::object(), [this, done](const json& reply) {
        const json& info = loose::get(reply, "info");
        d.myRank = rankRow::Value::of(loose::at(info, 1));
        d.myScore = rankRow::Value::of(loose::at(info, 2));
        d.scoreRank = rankRow::readBattleList(loose::get(reply, "score"));
        d.killRank = rankRow::readBattleList(loose::get(reply, "kill"));
        if (done) done(reply);
    });
}

void RaidViewModel::reqExchange(int64_t sort, std::function<void(const json&)> done) {
    send(kExchangeCmd, {{"sort", sort}}, [this, sort, done](const json& reply) {
        // The new balance is taken from the reply; the price is not subtracted here.
        d.myPoint = loose::numAt(loose::get(reply, "info"), 1);
        // Counting the purchase locally moves the next exchangePrice and exchangeLeft without a
        // new enter request. An article not bought before gets its first entry with a count of 1.
        auto it = std::find_if(d.exchange.begin(), d.exchange.end(), [sort](const Exchange& e) { return e.sort == sort; });
        if (it != d.exchange.end())
            it->times += 1;
        else
            d.exchange.push_back({sort, 1});
        // Rows count from 1. The check also keeps a negative sort from becoming a huge index in
        // the cast to size_t.
        if (sort >= 1)
            c_.userModel->award(json::array({loose::get(c_.serverData->row("raidExchange", static_cast<size_t>(sort)),
                                                        "rewardFormat")}));
        if (done) done(reply);
    });
}

// Skips info[3], because the sortie list goes to `waveServants` in the two callers. Log entries
// that are not lists are dropped, and an award that is not a list becomes an empty one.
RaidViewModel::CropsData RaidViewModel::readCrops(const json& info) {
    CropsData out;
    out.wave = loose::intAt(info, 1);
    out.damage = loose::numAt(info, 2);
    for (const json& e : loose::list(loose::at(info, 4))) {
        if (!e.is_array()) continue;
        const json& award = loose::at(e, 3);
        out.log.push_back({loose::textAt(e, 1), loose::intAt(e, 2), award.is_array() ? award : json::array(),
                           loose::intAt(e, 4)});
    }
    return out;
}

void RaidViewModel::reqIntoCrops(std::function<void(const json&)> done) {
    send(kIntoCropsCmd, json::object(), [this, done](const json& reply) {
        const json& info = loose::get(reply, "info");
        d.intoCropsData = readCrops(info);
        d.waveServants.assign(loose::at(info, 3));
        if (done) done(reply);
    });
}

void RaidViewModel::reqAttackCrops(int64_t legionID, int64_t servantID, std::function<void(const json&)> done) {
    send(kAttackCropsCmd, {{"legionID", legionID}, {"servantID", servantID}}, [this, done](const json& reply) {
        const json& info = loose::get(reply, "info");
        const json& result = loose::get(reply, "result");
        AttackResult r;
        r.flag = loose::numAt(result, 1);
        r.points = loose::numAt(result, 2);
        if (const json& a = loose::at(result, 3); a.is_array()) r.awards = a;
        // The record after the attack is stored twice: with the result for adkValue, and as the
        // current record, whose damage getNotCombat subtracts from the wave's power.
        d.attackCropsData.attackInfo = readCrops(info);
        d.attackCropsData.attackResult = r;
        // This reply carries the points gained, not a balance, so they are added; the other awards
        // go to the user model.
        d.myPoint += r.points;
        c_.userModel->award(r.awards);
        d.intoCropsData = d.attackCropsData.attackInfo;
        d.waveServants.assign(loose::at(info, 3));
        if (done) done(reply);
    });
}

void RaidViewModel::mapBossBase(const json& reply) {
    const json& base = loose::get(reply, "base");
    const json& blood = loose::at(base, 1);
    // toNumber keeps "not given" apart from 0. With numAt a reply lacking the value could not be
    // told from a dead boss, and reqBoss would stop asking.
    d.bossBlood.left = loose::toNumber(loose::at(blood, 1));
    d.bossBlood.maximum = loose::numAt(blood, 2);
    const json& killer = loose::at(base, 2);
    d.bossKiller.name = loose::textAt(killer, 1);
    d.bossKiller.participants = rankRow::Value::of(loose::at(killer, 2));
    d.myInfo = rankRow::readOwnPlace(loose::at(base, 3));
    d.servantInfo.assign(loose::at(base, 4));
    d.bossDamageRank = rankRow::readBattleList(loose::get(reply, "rank"));
}

void RaidViewModel::reqBoss(std::function<void(const json&)> done) {
    if (d.bossBlood.left && *d.bossBlood.left == 0) {
        // `done` runs before reqBoss returns here, and receives null in place of a reply.
        if (done) done(nullptr);
        return;
    }
    send(kBossCmd, json::object(), [this, done](const json& reply) {
        mapBossBase(reply);
        if (done) done(reply);
    });
}

void RaidViewModel::reqBossFight(int64_t servantID, std::function<void(const json&)> done) {
    send(kBossFightCmd, {{"servantID", servantID}}, [this, done](const json& reply) {
        const json& info = loose::get(reply, "info");
        d.getPoint = loose::numAt(info, 2);
        d.killBoss = loose::intAt(info, 3);
        // Has to come before the death check, which reads the blood left after this fight.
        mapBossBase(reply);
        const bool dead = d.bossBlood.left && *d.bossBlood.left == 0;
        if (dead) d.showRank = 1;
        const json& a = loose::at(info, 4);
        const json awards = a.is_array() ? a : json::array();
        // A boss another player killed first gives nothing.
        if (!dead || d.killBoss == 1) {
            d.myPoint += d.getPoint;
            c_.userModel->award(awards);
        }
        if (done) done(awards);
    });
}

void RaidViewModel::reqDamage(std::function<void()> done) {
    if (d.hadCall140202) {
        if (done) done();
        return;
    }
    send(kDamageCmd, json::object(), [this, done](const json& reply) {
        const json& info = loose::get(reply, "info");
        d.myDamageRank = rankRow::Value::of(loose::at(info, 1));
        d.myDamage = rankRow::Value::of(loose::at(info, 2));
        // The final rank and award replace those from the enter reply, so readers of bossRank and
        // bossAward see the final result.
        d.bossRank = d.myDamageRank;
        const json& awards = loose::at(info, 3);
        d.bossAward = awards.is_array() ? awards : json::array();
        // Points are kept in `d.myPoint`, so they are split off and added there, and only the rest
        // goes to the user model. The score part is not added to anything.
        const AwardSplit split = getIntergralNunInReward(d.bossAward);
        d.myPoint += split.points;
        // Applied as the enter reply's are: the popup only shows what the record holds.
        c_.userModel->award(split.rest);
        d.damageRank = rankRow::readBattleList(loose::get(reply, "rank"));
        // Set in the reply and not at sending, so a request that got no answer can be made again.
        d.hadCall140202 = true;
        if (done) done();
    });
}

// Works back from the end of today. With an end of day E and pStart 20, the window opens at E -
// (24 - 20) * 3600, which is 14400 seconds before midnight.
std::array<double, 6> RaidViewModel::getStartOverTimeTable() const {
    const double end = c_.timelib->get24Sec();
    const double dayStart = end - 86400;
    const cfg::Table& raid = c_.serverData->table("raid");
    // Both windows start out empty, with equal times at the start of the day. A stage skipped
    // below keeps that.
    std::array<double, 6> t{end, end - 86399, dayStart, dayStart, dayStart, dayStart};
    for (size_t stage = 1; stage <= 2; ++stage) {
        const json& row = loose::at(raid, stage);
        const std::optional<double> from = loose::toNumber(loose::get(row, "pStart"));
        const std::optional<double> to = loose::toNumber(loose::get(row, "pEnd"));
        auto hour = [](const std::optional<double>& h) { return h && *h >= 0 && *h <= 24; };
        if (!hour(from) || !hour(to)) continue;  // no window that day
        // Stage 1 fills slots 2 and 3, stage 2 fills slots 4 and 5.
        t[2 * stage] = end - (24 - *from) * 3600;
        t[2 * stage + 1] = end - (24 - *to) * 3600;
    }
    return t;
}

// Entries are read as [1] kind, [2] id, [4] amount. For [1,8,0,50], [2,5,0,1], [1,9,0,10] the
// result is 50 points, a score of 10 and a rest holding only the middle entry. The caller's list
// is not changed.
RaidViewModel::AwardSplit RaidViewModel::getIntergralNunInReward(const json& list) {
    AwardSplit out;
    json copy = list.is_array() ? list : json::array();
    // Going from the back, an erase shifts only entries already visited, so none is skipped.
    for (size_t i = copy.size(); i-- > 0;) {
        const json& e = copy[i];
        if (loose::intAt(e, 1) != 1) continue;
        const int64_t id = loose::intAt(e, 2);
        if (id == kPointID) {
            out.points += loose::numAt(e, 4);
        } else if (id == kScoreID) {
            out.score += loose::numAt(e, 4);
        } else {
            continue;
        }
        // `e` refers into `copy`, so its amount must be read before this erase.
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
    }
    out.rest = std::move(copy);
    return out;
}

std::map<int64_t, double> RaidViewModel::getHadExchangeDic() const {
    std::map<int64_t, double> out;
    for (const Exchange& e : d.exchange) out[e.sort] = e.times;
    return out;
}

// Each purchase multiplies the price by 1 + mutiple, and rounding down happens once at the end.
// For 10, 0.25 and 3 purchases: 10 * 1.953125 = 19.53, so 19.
double RaidViewModel::priceOf(double needIntegral, double mutiple, double times) {
    return std::floor(needIntegral * std::pow(1 + mutiple, times));
}

double RaidViewModel::exchangePrice(int64_t sort) const {
    const json& row = sort >= 1 ? c_.serverData->row("raidExchange", static_cast<size_t>(sort)) : loose::at(json(), 1);
    const auto bought = getHadExchangeDic();
    const auto it = bought.find(sort);
    return priceOf(loose::num(row, "needIntegral", 0), loose::num(row, "mutiple", 0), it == bought.end() ? 0 : it->second);
}

// A missing row counts as maxTimes 0, so nothing is left and the shop shows the article as sold
// out.
double RaidViewModel::exchangeLeft(int64_t sort) const {
    const json& row = sort >= 1 ? c_.serverData->row("raidExchange", static_cast<size_t>(sort)) : loose::at(json(), 1);
    const auto bought = getHadExchangeDic();
    const auto it = bought.find(sort);
    return loose::num(row, "maxTimes", 0) - (it == bought.end() ? 0 : it->second);
}

// Any view number other than kBossView yields the wave list.
SortieList& RaidViewModel::sortieList(int view) { return view == kBossView ? d.servantInfo : d.waveServants; }
const SortieList& RaidViewModel::sortieList(int view) const {
    return view == kBossView ? d.servantInfo : d.waveServants;
}

std::vector<ServantModel*> RaidViewModel::getServantOrder(int view, int order) const {
    return sortieList(view).getServantOrder(*c_.userModel, order);
}

void RaidViewModel::toggleUpDown() {
    if (!c_.storageData) return;
    // The wave list does the toggling and saving, so it is first brought to the shared direction;
    // the result is then copied back to the other holders.
    d.waveServants.upDown = d.upDown;
    d.waveServants.toggleOrder(*c_.storageData);
    d.upDown = d.waveServants.upDown;
    d.servantInfo.upDown = d.upDown;
}

const json& RaidViewModel::legionRow(int64_t wave) const {
    return wave >= 1 ? c_.serverData->row("legion", static_cast<size_t>(wave)) : loose::at(json(), 1);
}

int64_t RaidViewModel::legionCount() const { return static_cast<int64_t>(loose::size(c_.serverData->table("legion"))); }

double RaidViewModel::legionPower(int64_t wave) const { return loose::num(legionRow(wave), "power", 0); }

// Picks among servants that are unlocked and not in the stage's canBattle set. For a given wave it
// prefers the weakest one that can still finish it; otherwise the sort direction decides.
std::vector<int64_t> RaidViewModel::getNotCombat(int iViewID, int64_t iCurCustoms) const {
    const std::set<int64_t> flagged = canBattle(iViewID);
    std::vector<ServantModel*> free;
    const int64_t n = static_cast<int64_t>(c_.userModel->data.servants.size());
    for (int64_t id = 1; id <= n; ++id)
        if (ServantModel* s = c_.userModel->servant(id); s && s->isLock == 0 && !flagged.count(s->servantID))
            free.push_back(s);
    if (free.empty()) return {0};
    if (iCurCustoms > 0) {
        // With power 1000 and damage 700, 300 is left. Of servants worth 250, 320 and 900, the one
        // with 320 is chosen: enough to finish, and the stronger one is spared.
        const double left = legionPower(iCurCustoms) - d.intoCropsData.damage;
        ServantModel* best = nullptr;
        double bestValue = std::numeric_limits<double>::infinity();
        for (ServantModel* s : free) {
            const double v = s->getFightValue();
            if (v >= left && v < bestValue) {
                best = s;
                bestValue = v;
            }
        }
        // If nobody can finish the wave alone, control falls through to the choice by direction.
        if (best) return {best->servantID};
    }
    ServantModel* pick = free.front();
    for (ServantModel* s : free) {
        const double v = s->getFightValue(), p = pick->getFightValue();
        // Ascending takes the lowest fight value, descending the highest. The strict comparison
        // keeps the earlier servant on a tie.
        if (d.upDown == SortieList::kAscending ? v < p : v > p) pick = s;
    }
    return {pick->servantID};
}

// While the wave stands, power 1000 and damage 250 give 75 percent left; a power of 0 gives 0 and
// avoids the division. Once it has fallen, the full power is reported as damage with 0 left. Reads
// the last attack, so it belongs after a reqAttackCrops reply.
RaidViewModel::AttackOutcome RaidViewModel::adkValue(int64_t, int64_t wave) const {
    const double power = legionPower(wave);
    const AttackResult& r = d.attackCropsData.attackResult;
    if (r.flag == 0) {
        const double dealt = d.attackCropsData.attackInfo.damage;
        return {0, dealt, power > 0 ? (power - dealt) / power * 100 : 0};
    }
    return {r.flag, power, 0};
}

}  // namespace client
