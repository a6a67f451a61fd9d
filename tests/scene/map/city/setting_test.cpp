// The city map's settings dialog on the screen world: its facts and which controls show,
// the server change, the customer service, the channel's user centre, the sound switch,
// the gift-code box with its results and cool-down, and the diagnostics uploads with what
// leaves the device.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/scene/map/city/mapViewModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/files.hpp"
#include "scene/map/common/mapWorld.hpp"

namespace {

using json = nlohmann::json;
using client::MapView;
using client::MapViewModel;
using map_test::MapWorld;

// A map world whose city is already open and whose refresh is answered. Its route data holds one
// area, type 2, which is also the selected type, so the dialog can name the server. dialog() and
// box() ask the view directly for the two popups; enter() and confirm() work on the box and need
// box() to have been called first.
struct SettingWorld : MapWorld {
    // The options go to the base because the context is built there; a bridge set later than that
    // would come too late for the opening of the map.
    explicit SettingWorld(client::ContextOptions o = {}) : MapWorld(std::move(o)) {
        w.c().runtimeData->data.routeData = json::parse(R"({"url": [{"areaType": 2, "name": "二区"}],
            "other": {"cont_o": 1, "exceptChannel": []}})");
        w.c().runtimeData->data.areaType = 2;
        open();
        // The refresh is answered so that only the dialog's own requests wait.
        w.reply(MapViewModel::kRedCmd, {{"info", json::array()}});
    }
    // Builds the dialog without going through the map's button. The 300 ms let it finish
    // appearing, so that its buttons can be tapped when it is returned.
    engine::Group* dialog() {
        view()->createSetting();
        w.advance(300);
        return view()->setting();
    }
    engine::Group* box() {
        view()->createCDKeyBox();
        w.advance(300);
        return view()->cdKeyBox();
    }
    // ASSERT_NE needs a function that returns void, and when it fails it leaves this helper and
    // not the test that called it. The text replaces whatever the field held.
    void enter(const std::string& code) {
        auto* input = dynamic_cast<ui::InputField*>(w.find("txtInput", view()->cdKeyBox()));
        ASSERT_NE(input, nullptr);
        input->setText(code);
    }
    // The search starts at the box because the settings dialog has a button with the same name,
    // which opens the server areas instead.
    bool confirm() { return w.tapName("btnBottom", view()->cdKeyBox()); }
};

TEST(SettingDialog, ShowsThePlayerAndTheServer) {
    SettingWorld t;
    // The map is already open here; the names are set in time because the dialog is built from the
    // data further down.
    t.user().data.userID = 1000123;
    t.user().data.nickName = "赵文远";
    engine::Group* d = t.dialog();
    ASSERT_NE(d, nullptr);
    for (const char* text : {"版本：V1.0.0", "编号：1000123", "昵称：赵文远", "区服：二区"}) EXPECT_TRUE(t.shows(text, d)) << text;
    EXPECT_NE(t.w.find("switchSound", d), nullptr);
    EXPECT_TRUE(MapWorld::visible(t.w.find("btnBottomServer", d)));
    EXPECT_TRUE(MapWorld::visible(t.w.find("txtBottomTipServer", d)));
}

// The first five values are the switches, the last three say which controls must show. The except
// value is either a list of channels or the word "own", which the test replaces.
struct ShowCase {
    const char* name;
    int cdKey, operation, test, contact;
    json except;
    bool cdKeyButton, diagnostics, service;
};
class SettingControls : public ::testing::TestWithParam<ShowCase> {};

