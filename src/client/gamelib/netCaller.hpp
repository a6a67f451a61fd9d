#pragma once
// What a module needs of the transport: queue a request, or show the central failure box.
// gNet implements it; unit tests pass a scripted fake.
#include <string>

#include <nlohmann/json.hpp>

#include "client/gamelib/netRequest.hpp"

namespace client {

struct NetCaller {
    virtual ~NetCaller() = default;
    virtual void call(NetRequest r) = 0;
    // The failure box; its OK follows the reply's stat (-5 server areas, -6 login).
    virtual void showError(const std::string& text, const nlohmann::json& reply) = 0;
};

}  // namespace client
