/*
 * Sends the three role commands and turns a creation or login reply into the player record. A role
 * query only sets the clock and the server area, saves, and marks the run as in game. Creation and
 * login share one path: the session is stored, the configuration tables are brought to the version
 * the reply names, and the reply is mapped after that, because a servant, prop or wife without a
 * configuration row is skipped. Reply handlers run through one scope, which the destructor closes.
 */
#include "client/data/roleData.hpp"

#include <cmath>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

using json = nlohmann::json;
using Switch = UserModel::Switch;

namespace {

// A switch of the reply: its number, or the default when the reply has none.
Switch readSwitch(const json& v, Switch def) {
    // The cast drops a fraction, so 1.9 is stored as 1.
    auto d = loose::toNumber(v);
    if (!d) return def;
    return static_cast<int64_t>(*d);
}

int64_t readInt(const json& v, int64_t def) { return loose::integer(v, def); }
double readNum(const json& v, double def) { return loose::num(v, def); }

}  // namespace

// Keeps references, so the transport, player, server data and client data must outlive this
// object.
RoleData::RoleData(NetCaller& net, UserModel& user, ServerData& server, ClientData& client)
    : net_(net), user_(user), server_(server), client_(client) {}

// The reply handlers capture this, so they are ended before the members go.
RoleData::~RoleData() { scope_.close(); }

bool RoleData::Services::complete(std::vector<std::string>& missing) const {
    // Names and slots go in pairs. A hook added to Services must be added here too, or its absence
    // is never reported.
    return slots::complete(missing, "uptimeSeconds", uptimeSeconds, "setServerTime", setServerTime,
                           "areaType", areaType, "setAreaType", setAreaType, "saveLastArea", saveLastArea,
                           "saveStorage", saveStorage, "setInGame", setInGame,
                           "setHadDoneGuideID", setHadDoneGuideID,
                           "initActiveZipPathCache", initActiveZipPathCache, "reportRole", reportRole,
                           "initHint", initHint, "log", log);
}

void RoleData::writeLog(const std::string& line) const {
    if (services.log) services.log(line);
}

// A command that is no object is replaced by an empty one, since nlohmann throws when an array or
// a string is indexed by key. Any "cmd" the caller put in is overwritten.
void RoleData::reqRole(json command, ReplyCallback callback, ReplyCallback errFunc) {
    if (!command.is_object()) command = json::object();
    command["cmd"] = "010100";
    NetRequest r;
    r.data = std::move(command);
    r.ackFunc = scope_.wrap([this, callback = std::move(callback)](const json& reply) {
        // Whole seconds are used for both the clock offset and enterAppTime, so the two agree.
        const double up = services.uptimeSeconds ? std::floor(services.uptimeSeconds()) : 0;
        // Stores the game time at uptime zero: with 1000 in the reply and an uptime of 12.7, the
        // hook gets 1000 - 12 = 988, and adding the current uptime to that gives the time later
        // on.
        if (services.setServerTime) services.setServerTime(loose::numAt(loose::get(reply, "info"), 2) - up);
        user_.data.enterAppTime = up;
        const json area = services.areaType ? services.areaType() : json();
        if (services.setAreaType) services.setAreaType(area);
        // The area is handed over before saveStorage runs, so that the save can include it.
        if (services.saveLastArea) services.saveLastArea(area);
        if (services.saveStorage) services.saveStorage();
        if (services.setInGame) services.setInGame();
        if (callback) callback(reply);
    });
    // Handed on as given, outside the scope: it belongs to the caller and uses nothing of this
    // object.
    r.errFunc = std::move(errFunc);
    net_.call(std::move(r));
}

void RoleData::reqRoleReg(json command, ReplyCallback callback, ReplyCallback errFunc) {
    enter("010101", true, std::move(command), std::move(callback), std::move(errFunc));
}

void RoleData::reqRoleLogin(json command, ReplyCallback callback, ReplyCallback errFunc) {
    enter("010102", false, std::move(command), std::move(callback), std::move(errFunc));
}

// Waits twice, for the reply and then for the table check, and wraps both steps in the scope. When
// the check gives up, the inner step does not run: nothing is mapped and the caller's callback is
// not called.
void RoleData::enter(const char* cmd, bool created, json command, ReplyCallback callback,
                     ReplyCallback errFunc) {
    if (!command.is_object()) command = json::object();
    command["cmd"] = cmd;
    NetRequest r;
    r.data = std::move(command);
    r.ackFunc = scope_.wrap([this, created, callback = std::move(callback)](const json& reply) {
        user_.data.session = loose::str(reply, "session");
        // The check may finish long after this handler has returned, so the inner step holds its
        // own copy of the reply instead of a reference.
        server_.checkConfigTotalVer(loose::get(reply, "ver"), scope_.wrap([this, created, reply, callback] {
            roleDataMapping(reply);
            if (services.reportRole) services.reportRole(created);
            if (callback) callback(reply);
        }));
    });
    r.errFunc = std::move(errFunc);
    net_.call(std::move(r));
}

