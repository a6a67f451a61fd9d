// The wives and the children end to end over the real transport against the development
// server: the beauty opens the wives screen ("060100"); a random summons ("060103") brings a
// child; the result, a tap, the birth popup; "是" opens the child screen ("150100" first) on
// the newborn's seat, and naming it ("150101") shows the name in the seat.
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "client/scene/home/children/childView.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/wives/wifeView.hpp"
#include "client/ui/module/inputField.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::press;
using dev_test::Server;

namespace {

size_t count(const std::vector<std::string>& cmds, const std::string& cmd) {
    return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
}

}  // namespace

TEST(WifeRoad, ASummonedChildIsBornNamedAndSeated) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "红袖添香"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);
    auto* home = dynamic_cast<client::HomeView*>(a.te.e().scenes->loaded(client::HomeView::kModule));
    ASSERT_NE(home, nullptr);
    home->moveCourtyard(-300);
    a.te.advance(100);

    // The beauty sends "060100" and the wives screen opens.
    engine::Group* beauty = home->figure(client::HomeViewModel::kBeauty);
    ASSERT_NE(beauty, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnFigure", beauty)));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::WifeView::kModule; }));
    EXPECT_EQ(count(s.cmds(), "060100"), 1u);
    a.te.advance(200);
    auto* wives = dynamic_cast<client::WifeView*>(a.te.e().scenes->loaded(client::WifeView::kModule));
    ASSERT_NE(wives, nullptr);
    ASSERT_NE(a.te.findByName("row1"), nullptr);

    // "随机传唤": "060103" brings child 12; the row pulses, the result opens.
    ASSERT_TRUE(press(a, "btnSummon"));
    ASSERT_TRUE(a.pump([&] { return wives->result() != nullptr; }));
    EXPECT_EQ(count(s.cmds(), "060103"), 1u);
    const json sent = s.sent("060103");
    EXPECT_GE(sent.value("imageID", 0), 1);
    ASSERT_NE(a.c->userModel->child(12), nullptr);
    a.te.advance(client::WifeView::kFigureFadeMs + 400);
    ASSERT_TRUE(a.te.tap(a.te.findByName("maskResult")));
    a.te.advance(20);
    ASSERT_NE(wives->birth(), nullptr);

    // "是" opens the child screen after "150100" on the newborn's seat.
    ASSERT_TRUE(press(a, "btnYes"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::ChildView::kModule; }));
    EXPECT_EQ(count(s.cmds(), "150100"), 1u);
    a.te.advance(300);
    auto* children = dynamic_cast<client::ChildView*>(a.te.e().scenes->loaded(client::ChildView::kModule));
    ASSERT_NE(children, nullptr);
    const size_t seat = children->model().d.selectIndex;
    ASSERT_GE(seat, 1u);
    EXPECT_EQ(children->minors()[seat - 1]->childID, 12);
    auto* seatRow = a.te.findByName("seat" + std::to_string(seat));
    ASSERT_NE(seatRow, nullptr);
    EXPECT_NE(a.te.findText("请大人赐名", seatRow), nullptr);

    // "赐名" with a name sends "150101" and the seat shows it.
    ASSERT_NE(a.te.findText("赐名", a.te.findByName("btnMain")), nullptr);
    ASSERT_TRUE(press(a, "btnMain"));
    a.te.advance(300);
    auto* field = dynamic_cast<ui::InputField*>(a.te.findByName("inputName"));
    ASSERT_NE(field, nullptr);
    field->setText("小石头");
    ASSERT_TRUE(press(a, "btnOk", field->parent()->parent()));
    ASSERT_TRUE(a.pump([&] { return a.te.findText("赐名成功！") != nullptr; }));
    const json named = s.sent("150101");
    EXPECT_EQ(named.value("childID", 0), 12);
    EXPECT_EQ(named.value("nickName", ""), "小石头");
    seatRow = a.te.findByName("seat" + std::to_string(seat));
    ASSERT_NE(seatRow, nullptr);
    EXPECT_NE(a.te.findText("小石头", seatRow), nullptr);
}
