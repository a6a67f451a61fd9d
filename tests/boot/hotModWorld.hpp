#pragma once
// Code hot update on the boot world: a hot update on a fresh engine with the test key and a
// scripted network, its patch folder, and patch modules.
#include <memory>
#include <string>
#include <utility>

#include "boot/bootWorld.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/sdks/liblua.hpp"

namespace hotmod_test {

using namespace boot_test;

inline constexpr const char* kHotUrl = "http://hot.test/update";

// A hot update on a fresh engine with the test key; the documents folder may be shared.
struct HotWorld {
    explicit HotWorld(const std::string& documents = "") : te(World::options(documents)) {
        auto f = std::make_unique<engine::FakeHttp>();
        http = f.get();
        te.e().http = std::move(f);
        hot = std::make_unique<client::HotMod>(te.e(), bridge, testPublicKey());
        hot->updateServerUrl = kHotUrl;
        hot->hooks.exitApp = [this] { ++exits; };
    }
    std::string dir() { return te.e().paths.resolve("patch/", engine::BaseDir::Documents); }
    void put(const std::string& name, const std::string& bytes) {
        engine::files::mkdirs(te.e().paths, "patch", engine::BaseDir::Documents);
        ASSERT_TRUE(engine::files::writeFile(dir() + name, bytes));
    }
    void install(const Patch& p, bool withSig = true) {
        put(p.name, p.bytes);
        if (withSig) put(p.name + ".sig", p.sig);
    }
    bool has(const std::string& name) { return engine::files::readFile(dir() + name).has_value(); }
    // Presses the dialog's OK.
    void pressOk() {
        auto* btn = te.findByName("btnOk");
        ASSERT_NE(btn, nullptr);
        te.tap(btn);
    }
    const engine::AlertRecord* alert() { return te_alerts().top(); }
    engine::Alerts& te_alerts() { return te.e().alerts; }

    testing_harness::TestEngine te;
    engine::FakeHttp* http = nullptr;
    client::Liblua bridge;
    std::unique_ptr<client::HotMod> hot;
    int exits = 0;
};

inline json modules(const std::string& value) { return {{"data.x", value}}; }

}  // namespace hotmod_test
