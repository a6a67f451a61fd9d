// End to end over the real transport against the development server on a free loopback
// port: a first start registers through the account box and opens the server-area scene;
// a second start on the same documents logs in at once. The save file keeps no password.
#include <gtest/gtest.h>

#include <mutex>

#include "sdk/sdkWorld.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/channel/defaultChannel.hpp"
#include "client/sdks/model/sdkui.hpp"
#include "devServer.hpp"
#include "engine/curl_http.hpp"

using json = nlohmann::json;

namespace {

struct Server {
    explicit Server(const std::string& state) {
        devserver::Options o;
        o.port = 0;
        o.fixturesDir = DEVSERVER_FIXTURES_DIR;
        o.statePath = state;
        server = std::make_unique<devserver::DevServer>(o);
        server->observer = [this](const std::string& path, const json& r) {
            std::lock_guard<std::mutex> lock(mutex);
            if (path == "/uc") uc.push_back(r);
        };
        started = server->start();
    }
    std::vector<json> received() {
        std::lock_guard<std::mutex> lock(mutex);
        return uc;
    }
    std::unique_ptr<devserver::DevServer> server;
    bool started = false;
    std::mutex mutex;
    std::vector<json> uc;
};

struct Client {
    Client(const std::string& documents, const std::string& lineUrl) : te(boot_test::World::options(documents)) {
        engine::CurlHttpOptions o;
        o.noProxy = "127.0.0.1";
        auto h = std::make_unique<engine::CurlHttp>(o);
        curl = h.get();
        client::AppArgs args;
        args.lineUrl = lineUrl;  // the own-account channel is the desktop's default
        client::ContextOptions options = client::contextOptions(args);
        options.http = std::move(h);
        c = client::startClient(te.e(), std::move(options));
        auto shown = c->sdk->hooks.toast;
        c->sdk->hooks.toast = [this, shown](const std::string& text) {
            toasts.push_back(text);
            if (shown) shown(text);
        };
    }
    bool pump(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            curl->wait(5);
            te.advance(5);
        }
        return done();
    }
    client::SdkUI* ui() {
        auto* ch = dynamic_cast<client::DefaultChannel*>(c->sdk->channel());
        return ch ? ch->sdkui() : nullptr;
    }
    std::string scene() { return te.e().scenes->currentName(); }
    // Taps the field and types into the native field that opens.
    void type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(te.tap(te.findByName(field)));
        te.advance(1);
        te.e().input.text(text);
        te.advance(1);
        te.key("return");
        te.advance(1);
    }

    testing_harness::TestEngine te;
    engine::CurlHttp* curl = nullptr;
    std::unique_ptr<client::Context> c;
    std::vector<std::string> toasts;
};

}  // namespace

TEST(EndToEnd, RegisterOnTheFirstStartLogInAtOnceOnTheSecond) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    const std::string lineUrl = s.server->base() + "/Lines_QRVN/lines";
    std::string guid;
    {
        Client a(docs.path(), lineUrl);
        ASSERT_TRUE(a.pump([&] { return a.ui() && a.ui()->layer() && a.te.findByName("inputName"); }));
        a.te.advance(300);  // the pop-in
        EXPECT_TRUE(a.ui()->onRegisterTab());
        EXPECT_NE(a.te.findText("请输入6-15位字母或数字"), nullptr);
        a.type("inputName", "player01");
        a.type("inputPwd", "secret99");
        EXPECT_EQ(a.ui()->nameField()->text(), "player01");
        EXPECT_EQ(a.ui()->passwordField()->text(), "secret99");
        ASSERT_TRUE(a.te.tap(a.te.findByName("btnBottom")));
        a.te.advance(1);
        ASSERT_TRUE(a.ui()->protocol());
        ASSERT_TRUE(a.te.tap(a.te.findByName("btnOk", a.ui()->protocol().get())));
        ASSERT_TRUE(a.pump([&] { return a.scene() == "scene.default.routeView"; }));
        EXPECT_EQ(a.toasts, std::vector<std::string>{"注册成功！"});

        const auto sent = s.received();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sdk_test::sortedKeys(sent[0]), sdk_test::registerKeys());
        EXPECT_EQ(sent[0]["cmd"], "Register");
        EXPECT_EQ(sent[0]["firstPwd"], sent[0]["secondPwd"]);

        const json state = json::parse(engine::files::readFile(docs.path() + "/server-state.json").value_or("{}"));
        guid = state["accounts"]["own:player01"]["guid"].get<std::string>();
        EXPECT_EQ(a.c->userModel->data.guid, guid);
        const json& account = a.c->storageData->data["Account"];
        const auto entry = client::accountStore::current(account, a.c->storageData->installKey());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, "player01");
        ASSERT_EQ(account["history"].size(), 1u);
        EXPECT_FALSE(a.ui()->layer());
    }
    {
        Client b(docs.path(), lineUrl);
        ASSERT_TRUE(b.pump([&] { return b.scene() == "scene.default.routeView"; }));
        EXPECT_EQ(b.toasts, std::vector<std::string>{"登录成功！"});
        EXPECT_FALSE(b.ui()->layer()) << "no box";
        const auto sent = s.received();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1]["cmd"], "Login");
        EXPECT_EQ(sent[1]["userName"], "player01");
        EXPECT_EQ(b.c->userModel->data.guid, guid);

        // The save file, deciphered, holds no password.
        auto bytes = engine::files::readFile(docs.path() + "/data.json");
        ASSERT_TRUE(bytes);
        auto table = client::saveCodec::decode(*bytes, *b.c->liblua, b.c->storageData->installKey().value_or(""));
        ASSERT_TRUE(table);
        EXPECT_NE(table->dump().find("player01"), std::string::npos);
        EXPECT_EQ(table->dump().find("secret99"), std::string::npos);
    }
}
