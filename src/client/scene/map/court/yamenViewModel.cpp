/*
 * Sends the court's commands and maps each reply into the shared state d, then answers the
 * questions the court screens ask of that state. A request goes out through send, its reply is
 * mapped, and only then does the caller's done run, so done can read d at once. Entering fills the
 * daily counters, readying a case or asking for its preparations fills fightInfo, and each fight
 * updates fightInfo until the case ends. The flags haveAccept and isCallPreparations and the held
 * rival reply decide whether a later call asks the server again. The rule methods further down
 * read d and the config tables.
 */
#include "client/scene/map/court/yamenViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/court/yamenDuel.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

// Every command goes through here, so each carries the player's guid. The callbacks capture this,
// which is why both are wrapped in scope_. The error reply itself is dropped: failed only learns
// that the request did not succeed.
void YamenViewModel::send(const char* cmd, json extra, std::function<void(const json&)> ack,
                          std::function<void()> failed) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", c_.userModel->data.guid}};
    // The extra keys are written last, so one named cmd or guid would replace the value set above.
    for (auto& [k, v] : extra.items()) r.data[k] = v;
    r.ackFunc = scope_.wrap(std::move(ack));
    if (failed) r.errFunc = scope_.wrap([failed](const json&) { failed(); });
    c_.gNet->call(std::move(r));
}

void YamenViewModel::toast(const std::string& text) const {
    if (c_.gUI) c_.gUI->toast(text);
}

// Builds a new object that shares the player's env but is not the entry in the player's servant
// list, so levels and books set on it for a duel leave the owned servant unchanged.
std::shared_ptr<ServantModel> YamenViewModel::newServant(int64_t id) const {
    auto s = std::make_shared<ServantModel>(&c_.userModel->env);
    s->setServantID(id);
    return s;
}

std::optional<int64_t> YamenViewModel::wholeNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double n = v.get<double>();
    // The bound keeps the cast in range and stays below 2^53, where doubles still hold whole
    // numbers exactly. So 3 and 3.0 give 3, while 3.5 gives none.
    if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > 1e15) return std::nullopt;
    return static_cast<int64_t>(n);
}

// ---------------------------------------------------------------- requests

void YamenViewModel::reqEnter(std::function<void(const json&)> done) {
    // The state is mapped before done runs, so a screen opened from done already sees the new
    // counters.
    send(kEnterCmd, json::object(), [this, done](const json& reply) {
        mappingEnter(reply);
        if (done) done(reply);
    });
}

// A reply whose info is not an array leaves the whole state as it was. Otherwise the fields are
// overwritten, not merged.
void YamenViewModel::mappingEnter(const json& reply) {
    const json& info = loose::get(reply, "info");
    if (!info.is_array()) return;
    d.myServantID = loose::intAt(info, 1);
    d.noReadVisitNum = loose::intAt(info, 2);
    d.fightTimes = loose::intAt(info, 3);
    d.nextFightTime = loose::numAt(info, 4);
    d.haveAccept = loose::intAt(info, 5);
    d.yamenIntegral = loose::numAt(info, 6);
    d.fightType = loose::intAt(info, 7);
    d.haveReceive = loose::intAt(info, 8);
    // Entering again must not append to the old list, or servants already sent out would pile up.
    d.hadFightList.clear();
    for (const json& id : loose::list(loose::at(info, 9))) d.hadFightList.push_back(loose::integer(id));
    d.noticeInfo = loose::list(loose::at(info, 10));
    d.lastCombo = loose::intAt(info, 11);
    d.noticeConditions = loose::intAt(info, 12, 0);
    d.propTimes = loose::intAt(info, 13, 0);
}

