// The top-up stand-in of the development server. The recharge address registers orders
// ("000003_R") and lists a role's orders still unverified ("000001_R"); the game server's
// "990100" credits them: the product's gold and price, the VIP level the total top-up
// reaches in the `vip` table, the card ends and the products bought at least once. There
// is no store: every registered order counts as paid. Only the session's own role is
// credited, so an order id of another player gives nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "client/sdks/channel/baseChannel.hpp"
#include "devServer.hpp"

namespace devserver {

namespace {

constexpr int64_t kMonthCard = 7, kYearCard = 8;
constexpr int64_t kDay = 86400, kMonthDays = 30, kYearDays = 365;
// Where the login's welfare record `fuli` holds the month and the year card's ends.
constexpr size_t kFuliMonthEnd = 2, kFuliYearEnd = 7;

std::string field(const json& v, const char* key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    // A fraction is cut off; a number no id can be names none.
    if (it->is_number()) {
        const double d = it->get<double>();
        if (!(std::fabs(d) < 9.0e15)) return {};
        return std::to_string(static_cast<int64_t>(d));
    }
    return {};
}

const json* product(int64_t id) {
    static const std::vector<json> list = client::BaseChannel::makeProductList();
    for (const json& p : list)
        if (p.value("id", int64_t{0}) == id) return &p;
    return nullptr;
}

}  // namespace

const json& DevServer::vipRows() {
    static const json none = json::array();
    // By reference: value() would hand back a copy, and the row list returned would die with it.
    const json& tables = configTables();
    auto info = tables.find("info");
    if (info == tables.end() || !info->is_array()) return none;
    for (const json& table : *info)
        if (table.is_array() && table.size() > 2 && table[0] == "9011" && table[2].is_array()) return table[2];
    return none;
}

json DevServer::recharge(const json& request) {
    const std::string cmd = field(request, "cmd");
    const std::string userID = field(request, "userID");
    std::lock_guard<std::mutex> lock(mutex_);
    json& orders = state_["orders"];
    if (!orders.is_object()) orders = json::object();
    if (cmd == "000003_R") {
        const std::string orderID = field(request, "orderID");
        const std::string productID = field(request, "productID");
        if (orderID.empty() || userID.empty() || !product(std::atoll(productID.c_str())))
            return refusal("订单无效");
        if (orders.contains(orderID)) return refusal("订单已存在");
        orders[orderID] = {{"userID", userID}, {"productID", std::atoll(productID.c_str())}, {"verified", false}};
        changed();
        return {{"stat", 1}, {"msg", ""}, {"orderID", orderID}};
    }
    if (cmd == "000001_R") {
        json unVerify = json::array();
        for (const auto& [id, order] : orders.items())
            if (order.value("userID", "") == userID && !order.value("verified", false)) unVerify.push_back(id);
        return {{"stat", 1}, {"msg", ""}, {"unVerify", unVerify}};
    }
    return refusal("未知命令：" + cmd);
}

json DevServer::verifyRecharge(json& role, const json& request) {
    json& orders = state_["orders"];
    if (!orders.is_object()) orders = json::object();
    const std::string userID = std::to_string(role.value("userID", int64_t{0}));
    const int64_t now = gameTime();
    std::string list = field(request, "orderList");
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string id = list.substr(start, comma - start);
        start = comma + 1;
        auto it = orders.find(id);
        if (id.empty() || it == orders.end() || it->value("verified", false) || it->value("userID", "") != userID)
            continue;
        const int64_t productID = it->value("productID", int64_t{0});
        const json* p = product(productID);
        if (!p) continue;
        (*it)["verified"] = true;
        roleRecord::setNumber(role, roleRecord::kGold, roleRecord::number(role, roleRecord::kGold) + p->value("gold", 0));
        roleRecord::setNumber(role, roleRecord::kRMB,
                              roleRecord::number(role, roleRecord::kRMB) + p->value("price", 0) / 100.0);
        json& first = role["base"][roleRecord::kFirstRecharge];
        if (!first.is_array()) first = json::array();
        if (std::find(first.begin(), first.end(), json(productID)) == first.end()) first.push_back(productID);
        if (productID == kMonthCard || productID == kYearCard) {
            const char* key = productID == kMonthCard ? "monthEnd" : "yearEnd";
            const int64_t days = productID == kMonthCard ? kMonthDays : kYearDays;
            role[key] = std::max<int64_t>(role.value(key, int64_t{0}), now) + days * kDay;
            // The welfare record the login hands out: the card's end.
            json& fuli = role["fuli"];
            if (!fuli.is_array()) fuli = json::array();
            const size_t at = productID == kMonthCard ? kFuliMonthEnd : kFuliYearEnd;
            while (fuli.size() <= at) fuli.push_back(0);
            fuli[at] = role[key];
        }
    }
    // The highest level the total reaches; a level held already is never taken away.
    const double rmb = roleRecord::number(role, roleRecord::kRMB);
    int64_t vip = static_cast<int64_t>(roleRecord::number(role, roleRecord::kVipLV));
    for (const json& row : vipRows()) {
        if (!row.is_array() || row.size() < 2 || !row[0].is_number() || !row[1].is_number()) continue;
        if (rmb >= row[1].get<double>()) vip = std::max(vip, row[0].get<int64_t>());
    }
    roleRecord::setNumber(role, roleRecord::kVipLV, static_cast<double>(vip));
    return {{"stat", 1},
            {"msg", ""},
            {"info", json::array({role["base"][roleRecord::kGold], vip, role["base"][roleRecord::kRMB],
                                  role.value("monthEnd", int64_t{0}), role.value("yearEnd", int64_t{0})})}};
}

}  // namespace devserver
