// The own account box: its tabs and fields, the agreement page, the history list, the
// requests it sends and what a success remembers.
#include "sdk/sdkWorld.hpp"

#include "client/data/storageData.hpp"
#include "client/sdks/model/accountStore.hpp"

using namespace sdk_test;

namespace {

// A started own-account client on the login scene with the box up.
struct BoxWorld : World {
    // Goes to the login scene at once, so a test starts with the box up, provided the documents
    // hold no remembered account. With one, the client logs in by itself and no box opens, which
    // is why those tests use World directly.
    explicit BoxWorld(std::string documents = "") : World(true, std::move(documents)) { toLogin(); }
    client::SdkUI& box() { return *ui(); }
    void type(const std::string& name, const std::string& pw) {
        box().nameField()->setText(name);
        box().passwordField()->setText(pw);
    }
    // Gives false both for a hidden object and for a name that is not found, so an EXPECT_FALSE on
    // it does not prove that the object exists.
    bool visible(const std::string& name) {
        auto* o = w.te.findByName(name);
        return o && o->isVisible;
    }
    // A missing object and one that is not a Text both give an empty string, as dynamic_cast
    // passes null through.
    std::string caption() {
        auto* t = dynamic_cast<engine::Text*>(w.te.findByName("txtBottomTip"));
        return t ? t->text() : "";
    }
    // A reference into the live save data, so remember() changes what the client itself reads.
    json& account() { return w.c->storageData->data["Account"]; }
    void remember(const std::string& name, const std::string& pw) {
        client::accountStore::remember(account(), {name, pw}, w.c->storageData->installKey());
    }
};

// A first run on the documents that remembers one account and saves.
bool saveRemembered(const std::string& documents, const std::string& name, const std::string& pw) {
    // This world is gone when the function returns, so the caller's World on the same directory
    // acts as the next start and has just the saved files to go by. Callers assert the result,
    // since a failed save would make that start look like a first one.
    BoxWorld first(documents);
    first.remember(name, pw);
    return first.w.c->storageData->saveStroage();
}

}  // namespace

TEST(AccountBox, FirstStartOpensOnTheRegistrationTab) {
    BoxWorld w;
    ASSERT_NE(w.ui(), nullptr);
    ASSERT_TRUE(w.box().layer());
    EXPECT_TRUE(w.box().onRegisterTab());
    EXPECT_EQ(w.caption(), "快速注册");
    EXPECT_TRUE(w.visible("imgTitleReg"));
    EXPECT_FALSE(w.visible("imgTitleLogin"));
    EXPECT_FALSE(w.visible("imgHistory"));
    EXPECT_FALSE(w.visible("imgClose")) << "the box is left only by logging in";
    // caption() looks the text up by name, so a second object of that name could make it read the
    // wrong one.
    EXPECT_EQ(w.w.te.findAllByName("txtBottomTip").size(), 1u);
    auto name = w.box().nameField(), pw = w.box().passwordField();
    EXPECT_DOUBLE_EQ(name->width(), 340);
    EXPECT_DOUBLE_EQ(name->height(), 45);
    EXPECT_EQ(name->objHolder->text(), "请输入6-15位字母或数字");
    EXPECT_EQ(pw->objHolder->text(), "请输入6-15位字母或数字");
    EXPECT_EQ(name->objText->fill, (engine::Color{1, 1, 1, 1}));
    w.type("abc", "xyz");
    EXPECT_EQ(pw->objText->text(), "***") << "the password shows masked";
    // The dark layer lies over the login scene.
    auto* mask = w.w.te.findByName("mask", w.box().layer().get());
    ASSERT_NE(mask, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<engine::Rect*>(mask)->fill.a, 0.6);
}

