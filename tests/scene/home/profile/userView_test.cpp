// The profile on the screen world: its panels from the player record, the expansion with
// prop 20, the promotion panel with its local refusal, the promotion request with its role
// reports and the celebration, and the numbered office gains.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "harness/caseName.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::UserView;
using home_test::HomeWorld;

client::ContextOptions android() {
    client::ContextOptions o;
    o.platform = "Android";
    return o;
}

// Holds a screen world set up for the profile and records the role reports it makes. Tests change
// the player record through user() first and then open the profile, which draws from that record.
struct UserWorld {
    testing_harness::ScreenWorld w{android()};
    std::vector<int> reports;

    UserWorld() {
        w.c().gGuide->guideID = -1;
        w.c().runtimeData->data.isInGame = true;
        // The callback captures this, so a UserWorld must stay where it was built and not be
        // copied or moved. Entry 9 of the list is the report's kind; a shorter list is recorded as
        // -1, which fails the comparison instead of reading past the end.
        w.c().liblua->submitExtraData = [this](const std::vector<json>& v) {
            reports.push_back(v.size() > 9 ? v[9].get<int>() : -1);
        };
    }
    client::UserModel& user() { return *w.c().userModel; }
    // The merit needed to reach office lv, so a player at office 3 is measured against expOf(4). A
    // row without "exp" gives 0.
    double expOf(int64_t lv) { return loose::num(user().getOfficeCfg(lv), "exp", 0); }
    // Null when what is loaded under the module is not a UserView, so callers that may be early
    // have to check.
    UserView* view() { return dynamic_cast<UserView*>(w.te()->scenes->loaded(UserView::kModule)); }
    void open() { w.open(UserView::kName); }
    std::string text(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "<none>";
    }
    // A text of that content is on the display and visible.
    bool shows(const std::string& text, engine::DisplayObject* root = nullptr) { return w.shows(text, root); }
    // Opens the promotion panel from the profile.
    engine::Group* openUp() {
        // EXPECT is used because ASSERT needs a function that returns void. The caller therefore
        // has to test the returned panel for null.
        EXPECT_TRUE(w.tapName("btn", w.find("gTop")));
        return view() ? view()->upView() : nullptr;
    }
    // At the office with that merit: opens the profile and its panel and presses "btnUp".
    engine::Group* pressUp(int64_t officeLV, double exp) {
        // The record is filled before the profile opens, since later changes do not show until a
        // redraw.
        user().data.officeLV = officeLV;
        user().data.exp = exp;
        open();
        engine::Group* up = openUp();
        EXPECT_NE(up, nullptr);
        // The check of up comes first so that a missing panel is reported as a failure and its
        // button is not searched for across the whole display.
        EXPECT_TRUE(up && w.tapName("btnUp", up));
        return up;
    }
};

TEST(Profile, ShowsTheRecordsNumberResourcesAndMeritTowardsTheNextOffice) {
    UserWorld t;
    t.user().data.officeLV = 3;
    t.user().data.exp = 5000;
    // The amount does not fit in 32 bits, and the profile must print it whole, without shortening
    // it.
    t.user().data.money = 123456789012;
    t.open();
    ASSERT_EQ(t.w.currentScene(), UserView::kModule);
    EXPECT_TRUE(t.w.sentCmds().empty());
    EXPECT_EQ(t.text("txtName"), t.user().data.nickName);
    EXPECT_EQ(t.text("txtServantNum"), "编号：" + std::to_string(t.user().data.userID));
    EXPECT_EQ(t.text("txtOfficeName"), t.user().getOfficeName());
    // The target is the merit of office 4, the next one, and not that of the office held.
    EXPECT_EQ(t.text("txtExp"), "政绩：5000/" + numText(t.expOf(4)));
    EXPECT_EQ(t.text("txtMoney"), "银两：123456789012");
    // rfind with position 0 tests for a prefix. Only the label is fixed here, not the figure
    // behind it.
    EXPECT_EQ(t.text("txtInfluence").rfind("我的势力：", 0), 0u);
    EXPECT_EQ(t.text("txtForce"), "武力：" + numText(t.user().data.force));
    EXPECT_TRUE(HomeWorld::visible(t.w.find("btn", t.w.find("gTop"))));
    EXPECT_TRUE(HomeWorld::visible(t.w.find("btnTip")));
    EXPECT_NE(t.w.find("imgVip"), nullptr);
}

