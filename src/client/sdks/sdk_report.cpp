// The facade's role reports and payments: what the channel SDK is told about the role,
// and the payment request built from a product row.
#include "client/data/runtimeData.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/netModule.hpp"
#include "client/util/loose.hpp"

namespace client {

std::vector<Sdk::json> Sdk::roleValues(double code) const {
    UserModel* player = hooks.player ? hooks.player() : nullptr;
    const json area = runtime.getAreaConfig();
    const json areaType = loose::get(area, "areaType");
    const std::string areaName = loose::str(area, "name");
    std::vector<json> v;
    v.push_back(getUID());
    if (!player) {
        v.insert(v.end(), {0, "", 0, runtime.data.appName, areaType, areaName, areaType, areaName, code, 0, "男", 0,
                           0, 1, "元宝", 0, 0, "无"});
        return v;
    }
    const UserModel::Data& d = player->data;
    v.insert(v.end(), {d.userID, d.nickName, d.officeLV, runtime.data.appName, areaType, areaName, areaType,
                       areaName, code, d.roleCreateTime, d.figureID >= 1000 ? "女" : "男", player->getInfluence(),
                       d.vipLV, 1, "元宝", d.gold, d.alliance.allianceID,
                       d.alliance.allianceName.empty() ? std::string("无") : d.alliance.allianceName});
    return v;
}

void Sdk::submitExtraData(double code) {
    if (engine.system.platformName() != "Android" && (code == 10 || code == 11 || code == 4)) return;
    if (!runtime.data.isInGame) return;
    if (!bridge.submitExtraData) return;
    bridge.submitExtraData(roleValues(code));
}

const std::vector<Sdk::json>& Sdk::getProductList() const {
    static const std::vector<json> none;
    return channel_ ? channel_->productList : none;
}

bool Sdk::payByIndex(const json& order, std::function<void(const json&)> callback) {
    const auto& list = getProductList();
    const json& index = loose::get(order, "index");
    if (!index.is_number()) return false;
    const double i = index.get<double>();
    if (i < 1 || i > static_cast<double>(list.size()) || i != static_cast<double>(static_cast<size_t>(i))) return false;
    const json& row = list[static_cast<size_t>(i) - 1];
    UserModel* player = hooks.player ? hooks.player() : nullptr;
    const json area = runtime.getAreaConfig();
    const json orderID = loose::get(order, "orderID");
    const json userID = player ? json(player->data.userID) : json(0);

    PayRequest r;
    r.productID = loose::get(row, "id");
    r.productName = loose::str(row, "productName");
    r.productDesc = r.productName;
    r.price = loose::num(loose::get(row, "price"), 0);
    r.extension = {{"areaType", runtime.data.areaType},
                   {"userID", userID},
                   {"deviceID", runtime.data.deviceID},
                   {"cVer", kClientVersion},
                   {"idfa", runtime.data.idfa},
                   {"gameID", getGameID()},
                   {"subAppID", getSubAppID()},
                   {"orderID", orderID}};
    r.uid = getUID();
    r.roleID = userID;
    r.zoneID = loose::get(area, "areaType");
    r.serverID = r.zoneID;
    r.roleName = player ? player->data.nickName : std::string();
    r.roleLevel = player ? json(player->data.officeLV) : json(0);
    r.serverName = loose::str(area, "name");
    r.onComplete = [callback, orderID](const json&) {
        if (callback) callback({{"orderList", json::array({orderID})}});
    };
    pay(std::move(r));
    return true;
}

void Sdk::pay(PayRequest request) {
    if (channel_) channel_->pay(std::move(request));
}

}  // namespace client