// Follows a registration from start to end: the bottom button opens the agreement, its OK button
// sends the request, and the answer closes the box, sets the UID and remembers the account.
TEST(AccountBox, RegistrationSendsExactlyTheKeysAfterTheAgreement) {
    BoxWorld w;
    w.type("newuser1", "pass1234");
    w.box().pressBottom();
    EXPECT_TRUE(w.ucSent().empty()) << "the agreement page comes first";
    ASSERT_TRUE(w.box().protocol());
    auto* over = w.w.te.findByName("over", w.box().protocol().get());
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->isVisible) << "starts ticked";
    ASSERT_TRUE(w.tap("btnOk"));
    EXPECT_FALSE(w.box().protocol());
    const auto sent = w.ucSent();
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the full sorted key list makes an extra key fail as well as a missing one.
    EXPECT_EQ(sortedKeys(sent[0]), registerKeys());
    EXPECT_EQ(sent[0]["cmd"], "Register");
    EXPECT_EQ(sent[0]["userName"], "newuser1");
    EXPECT_EQ(sent[0]["firstPwd"], "pass1234");
    // The box has one password field, and its text fills both password values.
    EXPECT_EQ(sent[0]["secondPwd"], "pass1234");
    EXPECT_EQ(sent[0]["cVer"], 100);
    EXPECT_EQ(sent[0]["channelID"], 200);
    EXPECT_EQ(sent[0]["gameID"], 0);

    json completed;
    // Must be set before the answer is delivered, because that is when the completion runs.
    w.sdk().setSdkLoginComplete([&](const json& r) { completed = r; });
    // The two values go separate ways: "20001" comes back as the first info entry, "u20001"
    // becomes the UID.
    ASSERT_TRUE(w.answerUc(ucOk({"20001", "u20001"})));
    EXPECT_EQ(w.toasts.back(), "注册成功！");
    EXPECT_EQ(completed["info"][0], "20001");
    EXPECT_FALSE(w.box().layer()) << "the box and its layer are gone";
    EXPECT_EQ(w.sdk().getUID(), "u20001");
    EXPECT_EQ(w.box().remembered(), (client::accountStore::Entry{"newuser1", "pass1234"}));
    // The saved form must not contain the readable password, although remembered() above still
    // returns it.
    EXPECT_EQ(w.account().dump().find("pass1234"), std::string::npos);
}

TEST(AccountBox, UntickedAgreementToastsAndSendsNothing) {
    BoxWorld w;
    w.type("newuser1", "pass1234");
    w.box().pressBottom();
    // The tick is a pair of pictures: "over" is shown when ticked, "default" when not, so one tap
    // must swap both.
    ASSERT_TRUE(w.tap("gCheckBox"));
    EXPECT_FALSE(w.w.te.findByName("over", w.box().protocol().get())->isVisible);
    EXPECT_TRUE(w.w.te.findByName("default", w.box().protocol().get())->isVisible);
    ASSERT_TRUE(w.tap("btnOk"));
    EXPECT_EQ(w.toasts.back(), "请先同意该协议！");
    EXPECT_TRUE(w.ucSent().empty());
    // The page stays open after the refusal, so the player can tick the box and press OK again.
    EXPECT_TRUE(w.box().protocol());
    // Ticking again lets it through.
    ASSERT_TRUE(w.tap("gCheckBox"));
    ASSERT_TRUE(w.tap("btnOk"));
    EXPECT_EQ(w.ucSent().size(), 1u);
}

TEST(AccountBox, BackAndCloseLeaveTheAgreementWithoutRegistering) {
    for (const char* leave : {"btnBack", "imgClose"}) {
        // A new world for each button, so the first way out cannot affect the second.
        BoxWorld w;
        // Nothing has been typed, yet the agreement opens: empty fields do not hold it back.
        w.box().pressBottom();
        ASSERT_TRUE(w.box().protocol());
        // The search is limited to the agreement page, so an "imgClose" elsewhere cannot be the
        // one tapped.
        ASSERT_TRUE(w.tap(leave, w.box().protocol().get())) << leave;
        EXPECT_FALSE(w.box().protocol()) << leave;
        EXPECT_TRUE(w.ucSent().empty()) << leave;
        EXPECT_TRUE(w.box().layer()) << "the box stays";
    }
}

TEST(AccountBox, RefusalLeavesTheBoxAndItsFields) {
    BoxWorld w;
    // False selects the login tab, since a first start opens on registration.
    w.box().selectTab(false);
    w.type("someone", "wrongpw");
    w.box().pressBottom();
    ASSERT_TRUE(w.answerUc(json{{"stat", 0}, {"msg", "账号或密码错误"}}));
    ASSERT_EQ(w.dialogs.size(), 1u);
    w.dialogs[0].ok();
    EXPECT_TRUE(w.box().layer());
    EXPECT_EQ(w.box().nameField()->text(), "someone");
    EXPECT_EQ(w.box().passwordField()->text(), "wrongpw");
    // An account is remembered after a success, so a refused one must leave no trace here.
    EXPECT_FALSE(w.box().remembered());
}

