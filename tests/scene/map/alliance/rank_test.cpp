// The alliance rankings: the tabs by the battle switch, the rows in timed steps, the
// applications of a player without an alliance with their refusals and answers, the detail
// query of a title, and the battle tab's foot.
#include <gtest/gtest.h>

#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::HallWorld;
using dialogs_test::ScreenWorld;

json noAlliance() { return ScreenWorld::fixture("server/180000.json"); }
json ranking() { return ScreenWorld::fixture("server/180800.json"); }
// The ranking as a member of alliance 1001 gets it.
json memberRanking() {
    // A member's reply differs in two places: aBase holds the alliance's record, and the request
    // list is empty.
    json r = ranking();
    r["aBase"] = enterAs(4)["aBase"];
    r["request"] = json::array();
    return r;
}

struct RankWorld : HallWorld {
    // Opens the rankings over the screen of the enter reply and answers them.
    engine::Group* open(const json& enter = noAlliance(), const json& reply = ranking()) {
        // this-> is needed because the parameter enter hides the method of the same name.
        this->enter(enter);
        view()->allianceRankView();
        if (!w.reply("180800", reply)) return nullptr;
        // Gives the timed steps room to build the rows.
        w.advance(300);
        return dialog("allianceRank");
    }
    // The row of the place n.
    engine::Group* row(int n, engine::Group* dlg) {
        // Goes from the title up to its parent, since the row's own place is stored in
        // RowGroup::index. Places count from 1, and a row that is not built yet gives nullptr.
        for (auto* title : w.te().findAllByName("txtTitle", dlg))
            if (auto* r = dynamic_cast<client::RowGroup*>(title->parent()); r && r->index == n) return r;
        return nullptr;
    }
};

TEST(AllianceRank, HasOneTabWhileTheBattlesAreOff) {
    for (int64_t open : {0, 1}) {
        SCOPED_TRACE(open);
        RankWorld t;
        t.user().data.isOpenAllianceFight = open;
        engine::Group* dlg = t.open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_NE(t.w.find("gTab1", dlg), nullptr);
        // The second tab exists with the switch at 1 and is not built at 0, so its absence is
        // checked and not mere hiding.
        EXPECT_EQ(t.w.find("gTab2", dlg) != nullptr, open == 1);
        EXPECT_EQ(dlg->parent(), t.content());
    }
}

TEST(AllianceRank, BuildsSixRowsPerStepAndShowsEachRowsLines) {
    RankWorld t;
    // Done by hand instead of with open(), which would run the clock past the steps.
    t.enter(noAlliance());
    t.view()->allianceRankView();
    json reply = ranking();
    // Ten rows on top of the fixture's four make 14, which splits into steps of 6, 6 and 2.
    for (int i = 0; i < 10; ++i) reply["alliance"].push_back({"盟" + std::to_string(i), 100, 1, 2000 + i, 0, "甲", 1});
    ASSERT_TRUE(t.w.reply("180800", reply));
    engine::Group* dlg = t.dialog("allianceRank");
    ASSERT_NE(dlg, nullptr);
    std::vector<size_t> counts;
    for (int i = 0; i < 5; ++i) {
        // Counted before the clock moves, so the first sample shows the state right after the
        // reply, and the fifth the state after 40 ms.
        counts.push_back(t.w.te().findAllByName("txtTitle", dlg).size());
        t.w.advance(10);
    }
    // Searched for anywhere in the samples, so the test does not fix which tick a step falls on.
    EXPECT_NE(std::find(counts.begin(), counts.end(), 6u), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 12u), counts.end());
    EXPECT_EQ(counts.back(), 14u);
    EXPECT_TRUE(t.shows("青云(Lv:1)", dlg));
    EXPECT_TRUE(t.shows("盟主：张三", dlg));
    EXPECT_TRUE(t.shows("总势力：120000", dlg));
    EXPECT_TRUE(t.shows("人数：21/21", dlg));
    EXPECT_EQ(t.w.te().findAllByName("imgMedal", dlg).size(), 3u);
    EXPECT_TRUE(t.shows("暂无联盟", dlg));
    EXPECT_EQ(t.textOf("txtOwnPlace", dlg), "0");
}

