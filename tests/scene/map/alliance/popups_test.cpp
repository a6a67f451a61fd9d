// The hall's celebrations on the stage and the password boxes: the joined greeting, the
// effect popup with its guarded first 200 ms and its jingle, the reset box that stays
// until a reset, the password rule before every password request, secure fields and
// passwords kept out of the log.
#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "harness/caseName.hpp"
#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using client::AllianceEffectOptions;
using client::AllianceView;
using dialogs_test::enterAs;
using dialogs_test::HallWorld;

TEST(AllianceJoined, GreetsWithTheModelsNameInGreenAndGoesOnATap) {
    HallWorld t;
    t.enter(enterAs(4));
    t.view()->joinedView();
    t.w.advance(300);
    engine::DisplayObject* g = t.w.find("allianceJoined");
    ASSERT_NE(g, nullptr);
    // Its place on the stage is what lets it outlive allianceView(), which rebuilds the hall's own
    // content.
    EXPECT_EQ(g->parent(), t.w.te()->stage.get()) << "on the stage, not in the hall";
    EXPECT_EQ(t.textOf("txtJoined", g), "恭喜大人成功加入联盟");
    auto* name = dynamic_cast<engine::Text*>(t.w.find("txtAllianceName", g));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "青云");
    EXPECT_EQ(name->fill, *client::GColor::getColor("green"));
    // Side by side, centred together on the screen's middle.
    auto* lead = t.w.find("txtJoined", g);
    EXPECT_LT(lead->x, name->x);
    // x counts from the middle of the group, so the pair is centred when its left and right edges
    // cancel out: widths 200 and 100 would give edges at -150 and 150, with the name starting at
    // 50.
    EXPECT_NEAR((lead->x + name->x + name->width()) / 2, 0, 1);
    EXPECT_NEAR(lead->x + lead->width(), name->x, 1);
    t.view()->allianceView();  // a rebuild of the hall leaves it
    EXPECT_TRUE(map_test::MapWorld::visible(t.w.find("allianceJoined")));
    ASSERT_TRUE(t.w.te().tap(t.w.find("mask", g)));
    t.w.advance(400);
    EXPECT_EQ(t.w.find("allianceJoined"), nullptr);
    EXPECT_EQ(t.played("up_bgm"), 0u);
}

struct BannerCase {
    int type;
    const char* banner;
};

class AllianceEffectBanner : public testing::TestWithParam<BannerCase> {};

TEST_P(AllianceEffectBanner, ShowsTheBannerOfItsType) {
    HallWorld t;
    t.enter();
    t.view()->allianceEffectView({GetParam().type, {}});
    t.w.advance(500);
    engine::DisplayObject* g = t.w.find("allianceEffect");
    ASSERT_NE(g, nullptr);
    auto* banner = dynamic_cast<engine::Image*>(t.w.find("imgBanner", g));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->path, GetParam().banner);
    EXPECT_NE(t.w.find("imgLight", g), nullptr);
}

// The number in the file name does not follow the type in steps of one: 2 is tip8 but 3 is tip13,
// so each pair is spelled out.
INSTANTIATE_TEST_SUITE_P(Types, AllianceEffectBanner,
                         testing::Values(BannerCase{1, "assets/image/scene/alliance/tip/tip7.png"},
                                         BannerCase{2, "assets/image/scene/alliance/tip/tip8.png"},
                                         BannerCase{3, "assets/image/scene/alliance/tip/tip13.png"},
                                         BannerCase{4, "assets/image/scene/alliance/tip/tip14.png"}),
                         [](const auto& i) { return "type" + std::to_string(i.param.type); });

