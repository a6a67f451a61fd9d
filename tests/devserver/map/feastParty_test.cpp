// The banquets' dialogs end to end over the real transport against the development server:
// the door hosts a family banquet ("190108") and shows its hall and the ready popup; the
// door again finds it settled ("190110") and shows the summary, after which the street
// offers to host again; a free seat taken by way 1 ("190107") goes through the thank-you
// scene to the refreshed hall, and way 4 shakes the seat and toasts; the shop exchanges an
// item ("190103") and refreshes its goods ("190102"); the messages ("190104") lead into a
// saboteur's banquet ("190106").
#include <gtest/gtest.h>

#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "devserver/map/feastDev.hpp"

using json = nlohmann::json;
using client::FeastView;
using dev_test::Client;
using dev_test::Server;
using dev_test::count;

namespace {

struct Party {
    testing_harness::TempDir docs;
    Server s{docs.path() + "/server-state.json"};
    std::unique_ptr<Client> a;

    // Taps the object and lets the tap's short delay pass.
    bool press(engine::DisplayObject* obj) {
        if (!obj || !a->te.tap(obj)) return false;
        a->te.advance(20);
        return true;
    }
    bool pressIn(const std::string& name, engine::DisplayObject* root) { return press(a->te.findByName(name, root)); }
    // The button of a common button of that name.
    bool pressButton(const std::string& name, engine::DisplayObject* root = nullptr) {
        return press(a->te.findByName("btn", a->te.findByName(name, root)));
    }
    engine::DisplayObject* find(const std::string& name, engine::DisplayObject* root = nullptr) {
        return a->te.findByName(name, root);
    }
    // The last command of that code the server received.
    json last(const std::string& cmd) {
        json out;
        for (const json& r : s.commands())
            if (r.value("cmd", "") == cmd) out = r;
        return out;
    }
    bool sees(const std::string& text, engine::DisplayObject* root = nullptr) {
        return a->te.findText(text, root) != nullptr;
    }
};

}  // namespace

