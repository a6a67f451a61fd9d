// The alliance boss raid end to end over the real transport against the development
// server, from the alliance scene: the list ("180500"), opening a boss ("180501"),
// entering it ("180502"), a servant picked and a hit ("180505"), the killing attack with
// the end panel and the ranking ("180503"), back to the list, and a restore ("100000").
#include <gtest/gtest.h>

#include <cmath>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"
#include "engine/scrollview.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

json fixtureReply(const std::string& dir, const std::string& cmd) {
    auto text = engine::files::readFile(dir + "/" + cmd + ".json");
    return text ? json::parse(*text, nullptr, false) : json();
}
// A canned reply of the fixtures as they are in the tree.
json canned(const std::string& file) { return fixtureReply(DEVSERVER_FIXTURES_DIR, file.substr(0, file.size() - 5)); }

}  // namespace

TEST(AllianceBossRoad, ListOpenEnterHitKillRankAndRestoreThroughTheRealTransport) {
    testing_harness::TempDir docs;
    const std::string dir = dev_test::copyFixtures(docs.path() + "/fixtures");
    Server s(docs.path() + "/server-state.json", dir);
    ASSERT_TRUE(s.started);
    s.registerAccount("player38", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player38", "secret99", "讨逆之士"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    // Noon, inside the opening window.
    const double day = std::floor(a.c->timelib->getCurTime() / 86400) * 86400;
    a.c->timelib->setCurTime(day + 12 * 3600);
    auto press = [&](const std::string& name, engine::DisplayObject* root = nullptr) {
        const bool ok = dev_test::press(a, name, root);
        a.te.advance(20);
        return ok;
    };

    // The hall of alliance 1001, led by the player; its boss 1 not opened yet.
    const json hall = fixtureReply(dir, "180100");
    ASSERT_TRUE(dev_test::writeReply(dir, "180000",
                                     {{"aBase", hall["aBase"]},
                                      {"info", {0, "每日建设", 1, 100, 500, 0, 0, 1}},
                                      {"base", {0, 500, 200, 86400, json::array(), 3}}}));
    json list = fixtureReply(dir, "180500");
    list["boss"] = json::array({{1, 0, 100000, 0, 0, ""}});
    ASSERT_TRUE(dev_test::writeReply(dir, "180500", list));
    a.c->gFunc->gotoScene(client::AllianceView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::AllianceView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::AllianceView*>(a.te.e().scenes->loaded(client::AllianceView::kModule));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->model().d.allianceInfo.allianceID, 1001);

    // The hall's boss button.
    v->calls().openBossRaid();
    ASSERT_TRUE(idle());
    a.te.advance(600);
    ASSERT_EQ(dev_test::count(s.cmds(), "180500"), 1u);
    auto* rows = a.te.findByName("bossRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(a.te.findText("开启副本", rows), nullptr);

    // Opening with the alliance's wealth.
    const double wealth = a.c->userModel->data.alliance.wealth;
    ASSERT_GE(wealth, 100);
    ASSERT_TRUE(press("btnBoss", rows));
    a.te.advance(300);
    ASSERT_TRUE(press("btnChoose", a.te.findByName("gOption1")));
    ASSERT_TRUE(idle());
    a.te.advance(20);
    EXPECT_EQ(s.sent("180501").value("bossLV", 0), 1);
    EXPECT_EQ(s.sent("180501").value("openType", 0), 1);
    EXPECT_EQ(a.te.findByName("bossOpenView"), nullptr);
    ASSERT_NE(a.te.findText("进入副本", a.te.findByName("bossRows")), nullptr);

    // Entering: "180502" answers boss 1 open at 60 %.
    ASSERT_TRUE(press("btnBoss", a.te.findByName("bossRows")));
    ASSERT_TRUE(idle());
    a.te.advance(300);
    ASSERT_NE(v->bossFight(), nullptr);
    EXPECT_EQ(s.sent("180502").value("bossLV", 0), 1);
    EXPECT_NE(a.te.findText("60%"), nullptr);
    EXPECT_EQ(a.te.findByName("bossRows"), nullptr);

    // A servant picked in the picker, then the hit.
    ASSERT_TRUE(a.tap("gSlotArea"));
    a.te.advance(20);
    a.te.advance(300);
    auto* picker = a.te.findByName("servantPicker");
    ASSERT_NE(picker, nullptr);
    auto* firstRow = a.te.findByName("row", a.te.findByName("servantList"));
    ASSERT_NE(firstRow, nullptr);
    ASSERT_TRUE(press("btnRow", firstRow));
    EXPECT_EQ(a.te.findByName("servantPicker"), nullptr);
    ASSERT_TRUE(dev_test::writeReply(dir, "180505", canned("180505_hit.json")));
    ASSERT_TRUE(press("btnAttack"));
    ASSERT_TRUE(idle());
    a.te.advance(5000);
    const int64_t attacker = s.sent("180505").value("servantID", 0);
    EXPECT_NE(attacker, 0);
    ASSERT_NE(a.te.findByName("bossResult"), nullptr);
    EXPECT_NE(a.te.findText("个人贡献+5"), nullptr);
    ASSERT_TRUE(a.tap("resultMask"));
    a.te.advance(500);

    // Again, to the kill: the end panel with the popup over it, then the ranking.
    ASSERT_TRUE(dev_test::writeReply(dir, "180505", canned("180505.json")));
    ASSERT_TRUE(press("btnAttack"));
    ASSERT_TRUE(idle());
    a.te.advance(5000);
    ASSERT_NE(a.te.findByName("bossOverPanel"), nullptr);
    ASSERT_NE(a.te.findByName("bossResult"), nullptr);
    ASSERT_TRUE(a.tap("resultMask"));
    a.te.advance(500);
    ASSERT_TRUE(press("btnRank"));
    ASSERT_TRUE(idle());
    a.te.advance(300);
    EXPECT_EQ(s.sent("180503").value("bossLV", 0), 1);
    ASSERT_NE(a.te.findByName("bossRankView"), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("bossRankView"))));
    a.te.advance(500);

    // Back: the list is asked again and filled.
    const size_t lists = dev_test::count(s.cmds(), "180500");
    ASSERT_TRUE(a.tap("btnFightBack"));
    ASSERT_TRUE(idle());
    a.te.advance(600);
    EXPECT_EQ(v->bossFight(), nullptr);
    EXPECT_EQ(dev_test::count(s.cmds(), "180500"), lists + 1);
    ASSERT_NE(a.te.findByName("bossRows"), nullptr);

    // A restore of the servant that attacked once: its row reads "恢复".
    v->model().d.servants.assign(json::array({{attacker, 1, 1}}));
    v->bossServantView([](int64_t) {});
    a.te.advance(300);
    engine::DisplayObject* restoreRow = nullptr;
    for (auto* r : a.te.findAllByName("row", a.te.findByName("servantList")))
        if (a.te.findText("恢复", r)) restoreRow = r;
    ASSERT_NE(restoreRow, nullptr);
    if (auto* list = dynamic_cast<client::RowView*>(a.te.findByName("servantList")); list && list->scroll) {
        engine::ScrollToPositionOptions o;
        o.y = -restoreRow->y;
        o.time = 0;
        list->scroll->scrollToPosition(o);
        a.te.advance(20);
    }
    ASSERT_TRUE(press("btnRow", restoreRow));
    a.te.advance(300);
    ASSERT_TRUE(a.te.tap(a.te.findText("确定", a.te.findByName("itemFrame"))));
    a.te.advance(20);
    ASSERT_TRUE(idle());
    a.te.advance(20);
    const json restore = s.sent("100000");
    EXPECT_EQ(restore.value("servantID", 0), attacker);
    EXPECT_EQ(restore.value("attackType", 0), 4);
    EXPECT_EQ(restore.value("propID", 0), 71);
    EXPECT_EQ(v->model().getServantStatus(attacker), 0);
    EXPECT_NE(a.te.findText("恢复成功！"), nullptr);
}
