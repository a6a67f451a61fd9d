// The achievements: the medallions with their progress, ring and red dot, the tier list
// with its row states built a row a millisecond, claims one tier at a time, office names
// for achievement 2 and the faults the screen must survive.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/ui/module/circleProgress.hpp"
#include "client/util/loose.hpp"
#include "scene/claimsWorld.hpp"

namespace {

using claims_test::canned;
using claims_test::ClaimsWorld;
using json = nlohmann::json;

// This is the live config table, not a copy. Tests that change it do so before opening the screen,
// so that the medallions and tiers are built from the changed rows.
json& achieve(ClaimsWorld& c) { return c.w.c().serverData->data["achieve"]; }

// The enter reply with one record changed.
json withRecord(size_t id, json record) {
    // Ids count from 1 and the record list from 0. An id of 0 would wrap around, so callers must
    // pass a real id.
    json r = canned("110100");
    r["info"][id - 1] = std::move(record);
    return r;
}

// A missing ring gives -1, which no drawn ring has, since even an empty one reads 0.01. The
// comparison then fails with a clear value instead of crashing on a null pointer.
double ring(ClaimsWorld& c, int64_t id) {
    auto* r = dynamic_cast<ui::CircleProgress*>(c.w.find("ring", c.archiveView()->medallion(id)));
    return r ? r->getValue() : -1;
}

// The result is false when the button can't be tapped as well as when no list is open afterwards.
// Rows are added one per millisecond, so the default of 250 ms is ample for the usual 20 tiers.
bool openList(ClaimsWorld& c, int64_t id, int64_t ms = 250) {
    if (!c.w.tapName("btnArchive", c.archiveView()->medallion(id))) return false;
    c.w.advance(ms);
    return c.archiveView()->tierList() != nullptr;
}

// The rows of the open list in list order.
std::vector<engine::DisplayObject*> rows(ClaimsWorld& c) {
    std::vector<engine::DisplayObject*> out;
    // Positions count from 1 and run only as far as the rows added so far, so a call during the
    // build returns a shorter list.
    for (size_t p = 1; p <= c.archiveView()->tierRowsAdded(); ++p)
        if (auto* r = c.archiveView()->tierRow(p)) out.push_back(r);
    return out;
}

std::string tierText(ClaimsWorld& c, engine::DisplayObject* row) { return c.textOf("txtTier", row); }

TEST(ArchiveView, OneMedallionPerRecordInIdOrder) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive());
    EXPECT_EQ(c.all("gArchive").size(), 30u);
    EXPECT_EQ(c.textOf("txtTitle", c.archiveView()->medallion(1)), "成就1");
    auto* icon = dynamic_cast<engine::Image*>(c.w.find("imgIcon", c.archiveView()->medallion(7)));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->path, "assets/image/other/archive_icon_7.png");
    // A missing field comes back as null, which never equals the player's id, so this also fails
    // if the request leaves the id out.
    EXPECT_EQ(c.w.sent("110100").value("guid", json()), json(c.user().data.guid));
}

TEST(ArchiveView, NoTierClaimedShowsTierOneAsCurrentAndAnEmptyRing) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive());
    engine::Group* m = c.archiveView()->medallion(4);
    EXPECT_EQ(c.textOf("txtProgress", m), "0/10");
    EXPECT_EQ(c.w.find("imgRed", m), nullptr);
    // An empty ring is drawn with the value 0.01 instead of 0, hence the comparison with a
    // tolerance.
    EXPECT_NEAR(ring(c, 4), 0.01, 1e-9);
    const auto level = c.archiveView()->model().getArchiveLevel(4);
    // Tiers count from 1, so with nothing claimed the current tier is 1, with its target of 10.
    EXPECT_EQ(level.index, 1u);
    EXPECT_EQ(level.target, 10);
    ASSERT_TRUE(openList(c, 4));
    const auto r = rows(c);
    ASSERT_EQ(r.size(), 20u);
    EXPECT_EQ(tierText(c, r[0]), "1.累计达成");
    EXPECT_NE(c.w.find("imgHighlight", r[0]), nullptr);
    EXPECT_NE(c.w.find("imgDoing", r[0]), nullptr);
    EXPECT_EQ(c.textOf("txtProgress", r[0]), "(0/10)");
    // Only the current tier shows progress; the ones after it are marked as not done.
    EXPECT_TRUE(c.shows("未完成", r[1]));
}

