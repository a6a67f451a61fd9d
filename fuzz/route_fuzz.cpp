// libFuzzer target: the route list. The input is the answer of the route address, read
// plain and enciphered by the channel layer; the route data it gives is then read the
// way the server-area scene and the update check read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/runtimeData.hpp"
#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"
#include "fuzz_support.hpp"

namespace {

using json = nlohmann::json;

// One engine for the run; the channel layer and the scripted network afresh per input.
struct World {
    World() {
        e = fuzz_support::quietEngine();
        runtime = std::make_unique<client::RuntimeData>(client::RuntimeData::Platform{"d", "m", "desktop", "v", "a"},
                                                        client::RuntimeData::Switches{}, &bridge, nullptr);
    }
    std::unique_ptr<engine::Engine> e;
    client::Liblua bridge;
    std::unique_ptr<client::RuntimeData> runtime;
};

World& world() {
    static World w;
    return w;
}

void route(World& w, const std::string& answer) {
    auto f = std::make_unique<engine::FakeHttp>();
    f->setResponder([&answer](const engine::FakeRequest&) { return engine::FakeHttp::ok(answer); });
    w.e->http = std::move(f);
    client::Sdk sdk(*w.e, w.bridge, *w.runtime);
    sdk.hooks.toast = [](const std::string&) {};
    sdk.hooks.dialog = [](const std::string&, std::function<void()>, std::function<void()>) {};
    sdk._netMod.callRoute("http://route.test/list", [&sdk](const json& data) {
        sdk._routeData = data;
        (void)sdk.getGameUpdataURL();
        (void)sdk.getChURL();
        const json& other = loose::get(data, "other");
        (void)loose::num(loose::get(other, "ver"), 0);
        (void)loose::str(other, "hotUpdateUrl");
        for (const json& area : loose::list(loose::get(data, "url"))) {
            (void)loose::str(area, "ser_Url");
            (void)loose::num(area, "areaType", 0);
        }
    });
    w.e->advance(20);
    fuzz_support::clearEngine(*w.e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    const std::string text(reinterpret_cast<const char*>(data), size);
    w.bridge.isLight = true;
    route(w, text);
    w.bridge.isLight = false;
    route(w, w.bridge.aes(text));
    route(w, text);
    return 0;
}
