// Costs of the save file and of the transport.
//   BM_SettingsSave5MBTablesCached: what the sound switch costs: one save of the save file
//     while 5 MB of configuration tables are cached (they are in their own cache file and
//     unchanged, so they are not written). Target < 2 ms.
//   BM_TableCacheWrite5MB: writing that cache file after the tables changed (file text,
//     cipher, temporary file, fsync, rename).
//   BM_LoadStorage5MB: loading the save file at start and the first read of the 5 MB table
//     cache beside it (read, both ciphers, the bounded JSON reader, the defaults merged).
//   BM_NestingScan5MB: the nesting scan of the bounded reader alone over 5 MB of tables.
//   BM_CommandCodec1KB: the transport's own work for a 1 KB command: envelope, JSON text,
//     cipher, and the decoding of a 1 KB enciphered reply. Target < 100 us.
//   BM_CallRoundTrip1KB: the same through gNet.call with the scripted back end: queue,
//     endpoint, body, answer handling and acknowledgement (no overlay).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/data/runtimeData.hpp"
#include "engine/json_text.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/netModule.hpp"
#include "client/tools/timelib.hpp"
#include "engine/bounded_json.hpp"
#include "engine/fake_http.hpp"

namespace {

using json = nlohmann::json;

// Configuration rows like the server's: positional lists of ids, numbers and short names.
json configTables(size_t targetBytes) {
    json common = json::object();
    size_t bytes = 0;
    for (int id = 9001; bytes < targetBytes; ++id) {
        json rows = json::array();
        for (int r = 1; r <= 400; ++r) {
            rows.push_back({r, "名称" + std::to_string(r), r * 10, r % 7, {1, r, 0, 5}, "说明文字说明文字"});
        }
        json table = {std::to_string(id), 3, rows};
        bytes += engine::jsonText(table).size();
        common[std::to_string(id)] = std::move(table);
    }
    return common;
}

json command1KB() {
    json cmd = {{"cmd", "180100"}, {"servantID", 12}, {"list", json::array()}};
    while (engine::jsonText(cmd).size() < 1024) cmd["list"].push_back({1, 2, 3, "abc"});
    return cmd;
}

void fillCommonCache(client::StorageData& storage) {
    const json tables = configTables(5 * 1024 * 1024);
    for (auto it = tables.begin(); it != tables.end(); ++it) storage.commonConfig().put(it.key(), *it);
}

double cacheTextBytes(client::StorageData& storage) {
    return static_cast<double>(storage.commonConfig().fileText().size());
}

// A started store holding 5 MB of cached tables.
struct CachedStore {
    engine::Engine e;
    client::Liblua bridge;
    client::StorageData storage{e, bridge};
    CachedStore() {
        storage.init();
        fillCommonCache(storage);
    }
};

void BM_SettingsSave5MBTablesCached(benchmark::State& state) {
    CachedStore c;
    client::StorageData& storage = c.storage;
    storage.saveConfigCaches();
    bool on = true;
    for (auto _ : state) {
        on = !on;
        storage.data["Application"]["soundOpen"] = on;
        bool ok = storage.saveStroage();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["tableBytes"] = cacheTextBytes(storage);
    state.counters["saveBytes"] = static_cast<double>(engine::jsonText(storage.data).size());
}
BENCHMARK(BM_SettingsSave5MBTablesCached)->Unit(benchmark::kMillisecond);

void BM_TableCacheWrite5MB(benchmark::State& state) {
    CachedStore c;
    client::StorageData& storage = c.storage;
    for (auto _ : state) {
        storage.commonConfig().changed = true;
        bool ok = storage.saveConfigCaches();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["tableBytes"] = cacheTextBytes(storage);
}
BENCHMARK(BM_TableCacheWrite5MB)->Unit(benchmark::kMillisecond);

void BM_LoadStorage5MB(benchmark::State& state) {
    engine::Engine e;
    client::Liblua bridge;
    client::StorageData storage(e, bridge);
    storage.init();
    fillCommonCache(storage);
    storage.saveStroage();
    double tableBytes = 0;
    for (auto _ : state) {
        storage.init();
        // The first ask reads the cache file, as the login's version check does.
        tableBytes = cacheTextBytes(storage);
        benchmark::DoNotOptimize(storage.data);
    }
    state.counters["tableBytes"] = tableBytes;
}
BENCHMARK(BM_LoadStorage5MB)->Unit(benchmark::kMillisecond);

// The share of the limits in reading: the nesting scan alone over the same 5 MB text.
void BM_NestingScan5MB(benchmark::State& state) {
    const std::string text = engine::jsonText(configTables(5 * 1024 * 1024));
    for (auto _ : state) benchmark::DoNotOptimize(engine::boundedJson::nesting(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NestingScan5MB)->Unit(benchmark::kMillisecond);

void BM_CommandCodec1KB(benchmark::State& state) {
    client::Liblua bridge;
    const json base = command1KB();
    json reply = {{"stat", 1}, {"hmVer", 5}, {"info", base["list"]}};
    const std::string answer = bridge.aes(engine::jsonText(reply));
    for (auto _ : state) {
        json data = base;
        data["session"] = "0123456789abcdef0123456789abcdef";
        data["hmVer"] = 5;
        data["guid"] = "guid-0000001";
        data["cTime"] = 12345678;
        std::string body = client::netModule::body(data, bridge);
        auto decoded = client::netModule::decodeReply(answer, bridge);
        benchmark::DoNotOptimize(body);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_CommandCodec1KB)->Unit(benchmark::kMicrosecond);

void BM_CallRoundTrip1KB(benchmark::State& state) {
    engine::Engine e;
    auto fake = std::make_unique<engine::FakeHttp>();
    engine::FakeHttp* http = fake.get();
    e.http = std::move(fake);
    client::Liblua bridge;
    client::StorageData storage(e, bridge);
    client::RuntimeData runtime({"d", "m", "desktop", "v", "a"}, {}, &bridge, nullptr);
    runtime.data.routeData = {{"url", {{{"areaType", 1}, {"ser_Url", "http://s"}}}}};
    runtime.setAreaType(1);
    client::Timelib timelib(e, std::make_shared<client::FixedTimeZone>(0));
    client::GNet net(e, bridge, runtime, storage, timelib, nullptr);
    client::UserModel::Data record;
    record.session = "0123456789abcdef0123456789abcdef";
    net.hooks.record = [&record] { return &record; };
    const json base = command1KB();
    const std::string answer =
        bridge.aes(engine::jsonText(json{{"stat", 1}, {"hmVer", 5}, {"info", base["list"]}}));
    http->setResponder([&answer](const engine::FakeRequest&) { return engine::FakeHttp::ok(answer); });
    int acks = 0;
    for (auto _ : state) {
        client::NetRequest r;
        r.data = base;
        r.isLoading = false;
        r.ackFunc = [&acks](const json&) { ++acks; };
        net.call(std::move(r));
        http->poll();
        http->clearRecords();
    }
    benchmark::DoNotOptimize(acks);
}
BENCHMARK(BM_CallRoundTrip1KB)->Unit(benchmark::kMicrosecond);

}  // namespace