TEST(ArchiveView, EveryTierClaimedShowsTheFinishedStampAFullRingAndNoRedDot) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive());
    engine::Group* m = c.archiveView()->medallion(3);
    EXPECT_NE(c.w.find("imgFinished", m), nullptr);
    // The stamp replaces the title and the progress text: they are absent from the medallion, not
    // merely hidden.
    EXPECT_EQ(c.w.find("txtTitle", m), nullptr);
    EXPECT_EQ(c.w.find("txtProgress", m), nullptr);
    EXPECT_EQ(c.w.find("imgRed", m), nullptr);
    EXPECT_DOUBLE_EQ(ring(c, 3), 100);
    ASSERT_TRUE(openList(c, 3));
    const auto r = rows(c);
    ASSERT_EQ(r.size(), 20u);
    // Each row has to carry the claimed stamp and lack the button, so a finished achievement can't
    // be claimed again.
    for (auto* row : r) {
        EXPECT_TRUE(c.w.find("imgClaimed", row)->isVisible) << tierText(c, row);
        EXPECT_EQ(c.w.find("btnGet", row), nullptr);
    }
}

TEST(ArchiveView, TheTierRowsShowTheirStates) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive());
    // Achievement 1: two tiers claimed, progress 25 short of tier 3's 30.
    engine::Group* m = c.archiveView()->medallion(1);
    EXPECT_EQ(c.textOf("txtProgress", m), "25/30");
    EXPECT_EQ(c.w.find("imgRed", m), nullptr);
    // The ring measures claimed tiers, not progress towards the next target: 2 of 20 tiers make 10
    // percent, although the progress stands at 25 of 30.
    EXPECT_NEAR(ring(c, 1), 10, 1e-9);
    ASSERT_TRUE(openList(c, 1));
    const auto r = rows(c);
    ASSERT_EQ(r.size(), 20u);
    // Unclaimed tiers first, then the claimed ones.
    EXPECT_EQ(tierText(c, r[0]), "3.累计达成");
    // Tiers 3 to 20 fill the first 18 rows, so tier 20 stands at index 17 and the claimed tiers 1
    // and 2 follow at 18 and 19.
    EXPECT_EQ(tierText(c, r[17]), "20.累计达成");
    EXPECT_EQ(tierText(c, r[18]), "1.累计达成");
    EXPECT_EQ(tierText(c, r[19]), "2.累计达成");
    EXPECT_NE(c.w.find("imgDoing", r[0]), nullptr);
    const engine::Color red = *client::GColor::getColor("red");
    // Progress short of the target is written in red; comparing the red channel is enough to
    // notice another colour with a different share of red.
    EXPECT_DOUBLE_EQ(c.w.find("txtProgress", r[0])->fill.r, red.r);
    EXPECT_TRUE(c.shows("未完成", r[1]));
    EXPECT_TRUE(c.w.find("txtTier", r[1])->grayscale);
    EXPECT_TRUE(c.w.find("imgClaimed", r[18])->isVisible);
    EXPECT_TRUE(c.w.find("imgClaimed", r[19])->isVisible);
    // The reward of tier 3 is at index 2 of the table. The expected text is made by the model's
    // own formatter, so the test follows the table instead of fixed words.
    const std::string reward =
        c.archiveView()->model().getAwardToStr(loose::get(achieve(c)[0]["reward"][2], "rewardFormat"));
    EXPECT_EQ(c.textOf("txtReward", r[0]), "奖励：" + reward);
}

TEST(ArchiveView, AchievementTwoShowsOfficeNames) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive());
    const auto office = [&](int64_t lv) { return c.user().getOfficeName(lv); };
    // For this achievement the numbers are office levels and are shown by name. The medallion
    // compares the player's level 12 with the current target, 20.
    EXPECT_EQ(c.textOf("txtProgress", c.archiveView()->medallion(2)), office(12) + "/" + office(20));
    ASSERT_TRUE(openList(c, 2));
    const auto r = rows(c);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(c.textOf("txtProgress", r[0]), "(" + office(12) + "/" + office(20) + ")");
    // The last row has the target 10, so each row must name its own target rather than repeat the
    // current one.
    EXPECT_EQ(c.textOf("txtProgress", r.back()), "(" + office(12) + "/" + office(10) + ")");
}

