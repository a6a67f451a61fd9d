// The raid end to end over the real transport against the development server, inside the
// wave window of the server's tables: the scene enters with "140000" and shows yesterday's
// rank award; the shop buys with "140002", "排行榜" sends "140001" and the wave entry
// "140100".
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/scene/map/raid/raidView.hpp"
#include "client/util/loose.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

// The requests sent after a mark are compared as one exact list at the end, so the order of the
// taps below is part of what is tested. The shop and the ranking are each closed before the next
// button is tapped.
TEST(RaidRoad, EnterBuyRankAndTheWaveStageThroughTheRealTransport) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.registerAccount("player33", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player33", "secret99", "围城校尉"));
    a.te.advance(1000);
    a.quietHome();
    ASSERT_TRUE(a.pump([&] { return !a.c->gNet->busy(); }));
    // The served tables open the wave stage from 12 to 13.
    const double day = std::floor(a.c->timelib->getCurTime() / 86400) * 86400;
    // The floor above gives the start of the current day; 12.5 * 3600 = 45000 seconds later is
    // 12:30, the middle of the window. The clock is set before the scene is entered, so the scene
    // opens with the wave stage already running.
    a.c->timelib->setCurTime(day + 12.5 * 3600);
    // Taken once the network is idle, so that the requests of the login and of home stay out of
    // the compared list.
    const size_t before = s.cmds().size();
    auto since = [&]() {
        // One copy is kept so that both iterators below belong to the same vector.
        const auto all = s.cmds();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };

    a.c->gFunc->gotoScene(client::RaidView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::RaidView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::RaidView*>(a.te.e().scenes->loaded(client::RaidView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->model().d.myPoint, 1200);
    ASSERT_NE(a.te.findByName("raidResult"), nullptr);
    ASSERT_TRUE(a.tap("resultMask"));
    a.te.advance(20);
    ASSERT_NE(v->fightEntry(), nullptr);

    ASSERT_TRUE(a.tap("btnShop"));
    a.te.advance(300);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnExchange", a.te.findByName("article1"))));
    ASSERT_TRUE(idle());
    a.te.advance(20);
    // 1200 - 1000 = 200 points paid for the first article; the model and the shop's text must both
    // show the rest.
    EXPECT_DOUBLE_EQ(v->model().d.myPoint, 1000);
    EXPECT_EQ(s.sent("140002").value("sort", 0), 1);
    EXPECT_NE(a.te.findText("您目前可用积分：1000"), nullptr);
    // The shop and the ranking both have a btnClose, so the search starts from the window that is
    // meant.
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("raidShop"))));
    a.te.advance(500);

    ASSERT_TRUE(a.tap("btnRank"));
    ASSERT_TRUE(a.pump([&] { return a.te.findByName("raidRank") != nullptr; }));
    a.te.advance(300);
    EXPECT_NE(a.te.findText("副本分数：5600"), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("raidRank"))));
    a.te.advance(500);

    ASSERT_TRUE(a.tap("btnFightEntry"));
    ASSERT_TRUE(a.pump([&] { return v->contentScreen() != nullptr; }));
    EXPECT_EQ(v->model().d.intoCropsData.wave, 3);
    EXPECT_EQ(v->mainView(), nullptr);
    // Exact equality also shows that dismissing the award and closing the two windows sent
    // nothing.
    EXPECT_EQ(since(), (std::vector<std::string>{"140000", "140002", "140001", "140100"}));
}

