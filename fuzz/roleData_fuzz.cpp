// Fuzzes the mapping of server data: the input (JSON) is used as configuration tables
// ("info": [[id, version, rows] ...]) and as a role-login reply, then as award lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/data/clientData.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"
#include "engine/bounded_json.hpp"

namespace {

using json = nlohmann::json;

struct NullNet : client::NetCaller {
    void call(client::NetRequest) override {}
    void showError(const std::string&, const json&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // As every reply: read with the limits, so deep input is refused before it is copied.
    json input = engine::boundedJson::parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (input.is_discarded()) return 0;

    NullNet net;
    client::ServerData server(net);
    client::ClientData clientData;
    clientData.load(json::object());
    client::UserModel user(server, clientData, net);
    client::RoleData role(net, user, server, clientData);

    client::ConfigCache common;
    for (const json& record : loose::list(loose::get(input, "info"))) {
        (void)client::ServerData::mapConfig(record);
        const std::string id = loose::textAt(record, 1);
        if (!id.empty()) common.put(id, record);
    }
    server.commonConfigCache = [&]() -> client::ConfigCache& { return common; };
    server.loadAllConfig();
    (void)server.getCurtTotalVersion();

    role.roleDataMapping(input);
    user.award(loose::get(input, "award"));
    user.reduce(loose::get(input, "award"));
    (void)user.getInfluence();
    (void)user.getFormatName(loose::get(input, "format"));
    return 0;
}
