// The alliance boss raid: the opening window, the six boss requests and the sortie list.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/model/servantModel.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Element k of the boss list is the boss of bossLV k.
json* bossRecord(json& list, int64_t bossLV) {
    // Levels count from 1, so level 1 is element 0 and level 0 or size + 1 gives null. The pointer
    // goes into the list itself and dies with the next assignment to it.
    if (!list.is_array() || bossLV < 1 || static_cast<size_t>(bossLV) > list.size()) return nullptr;
    return &list[static_cast<size_t>(bossLV - 1)];
}

}  // namespace

bool AllianceViewModel::checkCanOpenBoss() const {
    const double m = c_.timelib->get24Sec();
    const double now = c_.timelib->getCurTime();
    // With m as the coming midnight, 82800 s before it is 01:00 and 3600 s before it is 23:00;
    // both ends count as open.
    if (now >= m - 82800 && now <= m - 3600) return true;
    toast("副本BOSS休息，请在1点后开启！");
    return false;
}

// An unknown level falls back to the last row, and an empty table to a static null, so the
// returned reference never points at a temporary.
const json& AllianceViewModel::getBossConfigByBossLV(int64_t bossLV) const {
    static const json kNone;
    const cfg::Table& rows = loose::list(c_.serverData->table("allianceBoss"));
    for (const json& r : rows)
        if (loose::integer(loose::get(r, "bossLV")) == bossLV) return r;
    return rows.empty() ? kNone : rows.back();
}

void AllianceViewModel::reqRaid(std::function<void()> done) {
    send("180500", json::object(), [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        d.bossList = loose::list(loose::get(reply, "boss"));
        d.servants.assign(loose::get(reply, "servant"));
        // The flag is worked out afresh from the new list: it drops to 0, then one boss with 1 in
        // field 2 raises it. This runs after the base info is mapped, so the list has the last
        // word.
        d.allianceInfo.isOpenBoss = 0;
        for (const json& b : d.bossList)
            if (loose::intAt(b, 2) == 1) d.allianceInfo.isOpenBoss = 1;
        if (done) done();
    });
}

void AllianceViewModel::reqOpenRaid(int64_t bossLV, int64_t openType, Done done) {
    if (!checkCanOpenBoss()) return;
    const json& row = getBossConfigByBossLV(bossLV);
    const bool byWealth = openType == kOpenByWealth;
    const double price = loose::num(row, byWealth ? "wealth" : "gold", 0);
    const auto& user = c_.userModel->data;
    // A price equal to the holding passes. Nothing is deducted here; that waits for the reply, so
    // a request that gets no reply costs nothing locally.
    if (price > (byWealth ? user.alliance.wealth : user.gold)) {
        toast("费用不足");
        return;
    }
    // The level is taken from the row, not from the argument, because the lookup may have fallen
    // back to the last row. Price and level sent then belong to the same boss.
    const int64_t lv = loose::integer(loose::get(row, "bossLV"));
    send("180501", {{"bossLV", lv}, {"openType", openType}}, [this, lv, byWealth, price, done](const json& reply) {
        // Marks the cached record open, so the list can be redrawn without another reqRaid. Index
        // 1 here is the field 2 that reqRaid tests; short records are padded with 0 first.
        if (json* rec = bossRecord(d.bossList, lv); rec && rec->is_array()) {
            while (rec->size() < 2) rec->push_back(0);
            (*rec)[1] = 1;
        }
        c_.userModel->reduce(json::array({{1, byWealth ? 14 : 4, 0, price}}));
        d.allianceInfo.isOpenBoss = 1;
        d.tRecord = loose::list(loose::get(reply, "notice"));
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        if (done) done(reply);
    });
}

void AllianceViewModel::reqEnterRaid(int64_t bossLV, Done done) {
    send("180502", {{"bossLV", bossLV}}, [this, done](const json& reply) {
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        d.boss = loose::list(loose::get(reply, "boss"));
        d.tBossRecord = loose::list(loose::get(reply, "firstNotice"));
        if (done) done(d.boss);
    });
}

void AllianceViewModel::reqBossRank(int64_t bossLV, Done done) {
    send("180503", {{"bossLV", bossLV}}, [done](const json& reply) {
        if (done) done(loose::list(loose::get(reply, "damage")));
    });
}

void AllianceViewModel::reqTranNotice(int64_t bossLV, Done done) {
    send("180504", {{"bossLV", bossLV}}, [this, done](const json& reply) {
        d.tBossRecord = loose::list(loose::get(reply, "bossNotice"));
        if (done) done(d.tBossRecord);
    });
}

void AllianceViewModel::reqFight(int64_t bossLV, int64_t servantID, FightDone done) {
    send("180505", {{"bossLV", bossLV}, {"servantID", servantID}}, [this, bossLV, servantID, done](const json& reply) {
        const ServantModel* s = c_.userModel->servant(servantID);
        // Read before any award is booked, so done gets the strength from before the reply's
        // rewards. An unknown servant counts as 0.
        const double fightValue = s ? s->getFightValue() : 0;
        d.boss = loose::list(loose::get(reply, "boss"));
        // The list entry takes the same record as d.boss, which keeps the list in step with the
        // fight without reloading it.
        if (json* rec = bossRecord(d.bossList, bossLV)) *rec = d.boss;
        d.tBossRecord = loose::list(loose::get(reply, "firstNotice"));
        d.servants.recordAttack(servantID);
        const json& my = loose::get(reply, "my");
        // Field 1 equal to 1 brings the extra award of field 4, and an empty field 4 is skipped.
        // With my = [1, 0, 20, f], f is awarded and 20 goes to both contribution totals below.
        if (loose::intAt(my, 1) == 1) {
            const json& kill = loose::at(my, 4);
            if (loose::size(kill) > 0) c_.userModel->award(json::array({kill}));
        }
        auto& mirror = c_.userModel->data.alliance;
        mirror.contribution += loose::numAt(my, 3);
        mirror.contributionAll += loose::numAt(my, 3);
        d.tRecord = loose::list(loose::get(reply, "notice"));
        mappintAllianceBaseInfo(loose::get(reply, "aBase"));
        if (done) done(loose::numAt(d.boss, 3), fightValue, bossLV, my);
    });
}

std::vector<ServantModel*> AllianceViewModel::getServantOrder(int upDown) const {
    return d.servants.getServantOrder(*c_.userModel, upDown);
}

// Uses the sort direction kept in d.upDown, while getServantOrder takes it from its caller.
std::vector<int64_t> AllianceViewModel::getNotCombat() const { return d.servants.getNotCombat(*c_.userModel, d.upDown); }

}  // namespace client