TEST(ArchiveView, ProgressPastSeveralTargetsIsClaimedOneTierAtATime) {
    ClaimsWorld c;
    // The progress of 35 passes the targets 10, 20 and 30 at once but not 40, so three claims are
    // due, one after the other.
    ASSERT_TRUE(c.openArchive(withRecord(5, {0, 35, 0})));
    EXPECT_NE(c.w.find("imgRed", c.archiveView()->medallion(5)), nullptr);
    const double ringBefore = ring(c, 5);
    ASSERT_TRUE(openList(c, 5));
    for (int64_t tier = 1; tier <= 3; ++tier) {
        auto r = rows(c);
        // Rows keep their places while the list is open: a claimed tier is stamped where it stands
        // and moves to the end only when a list is built anew. That is why tier n is still found
        // at index n - 1.
        engine::DisplayObject* current = r[static_cast<size_t>(tier - 1)];
        ASSERT_NE(c.w.find("btnGet", current), nullptr) << tier;
        // Only the current tier offers the button.
        EXPECT_EQ(c.all("btnGet", c.archiveView()->tierList()).size(), 1u);
        ASSERT_TRUE(c.w.tapName("btnGet", current));
        EXPECT_EQ(c.w.sent("110101").value("index", json()), json(tier));
        EXPECT_EQ(c.w.sent("110101").value("achieveID", json()), json(5));
        // The info of the reply holds the progress, the tier now claimed and the awards. The
        // progress stays at 35, so the next tier becomes claimable.
        ASSERT_TRUE(c.w.reply("110101", {{"info", {35, tier, {{1, 2, 0, 100}}}}}));
        // The block is up right after the reply and has to be gone 430 ms later, or the next
        // round's tap couldn't get through.
        EXPECT_NE(c.w.find("claimBlock"), nullptr);
        c.w.advance(400 + 30);
        EXPECT_EQ(c.w.find("claimBlock"), nullptr);
        EXPECT_NE(c.w.find("tierAwards"), nullptr);
        // The rows are read again after the claim, so no pointer from before the reply is relied
        // on.
        r = rows(c);
        EXPECT_TRUE(c.w.find("imgClaimed", r[static_cast<size_t>(tier - 1)])->isVisible);
        EXPECT_EQ(c.archiveView()->model().claimed(5), tier);
    }
    // Tier 4 needs 40: in progress.
    EXPECT_NE(c.w.find("imgDoing", rows(c)[3]), nullptr);
    // Closing the list redraws the medallion.
    EXPECT_DOUBLE_EQ(ring(c, 5), ringBefore);
    auto* box = dynamic_cast<client::CommonBox*>(c.w.find("boxTiers"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(c.w.te().tap(box->btnClose()));
    c.w.advance(400);
    EXPECT_EQ(c.archiveView()->tierList(), nullptr);
    // Three of 20 tiers claimed give 15 percent.
    EXPECT_NEAR(ring(c, 5), 3.0 / 20 * 100, 1e-9);
    EXPECT_EQ(c.textOf("txtProgress", c.archiveView()->medallion(5)), "35/40");
    // The next target is 40 and the progress is 35, so nothing is left to claim and the red dot
    // goes.
    EXPECT_EQ(c.w.find("imgRed", c.archiveView()->medallion(5)), nullptr);
}

TEST(ArchiveView, AFailedClaimKeepsTheButtonAndStampsNothing) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openArchive(withRecord(5, {0, 35, 0})));
    ASSERT_TRUE(openList(c, 5));
    ASSERT_TRUE(c.w.tapName("btnGet", rows(c)[0]));
    // A stat of 0 marks the claim as refused. The model and the row must then stay as they were,
    // so that the player can try again.
    ASSERT_TRUE(c.w.reply("110101", {{"stat", 0}, {"msg", "条件不足"}}));
    // The wait is longer than the 430 ms a successful claim needs, so a late stamp would be seen
    // too.
    c.w.advance(500);
    EXPECT_TRUE(c.w.find("btnGet", rows(c)[0])->isVisible);
    EXPECT_FALSE(c.w.find("imgClaimed", rows(c)[0])->isVisible);
    EXPECT_EQ(c.archiveView()->model().claimed(5), 0);
}