TEST(AccountBox, LoginTabSendsLoginAndTheTabsRefillTheRemembered) {
    BoxWorld w;
    std::vector<std::string> sounds;
    w.sdk().hooks.playEffect = [&](const std::string& s) { sounds.push_back(s); };
    // Stored while the box is already open, so the login tab has to read the store when it is
    // selected and not when the box is built.
    w.remember("olduser", "oldpass1");
    ASSERT_TRUE(w.tap("btn", w.w.te.findByName("gLogin")));
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    EXPECT_FALSE(w.box().onRegisterTab());
    EXPECT_EQ(w.caption(), "账号登录");
    EXPECT_TRUE(w.visible("imgHistory"));
    EXPECT_TRUE(w.visible("imgTitleLogin"));
    EXPECT_EQ(w.box().nameField()->text(), "olduser");
    EXPECT_EQ(w.box().passwordField()->text(), "oldpass1");
    w.box().selectTab(true);
    // The registration tab empties both fields, and going back to login fills them again from the
    // store.
    EXPECT_EQ(w.box().nameField()->text(), "");
    EXPECT_EQ(w.box().passwordField()->text(), "");
    w.box().selectTab(false);
    EXPECT_EQ(w.box().nameField()->text(), "olduser");
    w.box().pressBottom();
    const auto sent = w.ucSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cmd"], "Login");
    EXPECT_EQ(sent[0]["passWord"], "oldpass1");
    for (const char* k : {"userName", "passWord", "deviceID", "idfa", "channelID", "gameID", "subAppID", "cVer",
                          "deviceType", "deviceOS"})
        EXPECT_TRUE(sent[0].contains(k)) << k;
    // The ten keys above and "cmd" make eleven, so nothing else is sent.
    EXPECT_EQ(sent[0].size(), 11u);
    ASSERT_TRUE(w.answerUc(ucOk()));
    EXPECT_EQ(w.toasts.back(), "登录成功！");
}

TEST(AccountBox, HistoryListShowsNamesAndAPickFillsBothFields) {
    BoxWorld w;
    w.remember("first", "pw1");
    w.remember("second", "pw2");
    w.box().selectTab(false);
    ASSERT_TRUE(w.tap("imgHistory"));
    w.advance(1);
    EXPECT_TRUE(w.visible("imgHistoryBg"));
    auto rows = w.w.te.findAllByName("txtHistoryName");
    ASSERT_EQ(rows.size(), 2u);
    // The newest account comes first, so "second" stands above "first".
    EXPECT_EQ(static_cast<engine::Text*>(rows[0])->text(), "second");
    EXPECT_EQ(static_cast<engine::Text*>(rows[1])->text(), "first");
    EXPECT_EQ(w.w.te.findText("pw1"), nullptr) << "names only";
    // Picks the older row, because the newest account may already be in the fields and would prove
    // nothing.
    ASSERT_TRUE(w.w.te.tap(rows[1]));
    w.advance(1);
    EXPECT_EQ(w.box().nameField()->text(), "first");
    EXPECT_EQ(w.box().passwordField()->text(), "pw1");
    EXPECT_TRUE(w.w.te.findAllByName("txtHistoryName").empty());
    EXPECT_FALSE(w.visible("imgHistoryBg"));
    // The button toggles.
    w.box().toggleHistory();
    // The pick left the list closed, so the first call opens it and this one closes it. No time
    // passes in between, and still no row may remain.
    w.box().toggleHistory();
    EXPECT_TRUE(w.w.te.findAllByName("txtHistoryName").empty());
}

TEST(AccountBox, SameAccountAgainMovesToTheFront) {
    BoxWorld w;
    w.remember("a1", "p1");
    w.remember("b2", "p2");
    w.box().selectTab(false);
    w.type("a1", "p1");
    w.box().pressBottom();
    // Success is what reorders the history: until this answer b2 is in front, and afterwards a1
    // is, with the count still at two.
    ASSERT_TRUE(w.answerUc(ucOk()));
    const auto list = w.box().historyList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "a1");
    EXPECT_EQ(list[1].name, "b2");
}

TEST(AccountBox, RememberedAccountWithAutoLoginSendsLoginAtOnce) {
    testing_harness::TempDir dir;
    ASSERT_TRUE(saveRemembered(dir.path(), "keep1", "keeppw1"));
    World w(true, dir.path());
    w.toLogin();
    EXPECT_FALSE(w.ui()->layer()) << "no box";
    // Nothing was typed or pressed, so this request was sent by the client itself on reaching the
    // login scene.
    const auto sent = w.ucSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cmd"], "Login");
    EXPECT_EQ(sent[0]["userName"], "keep1");
    EXPECT_EQ(sent[0]["passWord"], "keeppw1");
    ASSERT_TRUE(w.answerUc(ucOk()));
    EXPECT_EQ(w.toasts.back(), "登录成功！");
}

TEST(AccountBox, FailedAutoLoginOpensTheBoxOnTheLoginTab) {
    testing_harness::TempDir dir;
    ASSERT_TRUE(saveRemembered(dir.path(), "keep1", "keeppw1"));
    World w(true, dir.path());
    w.toLogin();
    ASSERT_TRUE(w.answerUc(engine::FakeHttp::error()));
    ASSERT_EQ(w.dialogs.size(), 1u);
    // The failure shows a dialog first, and the box opens when that is confirmed.
    EXPECT_FALSE(w.ui()->layer());
    w.dialogs[0].ok();
    ASSERT_TRUE(w.ui()->layer());
    EXPECT_FALSE(w.ui()->onRegisterTab());
    EXPECT_EQ(w.ui()->nameField()->text(), "keep1");
}
