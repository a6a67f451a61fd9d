// The raid end to end over the real transport against the development server, inside the
// wave window of the server's tables: the scene enters with "140000" and shows yesterday's
// rank award; the shop buys with "140002", "排行榜" sends "140001" and the wave entry
// "140100".
#include <gtest/gtest.h>

#include <cmath>

#include "client/scene/map/raidView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

TEST(RaidRoad, EnterBuyRankAndTheWaveStageThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player33", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player33", "secret99", "围城校尉"));
    a.te.advance(1000);
    a.quietHome();
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    // The served tables open the wave stage from 12 to 13.
    const double day = std::floor(a.c->timelib->getCurTime() / 86400) * 86400;
    a.c->timelib->setCurTime(day + 12.5 * 3600);
    const size_t before = s.cmds().size();
    auto since = [&]() {
        const auto all = s.cmds();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };

    a.c->gFunc->gotoScene(client::RaidView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::RaidView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::RaidView*>(a.te.e().scenes->loaded(client::RaidView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->model().d.myPoint, 1200);
    ASSERT_NE(a.te.findByName("raidResult"), nullptr);
    ASSERT_TRUE(a.tap("resultMask"));
    a.te.advance(20);
    ASSERT_NE(v->fightEntry(), nullptr);

    ASSERT_TRUE(a.tap("btnShop"));
    a.te.advance(300);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnExchange", a.te.findByName("article1"))));
    ASSERT_TRUE(idle());
    a.te.advance(20);
    EXPECT_DOUBLE_EQ(v->model().d.myPoint, 1000);
    EXPECT_EQ(s.sent("140002").value("sort", 0), 1);
    EXPECT_NE(a.te.findText("您目前可用积分：1000"), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("raidShop"))));
    a.te.advance(500);

    ASSERT_TRUE(a.tap("btnRank"));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("raidRank") != nullptr; }));
    a.te.advance(300);
    EXPECT_NE(a.te.findText("副本分数：5600"), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("raidRank"))));
    a.te.advance(500);

    ASSERT_TRUE(a.tap("btnFightEntry"));
    ASSERT_TRUE(a.pump([&] { return v->contentScreen() != nullptr; }));
    EXPECT_EQ(v->model().d.intoCropsData.wave, 3);
    EXPECT_EQ(v->mainView(), nullptr);
    EXPECT_EQ(since(), (std::vector<std::string>{"140000", "140002", "140001", "140100"}));
}
