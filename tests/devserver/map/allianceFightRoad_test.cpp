// The alliance battle overlay end to end over the real transport against the development
// server: the hall's battle button sends "180900" and shows the preparation view; the
// bubble sends "180903" and opens the line-up; "派遣" and a servant send "180904", toast
// "派遣成功" and rebuild the line-up with the player's row; "锦囊" and plan 2 send "180905".
#include <gtest/gtest.h>

#include "client/gamelib/gNet.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/timelib.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using client::AllianceFightView;
using dev_test::Client;
using dev_test::press;
using dev_test::Server;

TEST(AllianceFightRoad, ThePreparationViewDispatchAndAPlanThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player39", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player39", "secret99", "盟战之士"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    // The canned battle lies ahead: the game clock an hour before the preparation ends.
    a.c->timelib->setCurTime(400000000 - 43200 - 3600);

    auto hall = std::make_shared<client::AllianceViewModel>(*a.c);
    int refreshed = 0;
    AllianceFightView::open(*a.c, hall, [&] { ++refreshed; });
    auto* view = [&]() -> AllianceFightView* {
        if (!a.pump([&] { return a.te.e().scenes->overlayName() == AllianceFightView::kModule; })) return nullptr;
        return dynamic_cast<AllianceFightView*>(a.te.e().scenes->loaded(AllianceFightView::kModule));
    }();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(s.cmds().back(), "180900");
    ASSERT_NE(a.te.findByName("gPrepare", view->overlay()), nullptr);
    EXPECT_NE(a.te.findText("开战时间：（每周一，三，五开战）"), nullptr);

    // The bubble: "180903" and the line-up without the player.
    ASSERT_TRUE(a.tap("gBubble"));
    ASSERT_TRUE(a.pump([&] { return view->arrayDialog() != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180903");
    a.te.advance(300);
    EXPECT_EQ(a.te.findAllByName("gJoinRow", view->arrayDialog()).size(), 5u);

    // "派遣" and the picker's first servant: "180904", the toast, the line-up with the player.
    ASSERT_TRUE(press(a, "btnDispatch", view->arrayDialog()));
    ASSERT_TRUE(a.pump([&] { return view->picker() != nullptr; }));
    a.te.advance(300);
    const auto rows = a.te.findAllByName("gPickerRow", view->picker());
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(press(a, "btnRow", rows[0]));
    ASSERT_TRUE(a.pump([&] { return a.te.findText("派遣成功") != nullptr; }));
    EXPECT_EQ(s.cmds().back(), "180904");
    EXPECT_GT(s.sent("180904").value("servantID", 0), 0);
    EXPECT_EQ(view->picker(), nullptr);
    ASSERT_NE(view->arrayDialog(), nullptr);
    EXPECT_EQ(a.te.findAllByName("gJoinRow", view->arrayDialog()).size(), 6u);
    EXPECT_EQ(view->model().d.myJoinIndex, 6u) << "the canned list names the server's first role";
    EXPECT_EQ(hall->d.allianceInfo.isHintAllianceFight, 1);

    // "锦囊" and plan 2: "180905" with no ambush servant.
    a.te.advance(300);
    ASSERT_TRUE(press(a, "btnPlan", view->arrayDialog()));
    ASSERT_TRUE(a.pump([&] { return view->planDialog() != nullptr; }));
    a.te.advance(300);
    const auto plans = a.te.findAllByName("gPlanRow", view->planDialog());
    ASSERT_GE(plans.size(), 2u);
    ASSERT_TRUE(press(a, "btnUse", plans[1]));
    ASSERT_TRUE(a.pump([&] { return a.te.findText("锦囊使用成功！") != nullptr; }));
    const json sent = s.sent("180905");
    EXPECT_EQ(sent.value("planID", 0), 2);
    EXPECT_EQ(sent.value("servantID", -1), 0);
    EXPECT_EQ(view->model().myPlanID(), 2);
    EXPECT_EQ(refreshed, 0);
}