// The clock runs as follows: tap ignored at 100 ms, popup still there at 190, panel shown and
// jingle started by 290, second tap accepted at 590. The steps are laid around the 200 ms limit,
// so changing one shifts those after it.
TEST(AllianceEffect, ATapInTheFirst200MsDoesNothingThenTheJingleStopsOnClose) {
    HallWorld t;
    t.enter();
    int calls = 0;
    t.view()->allianceEffectView({1, [&] { ++calls; }});
    engine::DisplayObject* g = t.w.find("allianceEffect");
    ASSERT_NE(g, nullptr);
    t.w.advance(100);
    EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("panel", g))) << "hidden while the mask fades in";
    ASSERT_TRUE(t.w.te().tap(t.w.find("mask", g)));
    // 190 ms in all, still inside the guarded time.
    t.w.advance(90);
    ASSERT_NE(t.w.find("allianceEffect"), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.played("up_bgm"), 0u);
    t.w.advance(100);  // the fade is over
    EXPECT_TRUE(map_test::MapWorld::visible(t.w.find("panel", g)));
    EXPECT_EQ(t.played("up_bgm"), 1u);
    // A channel other than 0 stands for a jingle that is playing; closing must set it back to 0.
    EXPECT_NE(t.upBgmChannel(), 0);
    t.view()->allianceView();  // a rebuild of the hall leaves it
    ASSERT_NE(t.w.find("allianceEffect"), nullptr);
    t.w.advance(300);  // the pop-in blocks touches while it runs
    ASSERT_TRUE(t.w.te().tap(t.w.find("mask", g)));
    t.w.advance(400);
    EXPECT_EQ(t.w.find("allianceEffect"), nullptr);
    EXPECT_EQ(t.upBgmChannel(), 0) << "the jingle stops with the popup";
    // One call in total: the early tap must not have been queued, and closing reports once.
    EXPECT_EQ(calls, 1);
}

TEST(AllianceEffect, ClosingTheAssignedLeadersPopupOpensTheResetBoxOthersOnlyTheirCallback) {
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        HallWorld t;
        t.enter();
        AllianceView* v = t.view();
        // The hall's own binding of the assigned leader's popup.
        AllianceEffectOptions o{type, {}};
        const std::vector<std::string> sentBefore = t.w.sentCmds();
        // Type 4 gets the callback that opens the reset box; types 1 to 3 get none and must end
        // without a box.
        if (type == 4) o.ionComplete = [v] { v->calls().showPasswordReset(); };
        v->allianceEffectView(o);
        t.w.advance(500);
        ASSERT_TRUE(t.w.te().tap(t.w.find("mask", t.w.find("allianceEffect"))));
        t.w.advance(400);
        EXPECT_EQ(t.dialog("allianceResetPwd") != nullptr, type == 4);
        EXPECT_EQ(t.w.sentCmds(), sentBefore) << "the popup and its close send nothing";
    }
}

TEST(AllianceResetPassword, HasNoCloseButtonAndStaysUntilAResultOf1) {
    HallWorld t;
    t.enter();
    t.view()->resetPasswordView();
    t.w.advance(300);
    engine::Group* box = t.dialog("allianceResetPwd");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), t.content()) << "in the hall's content group";
    EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("btnClose", box)));
    EXPECT_TRUE(t.shows("请大人重设联盟密码（6~15位）", box));
    ASSERT_TRUE(t.type("inputPwd", "abc123", box));
    ASSERT_TRUE(t.press("btnOk", box));
    EXPECT_EQ(t.w.sent("180209").value("pwd", ""), "abc123");
    // pwdMsg holds a result and a message. A 0 shows the message as a toast and leaves the box
    // open; a 1 closes it.
    ASSERT_TRUE(t.w.reply("180209", {{"pwdMsg", {0, "密码设置失败"}}}));
    EXPECT_TRUE(t.shows("密码设置失败"));
    t.settle();
    ASSERT_NE(t.dialog("allianceResetPwd"), nullptr);
    // Nothing is typed again: the field has to keep abc123 after the failure, because an empty one
    // would be refused before sending.
    ASSERT_TRUE(t.press("btnOk", box));
    ASSERT_TRUE(t.w.reply("180209", dialogs_test::ScreenWorld::fixture("server/180209.json")));
    t.w.advance(400);
    EXPECT_EQ(t.dialog("allianceResetPwd"), nullptr);
}

struct RuleCase {
    const char* name;
    const char* pwd;
    const char* toast;
};

struct BoxCase {
    const char* name;
    const char* cmd;
    // Opens the box and leaves it ready for the password.
    std::function<engine::Group*(HallWorld&)> open;
};

