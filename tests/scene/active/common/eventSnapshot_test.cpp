// The recharge reward pages and the recruiting screen of each family drawn to PNGs
// (placeholders stand in for the art).
#include <gtest/gtest.h>

#include "client/gamelib/gGuide.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardView.hpp"
#include "client/scene/active/recruiting/recruitingView.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;

// The member now hides ActiveWorld::now() and stays fixed while the world's clock advances. It is
// initialised before the constructor body runs, so the rows below can be placed around it.
struct Drawn : ActiveWorld {
    const double now = kMarch14 + 5000;
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
        c().gGuide->guideID = -1;
        setNow(now);
        // Families 3 and 5 are open only strictly between aStart and aEnd; now lies 5000 s into
        // this row and 100 s into the next.
        family(5, json::array({timeRow(1, kMarch14, kMarch14, kMarch14 + 6 * kDay, kMarch14 + 6 * kDay)}));
        family(3, json::array({timeRow(1, now - 200, now - 100, now + 7200, now + 9000)}));
    }
    // The view has to be open before its 090001 request can be answered.
    void openRecharge() {
        w.open(client::RechargeAwardView::kName);
        w.reply("090001", testing_harness::ScreenWorld::fixture("server/090001.json"));
        w.advance(700);
    }
};

TEST(EventSnapshot, TheDailyRechargePage) {
    Drawn d;
    d.openRecharge();
    d.w.advance(1000);
    testing_harness::writeSnapshot(d.w.te().e(), "recharge_reward_daily.png");
}

TEST(EventSnapshot, TheRebatePage) {
    Drawn d;
    d.openRecharge();
    // Looks for btn below gTab2 only. If the tap fails the test ends here, and no picture is
    // written under the rebate name.
    ASSERT_TRUE(d.w.tapName("btn", d.w.find("gTab2")));
    d.w.advance(1000);
    testing_harness::writeSnapshot(d.w.te().e(), "recharge_reward_rebate.png");
}

TEST(EventSnapshot, TheRecruitingScreenOfEachFamily) {
    for (int64_t family : {4, 6, 7}) {
        // A new world for each family, so no rows or screens carry over between pictures.
        Drawn d;
        // Two rows, both open at now.
        d.family(family, json::array({timeRow(30, d.now - 100, d.now - 50, d.now + 3600, d.now + 7200),
                                      timeRow(31, d.now - 100, d.now - 50, d.now + 3600, d.now + 7200)}));
        d.w.open(client::RecruitingView::kName, {{"openType", family}});
        d.w.advance(1100);
        testing_harness::writeSnapshot(d.w.te().e(), "recruiting_" + std::to_string(family) + ".png");
    }
}

}  // namespace
