// The screen of a player without an alliance: the wait after leaving, random join, the
// create dialog and the search dialog, each way in switching to the hall.
#include <gtest/gtest.h>

#include "client/tools/timelib.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/util/loose.hpp"
#include "scene/map/alliance/hallWorld.hpp"
#include "client/gamelib/gUI_widgets.hpp"

namespace {

using json = nlohmann::json;
using hall_test::aBase;
using hall_test::HallWorld;
using hall_test::terms;

// An entry reply with the base terms and no alliance, which is what leads to the screen for
// players outside. An exit time of 0 means no wait; the cooldown is in seconds, 86400 being one
// day.
json outside(double exitTime = 0, double coolTime = 86400) { return {{"base", terms(exitTime, coolTime)}}; }
json fixture(const std::string& f) { return testing_harness::ScreenWorld::fixture("server/" + f); }

struct NoAllianceWorld : HallWorld {
    double now() { return w.c().timelib->getCurTime(); }
    // leftAgo is how many seconds ago the player left; a negative value stands for never having
    // left and gives exit time 0. The reply must carry a point in game time, hence now minus
    // leftAgo.
    client::AllianceView* openOutside(double leftAgo = -1, double cool = 86400) {
        return open(outside(leftAgo < 0 ? 0 : now() - leftAgo, cool));
    }
    engine::DisplayObject* bubble() { return w.find("gWaitBubble"); }
    // Looks inside the bubble only, so the same name elsewhere on the screen does not count.
    bool seen(const char* name) { return visible(w.find(name, bubble())); }
};

// 86400 less the 600 already passed is 85800 seconds, shown as 23:50:00. The count is taken from
// the exit time, not started afresh when the screen opens.
TEST(NoAllianceWait, TheCountStartsAtTheTimeLeftAndTheWelcomeReturnsAfterTheEnd) {
    NoAllianceWorld t;
    auto* v = t.openOutside(600);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.textOf("txtCount"), "23:50:00");
    EXPECT_TRUE(t.seen("txtWaiting"));
    EXPECT_FALSE(t.seen("txtWelcome"));
    EXPECT_TRUE(v->waitTimerRunning());
    const double end = v->model().getExitCanEnterTime();
    // Game time runs with the clock.
    t.w.advance(1000);
    EXPECT_EQ(t.textOf("txtCount"), "23:49:59");
    // Jumping to two seconds before the end avoids a day of ticks. The next tick shows 1, the one
    // after shows 0 with the timer still running, and it takes a third to bring the welcome and
    // stop the timer.
    t.w.c().timelib->setCurTime(end - 2);
    t.w.advance(1000);
    EXPECT_EQ(t.textOf("txtCount"), "00:00:01");
    t.w.advance(1000);
    EXPECT_EQ(t.textOf("txtCount"), "00:00:00");
    EXPECT_TRUE(v->waitTimerRunning());
    t.w.advance(1000);
    EXPECT_TRUE(t.seen("txtWelcome"));
    EXPECT_FALSE(t.seen("txtWaiting"));
    EXPECT_FALSE(t.seen("txtCount"));
    EXPECT_FALSE(v->waitTimerRunning());
}

TEST(NoAllianceWait, WithoutAWaitTheWelcomeShowsAndNoTimerRuns) {
    NoAllianceWorld t;
    auto* v = t.openOutside(-1);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(t.seen("txtWelcome"));
    EXPECT_EQ(t.w.find("txtWelcome") ? t.textOf("txtWelcome") : "", "启禀大人，此乃前朝遗迹，是否在此开荒联盟");
    EXPECT_FALSE(t.seen("txtCount"));
    EXPECT_FALSE(v->waitTimerRunning());
}

// Nothing stops the timer by hand: once the bubble is removed, it has ended by the time another
// second has passed.
TEST(NoAllianceWait, TheTimerStopsWhenTheBubbleGoes) {
    NoAllianceWorld t;
    auto* v = t.openOutside(600);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->waitTimerRunning());
    t.bubble()->removeSelf();
    t.w.advance(1000);
    EXPECT_FALSE(v->waitTimerRunning());
}

