// The server-area scene on the screen world: the chosen area, the enter button with its
// blocker and maintenance toasts, the server list dialog, the switches, the contact panel,
// the notice page and the code-update check.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/storageData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/scene/default/serverArea/routeView.hpp"
#include "client/sdks/sdk.hpp"
#include "client/ui/module/button.hpp"
#include "scene/default/common/entryWorld.hpp"

namespace {

using json = nlohmann::json;
using client::RouteView;
using entry_test::EntryWorld;

// Gives null when the server-area scene is not loaded, so tests that depend on it check the result
// or open the scene first.
RouteView* scene(EntryWorld& w) {
    return dynamic_cast<RouteView*>(w.te()->scenes->loaded(RouteView::kModule));
}

// Compares red, green and blue but not alpha. A missing object or an unknown colour name gives
// false, so a misspelt name fails an expectation instead of passing it.
bool colourIs(engine::DisplayObject* obj, const char* name) {
    const engine::Color* c = client::GColor::getColor(name);
    return obj && c && obj->fill.r == c->r && obj->fill.g == c->g && obj->fill.b == c->b;
}

// Null both when no object has that name and when the object is not a text.
engine::Text* areaName(EntryWorld& w) { return dynamic_cast<engine::Text*>(w.find("txtAreaName")); }

struct ChosenCase {
    const char* name;
    json areas;
    json current;
    json defaultArea;
    json chosen;
    std::string shown;
};

class RouteViewChosen : public ::testing::TestWithParam<ChosenCase> {};

// The three sources are tried in order. With areas 1 to 3 listed, runtime area 2 wins over default
// 3; runtime area 9 is not listed, so default 1 is taken; with 9 and 8 both unlisted the last
// area, 3, is chosen.
TEST_P(RouteViewChosen, FollowsTheRuntimeAreaThenTheDefaultThenTheLast) {
    EntryWorld w;
    // The list, the default and the runtime area must be in place before the scene is opened,
    // because the choice is read straight after opening.
    w.c().runtimeData->data.routeData["url"] = GetParam().areas;
    w.c().runtimeData->data.routeData["other"]["defaultArea"] = GetParam().defaultArea;
    w.c().runtimeData->data.areaType = GetParam().current;
    w.open("default.routeView");
    ASSERT_NE(scene(w), nullptr);
    EXPECT_EQ(scene(w)->chosenArea(), GetParam().chosen);
    ASSERT_NE(areaName(w), nullptr);
    EXPECT_EQ(areaName(w)->text(), GetParam().shown);
}

// The last two cases both choose null but differ in the label: without areas it shows the
// placeholder, while an area that has no name shows an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteViewChosen,
    ::testing::Values(ChosenCase{"Runtime", EntryWorld::areas(3), 2, 3, 2, "2区"},
                      ChosenCase{"DefaultWhenUnlisted", EntryWorld::areas(3), 9, 1, 1, "1区"},
                      ChosenCase{"LastWhenNeither", EntryWorld::areas(3), 9, 8, 3, "3区"},
                      ChosenCase{"NoneWithoutAreas", json::array(), 1, 1, nullptr, "无"},
                      ChosenCase{"AreaWithoutNameOrId", json::array({json::object()}), 1, 1, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteView, ListWithoutAreasShowsNoneInGrayAndEnterAsksForAnArea) {
    EntryWorld w;
    w.c().runtimeData->data.routeData["url"] = json::array();
    w.open("default.routeView");
    EXPECT_TRUE(colourIs(areaName(w), "gray"));
    ASSERT_TRUE(w.tapName("btnEnter"));
    EXPECT_TRUE(w.shows("请选择一个区服"));
    // The press is taken but stops at the toast, so no role query goes out without an area.
    EXPECT_TRUE(w.sentCmds().empty());
}

TEST(RouteView, EnterReportsQueriesAndIgnoresASecondPressWithinTwoSeconds) {
    EntryWorld w;
    w.open("default.routeView");
    // Counts entries equal to e310 as a whole string, so other events logged by the refusal do not
    // disturb the number.
    auto entered = [&w] { return std::count(w.log.begin(), w.log.end(), "e310"); };
    ASSERT_TRUE(w.tapName("btnEnter"));
    EXPECT_EQ(w.log, (std::vector<std::string>{"e310"}));
    EXPECT_EQ(w.sentCmds(), (std::vector<std::string>{"010100"}));
    // Entering writes the chosen area into the runtime data.
    EXPECT_EQ(w.c().runtimeData->data.areaType, 2);
    // The first query is answered with a refusal and its box closed, so that the scene stays here
    // and only the blocker stands in the way of the next press.
    ASSERT_TRUE(w.reply("010100", {{"stat", 0}, {"msg", "稍后再试"}}));
    w.pressBoxOk();
    w.advance(1000);
    // The result of this tap is not asserted, because the blocker is expected to take it. About
    // 1000 ms have passed since the first press; the further 1100 ms below bring it to 2100, past
    // the two seconds.
    w.tapName("btnEnter");
    EXPECT_EQ(entered(), 1) << "the blocker took the press";
    w.advance(1100);
    ASSERT_TRUE(w.tapName("btnEnter"));
    EXPECT_EQ(entered(), 2);
    // Two queries in all: the blocked press sent nothing.
    EXPECT_EQ(w.sentCmds().size(), 2u);
}

TEST(RouteView, RoleQueryWithARoleLogsInAndOpensHomeAndStoresTheLastArea) {
    EntryWorld w;
    w.open("default.routeView");
    ASSERT_TRUE(w.tapName("btnEnter"));
    ASSERT_TRUE(w.reply("010100", {{"info", {2, 5000}}}));
    // The last area is stored as soon as the query has been answered, before the login reply
    // arrives.
    EXPECT_EQ(w.c().storageData->getLastArea(), 2);
    ASSERT_TRUE(w.reply("010102", w.fixture("login_reply.json")));
    // Leaves time for the scene change after the login, so that home has sent its own request by
    // the time it is answered.
    w.advance(600);
    // Home opens on the answer of its own enter request.
    ASSERT_TRUE(w.reply("030100", w.fixture("server/030100.json")));
    EXPECT_EQ(w.currentScene(), "scene.home.homeView");
    // There is no r3 on this road, since the role existed already.
    EXPECT_EQ(w.log, (std::vector<std::string>{"e310", "e312", "r0"}));
}

TEST(RouteView, RoleQueryWithoutARoleOpensTheCreationPanel) {
    EntryWorld w;
    w.open("default.routeView");
    ASSERT_TRUE(w.tapName("btnEnter"));
    ASSERT_TRUE(w.reply("010100", {{"info", {0, 5000}}}));
    // Role flag 0 is what opens the panel; the scene itself stays loaded beneath it.
    ASSERT_NE(scene(w)->rolePanel(), nullptr);
    EXPECT_NE(w.find("gRoleCreate"), nullptr);
}

TEST(RouteView, RoleQueryRefusalReportsItsMessageAfterOk) {
    EntryWorld w;
    w.open("default.routeView");
    ASSERT_TRUE(w.tapName("btnEnter"));
    ASSERT_TRUE(w.reply("010100", {{"stat", 0}, {"msg", "区服已满"}}));
    w.pressBoxOk();
    // The event carries the server's message after its code, so the text must reach the report
    // unchanged.
    EXPECT_EQ(w.log, (std::vector<std::string>{"e310", "e314 区服已满"}));
    EXPECT_EQ(w.currentScene(), "scene.default.routeView");
}

struct MaintenanceCase {
    const char* name;
    json area;
    json settingsTips;
    std::string toast;
};

class RouteViewMaintenance : public ::testing::TestWithParam<MaintenanceCase> {};

// State 1 on the area itself blocks the entry. The toast takes the area's own tips first, then the
// tips from the settings, then a built-in text.
TEST_P(RouteViewMaintenance, ToastsTheTipsAndSendsNothing) {
    EntryWorld w;
    // The parameter is const, so the area is copied before its ID and name are added. Runtime area
    // 7 then makes it the chosen one.
    json area = GetParam().area;
    area["areaType"] = 7;
    area["name"] = "七区";
    w.c().runtimeData->data.routeData["url"] = json::array({area});
    w.c().runtimeData->data.routeData["other"]["tips"] = GetParam().settingsTips;
    w.c().runtimeData->data.areaType = 7;
    w.open("default.routeView");
    ASSERT_TRUE(w.tapName("btnEnter"));
    EXPECT_TRUE(w.shows(GetParam().toast)) << GetParam().toast;
    EXPECT_TRUE(w.sentCmds().empty());
}

// Empty tips count as missing: in the Default case both the area and the settings hold an empty
// string, and the built-in text appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteViewMaintenance,
    ::testing::Values(MaintenanceCase{"OwnTips", {{"state", 1}, {"tips", "停服更新"}}, "服务器维护中", "停服更新"},
                      MaintenanceCase{"SettingsTips", {{"state", 1}}, "服务器维护中", "服务器维护中"},
                      MaintenanceCase{"Default", {{"state", 1}, {"tips", ""}}, "", "当前区服正在维护中...."}),
    [](const auto& info) { return std::string(info.param.name); });

// An area without its own state takes the settings' state for its looks, both in the label and in
// the list. The enter button looks at the area's own state only, so the query is still sent.
TEST(RouteView, AreaWithoutStateUnderSettingsMaintenanceShowsGrayButEnters) {
    EntryWorld w;
    w.c().runtimeData->data.routeData["url"] = EntryWorld::areas(2);
    w.c().runtimeData->data.routeData["other"]["state"] = 1;
    w.open("default.routeView");
    EXPECT_TRUE(colourIs(areaName(w), "gray"));
    ASSERT_TRUE(w.tapName("gChangeArea"));
    w.advance(300);
    EXPECT_TRUE(w.shows("维护"));
    // The dialog is closed and given time to go before the enter button beneath it is tapped.
    ASSERT_TRUE(w.tapName("btnRouteListClose"));
    w.advance(300);
    ASSERT_TRUE(w.tapName("btnEnter"));
    EXPECT_EQ(w.sentCmds(), (std::vector<std::string>{"010100"}));
}

TEST(RouteView, StateOutsideOneToFourHasNoLabelAndTheDefaultColour) {
    EXPECT_EQ(RouteView::stateLook(5).label, "");
    EXPECT_EQ(RouteView::stateLook(0).colour, "");
    EXPECT_EQ(RouteView::stateLook(3).label, "火爆");
    EntryWorld w;
    json list = EntryWorld::areas(1);
    // State 9 has no look of its own, so the label keeps its default fill, with red and blue both
    // at 1.
    list[0]["state"] = 9;
    w.c().runtimeData->data.routeData["url"] = list;
    w.c().runtimeData->data.areaType = 1;
    w.open("default.routeView");
    EXPECT_EQ(areaName(w)->fill.r, 1);
    EXPECT_EQ(areaName(w)->fill.b, 1);
}

// The texts of the objects of that name, from the top of the screen down.
std::vector<std::string> topDown(EntryWorld& w, const std::string& name) {
    // Pairs sort by height first and by text when two heights are equal, so the order does not
    // depend on the order in which the objects were created.
    std::vector<std::pair<double, std::string>> found;
    for (auto* obj : w.te().findAllByName(name)) {
        std::string text;
        // An object that is neither a button nor a text, or a button without a text, still adds an
        // empty string, so the size of the result equals the number of objects found.
        if (auto* b = dynamic_cast<ui::Button*>(obj)) text = b->getText().value_or("");
        if (auto* t = dynamic_cast<engine::Text*>(obj)) text = t->text();
        found.push_back({testing_harness::centreOf(*obj).y, text});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}
// All page buttons share one name, so their order on the screen and their texts are what tell them
// apart.
std::vector<std::string> pageLabels(EntryWorld& w) { return topDown(w, "btnPage"); }
std::vector<std::string> rowNames(EntryWorld& w) { return topDown(w, "txtAreaRowName"); }

// The scene on n areas with that runtime area, and its server list opened.
void openList(EntryWorld& w, int n, const json& current = 1) {
    // The list and the runtime area are set before opening, and the 300 ms after the tap let the
    // dialog appear before a test looks into it.
    w.c().runtimeData->data.routeData["url"] = EntryWorld::areas(n);
    w.c().runtimeData->data.areaType = current;
    w.open("default.routeView");
    ASSERT_TRUE(w.tapName("gChangeArea"));
    w.advance(300);
}

TEST(RouteViewList, TwentyThreeAreasGiveThreePagesAndOpenOnTheLast) {
    EntryWorld w;
    openList(w, 23);
    // Pages are cut from area 1 upwards, so the short page holds the newest areas, 21 to 23.
    // Buttons and rows both run from the newest down, and the dialog opens on page 3.
    EXPECT_EQ(pageLabels(w), (std::vector<std::string>{"21-23区", "11-20区", "1-10区"}));
    EXPECT_EQ(scene(w)->shownPage(), 3);
    EXPECT_EQ(rowNames(w), (std::vector<std::string>{"23区", "22区", "21区"}));
    // The bottom button shows the first page, its tenth area on top.
    auto buttons = w.te().findAllByName("btnPage");
    ASSERT_EQ(buttons.size(), 3u);
    // Tapped by its text, because the name btnPage would fit all three buttons.
    ASSERT_TRUE(w.tapText("1-10区"));
    EXPECT_EQ(scene(w)->shownPage(), 1);
    EXPECT_EQ(rowNames(w).front(), "10区");
    EXPECT_EQ(rowNames(w).size(), 10u);
}

TEST(RouteViewList, TenAreasGiveOnePage) {
    EntryWorld w;
    openList(w, 10);
    // Ten areas fill the page exactly and must not bring up a second button.
    EXPECT_EQ(pageLabels(w), (std::vector<std::string>{"1-10区"}));
}

TEST(RouteViewList, PickingARowChoosesTheAreaAndClosesTheDialog) {
    EntryWorld w;
    // Area 5 is the current one, so the scene's own label reads 5区 and the text tapped next is
    // found on a row only.
    openList(w, 5, 5);
    ASSERT_TRUE(w.tapText("3区"));
    EXPECT_EQ(scene(w)->chosenArea(), 3);
    // The pick goes into the scene, the runtime data and the label together; if one were left
    // behind, the player would enter another area than the one shown.
    EXPECT_EQ(w.c().runtimeData->data.areaType, 3);
    EXPECT_EQ(areaName(w)->text(), "3区");
    EXPECT_EQ(w.find("gRouteList"), nullptr);
}

TEST(RouteViewList, WithoutALastAreaTheRowAsksForAnAreaAndStays) {
    EntryWorld w;
    // Area 99 is not among the three listed, so the dialog has no last area to offer.
    openList(w, 3, 99);
    auto* last = dynamic_cast<engine::Text*>(w.find("txtLastName"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), "无");
    EXPECT_TRUE(colourIs(last, "gray"));
    ASSERT_TRUE(w.tapName("gLastArea"));
    EXPECT_TRUE(w.shows("请选择一个区服"));
    // The row has nothing to choose, so the dialog stays open for the player to pick another row.
    EXPECT_NE(w.find("gRouteList"), nullptr);
}

TEST(RouteView, TestAccountSwitchTogglesTheRouteAndFetchesItAgain) {
    EntryWorld w;
    // The value 2 brings up the route switch; NoTestSwitchForOtherAccounts shows that 1 does not.
    w.c().runtimeData->data.isTestAccount = 2;
    w.c().sdk->_routeData = w.c().runtimeData->data.routeData;
    w.c().userModel->routeChange = 0;
    w.open("default.routeView");
    const int before = 0;
    ASSERT_TRUE(w.tapName("gTestRoute"));
    w.advance(600);
    // The switch flips between 0 and 1, so the new value is 1 minus the old one, here 1 - 0 = 1.
    EXPECT_EQ(w.c().userModel->routeChange, 1 - before);
    EXPECT_EQ(w.currentScene(), "scene.default.loginView");
    // Other requests may have been recorded as well, so the list is searched for one address with
    // the expected ending instead of being compared as a whole.
    bool fetched = false;
    for (const auto& r : w.http().requests())
        if (r.url.ends_with("-10.aspx")) fetched = true;
    EXPECT_TRUE(fetched) << "the test-account route list";
    // Runs only on a failure and adds every requested address to the test's output.
    if (!fetched)
        for (const auto& r : w.http().requests()) ADD_FAILURE() << r.url;
}

TEST(RouteView, NoTestSwitchForOtherAccounts) {
    EntryWorld w;
    w.c().runtimeData->data.isTestAccount = 1;
    w.open("default.routeView");
    EXPECT_EQ(w.find("gTestRoute"), nullptr);
}

TEST(RouteView, OwnAccountSwitchOpensTheLoginSceneWithoutAutomaticLogin) {
    EntryWorld w;
    // The account switch is visible with this flag at 1, and it is set before the scene is opened.
    w.c().sdk->isOurSDK = 1;
    w.open("default.routeView");
    ASSERT_TRUE(w.find("imgChangeAct")->isVisible);
    ASSERT_TRUE(w.tapName("imgChangeAct"));
    w.advance(600);
    EXPECT_EQ(w.currentScene(), "scene.default.loginView");
}

TEST(RouteView, ContactPanelListsTheLinesAndOnlyWhenOpen) {
    EntryWorld w;
    w.c().runtimeData->data.routeData["other"]["cont_o"] = 1;
    // The # parts the lines: this text holds one of them and so gives two txtContact objects.
    w.c().runtimeData->data.routeData["other"]["cont"] = "客服QQ：123#邮箱：a@b.c";
    w.open("default.routeView");
    auto* contact = w.find("imgContant");
    ASSERT_NE(contact, nullptr);
    // The image exists even when contact is closed, as the next test shows, so its visibility is
    // checked and not just its presence.
    ASSERT_TRUE(contact->isVisible);
    ASSERT_TRUE(w.tapName("imgContant"));
    w.advance(300);
    EXPECT_EQ(w.te().findAllByName("txtContact").size(), 2u);
    EXPECT_TRUE(w.shows("邮箱：a@b.c"));
    ASSERT_TRUE(w.tapName("btnBottom"));
    // The lines are built with the panel and go with it when it is closed.
    EXPECT_EQ(w.find("gContentUs"), nullptr);
}

// Two separate reasons hide the image: cont_o at 0, or the running channel standing in
// exceptChannel although cont_o is 1. Each pass builds a new world, so the first case leaves
// nothing behind for the second.
TEST(RouteView, ContactHiddenWhenClosedOrForAnExceptedChannel) {
    for (bool excepted : {false, true}) {
        EntryWorld w;
        json& other = w.c().runtimeData->data.routeData["other"];
        other["cont_o"] = excepted ? 1 : 0;
        other["cont"] = "客服QQ：123";
        if (excepted) other["exceptChannel"] = json::array({w.c().sdk->getChannel()});
        w.open("default.routeView");
        EXPECT_FALSE(w.find("imgContant")->isVisible) << excepted;
        // The result is ignored, because a hidden image need not take the tap; what counts is that
        // no panel opens.
        w.tapName("imgContant");
        EXPECT_EQ(w.find("gContentUs"), nullptr) << excepted;
    }
}

TEST(RouteView, NoticeShowsOnceAtTheFirstVisitWithItsAddress) {
    EntryWorld w;
    // This flag keeps the notice to one showing per run, so it must be false for the notice to
    // appear at all.
    w.c().runtimeData->data.hadShowNotice = false;
    w.c().runtimeData->data.routeData["other"]["nStatus"] = 1;
    w.c().runtimeData->data.routeData["other"]["nUrl"] = "http://127.0.0.1:8700/notice.html";
    w.open("default.routeView");
    ASSERT_NE(w.find("gNotice"), nullptr);
    // The flag is set when the notice opens, not when it is closed.
    EXPECT_TRUE(w.c().runtimeData->data.hadShowNotice);
    // The web page is looked for only after the 300 ms, while the notice's frame is there at once.
    w.advance(300);
    ASSERT_NE(w.find("webNotice"), nullptr);
    // The sum passes a temporary, so EXPECT_EQ, which takes its arguments by reference, does not
    // bind to the constant itself.
    EXPECT_EQ(w.find("webNotice")->width(), 0 + RouteView::kWebWidth);
    EXPECT_TRUE(w.shows("http://127.0.0.1:8700/notice.html"));
    ASSERT_TRUE(w.tapName("webNoticeArea"));
    EXPECT_EQ(w.te()->system.openedURLs(), (std::vector<std::string>{"http://127.0.0.1:8700/notice.html"}));
    // A dialog opened later stays below it.
    ASSERT_TRUE(w.tapName("gChangeArea"));
    w.advance(20);
    auto* view = w.find("gNotice")->parent();
    // Children count from 1, so child(numChildren()) is the last one, the one drawn on top. The
    // notice must keep that place after the server list has been added to the same parent.
    EXPECT_EQ(view->child(view->numChildren())->name, "gNotice");
    ASSERT_TRUE(w.tapName("btnNoticeClose"));
    w.advance(300);
    EXPECT_EQ(w.find("gNotice"), nullptr);
    // Going to the login scene and back builds the scene again, but the flag lives in the runtime
    // data and outlasts it.
    w.open("default.loginView");
    w.open("default.routeView");
    EXPECT_EQ(w.find("gNotice"), nullptr) << "once per run";
}

TEST(RouteView, NoNoticeWithStatusZero) {
    EntryWorld w;
    w.c().runtimeData->data.hadShowNotice = false;
    w.c().runtimeData->data.routeData["other"]["nStatus"] = 0;
    w.open("default.routeView");
    EXPECT_EQ(w.find("gNotice"), nullptr);
    // A notice that was not shown leaves the flag unset and so does not use up its one showing.
    EXPECT_FALSE(w.c().runtimeData->data.hadShowNotice);
}

TEST(RouteView, CodeUpdateCheckRunsOncePerRunWithTheHotVersion) {
    EntryWorld w;
    std::vector<std::string> checks;
    // The check has no result to read here, so the test counts the lines it prints. A line counts
    // only if the text is found at position 0, that is, if it starts with it.
    w.c().hotMod->hooks.print = [&checks](const std::string& line) {
        if (line.rfind("server code ver: ", 0) == 0) checks.push_back(line);
    };
    w.c().runtimeData->data.routeData["other"]["hotUpdateUrl"] = "http://127.0.0.1:8700/hot";
    w.c().runtimeData->data.routeData["other"]["hotVersion"] = "209912312359";
    w.open("default.routeView");
    EXPECT_TRUE(w.c().runtimeData->data.hadCheckHotUpdate);
    // The address from the route data is handed to the update module, which prints the version
    // compared below.
    EXPECT_EQ(w.c().hotMod->updateServerUrl, "http://127.0.0.1:8700/hot");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].rfind("server code ver: 209912312359", 0), 0u) << checks[0];
    w.open("default.loginView");
    w.open("default.routeView");
    // The second visit finds hadCheckHotUpdate set, so the number of lines stays at 1.
    EXPECT_EQ(checks.size(), 1u) << "not checked again";
}

