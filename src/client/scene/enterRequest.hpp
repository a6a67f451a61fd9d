#pragma once
// The enter request most screens send: the command with the player's guid; on success the
// reply is mapped into the model and handed on. `keep` holds the model until the reply.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

inline void sendEnter(NetCaller& net, ViewModel& model, std::shared_ptr<const void> keep, const std::string& cmd,
                      const std::string& guid, std::function<void(const nlohmann::json&)> done) {
    NetRequest r;
    r.data = {{"cmd", cmd}, {"guid", guid}};
    r.ackFunc = [&model, keep = std::move(keep), done = std::move(done)](const nlohmann::json& reply) {
        model.mappingEnter(reply);
        if (done) done(reply);
    };
    net.call(std::move(r));
}

}  // namespace client
