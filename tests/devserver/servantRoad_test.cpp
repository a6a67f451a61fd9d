// The servant screen end to end over the real transport against the development server:
// from home the bottom bar's servant button sends "040100" and opens the roster; a card
// opens the detail view, "升级" sends "040101", whose canned reply is two levels up; after
// the bar runs, closing the detail view shows the new level on the card.
#include <gtest/gtest.h>

#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
using dev_test::count;

namespace {

bool shows(engine::DisplayObject* root, const std::string& text) {
    bool found = false;
    engine::walk(*root, [&](engine::DisplayObject& o, int) {
        if (o.kind == engine::Kind::Text && static_cast<engine::Text&>(o).text() == text && testing_harness::isShown(&o)) found = true;
    });
    return found;
}

}  // namespace

TEST(ServantRoad, TheBottomBarOpensTheRosterAndALevelUpShowsOnTheCard) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "门下食客"));
    a.te.advance(1000);
    client::UserModel& user = *a.c->userModel;
    a.quietHome();
    ASSERT_TRUE(a.tap("btnSkip"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::HomeView::kModule; }));
    a.te.advance(100);

    // The first roster card's servant at level 1, below its cap, with silver to spend.
    ASSERT_TRUE(a.tap("gBtn1"));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::ServantView::kModule; }));
    EXPECT_EQ(count(s.cmds(), "040100"), 1u);
    EXPECT_EQ(user.getIsServantCallPort(), 1);
    a.te.advance(100);
    auto* view = dynamic_cast<client::ServantView*>(a.te.e().scenes->loaded(client::ServantView::kModule));
    ASSERT_NE(view, nullptr);
    const auto list = view->model().getUnLockServantsBySort();
    ASSERT_FALSE(list.empty());
    client::ServantModel* servant = list.front();
    servant->lv = 1;
    servant->honorID = 1;
    user.data.money = 1000000;
    const std::string card = "gCard_" + std::to_string(servant->servantID);

    ASSERT_TRUE(a.tap(card));
    a.te.advance(50);
    engine::Group* detail = view->detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnGet", detail)));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("maskLevelUp", detail) != nullptr; }));
    EXPECT_EQ(s.sent("040101")["servantID"], servant->servantID);
    // Two bar runs of 350 ms and the share of the next level.
    a.te.advance(2 * 350 + 250);
    EXPECT_EQ(a.te.findByName("maskLevelUp", detail), nullptr);
    EXPECT_EQ(servant->lv, 3);
    EXPECT_TRUE(shows(detail, "等级：3"));

    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", detail)));
    a.te.advance(50);
    EXPECT_EQ(view->detail(), nullptr);
    engine::DisplayObject* cardObj = a.te.findByName(card);
    ASSERT_NE(cardObj, nullptr);
    EXPECT_TRUE(shows(cardObj, "Lv:3"));
}