void RoleData::roleDataMapping(const json& reply) {
    UserModel::Data& d = user_.data;
    UserModel::SceneData& sd = user_.sceneData;
    // Must come first: fields missing from the reply fall back to the values this leaves in the
    // record.
    user_.initUserData();

    const json& base = loose::get(reply, "base");
    // Positions count from 1, and one past the end reads as null, so a shorter list leaves the
    // later fields at their defaults.
    auto b = [&](size_t i) -> const json& { return loose::at(base, i); };
    d.userID = readInt(b(1), d.userID);
    d.nickName = loose::text(b(2), d.nickName);
    d.figureID = readInt(b(3), d.figureID);
    d.vipLV = readInt(b(4), d.vipLV);
    d.officeLV = readInt(b(5), d.officeLV);
    d.foodLV = readInt(b(6), d.foodLV);
    d.moneyLV = readInt(b(7), d.moneyLV);
    d.soldier = readNum(b(8), d.soldier);
    d.money = readNum(b(9), d.money);
    d.food = readNum(b(10), d.food);
    d.gold = readNum(b(11), d.gold);
    d.exp = readNum(b(12), d.exp);
    d.RMB = readNum(b(13), d.RMB);
    // Only a list is accepted here; any other value becomes an empty list.
    d.firstRecharge = b(14).is_array() ? b(14) : json::array();
    d.readState = readNum(b(15), d.readState);
    if (services.setHadDoneGuideID) services.setHadDoneGuideID(readInt(b(16), 0));
    d.isFirstLogin = b(17).is_null() ? json(0) : b(17);
    // From here on a missing value becomes 0 and not what the record held.
    d.honorID = readInt(b(18), 0);
    d.roleCreateTime = readNum(b(19), 0);
    d.selkFigureID = readInt(b(20), 0);

    // Positions 1, 3, 5 and 8 are the ones used. Null is replaced by an empty list or 0, so the
    // record does not hold null for them.
    const json& fuli = loose::get(reply, "fuli");
    sd.firstFlush = loose::at(fuli, 1).is_null() ? json::array() : loose::at(fuli, 1);
    sd.monthOvertime = loose::numAt(fuli, 3, 0);
    sd.vipGet = loose::at(fuli, 5).is_null() ? json(0) : loose::at(fuli, 5);
    sd.yearOvertime = loose::numAt(fuli, 8, 0);
    d.kefu = loose::get(reply, "conn").is_null() ? json::array() : loose::get(reply, "conn");
    d.map = loose::get(reply, "map").is_null() ? json::array() : loose::get(reply, "map");
    if (services.initActiveZipPathCache) services.initActiveZipPathCache();

    // A row is the id followed by positional fields. An id without a model is logged and skipped,
    // and the remaining rows still load.
    for (const json& row : loose::list(loose::get(reply, "servant"))) {
        const int64_t id = loose::intAt(row, 1);
        ServantModel* s = user_.servant(id);
        if (!s) {
            writeLog("login: servant " + loose::textAt(row, 1, "none") + " has no configuration row");
            continue;
        }
        s->lv = loose::intAt(row, 2, s->lv);
        s->setProps(loose::list(loose::at(row, 3)));
        // Being listed in the reply is what clears the lock; servants that are not listed are left
        // untouched here.
        s->isLock = 0;
        s->initBooks(loose::list(loose::at(row, 4)));
        s->honorID = loose::intAt(row, 5, s->honorID);
        s->bookExp = loose::numAt(row, 6, s->bookExp);
        s->skillExp = loose::numAt(row, 7, s->skillExp);
        s->initSkills(loose::list(loose::at(row, 8)));
        s->initHalo(loose::list(loose::at(row, 9)));
    }
    for (const json& row : loose::list(loose::get(reply, "props"))) {
        PropModel* p = user_.prop(loose::intAt(row, 1));
        if (!p) {
            writeLog("login: prop " + loose::textAt(row, 1, "none") + " has no configuration row");
            continue;
        }
        // Unlike a servant's level, a missing count becomes 0 and does not keep the model's value.
        p->number = loose::numAt(row, 2, 0);
        p->getTime = loose::numAt(row, 3, 0);
    }
    for (const json& row : loose::list(loose::get(reply, "wives"))) {
        WifeModel* w = user_.wife(loose::intAt(row, 1));
        if (!w) {
            writeLog("login: wife " + loose::textAt(row, 1, "none") + " has no configuration row");
            continue;
        }
        w->isLock = 0;
        w->setFavor(loose::numAt(row, 2, w->favor));
        w->initSkill(loose::list(loose::at(row, 3)));
    }
    // Runs once after the loop, when the listed wives have their favor and skills.
    user_.initWifeAdd();

    // Each row makes a new model. A missing id reads as 0 and is dropped by the check below,
    // without a log line.
    for (const json& row : loose::list(loose::get(reply, "child"))) {
        const int64_t id = loose::intAt(row, 1);
        if (id <= 0) continue;
        auto c = std::make_shared<ChildModel>(&user_.env);
        c->childID = id;
        c->mommy = loose::intAt(row, 2);
        c->force = loose::numAt(row, 3);
        c->brains = loose::numAt(row, 4);
        c->political = loose::numAt(row, 5);
        c->charm = loose::numAt(row, 6);
        c->status = loose::intAt(row, 7);
        // Made for every child, so family is set even without a spouse; the fields then stay at
        // the defaults of ChildModel.
        auto spouse = std::make_shared<ChildModel>(&user_.env);
        const json& sp = loose::at(row, 8);
        if (loose::size(sp) > 0) {
            spouse->childID = loose::intAt(sp, 1);
            spouse->mommy = loose::intAt(sp, 2);
            spouse->force = loose::numAt(sp, 3);
            spouse->brains = loose::numAt(sp, 4);
            spouse->political = loose::numAt(sp, 5);
            spouse->charm = loose::numAt(sp, 6);
        }
        c->family = spouse;
        // The mother is found through the child's own mommy field. Without one the child goes
        // straight into childs under its id, where a repeated id replaces the earlier child.
        if (WifeModel* mother = user_.wife(c->mommy)) {
            mother->addChild(c);
        } else {
            // Kept in the record so the player's children still count.
            writeLog("login: child " + std::to_string(id) + " names no wife of the record");
            d.childs[id] = c;
        }
    }
    sd.gameNotice = loose::get(reply, "notice").is_null() ? json::array() : loose::get(reply, "notice");
    if (services.saveStorage) services.saveStorage();

    const json& keys = loose::get(reply, "keys");
    auto k = [&](size_t i) -> const json& { return loose::at(keys, i); };
    // The fallback for switches without a fixed default; the others name 0 or 1. With 19 entries
    // in keys, position 20 is null and isOpenFeast becomes 1, while position 28 gives
    // isOpenCrossRealmRank 0.
    const Switch none;
    d.isOpenChat = readSwitch(k(1), none);
    d.isOpenCrossChat = readSwitch(k(2), none);
    d.isOpenStrip = readSwitch(k(3), none);
    d.isFirstChat = readSwitch(k(4), none);
    d.isVip = readSwitch(k(5), none);
    d.isOpenJoinGroup = readSwitch(k(6), 0);
    d.isOpenCDKey = readSwitch(k(7), 0);
    d.isOpenAlliance = readSwitch(k(8), none);
    d.isOpenWelfare = readSwitch(k(9), none);
    d.isOpenServantHonor = readSwitch(k(10), none);
    // Positions 11 to 19 go to the scene data, not to the player data like their neighbours.
    UserModel::OneKeySwitch& ok = sd.oneKeySwitch;
    ok.oneKeyProducing = readSwitch(k(11), none);
    ok.oneKeyFind = readSwitch(k(12), none);
    ok.oneKeyChild = readSwitch(k(13), none);
    ok.oneKeyWife = readSwitch(k(14), none);
    ok.oneKeyPrisoner = readSwitch(k(15), none);
    ok.oneKeyUseProp = readSwitch(k(16), none);
    ok.oneKeyCollege = readSwitch(k(17), none);
    ok.oneKeyRestorePruducing = readSwitch(k(18), none);
    ok.oneKeyRestoreAffairs = readSwitch(k(19), none);
    d.isOpenFeast = readSwitch(k(20), 1);
    d.isOpenTaofa = readSwitch(k(21), 1);
    d.isOpenYamenChase = readSwitch(k(22), 1);
    d.isOpenServantIntensify = readSwitch(k(23), 1);
    d.isOpenAllianceChat = readSwitch(k(24), 1);
    d.isOpenDeath = readSwitch(k(25), 1);
    d.isOpenYearCard = readSwitch(k(26), 1);
    d.isOpenAllianceFight = readSwitch(k(27), 1);
    d.isOpenCrossRealmRank = readSwitch(k(28), 0);
    d.isOpenAllianceAssign = readSwitch(k(29), 1);
    d.isOpenTrade = readSwitch(k(30), 1);

    const json& lock = loose::get(reply, "lock");
    d.isHadAdultChild = loose::at(lock, 1).is_null() ? json(0) : loose::at(lock, 1);
    d.findOpenOfficeLV = loose::at(lock, 2).is_null() ? json(0) : loose::at(lock, 2);
    d.tLockScene = loose::at(lock, 3).is_array() ? loose::at(lock, 3) : json::array();

    if (services.setInGame) services.setInGame();
    // Comes after the mapping. On the login path the version check has already run, so the wife
    // table read here is the current one.
    client_.initData(server_.table("wife"));
    if (services.initHint) services.initHint();
}

}  // namespace client