TEST_P(SettingControls, ShowOnlyWhereTheSwitchesAllow) {
    const ShowCase& c = GetParam();
    SettingWorld t;
    t.user().data.isOpenCDKey = c.cdKey;
    t.w.c().runtimeData->data.isOperation = c.operation;
    t.w.c().runtimeData->data.isTestAccount = c.test;
    t.w.c().runtimeData->data.routeData["other"]["cont_o"] = c.contact;
    json except = c.except;
    // The cases are made before any world exists, so they cannot know the channel of this run.
    // "own" is swapped for a list with that channel: the one from the runtime data if it is set,
    // otherwise the one from the bridge, otherwise 0.
    if (except == "own") {
        client::RuntimeData& rt = *t.w.c().runtimeData;
        const auto& bridge = t.w.c().liblua->getChannelID;
        except = json::array({rt.channel ? rt.channel() : json(bridge ? bridge() : 0.0)});
    }
    t.w.c().runtimeData->data.routeData["other"]["exceptChannel"] = except;
    engine::Group* d = t.dialog();
    // The gift-code button is not created at all when its switch is off, so it is looked up by
    // presence. The controls below are judged by whether they are visible.
    EXPECT_EQ(t.w.find("btnCDKey", d) != nullptr, c.cdKeyButton);
    EXPECT_EQ(MapWorld::visible(t.w.find("gBtn", d)), c.diagnostics);
    EXPECT_EQ(MapWorld::visible(t.w.find("btnBottomServer", d)), c.service);
    EXPECT_EQ(MapWorld::visible(t.w.find("txtBottomTipServer", d)), c.service);
    // The desktop channel offers no user centre.
    EXPECT_FALSE(MapWorld::visible(t.w.find("btnUserCenter", d)));
    EXPECT_FALSE(MapWorld::visible(t.w.find("btnUserCenterTip", d)));
}

// Each case after the first changes one switch of the plain player, so a failure points at that
// switch. Diagnostics need either the operator or the test account; the service needs contact on
// and a channel that is not excepted.
INSTANTIATE_TEST_SUITE_P(
    Switches, SettingControls,
    ::testing::Values(ShowCase{"APlainPlayer", 0, 0, 0, 1, json::array(), false, false, true},
                      ShowCase{"GiftCodesOn", 1, 0, 0, 1, json::array(), true, false, true},
                      ShowCase{"AnOperator", 0, 1, 0, 1, json::array(), false, true, true},
                      ShowCase{"ATestAccount", 0, 0, 1, 1, json::array(), false, true, true},
                      ShowCase{"ContactSwitchedOff", 0, 0, 0, 0, json::array(), false, false, false},
                      ShowCase{"AnExceptedChannel", 0, 0, 0, 1, "own", false, false, false}),
    [](const auto& i) { return std::string(i.param.name); });

// The gift-code entry follows the login reply's switch (keys entry 7): the development
// server's role leaves it off, so the dialog opened from the map's button has none.
TEST(SettingDialog, TheGiftCodeButtonShowsOnlyWhenTheLoginSwitchesItOn) {
    for (const bool on : {false, true}) {
        SettingWorld t;
        json login = testing_harness::ScreenWorld::fixture("login_reply.json");
        // Entry 7 counted from one is index 6 here.
        if (on) login["keys"][6] = 1;
        // The login is mapped after the map has opened and before the dialog is built, so the
        // button depends on the switch as it stands when the dialog is made.
        t.w.c().roleData->roleDataMapping(login);
        ASSERT_TRUE(t.w.tapName("imgBtn", t.w.find("gSetting"))) << on;
        t.w.advance(300);
        ASSERT_NE(t.view()->setting(), nullptr) << on;
        EXPECT_EQ(t.shows("兑换码", t.view()->setting()), on);
        if (!on) continue;
        ASSERT_TRUE(t.w.tapName("btnCDKey", t.view()->setting()));
        t.w.advance(300);
        EXPECT_NE(t.view()->cdKeyBox(), nullptr);
    }
}

TEST(SettingDialog, TheCloseButtonPopsItOut) {
    SettingWorld t;
    ASSERT_NE(t.dialog(), nullptr);
    ASSERT_TRUE(t.w.tapName("imgClose", t.view()->setting()));
    // Closing takes time as well; the view lets go of the dialog once it has gone, not at the tap.
    t.w.advance(500);
    EXPECT_EQ(t.view()->setting(), nullptr);
}

