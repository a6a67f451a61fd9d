// The banquets end to end over the real transport against the development server: the
// city's building 13 opens the street after "190100"; a house sends "190106" with its slot
// and shows its hall, whose back button redraws the street; "编号赴宴" finds a host with
// "190105" and "前往" opens that banquet's hall; the ranking button sends "190109" and
// opens the ranking.
#include <gtest/gtest.h>

#include "client/model/userModel.hpp"
#include "client/ui/module/inputField.hpp"
#include "devserver/map/feastDev.hpp"

using json = nlohmann::json;
using client::FeastView;
using dev_test::Client;
using dev_test::Server;
using dev_test::count;
using dev_test::visible;

TEST(FeastRoad, TheStreetAHallTheSearchAndTheRanking) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player43", "secret99");
    Client a(docs.path(), s.lineUrl());
    auto* feast = feast_dev::openFeastStreet(s, a, "player43", "宴客之人");
    ASSERT_NE(feast, nullptr);
    client::UserModel& user = *a.c->userModel;
    EXPECT_EQ(s.sent("190100").value("guid", ""), user.data.guid);
    EXPECT_EQ(feast->model().d.feastList.size(), 4u);
    a.te.advance(700);  // the changed slots have slid

    // A house: its hall, then back to the street.
    engine::DisplayObject* slot1 = a.te.findByName("gSlot1");
    ASSERT_NE(slot1, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("imgFeastHouse", slot1)));
    ASSERT_TRUE(a.pump([&] { return feast->hall() != nullptr; }));
    EXPECT_EQ(s.sent("190106").value("seatID", 0), 1);
    EXPECT_EQ(s.sent("190106").value("userID", 0), 1000201);
    EXPECT_NE(a.te.findText("宴会席位：4/5", feast->hall()), nullptr);
    a.te.advance(2900);  // past the travel card
    ASSERT_TRUE(a.tap("btnHallBack"));
    a.te.advance(50);
    EXPECT_EQ(feast->hall(), nullptr);
    EXPECT_NE(a.te.findText("点击举办宴会"), nullptr);

    // The search by number, then "前往".
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnSearch"))));
    a.te.advance(300);
    ASSERT_NE(feast->search(), nullptr);
    auto* field = dynamic_cast<ui::InputField*>(a.te.findByName("inputUserID", feast->search()));
    ASSERT_NE(field, nullptr);
    field->setText("1000201");
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnQuery", feast->search()))));
    ASSERT_TRUE(a.pump([&] { return visible(a.te.findByName("btnGo", feast->search())); }));
    EXPECT_EQ(s.sent("190105").value("userID", 0), 1000201);
    EXPECT_NE(a.te.findText("王府", feast->search()), nullptr);
    const size_t before = count(s.cmds(), "190106");
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnGo", feast->search()))));
    ASSERT_TRUE(a.pump([&] { return feast->hall() != nullptr && feast->search() == nullptr; }));
    EXPECT_EQ(count(s.cmds(), "190106"), before + 1);
    json last;
    for (const json& r : s.commands())
        if (r.value("cmd", "") == "190106") last = r;
    EXPECT_FALSE(last.contains("seatID"));  // the search gives no slot
    EXPECT_EQ(last.value("userID", 0), 1000201);
    a.te.advance(2900);  // past the travel card
    ASSERT_TRUE(a.tap("btnHallBack"));
    a.te.advance(50);

    // The ranking.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btn", a.te.findByName("btnRank"))));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gFeastRanking") != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "190109");
    a.te.advance(300);
    EXPECT_NE(a.te.findText("钱府"), nullptr);
}