TEST(Profile, AtTheTopOfficeMeritReadsMaxAndThePromotionIsHidden) {
    UserWorld t;
    t.user().data.officeLV = 60;
    // The test needs 60 to be the last office. If the table grows, this line fails first and tells
    // why.
    ASSERT_TRUE(t.user().getNextOfficeCfg().is_null());
    t.user().data.exp = 7;
    t.open();
    EXPECT_EQ(t.text("txtExp"), "政绩：7/MAX");
    EXPECT_FALSE(HomeWorld::visible(t.w.find("btn", t.w.find("gTop"))));
    EXPECT_FALSE(HomeWorld::visible(t.w.find("btnTip")));
    EXPECT_EQ(t.w.find("glowUp"), nullptr);
}

TEST(Profile, TheGlowShowsWhileThePromotionIsDue) {
    for (bool due : {false, true}) {
        UserWorld t;
        t.user().data.officeLV = 3;
        // Due begins at equality: exactly expOf(4) glows, one less does not.
        t.user().data.exp = t.expOf(4) - (due ? 0 : 1);
        t.open();
        EXPECT_EQ(t.w.find("glowUp") != nullptr, due) << due;
    }
}

TEST(Profile, TheCloseButtonReturnsHomeOrToTheCityMap) {
    for (bool home : {true, false}) {
        UserWorld t;
        // The flag is optional, and the map case leaves it unset instead of setting it to false.
        t.user().sceneData.inHome = home ? std::optional<bool>(true) : std::nullopt;
        t.open();
        ASSERT_TRUE(t.w.tapName("btnClose"));
        t.w.advance(1);
        if (home) {
            EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030100"});
        } else {
            EXPECT_EQ(t.w.currentScene(), "scene.map.mapView");
        }
    }
}

// For prop 20 attach 1 is money and 2 is food. This is not the numbering of prop 72 on the
// production screen, where money is 2.
struct ExpandCase {
    const char* part;
    int attach;
};
class ProfileExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ProfileExpand, OkUsesOnePropTwentyAndToastsTheExpansion) {
    UserWorld t;
    ASSERT_NE(t.user().prop(20), nullptr);
    t.user().prop(20)->number = 3;
    t.open();
    ASSERT_TRUE(t.w.tapName(GetParam().part));
    ASSERT_TRUE(t.shows("确定"));
    // The tap only opens the dialog; the request waits for the confirmation.
    EXPECT_TRUE(t.w.sentCmds().empty());
    t.w.advance(200);  // the dialog's pop-in
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(1);
    ASSERT_EQ(t.w.sentCmds(), std::vector<std::string>{"050100"});
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 20);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], GetParam().attach);
    // Read before the reply, as the reply changes the amount. One fixture answers both cases, so
    // money grows by 20000 even where food was chosen.
    const double money = t.user().data.money;
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100.json")));
    EXPECT_TRUE(t.shows("扩建成功！"));
    EXPECT_EQ(t.text("txtMoney"), "银两：" + numText(money + 20000));
    // Three props less one would be 2. The 0 comes from the reply, which overrides the client's
    // own count.
    EXPECT_EQ(t.user().prop(20)->number, 0);
}

// The part serves as the test's name, so it has to be made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Parts, ProfileExpand,
                         ::testing::Values(ExpandCase{"imgAddMoney", 1}, ExpandCase{"imgAddFood", 2}),
                         [](const auto& i) { return std::string(i.param.part); });

