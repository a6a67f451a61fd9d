// Mapping the server's configuration tables (5 MB of JSON) and a role-login reply.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "client/data/clientData.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"

namespace {

using json = nlohmann::json;

struct NullNet : client::NetCaller {
    void call(client::NetRequest) override {}
    void showError(const std::string&, const json&) override {}
};

json readFixture(const char* name) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// The fixture's tables with their rows repeated until the JSON text reaches 5 MB.
json tablesOf5MB(size_t& bytes) {
    const json fixture = readFixture("config_tables.json");
    const size_t base = fixture["info"].dump().size();
    const size_t times = (5u * 1024 * 1024 + base - 1) / base;
    json cache = json::object();
    for (const json& record : fixture["info"]) {
        json r = record;
        if (r[2].is_array()) {
            json rows = json::array();
            for (size_t k = 0; k < times; ++k)
                for (const json& row : record[2]) rows.push_back(row);
            r[2] = std::move(rows);
        }
        const std::string id = r[0].get<std::string>();
        cache[id] = std::move(r);
    }
    bytes = cache.dump().size();
    return cache;
}

void BM_MapConfigTables5MB(benchmark::State& state) {
    size_t bytes = 0;
    json common = tablesOf5MB(bytes);
    NullNet net;
    client::ServerData server(net);
    server.commonConfigCache = [&]() -> json& { return common; };
    for (auto _ : state) {
        // The first login maps into an empty module; dropping the previous tables is not
        // part of the mapping.
        state.PauseTiming();
        server.data = json::object();
        state.ResumeTiming();
        server.loadAllConfig();
        benchmark::DoNotOptimize(server.data);
    }
    state.counters["jsonMB"] = static_cast<double>(bytes) / (1024 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MapConfigTables5MB)->Unit(benchmark::kMillisecond);

void BM_MapLoginReply(benchmark::State& state) {
    const json fixture = readFixture("config_tables.json");
    json common = json::object();
    for (const json& record : fixture["info"]) common[record[0].get<std::string>()] = record;
    const json reply = readFixture("login_reply.json");
    NullNet net;
    client::ServerData server(net);
    server.commonConfigCache = [&]() -> json& { return common; };
    server.loadAllConfig();
    client::ClientData clientData;
    clientData.init(CLIENT_SOURCE_DIR);
    client::UserModel user(server, clientData, net);
    client::RoleData role(net, user, server, clientData);
    for (auto _ : state) {
        role.roleDataMapping(reply);
        benchmark::DoNotOptimize(user.data.servants.size());
    }
    state.counters["servants"] = static_cast<double>(user.data.servants.size());
    state.counters["owned"] = static_cast<double>(user.getExistServants().size());
    state.counters["children"] = static_cast<double>(user.data.childs.size());
}
BENCHMARK(BM_MapLoginReply)->Unit(benchmark::kMillisecond);

}  // namespace