TEST(SettingDialog, TheServerButtonOpensTheServerAreas) {
    SettingWorld t;
    engine::Group* d = t.dialog();
    ASSERT_TRUE(t.w.tapName("btnBottom", d));
    t.w.advance(50);
    EXPECT_EQ(t.w.currentScene(), "scene.default.routeView");
}

TEST(SettingDialog, ABridgeWithAUserCentreShowsItsButton) {
    // Shared between the test and the bridge's callback, which is copied into the options and
    // moved along with them, so both write to and read from the same list.
    auto calls = std::make_shared<std::vector<std::string>>();
    client::ContextOptions o;
    // The hook fills in the bridge's functions while the context is being made. The user centre
    // shows only because isCanShowUserCenter says yes; the desktop bridge used by the other tests
    // shows none.
    o.bridge = [calls](client::Liblua& b) {
        b.isCanShowUserCenter = [] { return true; };
        b.showUserCenter = [calls] { calls->push_back("showUserCenter"); };
    };
    SettingWorld t(std::move(o));
    engine::Group* d = t.dialog();
    EXPECT_TRUE(MapWorld::visible(t.w.find("btnUserCenter", d)));
    EXPECT_TRUE(MapWorld::visible(t.w.find("btnUserCenterTip", d)));
    ASSERT_TRUE(t.w.tapName("btnUserCenter", d));
    EXPECT_EQ(*calls, std::vector<std::string>{"showUserCenter"});
}

TEST(SettingDialog, SwitchingTheSoundOffIsSavedAndSilencesTheGame) {
    SettingWorld t;
    // Starts from a known state, so that one tap means off, whatever the stored setting was.
    t.w.c().runtimeData->setSoundOpen(true);
    engine::Group* d = t.dialog();
    auto* sw = dynamic_cast<client::Switch*>(t.w.find("switchSound", d));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->isON);
    ASSERT_TRUE(t.w.te().tap(sw));
    t.w.advance(200);
    EXPECT_FALSE(sw->isON);
    EXPECT_FALSE(t.w.c().runtimeData->data.soundOpen);
    // Switching must reach four places: the control, the runtime flag, the stored data, so that
    // the choice is kept, and the engine's master volume, which does the silencing.
    EXPECT_EQ(t.w.c().storageData->data["Application"]["soundOpen"], false);
    ASSERT_NE(t.w.te().e().sound, nullptr);
    EXPECT_DOUBLE_EQ(t.w.te().e().sound->masterVolume(), 0);
}

TEST(SettingDialog, TheServiceButtonOpensThePopupOverTheDialog) {
    SettingWorld t;
    engine::Group* d = t.dialog();
    ASSERT_TRUE(t.w.tapName("btnBottomServer", d));
    t.w.advance(300);
    ASSERT_NE(t.view()->service(), nullptr);
    EXPECT_TRUE(t.shows("客服QQ：10000", t.view()->service()));
    // The popup lies on top and does not replace the dialog, so both exist at once.
    EXPECT_NE(t.view()->setting(), nullptr);
}

TEST(SettingDialog, TheServicePopupListsTheLinesOrOnlyItsFrame) {
    for (bool lines : {true, false}) {
        SettingWorld t;
        // With no lines the scroll list is left out, but the frame and its close button must still
        // be there, or the player could not get rid of the popup.
        t.user().data.kefu = lines ? json::array({"客服QQ：10000", "客服电话：400-000-0000"}) : json::array();
        t.view()->createService();
        t.w.advance(300);
        engine::Group* s = t.view()->service();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(t.w.find("svService", s) != nullptr, lines);
        EXPECT_EQ(t.shows("客服QQ：10000", s), lines);
        EXPECT_EQ(t.shows("客服电话：400-000-0000", s), lines);
        EXPECT_NE(t.w.find("imgClose", s), nullptr);
        ASSERT_TRUE(t.w.tapName("imgClose", s));
        t.w.advance(500);
        EXPECT_EQ(t.view()->service(), nullptr);
    }
}

// ---------------------------------------------------------------- gift codes