// The wait blocks joining but not the screen: random join is refused with a toast and no request,
// while the ranking and the create dialog still open.
TEST(NoAllianceWait, TheButtonsStayUsableAndTheJoinsRefuseOnTheClient) {
    NoAllianceWorld t;
    ASSERT_NE(t.openOutside(600), nullptr);
    ASSERT_TRUE(t.w.tapName("btnRandomJoin"));
    EXPECT_TRUE(t.shown("退出联盟后1天无法加入联盟"));
    EXPECT_EQ(t.sentCount("180101"), 0u);
    ASSERT_TRUE(t.w.tapName("btnRanking"));
    EXPECT_EQ(t.called("allianceRankView"), 1u);
    ASSERT_TRUE(t.w.tapName("btnCreate"));
    EXPECT_NE(t.w.find("gCreateDialog"), nullptr);
}

// A try without result starts a cooldown. The second press repeats the toast from the client, so
// the request count stays at 1. With game time moved on by 11 seconds the third press sends again,
// and this time the placement swaps the screen for the hall and calls the greeting once.
TEST(NoAllianceRandomJoin, AFruitlessTryCoolsDownAndAPlacementBuildsTheHallWithTheGreeting) {
    NoAllianceWorld t;
    ASSERT_NE(t.openOutside(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnRandomJoin"));
    ASSERT_TRUE(t.w.reply("180101", fixture("180101.json")));
    EXPECT_TRUE(t.shown("暂无联盟开启随机加入"));
    EXPECT_NE(t.noAlliance(), nullptr);
    t.settle();
    ASSERT_TRUE(t.w.tapName("btnRandomJoin"));
    EXPECT_TRUE(t.shown("暂无联盟开启随机加入"));
    EXPECT_EQ(t.sentCount("180101"), 1u);
    t.w.c().timelib->setCurTime(t.now() + 11);
    t.settle();
    ASSERT_TRUE(t.w.tapName("btnRandomJoin"));
    ASSERT_TRUE(t.w.reply("180101", fixture("180101_joined.json")));
    EXPECT_EQ(t.noAlliance(), nullptr);
    EXPECT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.called("joinedView"), 1u);
}

// ---- the create dialog ----

struct CreateWorld : NoAllianceWorld {
    engine::DisplayObject* dialog() { return w.find("gCreateDialog"); }
    // Google Test's ASSERT macros need a void function, and a failure leaves this helper but not
    // the calling test. The gold of 1000 covers the cost of 500 and is the starting point for the
    // gold checks below.
    void openDialog() {
        ASSERT_NE(openOutside(), nullptr);
        user().data.gold = 1000;
        ASSERT_TRUE(w.tapName("btnCreate"));
        w.advance(300);
        ASSERT_NE(dialog(), nullptr);
    }
    // Fills the two required fields; the defaults pass the checks, so a test can replace just the
    // one it is about.
    void fill(const std::string& name = "青云", const std::string& pwd = "abc123") {
        type("inputName", name, dialog());
        type("inputPwd", pwd, dialog());
    }
    bool create() { return w.tapName("btnCreateAlliance", dialog()); }
};

TEST(NoAllianceCreate, HasFiveFieldsTheSwitchOnAndTheCost) {
    CreateWorld t;
    t.openDialog();
    for (const char* f : {"inputName", "inputVX", "inputQQ", "inputPwd", "inputDeclaration"})
        EXPECT_NE(t.w.find(f, t.dialog()), nullptr) << f;
    for (const char* l : {"联盟名称：(必填)", "盟主VX：", "联盟Q群：", "联盟密码：(必填)", "对外宣言：",
                          "允许其他玩家随机加入:", "请输入8个字以内名称(必填)", "请输入15位以内盟主VX",
                          "请输入15位以内联盟QQ", "请输入6~15位字母或数字(必填)", "点击编辑文本，40字以内"})
        EXPECT_TRUE(t.shows(l, t.dialog())) << l;
    auto* sw = dynamic_cast<client::Switch*>(t.w.find("switchRandom", t.dialog()));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->isON);
    EXPECT_EQ(t.textOf("txtCreateCost", t.dialog()), "500");
}

