// End to end over the real transport against the development server on a free loopback
// port: a first start registers through the account box and opens the server-area scene;
// a second start on the same documents logs in at once. The save file keeps no password.
#include <gtest/gtest.h>

#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "client/model/userModel.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;

using dev_test::Client;
using dev_test::Server;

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

        s.server->flushState();  // it writes in the background, within a second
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