TEST(GiftCodes, AnEmptyBoxAsksForACodeAndSendsNothing) {
    SettingWorld t;
    ASSERT_NE(t.box(), nullptr);
    // The number of commands is taken before the tap and compared afterwards, since opening the
    // map has already sent some.
    const size_t before = t.w.sentCmds().size();
    t.enter("");
    ASSERT_TRUE(t.confirm());
    EXPECT_TRUE(t.shows("请输入兑换码"));
    EXPECT_EQ(t.w.sentCmds().size(), before);
    // An empty field is turned down before any request and must not start the cool-down, so a code
    // typed right after it can be sent at once.
    EXPECT_DOUBLE_EQ(t.user().sceneData.CDKeyCoolTime, 0);
}

TEST(GiftCodes, AWrongCodeStartsTheCoolDownAndASecondTryWaits) {
    SettingWorld t;
    ASSERT_NE(t.box(), nullptr);
    t.enter("WRONG1");
    ASSERT_TRUE(t.confirm());
    EXPECT_EQ(t.w.sent(MapViewModel::kCDKeyCmd).value("code", ""), "WRONG1");
    // The result comes as the first entry of a list, here -1 for a code that does not exist. The
    // cool-down starts with this answer and not with the tap.
    ASSERT_TRUE(t.w.reply(MapViewModel::kCDKeyCmd, {{"codeStat", {-1}}, {"info", json::array()}}));
    EXPECT_TRUE(t.shows("兑换码不存在"));
    EXPECT_NE(t.view()->cdKeyBox(), nullptr);
    // The field still holds the code, so the next taps need no new text. This one comes 1500 ms
    // into the five seconds and is refused; the 4000 ms added below make 5500, and the request
    // goes out.
    t.w.advance(1500);
    const size_t before = t.w.sentCmds().size();
    ASSERT_TRUE(t.confirm());
    EXPECT_TRUE(t.shows("输入太频繁，请稍后再试"));
    EXPECT_EQ(t.w.sentCmds().size(), before);
    // Five seconds after the answer a code goes out again.
    t.w.advance(4000);
    ASSERT_TRUE(t.confirm());
    EXPECT_EQ(t.w.sentCmds().size(), before + 1);
}

// One result number and its toast. An empty text stands for a number without a message of its own.
struct CodeCase {
    const char* name;
    int64_t codeStat;
    std::string text;
};
class GiftCodeResults : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GiftCodeResults, NameTheirResultAndCoolDown) {
    const CodeCase& c = GetParam();
    SettingWorld t;
    t.box();
    t.enter("CODE");
    ASSERT_TRUE(t.confirm());
    ASSERT_TRUE(t.w.reply(MapViewModel::kCDKeyCmd, {{"codeStat", {c.codeStat}}}));
    if (!c.text.empty()) {
        EXPECT_TRUE(t.shows(c.text)) << c.text;
    }
    // The other results' texts must be missing too. For the unknown number none of the four
    // matches its empty text, so all four are checked.
    for (const char* other : {"兑换完成", "兑换码不存在", "兑换礼包不存在", "兑换码已经使用"}) {
        if (c.text != other) {
            EXPECT_FALSE(t.shows(other)) << other;
        }
    }
    // CDKeyCoolTime is the moment the wait ends, so a value later than now means that one is
    // running. Every result but 0 starts it, even the unknown -9.
    EXPECT_EQ(t.user().sceneData.CDKeyCoolTime > t.w.c().timelib->getCurTime(), c.codeStat != 0);
}