TEST(AllianceRank, AFullAllianceIsRefusedWithoutARequest) {
    RankWorld t;
    engine::Group* dlg = t.open();
    ASSERT_TRUE(t.press("btnApply", t.row(2, dlg)));
    EXPECT_TRUE(t.shows("联盟人数已满，无法申请"));
    EXPECT_EQ(t.sent("180103"), 0u);
}

TEST(AllianceRank, AMemberSeesNoApplyButtonsAndTheAppliedShowAtOpening) {
    {
        RankWorld t;
        engine::Group* dlg = t.open(enterAs(4), memberRanking());
        EXPECT_TRUE(t.w.te().findAllByName("btnApply", dlg).empty());
        EXPECT_TRUE(t.w.te().findAllByName("txtApplied", dlg).empty());
        EXPECT_EQ(t.textOf("txtOwnAlliance", dlg), "青云");
    }
    RankWorld t;
    engine::Group* dlg = t.open(noAlliance());
    // Four rows and three buttons: row 3 is already applied for when the reply arrives.
    EXPECT_EQ(t.w.te().findAllByName("btnApply", dlg).size(), 3u);
    engine::Group* applied = t.row(3, dlg);
    EXPECT_EQ(t.w.find("btnApply", applied), nullptr);
    EXPECT_TRUE(map_test::MapWorld::visible(t.w.find("txtApplied", applied)));
    // Where an application is still possible the label exists but is hidden, while in the member's
    // rows it is not built at all.
    EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("txtApplied", t.row(1, dlg))));
}

TEST(AllianceRank, AnApplicationWaitingSwapsTheButtonForApplied) {
    RankWorld t;
    engine::Group* dlg = t.open();
    ASSERT_TRUE(t.press("btnApply", t.row(1, dlg)));
    EXPECT_EQ(t.w.sent("180103").value("allianceID", 0), 1001);
    ASSERT_TRUE(t.w.reply("180103", ScreenWorld::fixture("server/180103.json")));
    EXPECT_TRUE(t.shows("已申请，请等候结果"));
    EXPECT_EQ(t.w.find("btnApply", t.row(1, dlg)), nullptr);
    EXPECT_TRUE(map_test::MapWorld::visible(t.w.find("txtApplied", t.row(1, dlg))));
    EXPECT_NE(t.dialog("allianceRank"), nullptr);
}

TEST(AllianceRank, AnApplicationAcceptedAtOnceRebuildsTheHallAndGreetsEvenAfterClosing) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        RankWorld t;
        engine::Group* dlg = t.open();
        int greeted = 0;
        // Replaces the greeting with a counter, so the call is checked apart from the popup; the
        // real one has its own test below.
        t.view()->calls().showJoinGreeting = [&] { ++greeted; };
        ASSERT_TRUE(t.press("btnApply", t.row(1, dlg)));
        // The request's loading overlay takes taps: the dialog goes as a rebuild would take it.
        if (closeFirst) {
            // dlg must not be used after this; the reply has to do its work without the dialog
            // that sent the request.
            dlg->removeSelf();
            t.w.advance(10);
            ASSERT_EQ(t.dialog("allianceRank"), nullptr);
        }
        ASSERT_TRUE(t.w.reply("180103", ScreenWorld::fixture("server/180103_instant.json")));
        EXPECT_EQ(greeted, 1);
        EXPECT_EQ(t.dialog("allianceRank"), nullptr) << "the rebuild takes the dialog";
        EXPECT_EQ(t.model().d.allianceInfo.allianceID, 1001);
    }
}

TEST(AllianceRank, TheRealGreetingShowsTheNewAlliancesName) {
    RankWorld t;
    engine::Group* dlg = t.open();
    ASSERT_TRUE(t.press("btnApply", t.row(1, dlg)));
    ASSERT_TRUE(t.w.reply("180103", ScreenWorld::fixture("server/180103_instant.json")));
    t.w.advance(300);
    engine::DisplayObject* g = t.w.find("allianceJoined");
    ASSERT_NE(g, nullptr);
    // The player entered without an alliance, so the name shows that the model is updated before
    // the greeting is built.
    EXPECT_EQ(t.textOf("txtAllianceName", g), "青云");
}