TEST(FeastParty, HostSettleJoinSabotageShopAndMessages) {
    Party p;
    ASSERT_TRUE(p.s.started);
    p.s.registerAccount("player44", "secret99");
    p.a = std::make_unique<Client>(p.docs.path(), p.s.lineUrl());
    Client& a = *p.a;
    FeastView* feast = feast_dev::openFeastStreet(p.s, a, "player44", "宴客之人");
    ASSERT_NE(feast, nullptr);
    client::UserModel& user = *a.c->userModel;
    user.data.gold = 100000;
    user.data.food = 100000;
    // What hosting a family banquet takes.
    user.award(json::array({json::array({2, 192, 0, 4})}));
    ASSERT_DOUBLE_EQ(user.getCurNumber(json::array({2, 192, 0, 1})), 4);
    a.te.advance(700);

    // Hosting from the door: the hall of the new banquet and the ready popup.
    ASSERT_TRUE(p.press(p.find("btnDoor")));
    a.te.advance(200);
    ASSERT_NE(p.find("gHostFeast"), nullptr);
    ASSERT_TRUE(p.pressButton("btnHost", p.find("gKind1", p.find("gHostFeast"))));
    ASSERT_TRUE(a.pump([&] { return feast->hall() != nullptr; }));
    EXPECT_EQ(p.s.sent("190108").value("partyType", 0), 1);
    EXPECT_EQ(p.find("gHostFeast"), nullptr);
    ASSERT_NE(p.find("gFeastReady"), nullptr);
    EXPECT_TRUE(p.sees("玩家编号：" + std::to_string(user.data.userID)));
    EXPECT_DOUBLE_EQ(user.getCurNumber(json::array({2, 192, 0, 1})), 0);
    ASSERT_TRUE(p.press(p.find("maskReady")));
    EXPECT_EQ(p.find("gFeastReady"), nullptr);
    a.te.advance(300);
    ASSERT_TRUE(a.tap("btnHallBack"));
    a.te.advance(50);
    EXPECT_TRUE(p.sees("点击进入宴会"));

    // The door again: the banquet is settled, the summary shows, and its OK ends it.
    ASSERT_TRUE(p.press(p.find("btnDoor")));
    ASSERT_TRUE(a.pump([&] { return p.find("gFeastSummary") != nullptr; }));
    EXPECT_EQ(count(p.s.cmds(), "190110"), 1);
    EXPECT_TRUE(p.sees("共有2名玩家进行赴宴"));
    a.te.advance(300);
    ASSERT_TRUE(p.pressButton("btnSummaryOk"));
    a.te.advance(1400);
    EXPECT_EQ(p.find("gFeastSummary"), nullptr);
    EXPECT_EQ(feast->hall(), nullptr);
    EXPECT_TRUE(p.sees("点击举办宴会"));

    // A free seat by way 1: the thank-you scene, then the refreshed hall.
    auto enterHouse = [&] {
        const size_t before = count(p.s.cmds(), "190106");
        if (!p.pressIn("imgFeastHouse", p.find("gCurrent", p.find("gSlot1")))) return false;
        if (!a.pump([&] { return count(p.s.cmds(), "190106") == before + 1 && feast->hall() != nullptr; })) return false;
        a.te.advance(2900);  // the travel card
        return true;
    };
    ASSERT_TRUE(enterHouse());
    auto seat5 = [&] { return p.find("gSeat5", feast->hall()); };
    ASSERT_TRUE(p.pressIn("imgDesk", seat5()));
    a.te.advance(200);
    ASSERT_NE(p.find("gFeastSeat"), nullptr);
    ASSERT_TRUE(p.pressButton("btnJoin", p.find("gWay1", p.find("gFeastSeat"))));
    ASSERT_TRUE(a.pump([&] { return p.find("gHostThanks") != nullptr; }));
    EXPECT_EQ(p.s.sent("190107").value("joinType", 0), 1);
    EXPECT_EQ(p.s.sent("190107").value("seatID", 0), 5);
    EXPECT_EQ(p.find("gFeastSeat"), nullptr);
    a.te.advance(3200);
    ASSERT_TRUE(p.press(p.find("maskThanks")));
    EXPECT_EQ(p.find("gHostThanks"), nullptr);
    ASSERT_NE(seat5(), nullptr);
    EXPECT_TRUE(p.sees("宴\n客\n之\n人", seat5()));

    // Way 4 at the same banquet entered again: the seat shakes, then the toast.
    a.te.advance(300);
    ASSERT_TRUE(a.tap("btnHallBack"));
    a.te.advance(50);
    ASSERT_TRUE(enterHouse());
    ASSERT_TRUE(p.pressIn("imgDesk", seat5()));
    a.te.advance(200);
    ASSERT_TRUE(p.pressButton("btnJoin", p.find("gWay4", p.find("gFeastSeat"))));
    ASSERT_TRUE(a.pump([&] { return p.find("maskShake") != nullptr; }));
    EXPECT_EQ(p.last("190107").value("joinType", 0), 4);
    EXPECT_FALSE(p.sees("捣乱成功！"));
    a.te.advance(1200);
    EXPECT_EQ(p.find("maskShake"), nullptr);
    EXPECT_TRUE(p.sees("捣乱成功！"));
    a.te.advance(300);
    ASSERT_TRUE(a.tap("btnHallBack"));
    a.te.advance(50);

    // The shop: an exchange, then a gold refresh.
    ASSERT_TRUE(p.pressIn("btnBubble", p.find("gPoints")));
    ASSERT_TRUE(a.pump([&] { return p.find("gFeastShop") != nullptr; }));
    a.te.advance(300);
    engine::DisplayObject* shop = p.find("gFeastShop");
    EXPECT_TRUE(p.sees("50000", shop));
    ASSERT_TRUE(p.pressButton("btnExchange", p.find("gCard1", shop)));
    ASSERT_TRUE(a.pump([&] { return count(p.s.cmds(), "190103") == 1 && !a.c->gNet->busy(); }));
    EXPECT_EQ(p.s.sent("190103").value("exchangeIndex", 0), 1);
    EXPECT_EQ(p.s.sent("190103").value("exchangeID", 0), 1);
    EXPECT_TRUE(p.sees("26000", shop));
    ASSERT_TRUE(p.pressButton("btnRefresh", shop));
    ASSERT_NE(p.find("itemFrame"), nullptr);
    a.te.advance(200);
    ASSERT_TRUE(p.pressButton("btnOk", p.find("itemFrame")));
    ASSERT_TRUE(a.pump([&] { return count(p.s.cmds(), "190102") == 1 && !a.c->gNet->busy(); }));
    EXPECT_TRUE(p.sees("刷新成功！"));
    EXPECT_TRUE(p.sees("2/3", shop));
    ASSERT_TRUE(p.press(p.find("btnClose", shop)));
    a.te.advance(300);
    EXPECT_EQ(p.find("gFeastShop"), nullptr);

    // The messages: a saboteur's running banquet.
    ASSERT_TRUE(p.pressIn("btnBubble", p.find("gMessages")));
    ASSERT_TRUE(a.pump([&] { return p.find("gFeastMessages") != nullptr; }));
    a.te.advance(300);
    ASSERT_TRUE(p.pressButton("gTab2", p.find("gFeastMessages")));
    a.te.advance(100);
    const size_t entered = count(p.s.cmds(), "190106");
    ASSERT_TRUE(p.pressButton("btnGoEnemy", p.find("gFeastMessages")));
    ASSERT_TRUE(a.pump([&] { return count(p.s.cmds(), "190106") == entered + 1 && p.find("gFeastMessages") == nullptr; }));
    EXPECT_EQ(p.last("190106").value("userID", 0), 1000204);
    EXPECT_FALSE(p.last("190106").contains("seatID"));
    EXPECT_NE(feast->hall(), nullptr);
}