// The switch goes out as 1 or 0. Reading it with default -1 keeps a missing key from passing for
// off.
TEST(NoAllianceCreate, SendsTheFieldsAndTheSwitchOffAsZero) {
    for (bool on : {true, false}) {
        CreateWorld t;
        t.openDialog();
        t.fill();
        t.type("inputVX", "vx88", t.dialog());
        t.type("inputQQ", "12345", t.dialog());
        t.type("inputDeclaration", "广纳贤才", t.dialog());
        if (!on) dynamic_cast<client::Switch*>(t.w.find("switchRandom"))->setIsON(false);
        ASSERT_TRUE(t.create());
        const json sent = t.w.sent("180100");
        ASSERT_TRUE(sent.is_object()) << on;
        EXPECT_EQ(sent.value("isRandom", -1), on ? 1 : 0);
        EXPECT_EQ(sent.value("name", ""), "青云");
        EXPECT_EQ(sent.value("VX", ""), "vx88");
        EXPECT_EQ(sent.value("qq", ""), "12345");
        EXPECT_EQ(sent.value("pwd", ""), "abc123");
        EXPECT_EQ(sent.value("declaration", ""), "广纳贤才");
    }
}

// Each case has one thing wrong: a space in the name, 100 gold against a cost of 500, a name of
// the wrong length, or a password of three characters where six are needed. The checks run on the
// client, so no request may go out and the typed name must stay.
TEST(NoAllianceCreate, ChecksComeFirstAndKeepTheDialog) {
    struct Case {
        const char* name;
        const char* pwd;
        double gold;
        const char* toast;
    };
    for (const Case& c : {Case{"青 云", "abc123", 1000, "联盟名称不允许包含空格！"},
                          Case{"青云", "abc123", 100, "费用不足"}, Case{"", "abc123", 1000, "联盟名称长度错误！"},
                          Case{"青云", "abc", 1000, "密码长度错误！"}}) {
        CreateWorld t;
        t.openDialog();
        // Must come after openDialog(), which sets the gold to 1000.
        t.user().data.gold = c.gold;
        t.fill(c.name, c.pwd);
        ASSERT_TRUE(t.create());
        EXPECT_TRUE(t.shown(c.toast)) << c.toast;
        EXPECT_EQ(t.sentCount("180100"), 0u) << c.toast;
        EXPECT_NE(t.dialog(), nullptr) << c.toast;
        auto* field = dynamic_cast<ui::InputField*>(t.w.find("inputName", t.dialog()));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.name) << "the fields stay as typed";
    }
}

// Gold is not taken when the request is sent: after a refusal it is still 1000.
TEST(NoAllianceCreate, ARefusalToastsAndKeepsTheDialog) {
    CreateWorld t;
    t.openDialog();
    t.fill();
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.w.reply("180100", fixture("180100_refused.json")));
    EXPECT_TRUE(t.shown("申请失败"));
    EXPECT_NE(t.dialog(), nullptr);
    EXPECT_EQ(t.user().data.gold, 1000);
    EXPECT_TRUE(t.celebrations().empty());
}

// 1000 less the cost of 500 leaves 500. Creating shows its own celebration, type 2, in place of
// the greeting that joining calls.
TEST(NoAllianceCreate, SuccessBuildsTheHallAndCelebratesTheCreation) {
    CreateWorld t;
    t.openDialog();
    t.fill();
    ASSERT_TRUE(t.create());
    ASSERT_TRUE(t.w.reply("180100", fixture("180100.json")));
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(t.noAlliance(), nullptr);
    EXPECT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.celebrations(), std::vector<int>{2});
    EXPECT_EQ(t.called("joinedView"), 0u);
    EXPECT_EQ(t.user().data.gold, 500);
    EXPECT_EQ(t.textOf("txtName"), "青云");
}

