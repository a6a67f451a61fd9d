/*
 * Holds the expedition's state and performs its server requests. The requests go through send, and
 * the replies that change the ladder end in mappingEnter, which writes the wave, scores, soldiers
 * and enemies into d and into the user model. Callers' callbacks run after the mapping, so they
 * can read the new state directly. Sweep costs are cached in d.oneKeyData until a fight or a sweep
 * makes them outdated.
 */
#include "client/scene/map/expedition/taofaViewModel.hpp"

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// Builds one flat request: the fields of extra sit beside cmd, and a field of extra named cmd
// would replace the command.
void TaofaViewModel::send(const char* cmd, json extra, std::function<void(const json&)> ack) {
    NetRequest r;
    r.data = {{"cmd", cmd}};
    for (auto& [k, v] : extra.items()) r.data[k] = v;
    r.ackFunc = scope_.wrap(std::move(ack));
    c_.gNet->call(std::move(r));
}

void TaofaViewModel::toast(const char* text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

void TaofaViewModel::reqEnter(std::function<void(const json&)> done) {
    send(kEnterCmd, json::object(), [this, done](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

TaofaViewModel::Npc TaofaViewModel::readNpc(const json& row) {
    Npc n;
    n.npcID = loose::intAt(row, 1);
    n.soldier = loose::numAt(row, 2);
    n.awardFormat = loose::list(loose::at(row, 3));
    n.npcPower = loose::numAt(row, 4);
    return n;
}

// Merges an enter, fight or sweep reply into the state. Parts that are missing keep their old
// value, but isWin and the gains are reset on each call, so they describe the latest reply.
void TaofaViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    d.isWin = 0;
    d.awardExpAndScore = {0, 0};
    if (info.is_array()) {
        UserModel& user = *c_.userModel;
        // A short info keeps what it does not carry.
        auto number = [&info](size_t i) { return loose::toNumber(loose::at(info, i)); };
        const auto wave = number(1), his = number(3), need = number(4), max = number(5), score = number(6),
                   soldier = number(7), exp = number(8);
        // Must be computed before the totals below are overwritten: a stored score of 120 and a
        // reply of 150 give a gain of 30, while afterwards the difference would be 0.
        d.awardExpAndScore = {exp ? *exp - user.data.exp : 0, score ? *score - d.myScore : 0};
        if (wave) {
            // A win is inferred from the wave number changing: 7 to 8 gives 1, 7 to 7 gives 0. The
            // comparison has to precede the assignment.
            d.isWin = static_cast<int64_t>(*wave) != d.curWaveNum ? 1 : 0;
            d.curWaveNum = static_cast<int64_t>(*wave);
        }
        const json& gain = loose::at(info, 2);
        if (auto s = loose::toNumber(loose::at(gain, 1))) d.score = *s;
        if (auto e = loose::toNumber(loose::at(gain, 2))) d.userExp = *e;
        if (his) d.hisMaxWaveNum = static_cast<int64_t>(*his);
        if (need) d.oneKeyNeedWave = static_cast<int64_t>(*need);
        if (max) d.maxWaveNum = static_cast<int64_t>(*max);
        if (score) d.myScore = *score;
        if (soldier) user.data.soldier = *soldier;
        if (exp) user.data.exp = *exp;
    }
    // A list that is present replaces the enemies completely, and an empty one leaves none;
    // without a list the old enemies stay.
    if (const json& list = loose::get(reply, "list"); list.is_array()) {
        d.npcList.clear();
        for (const json& row : list) d.npcList.push_back(readNpc(row));
    }
    d.refTime = c_.timelib ? c_.timelib->get24Sec() : 0;
}

void TaofaViewModel::reqFight(int64_t enemyID, std::function<void()> done) {
    send(kFightCmd, {{"enemyId", enemyID}}, [this, done](const json& reply) {
        const json& reward = loose::list(loose::get(reply, "pkReward"));
        // Awarded before mappingEnter, so the soldier and exp totals in the reply are written last
        // and stand as the final values.
        c_.userModel->award(reward);
        d.awardWin = reward;
        // The costs belong to the state before this fight; dropping them makes the next
        // reqEnterOneKey ask again.
        d.oneKeyData.reset();
        d.npcCurSoldier = loose::numAt(loose::get(reply, "npcSoldier"), 1);
        mappingEnter(reply);
        if (done) done();
    });
}

// Answers from the cache when there is one, in which case done runs before this returns. An empty
// cost list is cached too: it shows the toast, skips done and is not requested again until a fight
// resets it.
void TaofaViewModel::reqEnterOneKey(std::function<void()> done) {
    auto answer = [this, done] {
        if (!d.oneKeyData || d.oneKeyData->empty()) {
            toast(kNoOneKeySoldier);
            return;
        }
        if (done) done();
    };
    if (d.oneKeyData) {
        answer();
        return;
    }
    send(kOneKeyCmd, json::object(), [this, answer](const json& reply) {
        std::vector<double> costs;
        for (const json& v : loose::list(loose::get(reply, "info"))) costs.push_back(loose::num(v));
        d.oneKeyData = std::move(costs);
        answer();
    });
}

void TaofaViewModel::reqOneKeyFight(int64_t iWaveNum, std::function<void(int64_t)> done) {
    send(kOneKeyFightCmd, {{"levelNum", iWaveNum}}, [this, done](const json& reply) {
        const json reward = gfunc::conbineFormat(loose::list(loose::get(reply, "pkReward")));
        c_.userModel->award(reward);
        d.awardWin = reward;
        d.oneKeyData.reset();
        // Taken before the mapping moves the wave on, so done receives the number of waves gained:
        // from 10 to 15 it gets 5.
        const int64_t before = d.curWaveNum;
        mappingEnter(reply);
        if (done) done(d.curWaveNum - before);
    });
}

void TaofaViewModel::reqFightRank(std::function<void(const json&)> done) {
    send(kRankCmd, json::object(), [done](const json& reply) {
        if (done) done(reply);
    });
}

std::pair<bool, int64_t> TaofaViewModel::getIsOpen() const {
    // The comparison is strict: a map progress equal to kOpenMapID still counts as closed.
    return {loose::numAt(c_.userModel->data.map, 2, 0) > static_cast<double>(kOpenMapID), kOpenMapID};
}

const json& TaofaViewModel::getNpcConfig(int64_t npcID) const {
    // Ids below 1 are kept away from the table, since the cast would turn a negative one into a
    // huge index.
    return npcID >= 1 ? c_.serverData->row("mapNPC", static_cast<size_t>(npcID)) : loose::at(json(), 1);
}

RoleFigures TaofaViewModel::getRoleFigure(double mySoldier, double enemySoldier) const {
    return roleFigures(mySoldier, enemySoldier, c_.userModel->data.soldier);
}

// The state counts as expired from the exact second of refTime on. Without a time library it does
// not expire, so the 0 stored by mappingEnter has no effect.
bool TaofaViewModel::isExpired() const { return c_.timelib && d.refTime <= c_.timelib->getCurTime(); }

int64_t TaofaViewModel::oneKeyLast() const {
    const int64_t n = d.oneKeyData ? static_cast<int64_t>(d.oneKeyData->size()) : 0;
    // At wave 10 with three costs the last wave is 12; with no costs the result is 9, one below
    // the current wave.
    return d.curWaveNum + n - 1;
}

// Gives no value, rather than a cost of 0, when the costs are not loaded or the wave is out of
// range; the check also keeps the index below from going negative.
std::optional<double> TaofaViewModel::oneKeyCost(int64_t wave) const {
    if (!d.oneKeyData || wave < oneKeyFirst() || wave > oneKeyLast()) return std::nullopt;
    return (*d.oneKeyData)[static_cast<size_t>(wave - oneKeyFirst())];
}

}  // namespace client
