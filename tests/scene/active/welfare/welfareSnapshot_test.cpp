// The welfare hall's tabs drawn to PNGs (placeholders stand in for the art), each checked
// for its parts first: sign-in, first top-up, month card, one VIP tier, group welfare,
// miracles and feature unlocks.
#include "client/data/clientData.hpp"
#include "harness/snapshotFile.hpp"
#include "scene/active/welfare/welfareWorld.hpp"

namespace {

using namespace active_test;

struct Shot {
    const char* name;
    int64_t type;
    const char* part;
};
class WelfareSnapshot : public ::testing::TestWithParam<Shot> {};

// All tables, user data and reply slots are set before open(), because the tab is built from them.
// The part is looked up under gContent, so a node of the same name in the tab strip cannot satisfy
// the check.
TEST_P(WelfareSnapshot, TheTab) {
    const Shot& s = GetParam();
    WelfareWorld t;
    auto& e = t.w.te().e();
    testing_harness::measureWithFonts(e);
    t.table("signReward", json::array({{{"rewardFormat", json::array({json::array({1, 4, 0, 100}), json::array({1, 2, 0, 5000})})}}}));
    t.table("miracle", json::array({{{"miracleID", 1}, {"name", "神迹"}, {"explain", "经营时有几率获得times倍收益"}},
                                    {{"miracleID", 2}, {"name", "神迹"}, {"explain", "征收时有几率暴击"}}}));
    // One row asks for 99 and one for 0, so the unlock tab has both a locked and an unlocked box
    // to draw.
    t.c().clientData->data["sceneUnlockConfig"] = json::array(
        {{{"id", 1}, {"name", "牢房"}, {"condition", {{"cType", 1}, {"cNum", 99}}}, {"text", "审问犯人"}},
         {{"id", 2}, {"name", "书院"}, {"condition", {{"cType", 1}, {"cNum", 0}}}, {"text", "门客研读"}}});
    // The third list holds [tier, awards] pairs; only tier 2 has one here, which is the tier that
    // type 7 shows.
    t.table("rechargeReward", json::array({json::array({json::array({1, 4, 0, 200}), json::array({1, 2, 0, 100000})}),
                                           json::array(),
                                           json::array({json::array({2, json::array({json::array({1, 4, 0, 300}),
                                                                                     json::array({1, 3, 0, 50000})})})})}));
    // Level 1 is below tier 2, which keeps the txtNeed line on the VIP tab.
    t.user().data.vipLV = 1;
    t.user().sceneData.vipWelfare = json::array();
    // Topped up but not yet claimed, the state in which the first top-up tab has btnClaim.
    t.reply["info"][0] = json::array({1, 0});
    ASSERT_NE(t.open({{"activeType", s.type}}), nullptr);
    t.w.advance(500);
    EXPECT_NE(t.w.find(s.part, t.w.find("gContent")), nullptr) << s.part;
    testing_harness::writeSnapshot(e, std::string("welfare_") + s.name + ".png");
}

// The name serves both as the test's suffix and in the file name, so it must be unique and hold
// only letters, digits and underscores: "vip2" writes welfare_vip2.png.
INSTANTIATE_TEST_SUITE_P(Tabs, WelfareSnapshot,
                         ::testing::Values(Shot{"sign", 1, "btnSign"}, Shot{"first_topup", 2, "btnClaim"},
                                           Shot{"month_card", 3, "gBuy"}, Shot{"vip2", 7, "txtNeed"},
                                           Shot{"group", 5, "btnCopy"}, Shot{"miracle", 6, "rowMiracle"},
                                           Shot{"unlock", 14, "boxLocked"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
