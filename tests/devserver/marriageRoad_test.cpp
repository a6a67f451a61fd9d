// The marriage hall end to end over the real transport against the development server:
// the matchmaker opens the hall ("150100" once a login, then "150200"); child 1,
// "联姻", "提亲", "全服提亲" and "选择" send "150201"; the notice stays 1200 ms and the top
// panel counts the proposal down.
#include <gtest/gtest.h>

#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/marriage/marriageView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::count;
using dev_test::press;
using dev_test::Server;

// One client walks the whole path, and the later steps use the state left by the earlier ones:
// home must be loaded before its figure can be looked up, the list filled before a row is picked,
// and the proposal answered before the notice is timed.
TEST(MarriageRoad, TheMatchmakerOpensTheHallAndAChildProposesToTheWholeServer) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player07", "secret77");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player07", "secret77", "月下老人"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);
    auto* home = dynamic_cast<client::HomeView*>(a.te.e().scenes->loaded(client::HomeView::kModule));
    ASSERT_NE(home, nullptr);
    home->moveCourtyard(-600);
    a.te.advance(100);

    // The matchmaker: the child list, then the hall's enter request.
    engine::Group* matchmaker = home->figure(client::HomeViewModel::kMatchmaker);
    ASSERT_NE(matchmaker, nullptr);
    ASSERT_TRUE(matchmaker->isVisible);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnFigure", matchmaker)));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::MarriageView::kModule; }));
    a.te.advance(300);
    const auto cmds = s.cmds();
    EXPECT_EQ(count(cmds, "150100"), 1u);
    EXPECT_EQ(count(cmds, "150200"), 1u);
    // The order check leans on the counts above: with "150200" absent, find would return end() and
    // the comparison could still hold.
    EXPECT_LT(std::find(cmds.begin(), cmds.end(), "150100"), std::find(cmds.begin(), cmds.end(), "150200"));
    auto* hall = dynamic_cast<client::MarriageView*>(a.te.e().scenes->loaded(client::MarriageView::kModule));
    ASSERT_NE(hall, nullptr);
    ASSERT_FALSE(hall->shownList().empty());

    // Child 1, reported idle by the enter reply: "联姻", "提亲", "全服提亲", "选择".
    a.c->userModel->data.gold = 99999;
    // Only the client's copy of the gold is raised here; this line sends nothing to the server.
    size_t row = 0;
    // Rows are numbered from 1, so a child at index 0 gives row 1 and the node name "row1"; row
    // stays 0 when child 1 is not listed, which the next assertion catches.
    for (size_t n = 1; n <= hall->shownList().size(); ++n)
        if (hall->shownList()[n - 1]->childID == 1) row = n;
    ASSERT_GE(row, 1u);
    ASSERT_TRUE(a.te.tap(a.te.findByName("row" + std::to_string(row))));
    a.te.advance(50);
    const int64_t childID = 1;
    EXPECT_EQ(hall->selected(), row);
    ASSERT_TRUE(press(a, "btnAction", a.te.findByName("gTop")));
    a.te.advance(300);
    ASSERT_TRUE(press(a, "btnPropose"));
    a.te.advance(300);
    ASSERT_TRUE(a.te.tap(a.te.findByName("gOptAll")));
    a.te.advance(50);
    ASSERT_TRUE(press(a, "btnChoose", a.te.findByName("cost1")));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gProposeNotice") != nullptr; }));
    const json sent = s.sent("150201");
    EXPECT_EQ(sent.value("childID", 0), childID);
    EXPECT_EQ(sent.value("marryType", 0), 1);
    // The default is -1 because 0 is the expected value: a request without the field must not
    // pass. The fields expected to be non-zero can default to 0.
    EXPECT_EQ(sent.value("goalUserID", -1), 0);
    EXPECT_EQ(sent.value("useType", 0), 2);
    auto* notice = a.te.findByName("gProposeNotice");
    EXPECT_EQ(a.te.shownTexts(notice), (std::vector<std::string>{"成功向", "全服", "进行提亲！"}));
    EXPECT_EQ(a.c->userModel->child(childID)->status, 1);
    auto* cd = dynamic_cast<engine::Text*>(a.te.findByName("txtCountdown", a.te.findByName("gTop")));
    ASSERT_NE(cd, nullptr);
    // rfind from position 0 matches only a prefix; the rest of the text is left out because it
    // changes as the time runs down.
    EXPECT_EQ(cd->text().rfind("(倒计时：7", 0), 0u) << cd->text();
    // 1200 - 100 = 1100 ms must leave the notice up; the 200 ms that follow make 1300, past its
    // end.
    a.te.advance(client::MarriageView::kNoticeMs - 100);
    EXPECT_NE(a.te.findByName("gProposeNotice"), nullptr);
    a.te.advance(200);
    EXPECT_EQ(a.te.findByName("gProposeNotice"), nullptr);
}
