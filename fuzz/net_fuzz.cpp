// libFuzzer target: the decoding of server answers (plain, enciphered, and the full
// handling of a reply by the transport) and the loading of a save file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/runtimeData.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/netModule.hpp"
#include "client/tools/timelib.hpp"
#include "client/util/loose.hpp"
#include "engine/crypto.hpp"
#include "engine/fake_http.hpp"
#include "fuzz_support.hpp"

namespace {

using json = nlohmann::json;

// The engine lives for the whole run (making one per input would only measure folders);
// the client's modules and the scripted network are made afresh for every input, so
// nothing one input leaves behind (queued calls, boxes, timers) slows the next.
struct World {
    World() {
        e = fuzz_support::quietEngine();
        installKey = std::string(32, '\x5a');
    }
    void reset() {
        net.reset();
        timelib.reset();
        runtime.reset();
        storage.reset();
        fuzz_support::clearEngine(*e);
        auto f = std::make_unique<engine::FakeHttp>();
        http = f.get();
        e->http = std::move(f);
        storage = std::make_unique<client::StorageData>(*e, bridge);
        runtime = std::make_unique<client::RuntimeData>(client::RuntimeData::Platform{"d", "m", "desktop", "v", "a"},
                                                        client::RuntimeData::Switches{}, &bridge, nullptr);
        runtime->data.routeData = {{"url", {{{"areaType", 1}, {"ser_Url", "http://s"}, {"rec_Url", "http://r"}}}},
                                   {"other", {{"chatUrl", "http://c"}}}};
        runtime->setAreaType(1);
        timelib = std::make_unique<client::Timelib>(*e, std::make_shared<client::FixedTimeZone>(0));
        net = std::make_unique<client::GNet>(*e, bridge, *runtime, *storage, *timelib, nullptr);
        net->hooks.record = [this] { return &record; };
        record = client::UserModel::Data{};
        bridge.isLight = false;
    }
    std::unique_ptr<engine::Engine> e;
    engine::FakeHttp* http = nullptr;
    client::Liblua bridge;
    std::unique_ptr<client::StorageData> storage;
    std::unique_ptr<client::RuntimeData> runtime;
    std::unique_ptr<client::Timelib> timelib;
    std::unique_ptr<client::GNet> net;
    client::UserModel::Data record;
    std::string installKey;
};

World& world() {
    static World w;
    return w;
}

void throughTransport(World& w, const std::string& answer, bool async) {
    w.http->setResponder([&answer](const engine::FakeRequest&) { return engine::FakeHttp::ok(answer); });
    client::NetRequest r;
    r.data = {{"cmd", async ? "0001_CT" : "180100"}};
    if (async) r.data["isAsyn"] = 1;
    r.ackFunc = [](const json& reply) { (void)loose::str(reply, "msg"); };
    r.errFunc = [](const json&) {};
    w.net->call(r);
    w.e->advance(20);
}

void saveTable(World& w, const std::string& bytes) {
    auto table = client::saveCodec::decode(bytes, w.bridge, w.installKey);
    if (!table) return;
    w.storage->data = std::move(*table);
    w.storage->initUserData();
    client::StorageData::merge(w.storage->data, {{"Application", {{"soundOpen", true}}}, {"AreaConfig", json::object()}});
    w.storage->getAreaConfig(1)["server"]["9001"] = 1;
    w.storage->clearConfigCache("1");
    (void)w.storage->getLastArea();
    (void)w.storage->uploadBody();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World& w = world();
    w.reset();
    const uint8_t mode = data[0] % 6;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (mode) {
    case 0:  // a plain answer
        w.bridge.isLight = true;
        (void)client::netModule::decodeReply(text, w.bridge);
        throughTransport(w, text, false);
        w.bridge.isLight = false;
        break;
    case 1:  // an enciphered answer whose plain text is the input
        throughTransport(w, w.bridge.aes(text), data[0] & 0x80);
        break;
    case 2:  // cipher text itself
        (void)client::netModule::decodeReply(text, w.bridge);
        throughTransport(w, text, false);
        break;
    case 3:  // a save file as found on disk
        saveTable(w, text);
        break;
    case 4:  // a save file whose plain content is the input
        saveTable(w, engine::crypto::seal(w.installKey, w.bridge.aes(text)));
        break;
    default:  // a save file of an older client: the shared cipher only
        saveTable(w, w.bridge.aes(text));
        break;
    }
    return 0;
}
