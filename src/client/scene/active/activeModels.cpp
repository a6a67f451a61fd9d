#include "client/scene/active/activeModels.hpp"

#include <algorithm>

#include "client/data/serverData.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

double ActiveSources::now() const {
    return user && user->services.curTime ? user->services.curTime() : 0;
}

std::vector<json> ActiveSources::rows(int64_t family) const {
    std::vector<json> out;
    if (!server) return out;
    const json& table = server->table("activeTime");
    auto take = [&](const json& entry) {
        if (loose::integer(loose::get(entry, "activeType")) != family) return;
        for (const json& r : loose::list(loose::get(entry, "activeDetail")))
            if (r.is_object()) out.push_back(r);
    };
    if (table.is_array()) {
        for (const json& e : table) take(e);
    } else if (table.is_object()) {
        for (auto it = table.begin(); it != table.end(); ++it) take(it.value());
    }
    return out;
}

bool ActiveSources::shown(const json& row) const {
    const double t = now();
    return loose::num(row, "aStart", 0) <= t && t <= loose::num(row, "iEnd", 0);
}

bool ActiveSources::running(const json& row) const {
    const double t = now();
    return loose::num(row, "aStart", 0) < t && t < loose::num(row, "aEnd", 0);
}

bool RechargeAwardViewModel::getIsOpen() const {
    for (int64_t f : {3, 5})
        for (const json& r : src.rows(f))
            if (src.running(r)) return true;
    return false;
}

bool AtlistRankViewModel::getIsOpen() const {
    for (const json& r : src.rows(1))
        if (src.shown(r)) return true;
    return false;
}

bool LimitAwardViewModel::getIsOpen() const {
    for (const json& r : src.rows(2))
        if (src.shown(r)) return true;
    return false;
}

bool RecruitingViewModel::getIsOpen(int64_t openType) {
    data["openType"] = openType;
    for (const json& r : src.rows(openType))
        if (src.shown(r)) return true;
    return false;
}

bool RecruitingViewModel::getIsAddRed(int64_t openType) const {
    if (!src.user || !src.server) return false;
    for (const json& r : src.rows(openType)) {
        if (!src.shown(r)) continue;
        const int64_t servantID = loose::integer(loose::get(r, "smallType"));
        const ServantModel* s = src.user->servant(servantID);
        if (s && s->isLock == 0) continue;
        const json* cfg = nullptr;
        for (const json& row : loose::list(src.server->table("servants")))
            if (loose::integer(loose::get(row, "servantID")) == servantID) cfg = &row;
        if (!cfg) continue;
        const json& cost = loose::at(loose::get(*cfg, "unLockFormat"), 1);
        if (!cost.is_array()) continue;
        if (src.user->getCurNumber(cost) >= loose::numAt(cost, 4)) return true;
    }
    return false;
}

bool ActiveViewModel::getVipAward(int64_t tier) const {
    if (!src.user) return false;
    for (const json& v : loose::list(src.user->sceneData.vipWelfare))
        if (loose::integer(v) == tier) return false;
    return true;
}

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

std::vector<json> MultiActiveViewModel::getAllOpenActive() const {
    std::vector<json> out;
    const double t = src.now();
    for (const json& r : src.rows(kFamily))
        if (loose::num(r, "iStart", 0) <= t && t <= loose::num(r, "iEnd", 0)) out.push_back(r);
    return out;
}

bool MultiActiveViewModel::getIsOpen(int64_t) const { return true; }

json MultiActiveViewModel::getMultiActiveConfig(int64_t activeID) const {
    if (!src.server) return nullptr;
    for (const json& row : loose::list(src.server->table("allpowerful")))
        if (loose::integer(loose::get(row, "activeID")) == activeID) return row;
    return nullptr;
}

void MultiActiveViewModel::reqPowerfulEnter(const json& params, std::function<void(const json&)> callback) {
    if (!src.net) return;
    NetRequest r;
    r.data = {{"cmd", kEnterCmd},
              {"guid", src.user ? src.user->data.guid : std::string()},
              {"activityID", loose::get(params, "activityID")}};
    std::weak_ptr<bool> alive = alive_;
    r.ackFunc = [this, alive, callback](const json& reply) {
        if (!alive.expired()) data["enterData"] = reply;
        if (callback) callback(reply);
    };
    src.net->call(std::move(r));
}

}  // namespace client