// The first answer is held in d.isCallData and reused until a case is readied, so reopening the
// dialog shows the same rival. done runs even when no rival was found; the caller has to look at
// enemyUserID, which is then 0.
void YamenViewModel::reqRival(std::function<void()> done) {
    auto answer = [this, done](const json& reply) {
        d.isCallData = reply;
        const json& enemy = loose::get(reply, "enemy");
        d.enemyUserID = loose::intAt(enemy, 1);
        d.enemyName = loose::textAt(enemy, 2);
        if (d.enemyUserID == 0) toast(kNoRival);
        if (done) done();
    };
    if (d.isCallData) {
        // The held rival answers after the transport's short delay; nothing goes out.
        NetRequest r;
        r.data = {{"cmd", kRivalCmd}};
        r.isSend = false;
        r.ackFunc = scope_.wrap([this, answer](const json&) {
            // The held reply is read when the delayed answer arrives, not when it was asked for,
            // and it may have been reset by then. The copy also keeps answer from reading the very
            // value it assigns.
            const json held = d.isCallData ? *d.isCallData : json();
            answer(held);
        });
        c_.gNet->call(std::move(r));
        return;
    }
    send(kRivalCmd, json::object(), answer);
}

// With the preparations already held, done runs at once inside this call; otherwise it runs after
// the reply. Callers must cope with both. d.myServantID has to be set beforehand, because the
// servant record is mapped onto that id.
void YamenViewModel::reqEnterPreFight(std::function<void()> done) {
    if (d.isCallPreparations == 1) {
        if (done) done();
        return;
    }
    send(kPreFightCmd, json::object(), [this, done](const json& reply) {
        mappingMyServantModel(loose::get(reply, "servant"));
        mappingPreFightData(reply);
        d.isCallPreparations = 1;
        if (done) done();
    });
}

// Kinds 2 and 3 draw on the same prop, so a revenge and a challenge use up one common stock. A
// result of 0 makes reqReady send without asking.
int64_t YamenViewModel::ticketProp(int64_t fightType) {
    switch (fightType) {
        case 2:
        case 3: return 45;
        case 4: return 46;
        case 5: return 115;
        default: return 0;
    }
}

const char* YamenViewModel::ticketQuestion(int64_t fightType) {
    switch (fightType) {
        case 2: return "进行复仇？";
        case 3: return "进行挑战？";
        case 5: return "进行追杀？";
        default: return "";
    }
}

// A running case stops the request before any question is shown. Kinds with a ticket wait for the
// player's confirmation, the others go out directly. done runs only after the server accepted,
// never on a cancel, a missing ticket or a refusal.
void YamenViewModel::reqReady(ReadyArgs a, std::function<void()> done) {
    if (d.haveAccept == 1) {
        toast(kCaseRunning);
        return;
    }
    const int64_t prop = ticketProp(a.fightType);
    if (prop == 0) {
        sendReady(a, prop, std::move(done));
        return;
    }
    PropModel* p = c_.userModel->prop(prop);
    ItemFrameOptions o;
    o.prop = p;
    // A prop the player has no record of cannot be passed as an object, so the frame gets a format
    // array that names it by id.
    if (!p) o.format = json::array({2, prop, 0, 1});
    o.text1 = "是否消耗";
    o.text2 = ticketQuestion(a.fightType);
    o.okListener = scope_.wrap([this, a, prop, done] {
        // The stock is looked up again on confirmation, since it may have changed while the frame
        // was open. A missing record counts as none left.
        PropModel* have = c_.userModel->prop(prop);
        if (!have || have->number <= 0) {
            toast((have ? have->getPropName() : std::string()) + "不足！");
            return;
        }
        sendReady(a, prop, done);
    });
    if (c_.gUI) c_.gUI->boxes.createItemFrame(o);
}

void YamenViewModel::sendReady(const ReadyArgs& a, int64_t prop, std::function<void()> done) {
    json keys = {{"fightType", a.fightType}, {"enemyUserID", a.enemyUserID}, {"servantID", a.servantID}};
    send(kReadyCmd, std::move(keys), [this, a, prop, done](const json& reply) {
        // The id must be set before the servant is mapped, because mappingMyServantModel builds
        // its object from d.myServantID.
        d.myServantID = a.servantID;
        mappingMyServantModel(loose::get(reply, "servant"));
        d.haveAccept = 1;
        d.fightType = a.fightType;
        // Dropping the held reply makes the next reqRival ask the server for a new opponent.
        d.isCallData.reset();
        // Only these kinds mark the servant as sent out, which moves it to the back of
        // getServantOrder. Kind 4 costs a ticket but adds nothing here.
        if (a.fightType == 2 || a.fightType == 3 || a.fightType == 5) d.hadFightList.push_back(a.servantID);
        // The local stock follows the ticket that was spent, and only once the reply has arrived,
        // so a refused request costs nothing on screen.
        if (PropModel* p = prop ? c_.userModel->prop(prop) : nullptr) p->number -= 1;
        // This reply carries the same servant and info parts as the preparations request, so
        // reqEnterPreFight need not send one for this case.
        d.isCallPreparations = 1;
        mappingPreFightData(reply);
        if (done) done();
    });
}

