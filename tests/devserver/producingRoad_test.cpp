// Production end to end over the real transport against the development server: from
// home the butler opens the production screen through "030200"; "经营" on money sends
// "030201" with the money's resource id; money rises by the brains on the client and the
// resource bar counts up once the first coin has arrived; the server's record of the role
// gained the same.
#include <gtest/gtest.h>

#include "client/data/runtimeData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/production/producingView.hpp"
#include "devserver/devWorld.hpp"

TEST(ProducingRoad, TheButlerOpensProductionAndMoneyIsCollected) {
    testing_harness::TempDir docs;
    dev_test::Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player03", "secret99");
    dev_test::Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player03", "secret99", "户部主事"));
    a.te.advance(1000);
    client::UserModel& user = *a.c->userModel;
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);
    auto* home = dynamic_cast<client::HomeView*>(a.te.e().scenes->loaded(client::HomeView::kModule));
    ASSERT_NE(home, nullptr);

    // The butler: "030200", then the screen on its canned rows.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnFigure", home->figure(client::HomeViewModel::kButler))));
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::ProducingView::kModule; }));
    EXPECT_EQ(dev_test::count(s.cmds(), "030200"), 1u);
    a.te.advance(100);
    auto* view = dynamic_cast<client::ProducingView*>(a.te.e().scenes->loaded(client::ProducingView::kModule));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->row(1), nullptr);
    // The canned rows were last regenerated long ago: a row below its cap regains one at once.
    const double cap = user.getProducingMax(1);
    auto regained = [cap](double n) { return n < cap ? n + 1 : n; };
    EXPECT_EQ(view->model().d.producing[0].count, regained(14));

    // "经营" on money.
    const double money = user.data.money;
    const double brains = user.getProducingNumber(2);
    ASSERT_GT(brains, 0);
    ASSERT_TRUE(a.te.tap(a.te.findText("经营", view->row(1))));
    ASSERT_TRUE(a.pump([&] { return user.data.money != money; }));
    const nlohmann::json sent = s.sent("030201");
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("typeID", 0), 2);
    EXPECT_EQ(user.data.money, money + brains);
    EXPECT_EQ(view->model().d.producing[0].count, regained(13));
    EXPECT_EQ(view->shownValue("money"), money) << "the bar waits for the first coin";
    a.te.advance(2500);  // every coin has arrived and the count-up is done
    EXPECT_EQ(view->shownValue("money"), money + brains);
    // The role logs in with what the screen showed.
    const std::string area = loose::text(a.c->runtimeData->data.areaType);
    nlohmann::json login = s.server->game(area, {{"cmd", "010102"}, {"guid", user.data.guid}});
    ASSERT_EQ(login["stat"], 1);
    EXPECT_EQ(login["base"][8].get<double>(), money + brains);
}
