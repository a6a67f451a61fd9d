#include "client/scene/default/serverArea/routeViewModel.hpp"

#include "client/data/roleData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// SDK events of the entry road.
constexpr int kEventRoleQueried = 312;
constexpr int kEventRoleQueryFailed = 314;
constexpr int kEventRoleCreating = 150;
constexpr int kEventRoleCreateFailed = 154;

}  // namespace

RouteViewModel::RouteViewModel(Context& c) : c_(c) { data["pageNum"] = kPageNum; }

json RouteViewModel::areas() const {
    const json& list = loose::get(c_.runtimeData->data.routeData, "url");
    return list.is_array() ? list : json::array();
}

std::vector<std::vector<json>> RouteViewModel::getAreaListPages() const {
    std::vector<std::vector<json>> pages;
    const json list = areas();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i % kPageNum == 0) pages.emplace_back();
        pages.back().push_back(list[i]);
    }
    return pages;
}

RouteViewModel::LastLogin RouteViewModel::getLastLogin() const {
    LastLogin last;
    const json& current = c_.runtimeData->data.areaType;
    if (current.is_null()) return last;
    for (const json& area : areas()) {
        const json& id = loose::get(area, "areaType");
        if (id.is_null() || loose::toNumber(id) != loose::toNumber(current)) continue;
        last.name = loose::str(area, "name");
        last.state = static_cast<int>(loose::num(loose::get(area, "state"), 0));
        last.areaType = id;
        break;
    }
    return last;
}

json RouteViewModel::roleQueryKeys() const {
    const Sdk& sdk = *c_.sdk;
    return {{"guid", c_.userModel->data.guid},      {"gameID", sdk.getGameID()},
            {"subAppID", sdk.getSubAppID()},        {"cVer", c_.runtimeData->data.ver},
            {"channelID", sdk.getChannel()},        {"recentTask", sdk.getLastProgress()},
            {"runingTask", sdk.getRunProgress()}};
}

json RouteViewModel::roleRegKeys(const std::string& nickName, int64_t figureID) const {
    const RuntimeData::Data& rt = c_.runtimeData->data;
    const Sdk& sdk = *c_.sdk;
    return {{"guid", c_.userModel->data.guid}, {"nickName", nickName},       {"figureID", figureID},
            {"deviceType", rt.deviceType},     {"deviceOS", rt.deviceOS},     {"deviceVer", rt.deviceVer},
            {"deviceID", rt.deviceID},         {"channelID", sdk.getChannel()}, {"gameID", sdk.getGameID()},
            {"subAppID", sdk.getSubAppID()},   {"cVer", rt.ver},              {"isOperation", rt.isOperation},
            {"idfa", rt.idfa}};
}

json RouteViewModel::roleLoginKeys() const {
    const RuntimeData::Data& rt = c_.runtimeData->data;
    const Sdk& sdk = *c_.sdk;
    return {{"channelID", sdk.getChannel()}, {"gameID", sdk.getGameID()}, {"subAppID", sdk.getSubAppID()},
            {"cVer", rt.ver},                {"guid", c_.userModel->data.guid}, {"timeOut", 0},
            {"deviceType", rt.deviceType},   {"deviceOS", rt.deviceOS},   {"deviceVer", rt.deviceVer},
            {"idfa", rt.idfa},               {"deviceID", rt.deviceID},   {"isOperation", rt.isOperation}};
}

void RouteViewModel::reqRole(std::function<void()> noRole, std::function<void()> hasRole) {
    Context* cp = &c_;
    c_.roleData->reqRole(
        roleQueryKeys(),
        [cp, noRole = std::move(noRole), hasRole = std::move(hasRole)](const json& reply) {
            cp->sdk->submitOlExtraEvent(kEventRoleQueried);
            if (loose::numAt(loose::get(reply, "info"), 1, 0) == 0) {
                common::tryCall(noRole);
            } else {
                common::tryCall(hasRole);
            }
        },
        [cp](const json& record) { cp->sdk->submitOlExtraEvent(kEventRoleQueryFailed, loose::str(record, "msg")); });
}

void RouteViewModel::reqRoleReg(const std::string& nickName, int64_t figureID, std::function<void(const json&)> done) {
    c_.sdk->submitOlExtraEvent(kEventRoleCreating);
    Context* cp = &c_;
    c_.roleData->reqRoleReg(
        roleRegKeys(nickName, figureID), [done = std::move(done)](const json& reply) { common::tryCall(done, reply); },
        [cp](const json& record) { cp->sdk->submitOlExtraEvent(kEventRoleCreateFailed, loose::str(record, "msg")); });
}

void RouteViewModel::reqRoleLogin(std::function<void(const json&)> done) {
    c_.roleData->reqRoleLogin(roleLoginKeys(),
                              [done = std::move(done)](const json& reply) { common::tryCall(done, reply); });
}

void RouteViewModel::roleDataMapping(const json& reply) { c_.roleData->roleDataMapping(reply); }

}  // namespace client
