// Mapping the server's configuration tables (5 MB of JSON) and a role-login reply.
//   BM_ParseMapAndFreeTables5MB: from the text of the table cache file (as it is once
//     deciphered) to mapped tables, and their freeing: reading the cache file's records,
//     parsing and mapping every table in one pass, dropping it all. Target < 50 ms; the
//     counters say how much memory the mapped tables and the cached text hold, and how
//     much more once every record of every table has been read (records are made when
//     first read).
//   BM_ReadEveryRecordOf5MB: the tables mapped, then every record of every table read.
//   BM_ParseAndFreeTables5MB: the floor: the same cache read, each record parsed into a
//     plain nlohmann tree without mapping, and freed; its counter is the tree's memory.
//   BM_LoginAndOneTableOf5MB: the same cache read at login, with only the table a first
//     screen asks for mapped (tables map when first asked for).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <vector>

#include "client/data/clientData.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/model/userModel.hpp"

// Heap blocks asked for through operator new: a count the machine's load does not blur.
std::atomic<size_t> gNews{0};

void* operator new(std::size_t n) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

std::string cacheFileText5MB(size_t& bytes) {
    client::ConfigCache cache;
    const json tables = tablesOf5MB(bytes);
    for (auto it = tables.begin(); it != tables.end(); ++it) cache.put(it.key(), *it);
    return cache.fileText();
}

size_t heapInUse() { return mallinfo2().uordblks; }

// Blocks asked for per iteration of a benchmark loop.
void countNews(benchmark::State& state, size_t before) {
    state.counters["newsPerIter"] = static_cast<double>(gNews.load() - before) / static_cast<double>(state.iterations());
}

// Tables as at login: the cache read from its file, nothing mapped yet.
struct LoggedIn {
    std::optional<client::ConfigCache> cache;
    client::ServerData server;
    LoggedIn(const std::string& file, client::NetCaller& net)
        : cache(client::ConfigCache::fromFileText(file)), server(net) {
        server.commonConfigCache = [this]() -> client::ConfigCache& { return *cache; };
        server.loadAllConfig();
    }
    // Asks for every table, so that each is mapped.
    void mapEveryTable() const {
        for (const auto& [id, entry] : client::ServerData::schema())
            benchmark::DoNotOptimize(&server.table(entry->name));
    }
    // Reads every record of every table.
    void readEveryRecord() const {
        for (const auto& [id, entry] : client::ServerData::schema())
            for (const json& record : server.table(entry->name)) benchmark::DoNotOptimize(&record);
    }
};

void BM_ParseMapAndFreeTables5MB(benchmark::State& state) {
    size_t bytes = 0;
    const std::string file = cacheFileText5MB(bytes);
    NullNet net;
    const size_t news = gNews.load();
    for (auto _ : state) LoggedIn(file, net).mapEveryTable();
    countNews(state, news);
    // What stays held while the tables are in use: the cached text, then the mapped tables.
    const size_t base = heapInUse();
    LoggedIn in(file, net);
    const size_t cached = heapInUse();
    in.mapEveryTable();
    const size_t mapped = heapInUse();
    in.readEveryRecord();
    const size_t read = heapInUse();
    const double mb = 1024.0 * 1024.0;
    state.counters["everyRecordReadMB"] = static_cast<double>(read - mapped) / mb;
    state.counters["jsonMB"] = static_cast<double>(bytes) / mb;
    state.counters["cachedTextMB"] = static_cast<double>(cached - base) / mb;
    state.counters["mappedMB"] = static_cast<double>(mapped - cached) / mb;
    state.counters["mappedPerJson"] = static_cast<double>(mapped - cached) / static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ParseMapAndFreeTables5MB)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecordOf5MB(benchmark::State& state) {
    size_t bytes = 0;
    const std::string file = cacheFileText5MB(bytes);
    NullNet net;
    for (auto _ : state) {
        LoggedIn in(file, net);
        in.mapEveryTable();
        in.readEveryRecord();
    }
}
BENCHMARK(BM_ReadEveryRecordOf5MB)->Unit(benchmark::kMillisecond);

void BM_ParseAndFreeTables5MB(benchmark::State& state) {
    size_t bytes = 0;
    const std::string file = cacheFileText5MB(bytes);
    NullNet net;
    auto parseAll = [](const LoggedIn& in) {
        std::vector<json> trees;
        for (const auto& [id, record] : in.cache->records()) trees.push_back(json::parse(record.text));
        return trees;
    };
    const size_t news = gNews.load();
    for (auto _ : state) {
        LoggedIn in(file, net);
        benchmark::DoNotOptimize(parseAll(in).size());
    }
    countNews(state, news);
    LoggedIn in(file, net);
    const size_t base = heapInUse();
    const auto trees = parseAll(in);
    state.counters["parsedPerJson"] = static_cast<double>(heapInUse() - base) / static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ParseAndFreeTables5MB)->Unit(benchmark::kMillisecond);

void BM_LoginAndOneTableOf5MB(benchmark::State& state) {
    size_t bytes = 0;
    const std::string file = cacheFileText5MB(bytes);
    NullNet net;
    for (auto _ : state) {
        LoggedIn in(file, net);
        benchmark::DoNotOptimize(&in.server.table("office"));
    }
}
BENCHMARK(BM_LoginAndOneTableOf5MB)->Unit(benchmark::kMillisecond);

void BM_MapLoginReply(benchmark::State& state) {
    const json fixture = readFixture("config_tables.json");
    client::ConfigCache common;
    for (const json& record : fixture["info"]) common.put(record[0].get<std::string>(), record);
    const json reply = readFixture("login_reply.json");
    NullNet net;
    client::ServerData server(net);
    server.commonConfigCache = [&]() -> client::ConfigCache& { return common; };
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
