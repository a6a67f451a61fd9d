// The court end to end over the real transport against the development server, with the
// court's role (fifteen unlocked servants, three at level 60): the scene opens after
// "130100", the servant enters the running case with "130102", a card asks the question
// and sends "130104", the replays play to their ends, and after the third fight the
// combo cards claim with "130106" and close to the court; the server's canned sequence
// answers the three fights in turn.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/scene/map/yamenView.hpp"
#include "devserver/devWorld.hpp"
#include "scene/map/yamen/yamenWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

using yamen_test::numShown;

TEST(YamenRoad, ACaseFoughtToItsCombo) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json",
             dev_test::copyFixtures(std::filesystem::path(docs.path()) / "fixtures", "yamen/login_reply.json"));
    ASSERT_TRUE(s.started);
    s.registerAccount("player41", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player41", "secret99", "断案推官"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    a.c->userModel->data.isYamenGuide = 1;
    EXPECT_TRUE(client::YamenViewModel(*a.c).getIsOpen());
    const size_t before = s.cmds().size();

    a.c->gFunc->gotoScene(client::YamenView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::YamenView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::YamenView*>(a.te.e().scenes->loaded(client::YamenView::kModule));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);

    ASSERT_TRUE(a.tap("btnServant"));
    ASSERT_TRUE(a.pump([&] { return v->preFight() != nullptr; }));
    a.te.advance(300);
    auto* pre = v->preFight();
    for (int i = 1; i <= 3; ++i) EXPECT_NE(a.te.findByName("card" + std::to_string(i), pre), nullptr) << i;
    EXPECT_EQ(numShown(a.te.findByName("numStanding", pre)), "3/3");

    auto fightAndReturn = [&](size_t index, bool asks) {
        auto* p = v->preFight();
        if (!p || !a.te.tap(a.te.findByName("card" + std::to_string(index), p))) return false;
        a.te.advance(300);
        if (asks) {
            if (!a.te.findText(client::YamenView::kNoBuffQuestion)) return false;
            if (!a.te.tap(a.te.findText("确定"))) return false;
            a.te.advance(300);
        }
        if (!a.pump([&] { return v->replay() != nullptr; })) return false;
        // The replay needs no network: the clock alone plays it.
        for (int i = 0; i < 200 && !v->fightEnd(); ++i) a.te.advance(500);
        if (!v->fightEnd() || !v->replayEnded()) return false;
        a.te.advance(600);
        a.te.tapAt(ui::_MW, 40);
        a.te.advance(50);
        return true;
    };
    ASSERT_TRUE(fightAndReturn(2, true));
    EXPECT_EQ(s.sent("130104").value("index", 0), 2);
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(a.te.findByName("numStanding", v->preFight())), "2/3");
    ASSERT_TRUE(fightAndReturn(1, false));
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(a.te.findByName("numStanding", v->preFight())), "1/3");
    ASSERT_TRUE(fightAndReturn(3, false));

    // The third fight ended the case on the threshold: the cards, then the court.
    ASSERT_NE(v->comboAward(), nullptr);
    a.te.advance(500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("card4", v->comboAward())));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(a.pump([&] { return v->comboDismissible(); }));
    a.te.tapAt(ui::_MW, 20);
    a.te.advance(50);
    EXPECT_EQ(v->comboAward(), nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);
    EXPECT_EQ(v->model().d.haveAccept, 0);
    EXPECT_EQ(v->model().getState(), 1);

    const auto all = s.cmds();
    const std::vector<std::string> since(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(since, (std::vector<std::string>{"130100", "130102", "130104", "130104", "130104", "130106"}));
}

TEST(YamenRoad, ACannedSequenceAnswersInTurnThenRepeatsItsLast) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/state.json");
    ASSERT_TRUE(s.started);
    const json r = s.server->userCenter(
        {{"cmd", "Register"}, {"userName", "player42"}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
    const std::string guid = r["info"][0].get<std::string>();
    const json made = s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "甲"}});
    const std::string session = made["session"].get<std::string>();
    std::vector<json> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(s.server->game("1", {{"cmd", "130104"}, {"session", session}, {"index", 1}}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i]["stat"], 1);
        EXPECT_FALSE(seen[i].contains("_replies"));
    }
    EXPECT_EQ(seen[0]["sequence"], 1);
    EXPECT_EQ(seen[1]["sequence"], 2);
    EXPECT_EQ(seen[2]["sequence"], 3);
    EXPECT_EQ(seen[3]["sequence"], 3);
}