// The wave stage end to end: a copy of the fixtures whose "140101" reply the test swaps
// between attacks (the server reads the file at each request).
TEST(RaidRoad, TheWaveStageStandsFallsAndEndsInTheAllDestroyedScreen) {
    namespace fs = std::filesystem;
    testing_harness::TempDir docs;
    const fs::path src = fs::path(DEVSERVER_FIXTURES_DIR).parent_path();
    const fs::path root = fs::path(docs.path()) / "fixtures";
    const std::string served = dev_test::copyFixtures(root);
    auto answer140101 = [&](const char* file) {
        // Only the copy under the temporary directory is replaced, never the source fixtures.
        // Without overwrite_existing, copy_file fails on a file that is already there. A swap must
        // come before the attack it is meant for.
        fs::copy_file(src / "raid" / file, root / "server" / "140101.json", fs::copy_options::overwrite_existing);
    };
    Server s(docs.path() + "/server-state.json", served);
    ASSERT_TRUE(s.started);
    s.registerAccount("player34", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player34", "secret99", "围城校尉"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    const double day = std::floor(a.c->timelib->getCurTime() / 86400) * 86400;
    // 12.25 * 3600 = 44100 seconds, a quarter past twelve.
    a.c->timelib->setCurTime(day + 12.25 * 3600);
    a.c->gFunc->gotoScene(client::RaidView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::RaidView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::RaidView*>(a.te.e().scenes->loaded(client::RaidView::kModule));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(a.tap("resultMask"));
    a.te.advance(20);
    ASSERT_TRUE(a.tap("btnFightEntry"));
    ASSERT_TRUE(a.pump([&] { return v->contentScreen() != nullptr; }));
    a.te.advance(300);
    auto text = [&](const char* name) {
        auto* t = dynamic_cast<engine::Text*>(a.te.findByName(name));
        // A missing node, or one that is not a Text, yields "?", so the comparison fails with a
        // readable value instead of reading through null.
        return t ? t->text() : std::string("?");
    };
    // One full attack: the tap, the wait for the reply, then 5000 ms for the stage to play until
    // the result window is up. It returns false if any of these fails, so callers assert it before
    // reading the headline.
    auto attack = [&] {
        if (!a.tap("btnAttack") || !idle()) return false;
        a.te.advance(5000);
        return a.te.findByName("raidResult") != nullptr;
    };
    // Dismisses the result window; the stage's texts are read only after the 300 ms that follow
    // the tap.
    auto tapAway = [&] {
        a.te.advance(10);
        if (!a.tap("resultMask")) return false;
        a.te.advance(300);
        return true;
    };
    const std::string wave3 = loose::str(v->model().legionRow(3), "name");
    EXPECT_EQ(text("txtBlood"), "血量：180000");

    // Left standing: kind 5 with the damage, the same wave lower, the suggestion for it.
    ASSERT_TRUE(attack());
    // The first attack gets the copied reply as it stands: 180000 - 80000 leaves the 100000
    // checked below.
    EXPECT_EQ(text("txtHeadline"), "对【第3波" + wave3 + "】造成了80000点伤害");
    ASSERT_TRUE(tapAway());
    EXPECT_EQ(text("txtWaveName"), "第3波" + wave3);
    EXPECT_EQ(text("txtBlood"), "血量：100000");
    // The expected servant is worked out after the attack, from the model's list for wave 3 as it
    // now stands; the stage must offer the first of that list.
    EXPECT_EQ(v->stageServant(), v->model().getNotCombat(client::RaidViewModel::kWaveView, 3).front());

    // Destroyed: kind 2, then the next wave.
    answer140101("140101_fall.json");
    ASSERT_TRUE(attack());
    EXPECT_EQ(text("txtHeadline"), "击败【第3波" + wave3 + "】");
    ASSERT_TRUE(tapAway());
    EXPECT_EQ(text("txtWaveName"), "第4波" + loose::str(v->model().legionRow(4), "name"));
    EXPECT_EQ(text("txtBlood"), "血量：400000");

    // The last wave: kind 2, then the all-destroyed screen with one banner.
    answer140101("140101_last.json");
    ASSERT_TRUE(attack());
    // The headline still names wave 4, the one just beaten; no further wave takes its place once
    // the window is dismissed.
    EXPECT_EQ(text("txtHeadline"), "击败【第4波" + loose::str(v->model().legionRow(4), "name") + "】");
    ASSERT_TRUE(tapAway());
    a.te.advance(600);
    // All matches are counted, since findByName would not reveal a second banner.
    EXPECT_EQ(a.te.findAllByName("raidEndBanner").size(), 1u);
    EXPECT_NE(a.te.findText("蒙古军团已被全部歼灭"), nullptr);
    EXPECT_EQ(a.te.findByName("btnAttack"), nullptr);
    std::vector<std::string> attacks;
    for (const std::string& c : s.cmds())
        if (c == "140101") attacks.push_back(c);
    // One attack each for standing, falling and the last wave: dismissing the results and showing
    // the end screen must not send another "140101".
    EXPECT_EQ(attacks.size(), 3u);
}
