#pragma once
// The request record every view model and shared module hands to gNet.call.
#include <functional>

#include <nlohmann/json.hpp>

namespace client {

struct NetRequest {
    // The command map with "cmd" ("180100", "000003_R", "0001_CT", "LoginVerify" ...);
    // "isAsyn": 1 in it selects the asynchronous road outside the queue.
    nlohmann::json data = nlohmann::json::object();
    // Runs on success with the decoded reply (a null reply when nothing was sent).
    std::function<void(const nlohmann::json& reply)> ackFunc;
    // Runs on a failure after the central failure handling.
    std::function<void(const nlohmann::json& reply)> errFunc;
    bool isLoading = true;  // show the loading overlay while it is in flight
    bool isSend = true;     // false: nothing is sent; the acknowledgement runs with no reply
};

}  // namespace client