void YamenViewModel::reqFight(int64_t index, std::function<void(bool)> done, std::function<void()> failed) {
    send(
        kFightCmd, {{"index", index}},
        [this, index, done](const json& reply) {
            // The bought tier is cleared with each fight, which leaves the next fight without one
            // until reqBuff sets it again.
            d.fightInfo.myInfo.buyLevel = 0;
            // The index counts from 1 and must be stored before the mapping, which uses it to find
            // the enemy that was fought.
            d.fightInfo.fightEnemyIndex = index;
            const bool over = mappingFightData(reply);
            if (done) done(over);
        },
        std::move(failed));
}

// The reply holds new totals, not increments, so they replace the old values. A value missing from
// it keeps the current one, gold included.
void YamenViewModel::reqBuff(int64_t index, std::function<void(const json&)> done) {
    send(kBuffCmd, {{"index", index}}, [this, index, done](const json& reply) {
        MyInfo& m = d.fightInfo.myInfo;
        const json& info = loose::get(reply, "info");
        m.buyLevel = index;
        m.curHP = loose::numAt(info, 1, m.curHP);
        m.fightAdd = loose::numAt(info, 2, m.fightAdd);
        m.skillAdd = loose::numAt(info, 3, m.skillAdd);
        m.star = loose::numAt(info, 4, m.star);
        c_.userModel->data.gold = loose::numAt(info, 5, c_.userModel->data.gold);
        if (done) done(reply);
    });
}

void YamenViewModel::reqAward(std::function<void(const json&)> done, std::function<void()> failed) {
    send(
        kAwardCmd, json::object(),
        [this, done](const json& reply) {
            const json& reward = loose::get(reply, "reward");
            // The reward is kept for getAwardTable, which puts it first among the cards, so this
            // request has to be answered before that table is built.
            d.tAward = reward;
            // Only a non-empty array is credited to the player; anything else is stored in tAward
            // but awards nothing.
            if (reward.is_array() && !reward.empty()) c_.userModel->award(json::array({reward}));
            if (done) done(reply);
        },
        std::move(failed));
}

void YamenViewModel::reqVisit(std::function<void(const json&)> done) {
    send(kVisitCmd, json::object(), [this, done](const json& reply) {
        d.noReadVisitNum = 0;
        // Turns [a, b, c] into [c, b, a]. The order still matters after the later sorts: they are
        // stable, so rows with equal keys stay in this reversed order.
        auto reversed = [](const json& v) {
            json out = json::array();
            const json& l = loose::list(v);
            for (auto it = l.rbegin(); it != l.rend(); ++it) out.push_back(*it);
            return out;
        };
        d.enemyInfo = reversed(loose::get(reply, "enemy"));
        d.defendInfo = reversed(loose::get(reply, "defend"));
        if (done) done(reply);
    });
}

void YamenViewModel::reqNotice(std::function<void(const json&)> done, std::function<void()> failed) {
    send(
        kNoticeCmd, json::object(),
        [this, done](const json& reply) {
            // The entry and fight replies write this same list, so the board shows whichever of
            // them arrived last.
            d.noticeInfo = loose::list(loose::get(reply, "info"));
            d.killInfo = loose::list(loose::get(reply, "canRankList"));
            if (done) done(reply);
        },
        std::move(failed));
}

void YamenViewModel::reqRank(std::function<void(const json&)> done) {
    send(kRankCmd, json::object(), [this, done](const json& reply) {
        const json& rank = loose::get(reply, "rank");
        d.myRank = loose::numAt(rank, 1);
        d.myScore = loose::numAt(rank, 2);
        d.playerRank = loose::list(loose::get(reply, "school"));
        if (done) done(reply);
    });
}

void YamenViewModel::reqEnemy(int64_t goalUserID, std::function<void(const json&)> done) {
    send(kEnemyCmd, {{"goalUserID", goalUserID}}, [this, done](const json& reply) {
        d.chaseInfo = loose::list(loose::get(reply, "enemy"));
        if (done) done(reply);
    });
}

