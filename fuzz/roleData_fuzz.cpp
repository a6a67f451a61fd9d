// Fuzzes the mapping of server data: the input (JSON) is used as configuration tables
// ("info": [[id, version, rows] ...]) and as a role-login reply, then as award lists. The
// raw input is also read as one table's record text, compact and in one pass, and the two
// must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// A record text read both ways, for an entry with nested fields, one keyed by a column
// and one of raw rows.
void compareRecordReaders(std::string_view text) {
    for (const char* id : {"9014", "9011", "9032"}) {
        const auto& entry = client::ServerData::schema().at(id);
        auto onePass = client::cfg::mapRecordText(*entry, text);
        auto compact = client::cfg::Table::fromRecordText(entry, text);
        if (onePass.has_value() != compact.has_value()) std::abort();
        if (!compact) continue;
        for (const json& record : *compact) (void)record.dump();
        if (compact->toJson() != *onePass) std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    compareRecordReaders(std::string_view(reinterpret_cast<const char*>(bytes), size));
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
    for (const auto& [id, entry] : client::ServerData::schema())
        for (const json& record : server.table(entry->name)) (void)record.dump();

    role.roleDataMapping(input);
    user.award(loose::get(input, "award"));
    user.reduce(loose::get(input, "award"));
    (void)user.getInfluence();
    (void)user.getFormatName(loose::get(input, "format"));
    return 0;
}