TEST(ArchiveView, ATierListOfThirtyAddsARowAMillisecondUntilTheBoxCloses) {
    ClaimsWorld c;
    json tiers = json::array();
    // Thirty tiers take longer to build than the few milliseconds stepped below, so the box can be
    // closed halfway.
    for (int t = 1; t <= 30; ++t) tiers.push_back({{"rewardID", t * 10}, {"rewardFormat", {{1, 2, 0, 100}}}});
    achieve(c)[0]["reward"] = tiers;
    ASSERT_TRUE(c.openArchive());
    ASSERT_TRUE(c.w.tapName("btnArchive", c.archiveView()->medallion(1)));
    ASSERT_NE(c.archiveView()->tierList(), nullptr);
    // The tap itself may already add rows, so the count is taken as a starting point and not
    // assumed to be 1.
    const size_t first = c.archiveView()->tierRowsAdded();
    EXPECT_GE(first, 1u);
    c.w.advance(1);
    EXPECT_EQ(c.archiveView()->tierRowsAdded(), first + 1);
    c.w.advance(4);
    EXPECT_EQ(c.archiveView()->tierRowsAdded(), first + 5);
    // Closed at once (a tap would wait for the pop-in).
    auto* box = dynamic_cast<client::CommonBox*>(c.w.find("boxTiers"));
    ASSERT_NE(box, nullptr);
    auto* close = dynamic_cast<ui::Button*>(box->btnClose());
    ASSERT_NE(close, nullptr);
    engine::TouchEvent ev;
    // Calling the release handler directly closes the box while most rows are still to come.
    close->_onRelease(ev);
    // At a row per millisecond, 300 ms would be enough to finish all thirty, so a count below 30
    // shows that closing stopped the build.
    c.w.advance(300);
    ASSERT_EQ(c.archiveView()->tierList(), nullptr);
    // The counter can still be read after the list is gone, which lets the test compare it before
    // and after another 100 ms.
    const size_t added = c.archiveView()->tierRowsAdded();
    EXPECT_LT(added, 30u);
    c.w.advance(100);
    EXPECT_EQ(c.archiveView()->tierRowsAdded(), added);
}

TEST(ArchiveView, AnAchievementWithoutTiersShowsNoTargetNoRedDotAndAnEmptyList) {
    ClaimsWorld c;
    // Index 5 is achievement 6, the one whose record is changed below.
    achieve(c)[5]["reward"] = json::array();
    ASSERT_TRUE(c.openArchive(withRecord(6, {0, 50, 3})));
    engine::Group* m = c.archiveView()->medallion(6);
    // Without a tier there is no target, so the progress stands alone, without a slash.
    EXPECT_EQ(c.textOf("txtProgress", m), "50");
    EXPECT_EQ(c.w.find("imgRed", m), nullptr);
    // Having no tiers must not be taken for having claimed them all.
    EXPECT_EQ(c.w.find("imgFinished", m), nullptr);
    // The list opens although it has no rows, so the tap isn't ignored.
    ASSERT_TRUE(openList(c, 6));
    EXPECT_TRUE(rows(c).empty());
}

TEST(ArchiveView, StrangeRecordsAndClaimRepliesNeverBreakIt) {
    ClaimsWorld c;
    json r = canned("110100");
    // The first record is a string and the second an empty array. Both must be read as no progress
    // and nothing claimed, which gives achievement 1 the text 0/10.
    r["info"][0] = "x";
    r["info"][1] = json::array();
    ASSERT_TRUE(c.openArchive(r));
    EXPECT_EQ(c.textOf("txtProgress", c.archiveView()->medallion(1)), "0/10");
    // This second model has no view, so the replies below test the parsing alone.
    client::ArchiveViewModel m(c.w.c());
    m.mappingEnter({{"info", "none"}});
    EXPECT_EQ(m.count(), 0u);
    // Index 0 stands for no tier at all, since real tiers count from 1.
    EXPECT_EQ(m.getArchiveLevel(99).index, 0u);
    bool done = false;
    m.reqArchiveAwards(1000000000, 1, [&](const json&) { done = true; });
    ASSERT_TRUE(c.w.reply("110101", {{"info", "bad"}}));
    // The callback has to run even for an unknown achievement and an info that is only a string,
    // or a caller waiting for it would hang.
    EXPECT_TRUE(done);
}

TEST(ArchiveView, TheCloseButtonReturnsToTheHubThePlayerCameFrom) {
    // Both ways in use the same opener; only the hub the player starts from differs, and it alone
    // must decide where closing leads.
    for (bool home : {true, false})
        EXPECT_EQ(ClaimsWorld::sceneAfterClose(home, [](ClaimsWorld& c) { return c.openArchive(); }),
                  home ? "scene.home.homeView" : "scene.map.mapView");
}

}  // namespace