// ---------------------------------------------------------------- mappings

void YamenViewModel::mappingPreFightData(const json& reply) {
    // Replaces the numbers and the enemy side of the case but leaves sModel alone; that comes from
    // mappingMyServantModel.
    MyInfo& m = d.fightInfo.myInfo;
    const json& info = loose::get(reply, "info");
    m.fightAdd = loose::numAt(info, 1);
    m.skillAdd = loose::numAt(info, 2);
    m.curHP = loose::numAt(info, 3);
    m.maxHP = loose::numAt(info, 4);
    m.star = loose::numAt(info, 5);
    m.buyLevel = loose::intAt(info, 6);
    m.buff = loose::list(loose::at(info, 7));
    EnemyInfo& e = d.fightInfo.enemyInfo;
    const json& enemy = loose::get(reply, "enemy");
    e.name = loose::textAt(enemy, 1);
    e.servants.clear();
    for (const json& row : loose::list(loose::at(enemy, 2))) {
        EnemyServant s;
        s.servantID = loose::intAt(row, 1);
        s.lv = loose::intAt(row, 2);
        s.cardBg = wholeNumber(loose::at(row, 3));
        e.servants.push_back(s);
    }
    e.deadServantNum = loose::intAt(enemy, 3);
    e.servantNum = loose::intAt(enemy, 4);
    e.yamenIntegral = loose::numAt(enemy, 5);
}

// Needs d.myServantID to be current. A level or honour missing from the record keeps the value the
// new object started with. The finished object is swapped in at the end, so holders of the old
// pointer keep an unchanged servant.
void YamenViewModel::mappingMyServantModel(const json& record) {
    auto s = newServant(d.myServantID);
    s->lv = loose::intAt(record, 1, s->lv);
    s->setProps(loose::list(loose::at(record, 2)));
    s->initBooks(loose::list(loose::at(record, 3)));
    s->honorID = loose::intAt(record, 4, s->honorID);
    s->initSkills(loose::list(loose::at(record, 5)));
    d.fightInfo.myInfo.sModel = std::move(s);
}

