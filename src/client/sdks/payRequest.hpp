#pragma once
// What payByIndex of sdk hands to the channel module's pay.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

struct PayRequest {
    using json = nlohmann::json;
    json productID;
    std::string productName, productDesc;
    double price = 0;  // fen
    json extension = json::object();
    std::string uid;
    json roleID, zoneID, serverID;
    std::string roleName;
    json roleLevel;
    std::string serverName;
    // Run by the channel module when the payment succeeded, with its order id.
    std::function<void(const json& orderID)> onComplete;
};

}  // namespace client