TEST(Profile, WithoutPropTwentyTheExpansionToastsAndSendsNothing) {
    UserWorld t;
    // The record may have no entry for the prop at all, and then there is nothing to set to zero.
    if (auto* p = t.user().prop(20)) p->number = 0;
    t.open();
    ASSERT_TRUE(t.w.tapName("imgAddMoney"));
    t.w.advance(200);
    // The dialog opens even with no prop in stock. The stock is checked only on confirmation, so
    // the toast cannot be expected earlier.
    ASSERT_TRUE(t.w.tapText("确定"));
    t.w.advance(1);
    EXPECT_TRUE(t.shows("道具不足"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(Promotion, OneBelowTheTargetIsRefusedLocallyWithAnOkOnlyDialog) {
    UserWorld t;
    t.user().data.officeLV = 3;
    t.user().data.exp = t.expOf(4) - 1;
    t.open();
    engine::Group* up = t.openUp();
    ASSERT_NE(up, nullptr);
    ASSERT_TRUE(t.w.tapName("btnUp", up));
    EXPECT_TRUE(t.shows("政绩不足，无法升官！"));
    // The absent cancel text is what shows that the dialog has a single button.
    EXPECT_FALSE(t.shows("取消"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(Promotion, ThePanelShowsBothOfficesTheirGainsAndTheMeritBar) {
    UserWorld t;
    t.user().data.officeLV = 3;
    t.user().data.exp = t.expOf(4) / 2;
    t.open();
    engine::Group* up = t.openUp();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(t.text("txtLongName", t.w.find("gLeft", up)), loose::str(t.user().getOfficeCfg(3), "name"));
    EXPECT_EQ(t.text("txtLongName", t.w.find("gRight", up)), loose::str(t.user().getOfficeCfg(4), "name"));
    EXPECT_EQ(t.text("txtProgress", up), "政绩：" + numText(t.expOf(4) / 2) + "/" + numText(t.expOf(4)));
    auto* bar = t.w.find("imgProgress", up);
    ASSERT_NE(bar, nullptr);
    // The bar's value is a percentage from 0 to 100: half of the needed merit gives 50.
    const double* value = bar->field<double>("value");
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(*value, 50);
    const json& row = t.user().getOfficeCfg(4);
    // An office may unlock no servant. The pointer is then null and an empty name is passed on.
    const auto* servant = t.user().servant(loose::integer(loose::get(row, "unLockServantID")));
    const auto gains = client::officeGains(row, servant ? servant->name : "", false);
    EXPECT_TRUE(t.shows(gains.front().text(), t.w.find("gRight", up)));
    EXPECT_EQ(t.w.te().findAllByName("gRoleBody", up).size(), 2u);
}

TEST(Promotion, AnOfficeRowWithoutMeritShowsTheBarFull) {
    UserWorld t;
    t.user().data.officeLV = 3;
    t.user().data.exp = 10;
    // officeLV must be set before this, as it decides which row is next. The cast lets the test
    // edit the configuration row in place, and "exp" has to go before the profile opens and reads
    // it.
    json& next = const_cast<json&>(t.user().getNextOfficeCfg());
    next.erase("exp");
    t.open();
    engine::Group* up = t.openUp();
    ASSERT_NE(up, nullptr);
    const double* value = t.w.find("imgProgress", up)->field<double>("value");
    ASSERT_NE(value, nullptr);
    // With no merit in the row the target reads as 0, and a share of it cannot be computed. The
    // bar then counts as full.
    EXPECT_DOUBLE_EQ(*value, 100);
}

TEST(Promotion, EqualMeritSendsThePromotionThenTheEffectAndATapShowsTheNextOffice) {
    UserWorld t;
    // Merit exactly equal to the target is enough, the counterpart of the refusal at one below.
    engine::Group* up = t.pressUp(3, t.expOf(4));
    ASSERT_EQ(t.w.sentCmds(), std::vector<std::string>{"030400"});
    ASSERT_TRUE(t.w.reply("030400", {{"info", {4, t.expOf(4) + 10}}}));
    EXPECT_EQ(t.user().data.officeLV, 4);
    EXPECT_EQ(t.reports, std::vector<int>{1});
    // The button stays disabled from the reply until the effect is dismissed, so a second
    // promotion cannot be sent meanwhile.
    EXPECT_FALSE(dynamic_cast<ui::Button*>(t.w.find("btnUp", up))->isEnabled);
    // The bar runs for kBarMs before the effect is created, so upEffect() is read only after that.
    t.w.advance(UserView::kBarMs + 20);
    engine::Group* effect = t.view()->upEffect();
    ASSERT_NE(effect, nullptr);
    // Taps wait for the gains to slide in.
    ASSERT_TRUE(t.w.tapName("maskEffect", effect));
    EXPECT_NE(t.view()->upEffect(), nullptr);
    // After the fade and the slide the new office name has replaced the old one, and from then on
    // a tap closes the effect.
    t.w.advance(UserView::kEffectFadeMs + UserView::kEffectSlideMs + 50);
    EXPECT_TRUE(t.w.find("imgNewName", effect)->isVisible);
    EXPECT_FALSE(t.w.find("imgOldName", effect)->isVisible);
    ASSERT_TRUE(t.w.tapName("maskEffect", effect));
    EXPECT_EQ(t.view()->upEffect(), nullptr);
    ASSERT_NE(t.view()->upView(), nullptr);
    // The same panel is redrawn in place, so the pointer taken before the promotion still serves.
    // It has moved on by one office: 4 on the left, 5 on the right.
    EXPECT_EQ(t.text("txtLongName", t.w.find("gLeft", up)), loose::str(t.user().getOfficeCfg(4), "name"));
    EXPECT_EQ(t.text("txtLongName", t.w.find("gRight", up)), loose::str(t.user().getOfficeCfg(5), "name"));
    EXPECT_TRUE(dynamic_cast<ui::Button*>(t.w.find("btnUp", up))->isEnabled);
}

// The field from is the office before the promotion, so reaching office 5 or 10 is written as 4 or
// 9.
struct ReportCase {
    int64_t from;
    std::vector<int> reports;
};
class PromotionReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PromotionReports, OfficesFiveAndTenAddReportTenAfterReportOne) {
    UserWorld t;
    const int64_t from = GetParam().from;
    t.pressUp(from, t.expOf(from + 1));
    ASSERT_TRUE(t.w.reply("030400", {{"info", {from + 1, t.expOf(from + 1)}}}));
    // The whole list is compared, so the order counts as well: report 1 comes first and 10 follows
    // it. From 10 to 11 only report 1 is made.
    EXPECT_EQ(t.reports, GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(Offices, PromotionReports,
                         ::testing::Values(ReportCase{3, {1}}, ReportCase{4, {1, 10}}, ReportCase{9, {1, 10}},
                                           ReportCase{10, {1}}),
                         [](const auto& i) { return testing_harness::caseName("from", i.param.from); });

TEST(Promotion, FromOfficeOneToTwoWifeOneJoinsAndTheBeautyStandsInTheCourtyard) {
    UserWorld t;
    ASSERT_NE(t.user().wife(1), nullptr);
    // Locked by hand, so that the 0 expected at the end can only come from the promotion.
    t.user().wife(1)->isLock = 1;
    t.pressUp(1, t.expOf(2));
    ASSERT_TRUE(t.w.reply("030400", testing_harness::ScreenWorld::fixture("server/030400.json")));
    EXPECT_EQ(t.user().data.officeLV, 2);
    EXPECT_EQ(t.user().data.exp, 4200);
    EXPECT_EQ(t.user().wife(1)->isLock, 0);
}

TEST(Promotion, TheNewOfficesServantIsUnlockedForHisIntroduction) {
    UserWorld t;
    const int64_t servant = loose::integer(loose::get(t.user().getOfficeCfg(4), "unLockServantID"));
    // Makes sure that office 4 does unlock a servant; with an id of 0 the rest would prove
    // nothing.
    ASSERT_GT(servant, 0);
    ASSERT_NE(t.user().servant(servant), nullptr);
    t.user().servant(servant)->isLock = 1;
    // Emptied so that the list can be compared as a whole: it must hold this servant once and
    // nothing else.
    t.user().data.unLockServantList.clear();
    t.pressUp(3, t.expOf(4));
    ASSERT_TRUE(t.w.reply("030400", {{"info", {4, t.expOf(4)}}}));
    EXPECT_EQ(t.user().servant(servant)->isLock, 0);
    EXPECT_EQ(t.user().data.unLockServantList, std::vector<int64_t>{servant});
}

TEST(Promotion, AFailedRequestLeavesTheButtonEnabledAndChangesNothing) {
    UserWorld t;
    engine::Group* up = t.pressUp(3, t.expOf(4));
    // A reply with stat 0 is a refusal by the server. Office, reports and button stay as they
    // were, and the player can try again.
    ASSERT_TRUE(t.w.reply("030400", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(t.user().data.officeLV, 3);
    EXPECT_TRUE(t.reports.empty());
    EXPECT_TRUE(dynamic_cast<ui::Button*>(t.w.find("btnUp", up))->isEnabled);
}

TEST(Promotion, ToTheLastOfficeTheEffectsEndClosesThePanelAndRedrawsTheProfile) {
    UserWorld t;
    t.pressUp(59, t.expOf(60));
    ASSERT_TRUE(t.w.reply("030400", {{"info", {60, t.expOf(60)}}}));
    // Waits through the bar, the fade and the slide in one go, since a tap before the end of the
    // slide is ignored.
    t.w.advance(UserView::kBarMs + UserView::kEffectFadeMs + UserView::kEffectSlideMs + 100);
    ASSERT_NE(t.view()->upEffect(), nullptr);
    ASSERT_TRUE(t.w.tapName("maskEffect", t.view()->upEffect()));
    // Office 60 has no successor to put on the right side, so the panel closes here where an
    // earlier office would redraw it.
    EXPECT_EQ(t.view()->upView(), nullptr);
    EXPECT_EQ(t.text("txtExp"), "政绩：" + numText(t.expOf(60)) + "/MAX");
}

TEST(Promotion, TheCloseButtonRedrawsTheProfileAndRemovesThePanel) {
    UserWorld t;
    t.user().data.officeLV = 3;
    t.open();
    engine::Group* up = t.openUp();
    ASSERT_NE(up, nullptr);
    // Changed while the panel is open, after the profile was drawn. The 42 can appear only if
    // closing the panel draws the profile again.
    t.user().data.exp = 42;
    ASSERT_TRUE(t.w.tapName("btnClose", up));
    EXPECT_EQ(t.view()->upView(), nullptr);
    EXPECT_EQ(t.text("txtExp"), "政绩：42/" + numText(t.expOf(4)));
}

// ---------------------------------------------------------------- gains

TEST(OfficeGains, ThePanelAndTheEffectListTheirOwnOrderAndWording) {
    // The caps all differ, so a line that reads the wrong field is noticed. Of the salary's four
    // numbers the last, 22000, is the amount shown.
    const json row = {{"unLockServantID", 7}, {"moneyMaxTimes", 11}, {"foodMaxTimes", 12}, {"soldierMaxTimes", 13},
                      {"affairsMaxTimes", 5}, {"salaryFormat", {1, 1, 0, 22000}}};
    std::vector<std::string> panel, effect;
    for (const auto& g : client::officeGains(row, "魏明", false)) panel.push_back(g.text());
    for (const auto& g : client::officeGains(row, "魏明", true)) effect.push_back(g.text());
    // The panel puts the salary last and the effect puts it second, right after the servant. The
    // affairs line also differs by one character between the two, so the texts must not be merged.
    EXPECT_EQ(panel, (std::vector<std::string>{"1、解锁门客-魏明", "2、经营商产累积上限提升至11", "3、经营农产累积上限提升至12",
                                               "4、招募士兵累积上限提升至13", "5、处理政务累计上限提升至5",
                                               "6、每日官品俸禄22000元宝"}));
    EXPECT_EQ(effect, (std::vector<std::string>{"1、解锁门客-魏明", "2、每日官品俸禄22000元宝", "3、经营商产累积上限提升至11",
                                                "4、经营农产累积上限提升至12", "5、招募士兵累积上限提升至13",
                                                "6、处理政务累积上限提升至5"}));
    // The amount with its unit is kept apart from the label, which begins with the line's number.
    EXPECT_EQ(client::officeGains(row, "魏明", true)[1].value, "22000元宝");
}

TEST(OfficeGains, WithoutAServantTheLinesAreNumberedFromOneWithoutAGap) {
    const json row = {{"unLockServantID", 0}, {"moneyMaxTimes", 50}, {"foodMaxTimes", 50}, {"soldierMaxTimes", 50},
                      {"affairsMaxTimes", 25}, {"salaryFormat", {1, 1, 0, 100}}};
    for (bool effect : {false, true}) {
        const auto gains = client::officeGains(row, "", effect);
        // Without a servant five lines remain: three collection caps, the affairs cap and the
        // salary.
        ASSERT_EQ(gains.size(), 5u);
        // The number is taken from the line's place in the finished list, so a servant left out
        // must not leave the first line at 2.
        for (size_t i = 0; i < gains.size(); ++i)
            EXPECT_EQ(gains[i].label.rfind(std::to_string(i + 1) + "、", 0), 0u) << gains[i].label;
    }
}

TEST(OfficeGains, ASalaryGivenAsAListOfFormatsCountsItsFirst) {
    // Here the salary is a list of two formats, and the first one counts: 22000 and not 37000. The
    // caps are missing from the row but keep their lines, so the salary is still number 5.
    const json row = {{"salaryFormat", {{1, 1, 0, 22000}, {1, 3, 0, 37000}}}};
    EXPECT_EQ(client::officeGains(row, "", false).back().text(), "5、每日官品俸禄22000元宝");
}

TEST(OfficeGains, AnEmptyRowGivesZerosAndNoServant) {
    // json() is null and not an empty object, so reading fields from it must fall back to zero as
    // well.
    const auto gains = client::officeGains(json(), "", false);
    ASSERT_EQ(gains.size(), 5u);
    EXPECT_EQ(gains.back().text(), "5、每日官品俸禄0元宝");
}

}  // namespace