// Takes a snapshot of both fighters as they stood before the fight, then applies the result, and
// returns true when the case is over. The order matters: with 500 health before and 320 in the
// reply, roleOne must hold 500 for the replay while myInfo ends at 320. The enemy list, too, is
// read here before the reply replaces it.
bool YamenViewModel::mappingFightData(const json& reply) {
    FightInfo& f = d.fightInfo;
    MyInfo& m = f.myInfo;
    EnemyInfo& e = f.enemyInfo;
    d.sequence = loose::get(reply, "sequence");

    Fighter one;
    one.servantID = d.myServantID;
    one.servant = newServant(d.myServantID);
    if (m.sModel) {
        one.lv = m.sModel->lv;
        one.servant->lv = m.sModel->lv;
        one.servant->books = m.sModel->books;
        for (const BookModel& b : m.sModel->books) one.books.push_back(json::array({b.bookID, b.bookLV}));
        // The model gives fractions and the fighter holds percent, so 0.25 becomes 25.
        one._critRatio = m.sModel->getCritRatio() * 100;
        one._critAdd = m.sModel->getCritAdd() * 100;
    }
    one.curHP = m.curHP;
    one.maxHP = m.maxHP;
    one._books = one.books;
    one._bookNum = static_cast<int64_t>(one.books.size());
    one._totalBookAttr = one.servant->getBookTotalAttr();

    const json& es = loose::get(reply, "enemyServant");
    Fighter two;
    // Index 0 or below becomes 0 before the cast could wrap it into a huge number. An index
    // outside the list leaves the enemy with id 0 and level 0.
    const size_t at = f.fightEnemyIndex >= 1 ? static_cast<size_t>(f.fightEnemyIndex) : 0;
    if (at >= 1 && at <= e.servants.size()) {
        two.servantID = e.servants[at - 1].servantID;
        two.lv = e.servants[at - 1].lv;
    }
    two.servant = newServant(two.servantID);
    two.servant->lv = two.lv;
    // The enemy enters at full health, so one number serves as both current and maximum.
    two.curHP = two.maxHP = loose::numAt(es, 1);
    two.books = loose::list(loose::at(es, 3));
    two.servant->initBooks(two.books);
    two._books = two.books;
    two._bookNum = static_cast<int64_t>(two.books.size());
    two._totalBookAttr = two.servant->getBookTotalAttr();
    // The bonus comes first and the ratio second, the reverse of roleOne's lines, and both are
    // stored as sent, without the factor 100.
    two._critAdd = loose::numAt(loose::at(es, 2), 1);
    two._critRatio = loose::numAt(loose::at(es, 2), 2);

    f.fightData.roleOne = std::move(one);
    f.fightData.roleTwo = std::move(two);

    const json& info = loose::get(reply, "info");
    // The id may change here. roleOne was filled earlier and keeps the servant that fought.
    d.myServantID = loose::intAt(info, 1, d.myServantID);
    // Unlike its neighbours this falls back to 0, not to the old value, so a reply without health
    // counts as a defeat and ends the case.
    m.curHP = loose::numAt(info, 2, 0);
    f.fighgEffectInfo.seed = loose::numAt(info, 3);
    d.noReadVisitNum = loose::intAt(info, 4, d.noReadVisitNum);
    d.nextFightTime = loose::numAt(info, 5, d.nextFightTime);
    d.fightTimes = loose::intAt(info, 6, d.fightTimes);
    e.yamenIntegral = loose::numAt(info, 7, e.yamenIntegral);
    f.fighgEffectInfo.books = loose::list(loose::at(es, 3));
    f.fighgEffectInfo.result = loose::list(loose::get(reply, "result"));
    e.servants.clear();
    for (const json& row : loose::list(loose::get(reply, "servant"))) {
        EnemyServant s;
        s.servantID = loose::intAt(row, 1);
        s.lv = loose::intAt(row, 2);
        s.cardBg = wholeNumber(loose::at(row, 3));
        e.servants.push_back(s);
    }
    d.noticeInfo = loose::list(loose::get(reply, "notice"));
    m.buff = loose::list(loose::get(reply, "buff"));

    const json& result = f.fighgEffectInfo.result;
    // The experience goes to the player's own servant, found by the id that fought, since
    // d.myServantID may already name another. This and the two lines below are increments, so
    // mapping one reply twice would count them twice.
    if (ServantModel* s = c_.userModel->servant(f.fightData.roleOne.servantID)) s->bookExp += loose::numAt(result, 1);
    d.yamenIntegral += loose::numAt(result, 2);
    m.star += loose::numAt(result, 3);

    // Surviving means one more enemy is beaten. With 20 enemies and 19 beaten, a win makes 20 and
    // closes the case; a loss closes it at any count.
    if (m.curHP > 0) e.deadServantNum += 1;
    if (e.deadServantNum == e.servantNum || !(m.curHP > 0)) {
        // Both flags fall together: the next case can be readied, and its preparations are
        // requested afresh.
        d.haveAccept = 0;
        d.isCallPreparations = 0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- rules

int YamenViewModel::getState() const {
    // The order of the tests is the rule, as several can hold at once. A running case (2) wins
    // over everything, then the used-up day (5), then normal cases used with extra ones left (4),
    // then the rest (3), no servant (0) and ready (1). With 4 normal and 2 extra cases, 4 fights
    // give state 4 and 6 give state 5; without extra cases, 4 fights give 5 straight away.
    if (d.haveAccept == 1) return 2;
    if (d.fightTimes >= d.normalTimes + d.propTimes) return 5;
    if (d.fightTimes >= d.normalTimes) return 4;
    const double now = c_.timelib ? c_.timelib->getCurTime() : 0;
    // The exact end moment still counts as resting. Without a clock now is 0, so any end time from
    // 0 up reads as resting.
    if (d.nextFightTime - now >= 0) return 3;
    if (d.myServantID == -1) return 0;
    return 1;
}

// Opens at 15 unlocked servants; null entries and those still locked do not count.
bool YamenViewModel::getIsOpen() const {
    size_t n = 0;
    for (const ServantModel* s : c_.userModel->getUnLockServant()) n += s && s->isLock == 0;
    return n >= 15;
}

std::string YamenViewModel::getHaveAccept() const {
    switch (d.fightType) {
        case 2: return "门客复仇中";
        case 3: return "门客挑战中";
        case 5: return "门客追杀中";
        default: return "门客缉捕中";
    }
}

std::set<int64_t> YamenViewModel::isBattle() const { return {d.hadFightList.begin(), d.hadFightList.end()}; }

// Servants not yet sent come first, then those already sent, each group by falling book total. If
// A has 300 but was sent, while B has 100 and C has 200, the order is C, B, A. Locked servants and
// those below kFightLevel are left out; exactly that level is enough.
std::vector<int64_t> YamenViewModel::getServantOrder() const {
    const std::set<int64_t> sent = isBattle();
    std::vector<std::pair<int64_t, double>> fresh, again;
    for (const auto& [id, s] : c_.userModel->data.servants) {
        if (!s || s->isLock != 0 || s->lv < kFightLevel) continue;
        (sent.count(id) ? again : fresh).emplace_back(id, s->getBookTotalAttr());
    }
    auto byBooks = [](const auto& a, const auto& b) { return a.second > b.second; };
    std::stable_sort(fresh.begin(), fresh.end(), byBooks);
    std::stable_sort(again.begin(), again.end(), byBooks);
    std::vector<int64_t> out;
    for (const auto& p : fresh) out.push_back(p.first);
    for (const auto& p : again) out.push_back(p.first);
    return out;
}

// Returns the first threshold not below kills and relies on the rows rising. With thresholds 3, 6
// and 10, 4 kills give 6, 6 kills give 6, and 12 give the last one, 10. An empty table gives 0.
int64_t YamenViewModel::getCurNeedWinNum(int64_t kills) const {
    const cfg::Table& rows = loose::list(c_.serverData->table("yamenCombo"));
    int64_t last = 0;
    for (const json& row : rows) {
        const int64_t win = loose::integer(loose::get(row, "WinTimes"));
        if (kills <= win) return win;
        last = win;
    }
    return last;
}

// The hint shows only while the next threshold can still be reached against this enemy's number of
// servants. With thresholds 3, 6 and 10 and 7 servants, 4 kills show it, as 6 is within reach, but
// 7 kills do not, as 10 is not.
bool YamenViewModel::isShowHint(int64_t kills) const {
    const cfg::Table& rows = loose::list(c_.serverData->table("yamenCombo"));
    if (rows.empty()) return false;
    if (kills > loose::integer(loose::get(rows.back(), "WinTimes"))) return false;
    int64_t previous = 0;
    const int64_t have = d.fightInfo.enemyInfo.servantNum;
    for (const json& row : rows) {
        const int64_t win = loose::integer(loose::get(row, "WinTimes"));
        if (have < win && kills > previous) return false;
        previous = win;
    }
    return true;
}

// Slot 0 is the reward really won; the other five are filled from the level's list for show. kills
// must equal a threshold exactly, or no level is found and those slots stay null. The won reward
// is not taken out of the list, so it can appear again.
json YamenViewModel::getAwardTable(int64_t kills) {
    json out = json::array({d.tAward});
    std::optional<int64_t> level;
    for (const json& row : loose::list(c_.serverData->table("yamenCombo")))
        if (loose::integer(loose::get(row, "WinTimes")) == kills) level = loose::integer(loose::get(row, "levelID"));
    json full = json::array();
    // The check for at least 1 keeps a negative level from turning into a huge row number.
    if (level && *level >= 1) full = loose::list(c_.serverData->row("yamenCombo_reward", static_cast<size_t>(*level)));
    json pool = full;
    for (size_t i = 1; i < kAwardCards; ++i) {
        // Draws do not repeat until the list is used up, then it starts over: with 3 rewards, the
        // five slots take all 3 and then 2 more from a fresh copy.
        if (pool.empty()) pool = full;
        if (pool.empty()) {
            out.push_back(nullptr);  // no rewards for the level: an empty slot
            continue;
        }
        const double n = static_cast<double>(pool.size());
        size_t pick = c_.langRandom ? static_cast<size_t>(c_.langRandom->random(n)) : 1;
        // Picks count from 1, hence the subtraction below. The clamp keeps an unexpected draw
        // inside the list.
        pick = std::clamp<size_t>(pick, 1, pool.size());
        out.push_back(pool[pick - 1]);
        pool.erase(pool.begin() + static_cast<long>(pick - 1));
    }
    return out;
}

// The kind comes from the tier's pair in buff, and the row must match both kind and tier. Until
// the first enemy of the case is beaten a separate table applies, so the same tier can have other
// values after the first win.
json YamenViewModel::getTempAttribute(int64_t tier) const {
    const MyInfo& m = d.fightInfo.myInfo;
    const json& pair = loose::at(m.buff, static_cast<size_t>(std::max<int64_t>(tier, 0)));
    const int64_t kind = loose::intAt(pair, 1);
    const char* table = d.fightInfo.enemyInfo.deadServantNum == 0 ? "yamenBuff_first" : "yamenBuff";
    json out = json::array();
    for (const json& row : loose::list(c_.serverData->table(table)))
        if (loose::integer(loose::get(row, "buffType")) == kind && loose::integer(loose::get(row, "levelID")) == tier)
            out.push_back(row);
    return out;
}

// A star price of 0 means the tier is paid in gold; otherwise gold is not looked at. Holding
// exactly the price is enough: 5 stars buy a tier of 5, 4 do not. A tier without a row cannot be
// bought.
bool YamenViewModel::buffEnough(int64_t tier) const {
    const json rows = getTempAttribute(tier);
    if (rows.empty()) return false;
    const json& row = rows[0];
    const double star = loose::num(row, "star", 0);
    if (star == 0) return loose::num(row, "gold", 0) <= c_.userModel->data.gold;
    return star <= d.fightInfo.myInfo.star;
}

bool YamenViewModel::getIsFightFirst(double levelOne, double levelTwo, const std::function<double(double)>& draw) {
    return isFightFirst(levelOne, levelTwo, draw);
}

// The list is built once and lives until the program ends, so callers may keep the reference.
const std::vector<std::string>& YamenViewModel::hurtTexts() {
    static const std::vector<std::string> texts{"一派胡言！", "竟敢强词夺理！", "可恶！",       "没想到……",
                                                "唔……",       "这家伙！",       "岂有此理！",   "怎么会这样……",
                                                "让我再想想……", "不知所谓……"};
    return texts;
}

std::string YamenViewModel::getHurtText() {
    const auto& texts = hurtTexts();
    const int64_t n = static_cast<int64_t>(texts.size());
    int64_t pos = c_.langRandom ? static_cast<int64_t>(c_.langRandom->random(static_cast<double>(n))) : 1;
    pos = std::clamp<int64_t>(pos, 1, n);
    // The same text never comes twice in a row: a repeat moves on to the next, or back by one at
    // the end of the list. Drawing 4 after 4 gives 5, and 10 after 10 gives 9. lastHurt_ starts at
    // 0, which no draw can match.
    if (pos == lastHurt_) pos = pos + 1 <= n ? pos + 1 : pos - 1;
    lastHurt_ = pos;
    return texts[static_cast<size_t>(pos - 1)];
}

std::string YamenViewModel::getVisitTime(double time) const { return c_.timelib ? c_.timelib->getTimePass(time) : ""; }

namespace {

// Largest value first, with ties left in their existing order. Anything but an array is left
// untouched.
void sortByField(json& rows, size_t field) {
    if (!rows.is_array()) return;
    std::stable_sort(rows.begin(), rows.end(),
                     [field](const json& a, const json& b) { return loose::numAt(a, field) > loose::numAt(b, field); });
}

}  // namespace

// Sorts the stored list itself and returns a reference to it, so the contents change under the
// caller when the next visits reply arrives.
const json& YamenViewModel::getEnemyListTimes() {
    sortByField(d.enemyInfo, 6);
    return d.enemyInfo;
}

// Works like the enemy list, but these rows are ordered by field 5, not 6.
const json& YamenViewModel::getDefendListTimes() {
    sortByField(d.defendInfo, 5);
    return d.defendInfo;
}

// Asks playerNumber itself, so the check and the conversion cannot disagree about what is valid.
bool YamenViewModel::isCheck(const std::string& text) { return playerNumber(text).has_value(); }

std::optional<int64_t> YamenViewModel::playerNumber(const std::string& text) { return numlib::playerNumber(text); }

}  // namespace client