TEST(RouteView, NoCodeUpdateCheckWithoutAnAddressButOnlyOnceAllTheSame) {
    EntryWorld w;
    w.c().runtimeData->data.routeData["other"].erase("hotUpdateUrl");
    int checks = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    w.c().hotMod->hooks.print = [&checks](const std::string& line) { checks += line.rfind("server code ver", 0) == 0; };
    w.open("default.routeView");
    EXPECT_EQ(checks, 0);
    // The flag is set even though nothing was checked, so an address that arrives later in the
    // same run does not start a check.
    EXPECT_TRUE(w.c().runtimeData->data.hadCheckHotUpdate);
}

TEST(RouteView, OpeningResetsThePlayerRecordButKeepsTheAccount) {
    EntryWorld w;
    w.c().runtimeData->data.isInGame = true;
    // Makes sure that there is a name to lose; with an empty one the last check would prove
    // nothing.
    ASSERT_FALSE(w.c().userModel->data.nickName.empty());
    w.open("default.routeView");
    EXPECT_FALSE(w.c().runtimeData->data.isInGame);
    // The guid has to survive the reset, because the role query sent from this scene carries it.
    EXPECT_EQ(w.c().userModel->data.guid, "acc-1");
    EXPECT_TRUE(w.c().userModel->data.nickName.empty());
}

}  // namespace
