// The servant picker and a crowd battle under way drawn to PNGs (placeholders stand in for
// the art), each checked for its parts first.
#include <gtest/gtest.h>

#include "scene/map/common/campaignWorld.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using json = nlohmann::json;

// A campaign world that switches text measuring to fonts in its constructor, before a test builds
// any view, so that the layout drawn into the picture is worked out with them from the start.
struct Drawn : campaign_test::CampaignWorld {
    Drawn() {
        auto& e = w.te().e();
        testing_harness::measureWithFonts(e);
    }
    void write(const char* name) { testing_harness::writeSnapshot(w.te().e(), name); }
};

TEST(CampaignSnapshot, TheServantPickerWithItsThreeKindsOfRow) {
    Drawn d;
    std::vector<int64_t> unlocked;
    for (const auto& [id, s] : d.user().data.servants)
        if (s && s->isLock == 0) unlocked.push_back(id);
    ASSERT_GE(unlocked.size(), 3u);
    // Two of the unlocked servants get an entry, one with 1 and one with 2 as its middle value,
    // and the third has none. That is why at least three must be unlocked above.
    d.model->d.servants.assign(json{{unlocked[0], 1, 1}, {unlocked[1], 2, 1}});
    client::ServantPicker picker(d.w.c(), d.model->d.servants, [](int64_t) {});
    picker.open();
    d.w.advance(500);
    ASSERT_NE(picker.group(), nullptr);
    EXPECT_NE(d.w.find("servantList", picker.group()), nullptr);
    EXPECT_NE(d.w.find("btnOrder", picker.group()), nullptr);
    // ASSERT_NE leaves the test when there is no group, so nothing is drawn then; a failed EXPECT
    // still lets the picture be written.
    d.write("campaign_picker.png");
}

TEST(CampaignSnapshot, ACrowdBattleUnderWay) {
    Drawn d;
    auto area = std::make_shared<engine::Group>();
    engine::insertInto(nullptr, area);
    area->x = 375;
    area->y = 700;
    const auto f = client::roleFigures(2000000, 2000000, 2000000);
    client::CrowdBattleOptions o;
    o.lFigure = f.left;
    o.rFigure = f.right;
    auto battle = client::createCrowdBattle(d.w.c(), o);
    area->insert(battle);
    battle->showAnimations(true, [] {});
    // The picture needs a battle in mid-fight: 700 ms is enough to get it going, and running()
    // must still hold afterwards.
    d.w.advance(700);
    EXPECT_TRUE(battle->running());
    EXPECT_EQ(battle->figures().size(), 46u);
    d.write("campaign_crowd_battle.png");
}

}  // namespace