TEST(NoAllianceCreate, TheDeclarationLiftsTheBoxAndTheMaskDropsTheKeyboard) {
    CreateWorld t;
    t.openDialog();
    auto* box = t.w.find("gCreateDialog");
    engine::DisplayObject* commonBox = nullptr;
    // The box is found by its class among the direct children; its y is what moves with the
    // keyboard.
    for (auto& ch : static_cast<engine::Group*>(box)->children())
        if (ch->className == "CommonBox") commonBox = ch.get();
    ASSERT_NE(commonBox, nullptr);
    const double centre = commonBox->y;
    auto* decl = t.w.find("inputDeclaration", box);
    ASSERT_TRUE(t.w.te().tap(decl));
    t.w.advance(10);
    ASSERT_NE(engine::keyboardFocus(t.w.te().e()), nullptr);
    // Focus on the declaration lifts the box by 530 from where it stood. A tap on the mask drops
    // the focus and returns the box to that position, without closing the dialog.
    EXPECT_DOUBLE_EQ(commonBox->y, centre - 530);
    t.w.advance(150);
    ASSERT_TRUE(t.w.te().tap(t.w.find("mask", box)));
    t.w.advance(10);
    EXPECT_EQ(engine::keyboardFocus(t.w.te().e()), nullptr);
    EXPECT_DOUBLE_EQ(commonBox->y, centre);
}

TEST(NoAllianceCreate, TheCloseButtonPopsTheDialogOut) {
    CreateWorld t;
    t.openDialog();
    auto* box = t.w.find("gCreateDialog");
    ASSERT_TRUE(t.w.tapName("btnClose", box));
    t.w.advance(300);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_NE(t.noAlliance(), nullptr);
}

// ---- the search dialog ----

struct SearchWorld : NoAllianceWorld {
    engine::DisplayObject* dialog() { return w.find("gSearchDialog"); }
    void openDialog() {
        ASSERT_NE(openOutside(), nullptr);
        ASSERT_TRUE(w.tapName("btnSearch"));
        w.advance(300);
        ASSERT_NE(dialog(), nullptr);
    }
    // Types the id and presses query; true means the button was tapped, not that a request was
    // sent, since bad ids are stopped on the client.
    bool query(const std::string& id) {
        type("inputAllianceID", id, dialog());
        return w.tapName("btnQuery", dialog());
    }
    bool apply() { return w.tapName("btnApply", dialog()); }
    // The dialog open and alliance 1001 queried, answered by the reply.
    bool queried(const json& reply) {
        // The reply is given only if the query tap worked, and the result is false if either
        // fails. Callers therefore assert on it before going on.
        openDialog();
        return query("1001") && w.reply("180102", reply);
    }
    bool appliedShown() { return visible(w.find("txtApplied", dialog())); }
    bool applyShown() { return visible(w.find("btnApply", dialog())); }
};

// The apply button is visible from the start, so pressing it with nothing queried has to be
// caught: a toast and no 180103.
TEST(NoAllianceSearch, ApplyingBeforeAnyQuerySaysTheAllianceIsMissing) {
    SearchWorld t;
    t.openDialog();
    EXPECT_TRUE(t.applyShown());
    EXPECT_FALSE(t.appliedShown());
    ASSERT_TRUE(t.apply());
    EXPECT_TRUE(t.shown("联盟不存在"));
    EXPECT_EQ(t.sentCount("180103"), 0u);
}

TEST(NoAllianceSearch, TheQueryFillsEightDetailRows) {
    SearchWorld t;
    t.openDialog();
    ASSERT_TRUE(t.query("1001"));
    const json sent = t.w.sent("180102");
    EXPECT_EQ(sent.value("allianceID", 0), 1001);
    EXPECT_EQ(sent.value("queryType", 0), 2);
    ASSERT_TRUE(t.w.reply("180102", fixture("180102.json")));
    auto* d = t.w.find("gDetails", t.dialog());
    for (const char* s : {"联盟名称：", "青云（等级：1）", "联盟盟主：", "张三", "联盟经验：", "0/20000", "联盟财富：",
                          "5000", "联盟势力：", "联盟人数：", "5/21", "联盟qq群：", "123456789", "对外宣言：",
                          "广纳贤才"})
        EXPECT_TRUE(t.shows(s, d)) << s;
    // Both labels together are counted twice, once each, which shows that a row is not drawn
    // double.
    EXPECT_EQ(t.countText("联盟名称：", d) + t.countText("联盟盟主：", d), 2u);
}

