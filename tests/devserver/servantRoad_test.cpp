// The servant screen end to end over the real transport against the development server:
// from home the bottom bar's servant button sends "040100" and opens the roster; a card
// opens the detail view, "升级" sends "040101", which buys the level the panel prices with
// the role's silver; after the bar runs, closing the detail view shows the new level on the
// card, and the silver spent is what home and the next start show.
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

// A copy of the fixtures whose role has every servant at level 1 of rank 1 and a million
// silver; the copy's folder of canned replies.
std::string levelOneServants(const std::string& root) {
    const std::string dir = dev_test::copyFixtures(root);
    dev_test::editLogin(dir, [](json& login) {
        for (json& row : login["servant"]) {
            row[1] = 1;
            row[4] = 1;
        }
        login["base"][8] = 1000000;
    });
    return dir;
}

}  // namespace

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
    Server s(docs.path() + "/server-state.json", levelOneServants(docs.path() + "/fixtures"));
    ASSERT_TRUE(s.started);
    s.registerAccount("player02", "secret99");
    double spent = 0, left = 0;
    int64_t servantID = 0;
    {
        Client a(docs.path(), s.lineUrl());
        ASSERT_TRUE(a.createRole("player02", "secret99", "门下食客"));
        a.te.advance(1000);
        client::UserModel& user = *a.c->userModel;
        a.quietHome();
        ASSERT_TRUE(a.tap("btnSkip"));
        ASSERT_TRUE(a.pump([&] { return a.scene() == client::HomeView::kModule; }));
        a.te.advance(100);
        EXPECT_EQ(user.data.money, 1000000);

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
        servantID = servant->servantID;
        ASSERT_EQ(servant->lv, 1);
        const std::string card = "gCard_" + std::to_string(servantID);

        ASSERT_TRUE(a.tap(card));
        a.te.advance(50);
        engine::Group* detail = view->detail();
        ASSERT_NE(detail, nullptr);
        // What the panel prices the next level at is what the press takes.
        spent = loose::num(servant->getNextLvConfig(), "exp", 0) - servant->exp;
        ASSERT_GT(spent, 0);
        EXPECT_TRUE(shows(detail, "升级所需：" + numText(spent) + "银两"));
        ASSERT_TRUE(a.te.tap(a.te.findByName("btnGet", detail)));
        ASSERT_TRUE(a.pump([&] { return a.te.findByName("maskLevelUp", detail) != nullptr; }));
        EXPECT_EQ(s.sent("040101")["servantID"], servantID);
        // One bar run of 350 ms and the share of the next level.
        a.te.advance(350 + 250);
        EXPECT_EQ(a.te.findByName("maskLevelUp", detail), nullptr);
        EXPECT_EQ(servant->lv, 2);
        EXPECT_TRUE(shows(detail, "等级：2"));
        EXPECT_EQ(user.data.money, 1000000 - spent);
        left = user.data.money;

        ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", detail)));
        a.te.advance(50);
        EXPECT_EQ(view->detail(), nullptr);
        engine::DisplayObject* cardObj = a.te.findByName(card);
        ASSERT_NE(cardObj, nullptr);
        EXPECT_TRUE(shows(cardObj, "Lv:2"));

        // Home answers the same purse.
        ASSERT_TRUE(a.tap("btnClose"));
        ASSERT_TRUE(a.pump([&] { return a.scene() == client::HomeView::kModule; }));
        a.te.advance(100);
        EXPECT_EQ(user.data.money, left);
    }
    // The next start logs the role in with the level and the silver as they were left.
    Client b(docs.path(), s.lineUrl());
    ASSERT_TRUE(b.pump([&] { return b.scene() == "scene.default.routeView"; }));
    b.te.advance(300);
    ASSERT_TRUE(b.tap("btnEnter"));
    ASSERT_TRUE(b.pump([&] { return b.scene() == client::HomeView::kModule; }));
    EXPECT_EQ(b.c->userModel->data.money, left);
    ASSERT_NE(b.c->userModel->servant(servantID), nullptr);
    EXPECT_EQ(b.c->userModel->servant(servantID)->lv, 2);
}