// Three ways to a password box. An opener gives nullptr when a step on its way fails, and the
// test's assertion on the group stops there. The openers take the world as an argument because
// each test case builds its own.
std::vector<BoxCase> boxes() {
    return {
        {"reset", "180209",
         [](HallWorld& t) {
             t.view()->resetPasswordView();
             t.w.advance(300);
             return t.dialog("allianceResetPwd");
         }},
        {"transfer", "180208",
         [](HallWorld& t) -> engine::Group* {
             // With this switch on, the third entry of the management screen leads to handing over
             // the alliance; with it off, as in the dissolve case, the same button leads to
             // dissolving it.
             t.user().data.isOpenAllianceAssign = 1;
             t.view()->manageView();
             t.w.advance(300);
             if (!t.press("btnEntry3")) return nullptr;
             t.w.reply("180206", dialogs_test::ScreenWorld::fixture("server/180206.json"));
             t.w.advance(300);
             if (!t.press("btnTransfer", t.dialog("allianceTransfer"))) return nullptr;
             t.w.advance(300);
             return dynamic_cast<engine::Group*>(t.w.find("transferPwd"));
         }},
        {"dissolve", "180205",
         [](HallWorld& t) -> engine::Group* {
             t.user().data.isOpenAllianceAssign = 0;
             t.view()->manageView();
             t.w.advance(300);
             // The password box comes after a confirmation, which tapOk() accepts.
             if (!t.press("btnEntry3") || !t.tapOk()) return nullptr;
             return t.dialog("allianceClosePwd");
         }},
    };
}

// Every rule is run against every box, 4 x 3 = 12 cases, so a box that misses a rule shows up by
// name.
class AlliancePasswordRule : public testing::TestWithParam<std::tuple<RuleCase, BoxCase>> {};

TEST_P(AlliancePasswordRule, RefusesBeforeSendingAndTheFieldIsSecure) {
    const auto& [rule, box] = GetParam();
    HallWorld t;
    t.enter();
    engine::Group* g = box.open(t);
    ASSERT_NE(g, nullptr);
    ui::InputField* f = t.field("inputPwd", g);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(t.type("inputPwd", rule.pwd, g));
    // An empty password has no stars to compare, so the check is skipped for it.
    if (*rule.pwd) {
        EXPECT_NE(f->objText->text(), rule.pwd) << "stars, not the password";
    }
    ASSERT_TRUE(t.press("btnOk", g));
    EXPECT_TRUE(t.shows(rule.toast));
    EXPECT_EQ(t.sent(box.cmd), 0u);
    // The native field that opens for editing is a secure one too.
    ASSERT_TRUE(t.w.te().tap(f->sensor.get()));
    t.w.advance(5);
    // The native field is there while editing, so the tap and the short wait have to come first.
    ASSERT_NE(f->tempInput, nullptr);
    EXPECT_TRUE(f->tempInput->isSecure());
}

// The box's hint allows 6 to 15 characters, so five and sixteen lie just outside. abc_12 has six
// and passes the length, which leaves the underscore as the reason for the refusal. Names come out
// as five_reset and so on.
INSTANTIATE_TEST_SUITE_P(
    Rules, AlliancePasswordRule,
    testing::Combine(testing::Values(RuleCase{"empty", "", "密码不能为空!"}, RuleCase{"five", "abc12", "密码长度错误！"},
                                     RuleCase{"sixteen", "abcdefgh12345678", "密码长度错误！"},
                                     RuleCase{"underscore", "abc_12", "密码格式错误！"}),
                     testing::ValuesIn(boxes())),
    [](const auto& i) { return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name; });

TEST(AlliancePassword, IsNeverWrittenToTheLog) {
    HallWorld t;
    t.w.c().runtimeData->data.canPrint = 1;
    t.enter();
    t.view()->resetPasswordView();
    t.w.advance(300);
    engine::Group* box = t.dialog("allianceResetPwd");
    // Eight letters and digits satisfy the rule, so the request really goes out; the text is
    // unusual enough not to turn up in a log line by chance.
    ASSERT_TRUE(t.type("inputPwd", "Secret77", box));
    ASSERT_TRUE(t.press("btnOk", box));
    ASSERT_TRUE(t.w.reply("180209", {{"pwdMsg", {1, ""}}}));
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(t.w.te().logLines.empty()) << "the debug log is on";
    for (const auto& l : t.w.te().logLines) EXPECT_EQ(l.find("Secret77"), std::string::npos) << l;
    bool sawRequest = false;
    // Finding the command number shows that the request was logged, so the password is missing
    // from a log that does cover it.
    for (const auto& l : t.w.te().logLines) sawRequest |= l.find("180209") != std::string::npos;
    EXPECT_TRUE(sawRequest);
}

}  // namespace
