// End to end over the real transport against a loopback server: the start-up fetches the
// route list and opens the login scene; the code update is offered, its archive downloaded
// with progress texts and installed, and the next start uses the patched document.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "boot/bootWorld.hpp"
#include "client/data/clientData.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/sdks/sdk.hpp"
#include "harness/loopbackServer.hpp"
#include "client/gamelib/gUI_updateDownload.hpp"
#include "engine/curl_http.hpp"

using namespace boot_test;

namespace {

using Server = testing_harness::LoopbackServer;

struct RealWorld {
    RealWorld(const std::string& documents, const std::string& lineUrl) : te(World::options(documents)) {
        engine::CurlHttpOptions o;
        o.noProxy = "127.0.0.1";
        auto h = std::make_unique<engine::CurlHttp>(o);
        curl = h.get();
        args.lineUrl = lineUrl;
        args.isOurSdk = true;
        client::ContextOptions co = client::contextOptions(args);
        co.http = std::move(h);
        co.patchPublicKey = testPublicKey();
        c = client::startClient(te.e(), std::move(co));
    }
    // Runs the loop (and waits on the network) until the condition holds.
    bool pump(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            curl->wait(5);
            te.advance(5);
        }
        return done();
    }

    testing_harness::TestEngine te;
    engine::CurlHttp* curl = nullptr;
    std::unique_ptr<client::Context> c;
    client::AppArgs args;
};

}  // namespace

TEST(Loopback, StartUpdateInstallAndUseAtTheNextStart) {
    TempDir docs;
    Server server;
    const std::string base = server.base();
    std::atomic<int> routeCalls{0};
    std::string routeBody;
    client::Liblua bridge;  // the build's payload key, as the client's
    const json routeData = {{"url", json::array({{{"areaType", 1}, {"name", "一区"}}})},
                            {"other",
                             {{"ver", 100},
                              {"updateUrl", base + "/store"},
                              {"hotUpdateUrl", base + "/hot"},
                              {"hotVersion", "201801010000"}}}};
    server.http().Post("/Lines_QRVN/lines.aspx", [&](const httplib::Request& req, httplib::Response& res) {
        ++routeCalls;
        routeBody = req.body;
        res.set_content(bridge.aes(routeData.dump()), "text/plain");
    });
    Patch p = makePatch(bridge, "201801010000.crc", {{"data.clientData", R"({"producing":{"1":{"cool":60}}})"}});
    const std::string archive = makeZip({{p.name, p.bytes}, {p.name + ".sig", p.sig}});
    std::string listQuery;
    server.http().Get("/hot", [&](const httplib::Request& req, httplib::Response& res) {
        listQuery = req.get_param_value("timever");
        res.set_content(json({{"newVer", {base + "/files/patch201801.zip"}}}).dump(), "application/json");
    });
    server.http().Get("/files/patch201801.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(archive, "application/zip");
    });

    {
        RealWorld w(docs.path(), base + "/Lines_QRVN/lines");
        ASSERT_TRUE(w.pump([&] { return w.te.e().scenes->currentName() == client::LoginView::kModule; }));
        EXPECT_EQ(routeCalls.load(), 1);
        EXPECT_EQ(routeBody.rfind("shade=", 0), 0u);
        EXPECT_EQ(w.c->hotMod->timever, "201703141528");
        EXPECT_EQ(w.c->clientData->table("producing")["1"]["cool"], 1800);
        // The server-area scene's first opening hands the route's update settings over.
        const json& other = w.c->sdk->_routeData["other"];
        w.c->hotMod->updateServerUrl = other["hotUpdateUrl"].get<std::string>();
        w.c->hotMod->checkCodeVersion(other["hotVersion"]);
        auto* ok = w.te.findByName("btnOk");
        ASSERT_NE(ok, nullptr);
        w.te.advance(500);  // the dialog pops in
        w.te.tap(ok);
        const bool finished = w.pump([&] { return w.te.findText("下载完成，请重启游戏！") != nullptr; });
        for (const auto& a : w.te.e().alerts.shown()) ADD_FAILURE() << a.title << " " << a.message;
        ASSERT_TRUE(finished);
        EXPECT_EQ(listQuery, "201703141528");
        auto dlg = w.c->hotMod->dialog();
        EXPECT_EQ(dlg->txtTip->text(), "总文件数：1/1");
        EXPECT_EQ(dlg->txtTip2->text().rfind("正在下载：(", 0), 0u);
        EXPECT_TRUE(engine::files::exists(w.te.e().paths, "patch/201801010000.crc", engine::BaseDir::Documents));
        EXPECT_TRUE(engine::files::exists(w.te.e().paths, "patch/201801010000.crc.sig", engine::BaseDir::Documents));
        w.te.advance(300);  // the dialog pops in
        w.te.tap(w.te.findByName("btn", w.te.findByName("gOk")));
        w.te.advance(10);
        EXPECT_TRUE(w.te.e().exitRequested);
    }
    {
        RealWorld w(docs.path(), base + "/Lines_QRVN/lines");
        EXPECT_EQ(w.c->hotMod->timever, "201801010000");
        EXPECT_EQ(w.c->clientData->table("producing")["1"]["cool"], 60);
        // The route's code version now equals ours: nothing is offered.
        ASSERT_TRUE(w.pump([&] { return w.te.e().scenes->currentName() == client::LoginView::kModule; }));
        w.c->hotMod->checkCodeVersion(w.c->sdk->_routeData["other"]["hotVersion"]);
        EXPECT_EQ(w.te.findByName("updateDownload"), nullptr);
    }
}
