/*
 * Holds the player record and wires it to the model objects, which reach the record, the config
 * tables and each other through the hooks in env. The constructor binds those hooks and then
 * resets the record; initUserData later fills it with one object for each distinct positive id in
 * the servant, prop and wife tables. Unlocking wives and then recomputing their bonuses work on
 * these objects, so they belong after it and in that order.
 */
#include "client/model/userModel.hpp"

#include <cmath>
#include <limits>

#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

bool UserModel::Services::complete(std::vector<std::string>& missing) const {
    // Each name is paired with its slot by hand, so a new service goes unchecked until its pair is
    // added here.
    return slots::complete(missing, "curTime", curTime, "setCurTime", setCurTime, "isInGame", isInGame,
                           "relogin", relogin, "saveUserData", saveUserData,
                           "userDataDefaults", userDataDefaults, "saveStorage", saveStorage, "log", log,
                           "figureImage", figureImage);
}

using json = nlohmann::json;

UserModel::UserModel(const ServerData& serverData, const ClientData& clientData, NetCaller& net)
    : serverData_(serverData), clientData_(clientData), net_(net) {
    bindEnv();
    init();
}

// The hooks capture this and look into data when they are called, not when they are bound. They
// therefore stay valid after init replaces the record, and one binding in the constructor is
// enough.
void UserModel::bindEnv() {
    env.configTable = [this](std::string_view name) -> const cfg::Table& { return serverData_.table(name); };
    env.clientTable = [this](std::string_view name) -> const json& { return clientData_.table(name); };
    env.servant = [this](int64_t id) { return servant(id); };
    env.wife = [this](int64_t id) { return wife(id); };
    env.prop = [this](int64_t id) { return prop(id); };
    env.child = [this](int64_t id) { return child(id); };
    env.childs = [this] {
        std::vector<ChildModel*> out;
        for (auto& [id, c] : data.childs)
            if (c) out.push_back(c.get());
        return out;
    };
    env.storeChild = [this](const std::shared_ptr<ChildModel>& c) {
        // Files the child under the childID it has at this moment; an entry already under that id
        // is replaced.
        if (c) data.childs[c->childID] = c;
    };
    env.recordNum = [this](std::string_view field) {
        // The hook returns a plain double, so an unknown name becomes NaN, the same value an unset
        // switch gives. Comparisons such as < or == with NaN are false.
        return recordNum(field).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    env.existServantByType = [this](int64_t type) { return getExistServantByType(type); };
    env.initWifeAdd = [this] { initWifeAdd(); };
}

void UserModel::writeLog(const std::string& line) const {
    if (services.log) services.log(line);
}

void UserModel::init() {
    // Drops the record's share in its servants, props, wives and children, so raw pointers from
    // the lookups must not be kept across this call. services and env are left as they are.
    data = Data{};
    sceneData = SceneData{};
}

void UserModel::setGuid(const std::string& guid) {
    json* ud = services.saveUserData ? services.saveUserData() : nullptr;
    if (ud) {
        // The stored data belongs to one guid: a different guid, or a stored value that is not an
        // object, replaces all of it with the defaults.
        if (!ud->is_object() || loose::str(*ud, "guid") != guid) {
            *ud = services.userDataDefaults ? services.userDataDefaults() : json::object();
            // The guid is written by key below, which throws on a JSON array or number.
            if (!ud->is_object()) *ud = json::object();
            writeLog("重置用户的存储数据");
        }
        (*ud)["guid"] = guid;
    }
    data.guid = guid;
    if (services.saveStorage) services.saveStorage();
}

// The three maps are built aside and moved in at the end, so lookups made through env meanwhile
// still see the previous objects. Children are not touched.
void UserModel::initUserData() {
    std::map<int64_t, std::shared_ptr<ServantModel>> servants;
    forEachRow(serverData_.table("servants"), [&](const json& row) {
        int64_t id = loose::integer(loose::get(row, "servantID"));
        // The first row with an id wins; later duplicates and ids of zero or below are skipped.
        if (id <= 0 || servants.count(id)) return;
        auto s = std::make_shared<ServantModel>(&env);
        s->setServantID(id);
        servants[id] = s;
    });
    std::map<int64_t, std::shared_ptr<PropModel>> props;
    forEachRow(serverData_.table("props"), [&](const json& row) {
        int64_t id = loose::integer(loose::get(row, "propID"));
        if (id <= 0 || props.count(id)) return;
        auto p = std::make_shared<PropModel>(&env);
        p->setPropID(id);
        props[id] = p;
    });
    std::map<int64_t, std::shared_ptr<WifeModel>> wives;
    forEachRow(serverData_.table("wife"), [&](const json& row) {
        int64_t id = loose::integer(loose::get(row, "wifeID"));
        if (id <= 0 || wives.count(id)) return;
        auto w = std::make_shared<WifeModel>(&env);
        w->setWifeID(id);
        wives[id] = w;
    });
    data.servants = std::move(servants);
    data.props = std::move(props);
    data.wives = std::move(wives);
}

void UserModel::initWifeAdd() {
    for (auto& [id, s] : data.servants) {
        if (!s) continue;
        // All bonus fields return to zero before any wife skill runs, so nothing carries over from
        // an earlier call, such as the bonus of a wife who has since been locked.
        s->wifeForce = s->wifeBrains = s->wifePolitical = s->wifeCharm = 0;
        s->wifeForceAdd = s->wifeBrainsAdd = s->wifePoliticalAdd = s->wifeCharmAdd = 0;
    }
    for (auto& [id, w] : data.wives)
        if (w && w->isLock == 0) w->callSkill();
}

// Takes the complete set of unlocked wives, not an addition to it: everyone is locked first, then
// the listed ids are opened. An empty array thus locks them all, while a value that is not an
// array changes nothing. Ids without an object are ignored, and the bonuses stay as they were
// until initWifeAdd runs.
void UserModel::initUnlockWife(const json& wifeIDs) {
    if (!wifeIDs.is_array()) return;
    for (auto& [id, w] : data.wives)
        if (w) w->isLock = 1;
    for (const json& id : wifeIDs)
        if (WifeModel* w = wife(loose::integer(id))) w->isLock = 0;
}

ServantModel* UserModel::servant(int64_t id) const {
    // find leaves the map alone on a miss, where operator[] would insert a null entry. The
    // returned pointer is still owned by the record.
    auto it = data.servants.find(id);
    return it == data.servants.end() ? nullptr : it->second.get();
}

WifeModel* UserModel::wife(int64_t id) const {
    auto it = data.wives.find(id);
    return it == data.wives.end() ? nullptr : it->second.get();
}

PropModel* UserModel::prop(int64_t id) const {
    auto it = data.props.find(id);
    return it == data.props.end() ? nullptr : it->second.get();
}

ChildModel* UserModel::child(int64_t id) const {
    auto it = data.childs.find(id);
    return it == data.childs.end() ? nullptr : it->second.get();
}

// Matches the name against a table of member pointers and returns the address of the field inside
// data, so the caller can write the switch as well as read it. A switch missing from the table
// cannot be reached by name.
UserModel::Switch* UserModel::switchField(std::string_view name) {
    struct Entry {
        std::string_view name;
        Switch Data::*field;
    };
    static constexpr Entry kSwitches[] = {
        {"isOpenStrip", &Data::isOpenStrip},
        {"isOpenChat", &Data::isOpenChat},
        {"isOpenCrossChat", &Data::isOpenCrossChat},
        {"isFirstChat", &Data::isFirstChat},
        {"isVip", &Data::isVip},
        {"isOpenJoinGroup", &Data::isOpenJoinGroup},
        {"isOpenCDKey", &Data::isOpenCDKey},
        {"isOpenAlliance", &Data::isOpenAlliance},
        {"isOpenYamenChase", &Data::isOpenYamenChase},
        {"isOpenServantIntensify", &Data::isOpenServantIntensify},
        {"isOpenAllianceChat", &Data::isOpenAllianceChat},
        {"isOpenYearCard", &Data::isOpenYearCard},
        {"isOpenDeath", &Data::isOpenDeath},
        {"isOpenAllianceAssign", &Data::isOpenAllianceAssign},
        {"isOpenServantHonor", &Data::isOpenServantHonor},
        {"isOpenWelfare", &Data::isOpenWelfare},
        {"isOpenAllianceFight", &Data::isOpenAllianceFight},
        {"isOpenCrossRealmRank", &Data::isOpenCrossRealmRank},
        {"isOpenFeast", &Data::isOpenFeast},
        {"isOpenTaofa", &Data::isOpenTaofa},
        {"isOpenTrade", &Data::isOpenTrade},
    };
    for (const Entry& e : kSwitches)
        if (e.name == name) return &(data.*e.field);
    return nullptr;
}

std::optional<double> UserModel::recordNum(std::string_view field) const {
    // Switches are tried first: isVip holding 1 gives 1.0 and an unset one gives NaN, while gold
    // is no switch and falls through to the table below. The const_cast only reuses the lookup;
    // nothing is written through the pointer.
    if (Switch* s = const_cast<UserModel*>(this)->switchField(field))
        return s->has_value() ? static_cast<double>(**s) : std::numeric_limits<double>::quiet_NaN();
    struct Entry {
        std::string_view name;
        double value;
    };
    // Built anew on each call because it copies current values. The attributes and favor are read
    // as last stored in the record, not recomputed here.
    const Entry nums[] = {
        {"userID", static_cast<double>(data.userID)},   {"figureID", static_cast<double>(data.figureID)},
        {"honorID", static_cast<double>(data.honorID)}, {"soldier", data.soldier},
        {"money", data.money},                          {"food", data.food},
        {"gold", data.gold},                            {"foodLV", static_cast<double>(data.foodLV)},
        {"moneyLV", static_cast<double>(data.moneyLV)}, {"officeLV", static_cast<double>(data.officeLV)},
        {"exp", data.exp},                              {"RMB", data.RMB},
        {"vipLV", static_cast<double>(data.vipLV)},     {"childSeat", static_cast<double>(data.childSeat)},
        {"selkFigureID", static_cast<double>(data.selkFigureID)},
        {"force", data.force},                          {"brains", data.brains},
        {"political", data.political},                  {"charm", data.charm},
        {"influence", data.influence},                  {"favor", data.favor},
    };
    for (const Entry& e : nums)
        if (e.name == field) return e.value;
    return std::nullopt;
}

}  // namespace client