INSTANTIATE_TEST_SUITE_P(Results, GiftCodeResults,
                         ::testing::Values(CodeCase{"Done", 0, "兑换完成"}, CodeCase{"NoSuchCode", -1, "兑换码不存在"},
                                           CodeCase{"NoSuchGift", -2, "兑换礼包不存在"},
                                           CodeCase{"Used", -3, "兑换码已经使用"}, CodeCase{"Unknown", -9, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(GiftCodes, AValidCodeAppliesItsAwardsAndTheNextIsSentAtOnce) {
    SettingWorld t;
    t.box();
    // Read before the answer, which adds its awards to the player directly; the canned reply is
    // worth 5000 gold.
    const double gold = t.user().data.gold;
    t.enter("GOOD1");
    ASSERT_TRUE(t.confirm());
    ASSERT_TRUE(t.w.reply(MapViewModel::kCDKeyCmd, testing_harness::ScreenWorld::fixture("server/091000.json")));
    EXPECT_TRUE(t.shows("兑换完成"));
    EXPECT_DOUBLE_EQ(t.user().data.gold, gold + 5000);
    EXPECT_NE(t.w.find("awardEffect", t.view()->cdKeyBox()), nullptr);
    t.enter("GOOD2");
    const size_t before = t.w.sentCmds().size();
    // No time passes between the two codes, so this tap would be refused if the first one had
    // started a cool-down.
    ASSERT_TRUE(t.confirm());
    EXPECT_EQ(t.w.sentCmds().size(), before + 1);
    EXPECT_EQ(t.w.sent(MapViewModel::kCDKeyCmd).value("code", ""), "GOOD2");
}

TEST(GiftCodes, AFailedRequestKeepsTheBoxOpenWithItsText) {
    SettingWorld t;
    t.box();
    t.enter("CODE");
    ASSERT_TRUE(t.confirm());
    // Here the request itself fails, with stat 0 and no codeStat, which is not the same as a code
    // turned down. The box and its text stay so that the player can try again, and no wait is
    // started.
    ASSERT_TRUE(t.w.reply(MapViewModel::kCDKeyCmd, {{"stat", 0}, {"msg", "兑换失败"}}));
    EXPECT_NE(t.view()->cdKeyBox(), nullptr);
    auto* input = dynamic_cast<ui::InputField*>(t.w.find("txtInput", t.view()->cdKeyBox()));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "CODE");
    EXPECT_DOUBLE_EQ(t.user().sceneData.CDKeyCoolTime, 0);
}

TEST(GiftCodes, TheCloseButtonRemovesTheBox) {
    SettingWorld t;
    t.box();
    ASSERT_TRUE(t.w.tapName("imgClose", t.view()->cdKeyBox()));
    t.w.advance(500);
    EXPECT_EQ(t.view()->cdKeyBox(), nullptr);
}

TEST(GiftCodes, TheDialogButtonOpensTheBox) {
    SettingWorld t;
    // Must come before dialog(), because the button is made with the dialog or not at all.
    t.user().data.isOpenCDKey = 1;
    engine::Group* d = t.dialog();
    ASSERT_TRUE(t.w.tapName("btnCDKey", d));
    t.w.advance(300);
    EXPECT_NE(t.view()->cdKeyBox(), nullptr);
}

// ---------------------------------------------------------------- diagnostics

struct Uploads : SettingWorld {
    // Plants a secret in each place the uploads draw on, in different forms: a session in JSON and
    // a password in a key=value pair in the debug log, a sessionId in the error log, and the
    // account's password and session in the saved data. The tests then look for these very
    // strings.
    Uploads() {
        auto& files = w.te().e().paths;
        engine::files::writeFile(files.resolve("output.txt", engine::BaseDir::Documents),
                                 "send {\"cmd\":\"030100\",\"session\":\"4f1c0a9e2b7d\"}\nlogin passWord=hunter22&x=1\n");
        engine::files::writeFile(files.resolve("error.txt", engine::BaseDir::Documents),
                                 "error {\"sessionId\":\"abc123\"}\n");
        w.c().storageData->data["Account"]["current"] = {"user1", "pw1"};
        w.c().storageData->data["UserData"]["session"] = "4f1c0a9e2b7d";
        // Saved to disk as well, so that the stored file and the data in memory agree when the
        // upload is made.
        w.c().storageData->saveStroage();
        // The diagnostics button is visible to operators and test accounts, and the test below
        // taps it.
        w.c().runtimeData->data.isTestAccount = 1;
        w.http().clearRecords();
    }
    // The uploads still waiting, in the order they were sent.
    std::vector<int> pendingUploads() {
        std::vector<int> out;
        for (int id : w.http().pendingIds())
            if (const auto* r = w.http().find(id); r && r->url.find("/FileUpload.aspx") != std::string::npos) out.push_back(id);
        return out;
    }
    // Goes through the recorded requests and not just the waiting ones, and keeps pointers to them
    // and not copies, so use the result before anything more is sent.
    std::vector<const engine::FakeRequest*> posts() {
        std::vector<const engine::FakeRequest*> out;
        for (const auto& r : w.http().requests())
            if (r.url.find("/FileUpload.aspx") != std::string::npos) out.push_back(&r);
        return out;
    }
};

TEST(Diagnostics, ThreeUploadsCarryNoSecretAndTheErrorLogIsEmptiedAfterItsOwn) {
    Uploads t;
    engine::Group* d = t.dialog();
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gBtn", d)));
    const auto posts = t.posts();
    ASSERT_EQ(posts.size(), 3u);
    std::vector<std::string> infos;
    // The header holds the log's name and then more after a semicolon; the part before it is kept.
    // Without a semicolon the whole header would be compared.
    for (const auto* p : posts) infos.push_back(p->headers.at("info").substr(0, p->headers.at("info").find(';')));
    // The order is fixed, and the rest of the test leans on it: ids[0] is the debug log and ids[2]
    // the error log.
    EXPECT_EQ(infos, (std::vector<std::string>{"output", "data", "error"}));
    for (const auto* p : posts) {
        std::string body = p->body;
        // The saved data travels encrypted. It has to be decrypted before the search, or no secret
        // would be found in it whatever it held.
        if (p->headers.at("info").rfind("data", 0) == 0) {
            auto plain = t.w.c().liblua->unaes(body);
            ASSERT_TRUE(plain);
            body = *plain;
        }
        for (const char* secret : {"4f1c0a9e2b7d", "hunter22", "abc123", "pw1"})
            EXPECT_EQ(body.find(secret), std::string::npos) << secret << " in " << p->headers.at("info");
    }
    // The command number is still in the debug log, so the secrets were taken out of it and the
    // log was not simply emptied.
    EXPECT_NE(posts[0]->body.find("030100"), std::string::npos);
    const std::string errorFile = t.w.te().e().paths.resolve("error.txt", engine::BaseDir::Documents);
    // The debug log's answer first: the error log stays.
    const auto ids = t.pendingUploads();
    ASSERT_EQ(ids.size(), 3u);
    t.w.http().respond(ids[0], engine::FakeHttp::ok(""));
    t.w.advance(5);
    EXPECT_TRUE(t.shows("上传成功！"));
    EXPECT_FALSE(engine::files::readFile(errorFile)->empty());
    // The error log's own upload is answered with status 500. A failed upload must leave the file
    // as it is, so that its contents can be sent again.
    t.w.http().respond(ids[2], engine::FakeHttp::ok("", 500));
    t.w.advance(5);
    EXPECT_FALSE(engine::files::readFile(errorFile)->empty());
    EXPECT_TRUE(t.shows("上传失败！"));
}

TEST(Diagnostics, ASuccessfulErrorLogUploadEmptiesIt) {
    Uploads t;
    // Called on the view directly, as this test is about what happens to the file and needs no
    // dialog.
    t.view()->uploadLogs();
    const auto ids = t.pendingUploads();
    ASSERT_EQ(ids.size(), 3u);
    // The error log is answered first while the other two still wait, which shows that emptying it
    // depends on its own answer alone.
    t.w.http().respond(ids[2], engine::FakeHttp::ok(""));
    t.w.advance(5);
    const auto bytes = engine::files::readFile(t.w.te().e().paths.resolve("error.txt", engine::BaseDir::Documents));
    // A file that was deleted and one that was emptied both count.
    EXPECT_TRUE(!bytes || bytes->empty());
}

}  // namespace
