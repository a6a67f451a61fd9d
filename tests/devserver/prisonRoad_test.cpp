// The prison end to end over the real transport against the development server: the
// canned enter reply puts prisoner 1 in front of the player before his first punishment,
// so the arrival popup opens; the canned "100201" leaves him standing, and the strip,
// figure and bar are rebuilt at once and again after the floats; then the reply is
// rewritten (in a copy of the fixtures) into the finishing blow, which empties the bar,
// hides the figure until the floats end and brings in prisoner 2, whose bar's trailing
// layer slides up over a second.
#include <gtest/gtest.h>

#include "client/gamelib/gNet.hpp"
#include "client/scene/map/prison/prisonerView.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"
#include "harness/screenWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

bool shows(Client& a, const std::string& text) { return a.te.shows(text); }

}  // namespace

TEST(PrisonRoad, PunishmentsThroughTheRealTransport) {
    testing_harness::TempDir docs, fixtures;
    const std::string served = dev_test::copyFixtures(fixtures.path());
    Server s(docs.path() + "/server-state.json", served);
    ASSERT_TRUE(s.started);
    s.registerAccount("player29", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player29", "secret99", "狱中判官"));
    a.te.advance(1000);
    a.quietHome();
    client::UserModel& user = *a.c->userModel;
    user.data.map = json::array({"0031002", 3, 10, 2});  // maps 1 and 2 passed: two prisoners
    user.sceneData.isOnePrisoner = false;
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));

    a.c->gFunc->gotoScene(client::PrisonerView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::PrisonerView::kModule; }));
    auto* v = dynamic_cast<client::PrisonerView*>(a.te.e().scenes->loaded(client::PrisonerView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(s.sent("100200").value("guid", ""), user.data.guid);
    EXPECT_EQ(v->model().d.prisonerID, 1);
    // Prisoner 1 before his first punishment: his arrival.
    ASSERT_NE(a.te.findByName("gArrival"), nullptr);
    a.te.advance(750);
    ASSERT_TRUE(a.te.tap(a.te.findByName("arrivalMask")));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gArrival") == nullptr; }));
    EXPECT_TRUE(shows(a, "血量：100%"));

    // A blow that leaves him standing: rebuilt at once, and again after the floats.
    const double soldier = user.data.soldier;
    ASSERT_TRUE(a.te.tap(a.te.findByName("rectPunish")));
    ASSERT_TRUE(a.pump([&] { return v->refreshes() == 1; }));
    EXPECT_EQ(s.sent("100201").value("prisonerID", 0), 1);
    EXPECT_DOUBLE_EQ(user.data.soldier, soldier + 8000);
    EXPECT_TRUE(shows(a, "血量：90%"));
    EXPECT_NE(a.te.findByName("maskPunish"), nullptr);
    ASSERT_TRUE(a.pump([&] { return v->refreshes() == 2; }));
    EXPECT_EQ(a.te.findByName("maskPunish"), nullptr);
    EXPECT_TRUE(shows(a, "血量：90%"));
    EXPECT_EQ(a.te.findByName("gArrival"), nullptr);

    // The finishing blow.
    json finish = testing_harness::ScreenWorld::fixture("server/100201.json");
    finish["info"] = {4800, 2, 0, {{1, 1, 0, 5000}}};
    ASSERT_TRUE(engine::files::writeFile(served + "/100201.json", finish.dump()));
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    ASSERT_TRUE(a.te.tap(a.te.findByName("rectPunish")));
    ASSERT_TRUE(a.pump([&] { return shows(a, "血量：0%"); }));
    EXPECT_DOUBLE_EQ(v->frontBar()->value(), 0);
    EXPECT_FALSE(dev_test::visible(v->figure()));
    EXPECT_EQ(a.te.findByName("gArrival"), nullptr);
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("gArrival") != nullptr; }));
    EXPECT_TRUE(dev_test::visible(v->figure()));
    EXPECT_EQ(v->model().d.prisonerID, 2);
    EXPECT_TRUE(shows(a, "血量：100%"));
    EXPECT_LT(v->trailBar()->value(), 20);
    a.te.advance(1050);
    EXPECT_DOUBLE_EQ(v->trailBar()->value(), 100);
}