TEST(AllianceRank, ATitleAsksForTheAllianceAndAnEmptyRecordToastsThatItIsGone) {
    RankWorld t;
    engine::Group* dlg = t.open();
    ASSERT_TRUE(t.w.tapName("txtTitle", t.row(2, dlg)));
    // Row 2 carries alliance 1002, so the request holds the alliance's id and not the row's place.
    EXPECT_EQ(t.w.sent("180801").value("allianceID", 0), 1002);
    ASSERT_TRUE(t.w.reply("180801", ScreenWorld::fixture("server/180801_empty.json")));
    EXPECT_TRUE(t.shows("联盟不存在"));
    // The toast has to be gone before the second query, or the check that it does not show would
    // find the old one.
    t.settle();
    ASSERT_TRUE(t.w.tapName("txtTitle", t.row(1, dlg)));
    ASSERT_TRUE(t.w.reply("180801", ScreenWorld::fixture("server/180801.json")));
    t.w.advance(300);
    EXPECT_FALSE(t.shows("联盟不存在"));
    EXPECT_TRUE(t.shows("广纳贤才")) << "the detail popup's declaration";
}

TEST(AllianceRank, NoBattlePlaceShowsNoPlaceFourTimes) {
    RankWorld t;
    engine::Group* dlg = t.open(enterAs(2), memberRanking());
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    t.w.advance(50);
    EXPECT_EQ(t.countText("暂无名次", dlg), 4u);
    EXPECT_EQ(t.w.te().findAllByName("txtScore", dlg).size(), 3u);
    EXPECT_TRUE(t.shows("盟战分数", dlg));
    // A placed alliance shows its values.
    RankWorld p;
    json reply = memberRanking();
    // The place is the first number of the inner list: 2 shows up in txtOwnPlace. With a place
    // known, none of the four 暂无名次 texts may remain.
    reply["rank"] = {3, {2, 4100}};
    engine::Group* d2 = p.open(enterAs(2), reply);
    ASSERT_TRUE(p.w.tapName("btn", p.w.find("gTab2", d2)));
    p.w.advance(50);
    EXPECT_EQ(p.countText("暂无名次", d2), 0u);
    EXPECT_EQ(p.textOf("txtOwnPlace", d2), "2");
    EXPECT_EQ(p.textOf("txtOwnAlliance", d2), "青云");
}

TEST(AllianceRank, AnEmptyBattleListSaysSo) {
    RankWorld t;
    json reply = ranking();
    // Both lists are emptied because each tab has its own text for nothing to show: 无联盟 on the
    // first, 暂无相关信息 on the second.
    reply["warRank"] = json::array();
    reply["alliance"] = json::array();
    engine::Group* dlg = t.open(noAlliance(), reply);
    EXPECT_TRUE(t.shows("无联盟", dlg));
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    t.w.advance(50);
    EXPECT_TRUE(t.shows("暂无相关信息", dlg));
}

TEST(AllianceRank, ShortRowsAndMissingListsShowDefaults) {
    RankWorld t;
    // The lists are broken in different ways: alliance rows of one field, of none and a bare
    // string, a rank that is text instead of a list, and a battle row cut to one number.
    json reply = {{"alliance", {{"短"}, json::array(), "x"}}, {"rank", "?"}, {"warRank", {{1}}}};
    engine::Group* dlg = t.open(noAlliance(), reply);
    ASSERT_NE(dlg, nullptr);
    // A malformed row is still shown with defaults, so three entries give three titles.
    EXPECT_EQ(t.w.te().findAllByName("txtTitle", dlg).size(), 3u);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab2", dlg)));
    t.w.advance(50);
    EXPECT_EQ(t.countText("暂无名次", dlg), 4u);
}


TEST(AllianceRank, ItsCloseButtonTakesItAway) {
    for (int64_t open : {0, 1}) {
        SCOPED_TRACE(open);
        RankWorld t;
        t.user().data.isOpenAllianceFight = open;
        engine::Group* dlg = t.open();
        ASSERT_NE(dlg, nullptr);
        engine::DisplayObject* close = t.w.find("btnClose", dlg);
        ASSERT_NE(close, nullptr);
        t.w.advance(300);  // the pop-in is over
        ASSERT_TRUE(t.w.te().tap(close));
        t.w.advance(500);
        EXPECT_EQ(t.dialog("allianceRank"), nullptr);
    }
}

}  // namespace
