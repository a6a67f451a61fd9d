// The rankings hall end to end over the real transport against the development server: the
// city's building 3 opens the hall; the upper door sends "120100", its leaves open in 700 ms
// and the dialog pops in on tab 1; the worship button sends "120101" for the drawn row, the
// stamp seals in and the popup types its line; a tap completes it, the next starts the
// float, and only once the float is over does a tap close the popup.
#include <gtest/gtest.h>

#include "client/data/serverData.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI_awardEffect.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using client::RankView;
using dev_test::Client;
using dev_test::Server;
using dev_test::visible;

namespace {

std::string textOf(engine::DisplayObject* o) {
    auto* t = dynamic_cast<engine::Text*>(o);
    return t ? t->text() : "";
}

}  // namespace

TEST(RankRoad, TheUpperDoorTheWorshipAndItsPopup) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player04", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player04", "secret99", "膜拜之人"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.quietHome();
    a.te.advance(100);
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    ASSERT_TRUE(a.tap("btnClose"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::MapView::kModule; }));
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    auto* map = dynamic_cast<client::MapView*>(a.te.e().scenes->loaded(client::MapView::kModule));
    ASSERT_NE(map, nullptr);
    map->tapBuilding(3);
    ASSERT_TRUE(a.pump([&] { return a.scene() == RankView::kModule; }));
    auto* hall = dynamic_cast<RankView*>(a.te.e().scenes->loaded(RankView::kModule));
    ASSERT_NE(hall, nullptr);
    const size_t before = s.cmds().size();

    // The upper door: "120100", then the leaves over 700 ms behind a blocker.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnDoor", hall->upperDoor())));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("maskDoor") != nullptr; }));
    const int64_t opened = a.te.now();
    // Under load the pump's clock can run on to an unrelated timed request: count ours.
    const std::vector<std::string> all = s.cmds();
    const std::vector<std::string> since(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(dev_test::count(since, "120100"), 1u);
    ASSERT_TRUE(a.pump([&] { return hall->localDialog() != nullptr; }));
    EXPECT_GE(a.te.now() - opened, RankView::kDoorMs - 5);
    EXPECT_LE(a.te.now() - opened, RankView::kDoorMs + 5);
    EXPECT_DOUBLE_EQ(a.te.findByName("imgLeafLeft", hall->upperDoor())->x, -RankView::kOpenOffset);
    EXPECT_EQ(hall->localTab(), 1);
    a.te.advance(RankView::kPopMs * 2);
    engine::Group* dlg = hall->localDialog();
    EXPECT_DOUBLE_EQ(dlg->xScale, 1);
    EXPECT_NE(a.te.findText("李承乾", dlg), nullptr);

    // The worship: "120101" for the drawn row, then the stamp and the popup.
    const double gold = a.c->userModel->data.gold;
    ASSERT_TRUE(a.te.tap(a.te.findText("膜拜", dlg)));
    ASSERT_TRUE(a.pump([&] { return s.sent("120101") != nullptr; }));
    const json sent = s.sent("120101");
    EXPECT_EQ(sent.value("rankType", 0), 1);
    std::string drawnName;
    for (const auto& row : hall->model().d.influence)
        if (json(row.userID) == sent["userID"]) drawnName = row.nickName;
    EXPECT_FALSE(drawnName.empty());
    EXPECT_NE(sent["userID"], 1000123);  // the player's own place is never drawn
    ASSERT_TRUE(a.pump([&] { return visible(a.te.findByName("imgWorshiped", dlg)); }));
    ASSERT_TRUE(a.pump([&] { return hall->worshipPopup() != nullptr; }));
    // The worship's level 2 gives what row 2 of the `rank` table names, to the role's own purse.
    const double gain = loose::num(a.c->serverData->row("rank", 2), "gold", 0);
    ASSERT_GT(gain, 0);
    EXPECT_DOUBLE_EQ(a.c->userModel->data.gold, gold + gain);
    EXPECT_DOUBLE_EQ(hall->model().d.iGetGold, gain);
    engine::Group* popup = hall->worshipPopup();
    EXPECT_EQ(textOf(a.te.findByName("txtName", popup)), drawnName);
    auto* speech = dynamic_cast<engine::Text*>(a.te.findByName("txtSpeech", popup));
    ASSERT_NE(speech, nullptr);
    a.te.advance(RankView::kFadeMs * 2 + 250);
    const std::string line = "\u3000\u3000" + a.c->serverData->row("rank", 2)["content"].get<std::string>();
    EXPECT_FALSE(speech->text().empty());
    EXPECT_LT(speech->text().size(), line.size());

    // A tap completes the line; the next starts the float; the close waits for its end.
    a.te.tapAt(375, 1200);
    a.te.advance(20);
    EXPECT_EQ(speech->text(), line);
    EXPECT_NE(hall->worshipPopup(), nullptr);
    a.te.tapAt(375, 1200);
    a.te.advance(20);
    EXPECT_NE(a.te.findByName("awardEffect", popup), nullptr);
    a.te.advance(1000);
    a.te.tapAt(375, 1200);
    a.te.advance(20);
    EXPECT_NE(hall->worshipPopup(), nullptr);
    a.te.advance(client::GUIAwardEffect::kRiseMs);
    a.te.tapAt(375, 1200);
    a.te.advance(20);
    EXPECT_EQ(hall->worshipPopup(), nullptr);
}