TEST(NoAllianceSearch, TheTopLevelShowsMaxAsTheTarget) {
    SearchWorld t;
    json r = fixture("180102.json");
    // Places 2 and 3 of the alliance are its level and experience. At level 20 there is no next
    // need, so the line ends in MAX instead of a number.
    r["alliance"][2] = 20;
    r["alliance"][3] = 250000;
    ASSERT_TRUE(t.queried(r));
    EXPECT_TRUE(t.shows("250000/MAX", t.w.find("gDetails", t.dialog())));
}

// Two ids are stopped before sending: abc is no number, and 2147483648 is 2 to the power of 31,
// one more than a signed 32-bit integer holds. The id 77 is sent and not found, after which
// applying must still send nothing.
TEST(NoAllianceSearch, BadIdsAndMissesToastAndSendNothingOrShowNothing) {
    SearchWorld t;
    t.openDialog();
    ASSERT_TRUE(t.query("abc"));
    EXPECT_TRUE(t.shown("请输入大于0的数字"));
    ASSERT_TRUE(t.query("2147483648"));
    EXPECT_TRUE(t.shown("联盟不存在"));
    EXPECT_EQ(t.sentCount("180102"), 0u);
    t.settle();
    ASSERT_TRUE(t.query("77"));
    ASSERT_TRUE(t.w.reply("180102", fixture("180102_miss.json")));
    EXPECT_TRUE(t.shown("联盟不存在"));
    ASSERT_TRUE(t.apply());
    EXPECT_EQ(t.sentCount("180103"), 0u);
}

// The query itself succeeds here; it is the apply press that compares the numbers and refuses on
// the client.
TEST(NoAllianceSearch, AFullAllianceRefusesAndSendsNothing) {
    SearchWorld t;
    ASSERT_TRUE(t.queried(fixture("180102_full.json")));
    ASSERT_TRUE(t.apply());
    EXPECT_TRUE(t.shown("联盟人数已满，无法申请"));
    EXPECT_EQ(t.sentCount("180103"), 0u);
}

// The applied id is kept in the model's tApplyID. That lets the second query for 1001 be answered
// from what is held: the request count stays at 1 and the applied text shows again in place of the
// button.
TEST(NoAllianceSearch, AnApplicationWaitsAndARepeatedQueryShowsItWithoutARequest) {
    SearchWorld t;
    ASSERT_TRUE(t.queried(fixture("180102.json")));
    ASSERT_TRUE(t.apply());
    EXPECT_EQ(t.w.sent("180103").value("allianceID", 0), 1001);
    ASSERT_TRUE(t.w.reply("180103", fixture("180103.json")));
    EXPECT_TRUE(t.shown("已申请，请等候结果"));
    EXPECT_TRUE(t.appliedShown());
    EXPECT_FALSE(t.applyShown());
    EXPECT_EQ(t.view()->model().d.tApplyID, std::vector<int64_t>{1001});
    t.w.advance(3000);
    ASSERT_TRUE(t.query("1001"));
    EXPECT_EQ(t.sentCount("180102"), 1u);
    EXPECT_TRUE(t.appliedShown());
    EXPECT_FALSE(t.applyShown());
}

TEST(NoAllianceSearch, AnEarlierApplicationShowsAtOnce) {
    SearchWorld t;
    json r = fixture("180102.json");
    // A non-empty request list in the query reply marks an application made earlier, so the
    // applied state appears without pressing anything.
    r["request"] = json::array({1});
    ASSERT_TRUE(t.queried(r));
    EXPECT_TRUE(t.appliedShown());
    EXPECT_FALSE(t.applyShown());
}

// The same request can be answered by direct admission. Then there is no waiting state: the dialog
// goes, the hall is built and the greeting is called once, as after a random join.
TEST(NoAllianceSearch, AnInstantAcceptanceBuildsTheHallWithTheGreeting) {
    SearchWorld t;
    ASSERT_TRUE(t.queried(fixture("180102.json")));
    ASSERT_TRUE(t.apply());
    ASSERT_TRUE(t.w.reply("180103", fixture("180103_instant.json")));
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.called("joinedView"), 1u);
}

}  // namespace
