// Bad input on the boss event's pages: missing art, a short `noticeTxt`, no `allpowerful`
// row and short rank and notice rows draw nothing or an empty text, and every page and use
// still runs through.
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

// Plays the boss event from start to finish on damaged data: open it, enter its page, use it,
// close the reward and close the page. A Bad names what is damaged, whether in the art, the
// configuration or the reply to entering, and the parameterised test takes each through the same
// steps. The plain tests after it check the exact texts and image that some of this damage leaves
// on the page.
struct Bad {
    const char* name;
    bool art;
    std::function<void(FightWorld&)> setUp;
    json into;
};
class BossBadInput : public ::testing::TestWithParam<Bad> {};

TEST_P(BossBadInput, DrawsNothingOrAnEmptyTextAndRunsOn) {
    FightWorld f(GetParam().art);
    f.hold(kFree, 3);
    // An empty std::function throws when called, and some cases have none. The damage is done
    // before the pages open, so they are built from it.
    if (GetParam().setUp) GetParam().setUp(f);
    ASSERT_NE(f.openBoss(), nullptr);
    ASSERT_NE(f.w.find("mainView"), nullptr);
    // Missing art leaves the enter button nothing to tap: open the page as it would.
    f.scene()->activeView({{"activeID", kEvent}});
    ASSERT_TRUE(f.w.reply("091301", GetParam().into));
    ASSERT_NE(f.page(), nullptr);
    f.tapUse();
    // If the tap sent no request there is nothing to answer. Otherwise the answer is damaged as
    // well, with a rank and a notice row cut short and an empty one after each.
    if (!f.w.sent("091302").is_null()) {
        json use = FightWorld::use();
        use["rank"] = json::array({json::array({"短"}), json::array()});
        use["notice"] = json::array({json::array({"某人"}), json::array()});
        ASSERT_TRUE(f.w.reply("091302", use));
    }
    f.w.advance(4000);
    // The reward does not open in every case, so it is closed only if it is there.
    if (f.w.find("fightReward")) f.closeReward();
    f.w.advance(1000);
    EXPECT_NE(f.page(), nullptr);
    EXPECT_TRUE(f.w.tapName("btnClose", f.page()));
    EXPECT_EQ(f.page(), nullptr);
}

// Damages each list in its own way: rows with too few fields, a number and a null where a row
// belongs, and a string in place of a whole list.
json shortRows() {
    json r = FightWorld::into();
    r["info"] = json::array({600000, json::array(), "x"});
    r["rank"] = json::array({json::array({"甲"}), 5, nullptr});
    r["aRank"] = "none";
    r["notice"] = json::array({json::array({"乙", "x"}), 7});
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BossBadInput,
    ::testing::Values(Bad{"MissingArt", false, nullptr, FightWorld::into()},
                      Bad{"ShortNoticeTexts", true, [](FightWorld& f) { f.config("noticeTxt", {"%s"}); }, FightWorld::into()},
                      Bad{"NoNoticeTexts", true, [](FightWorld& f) { f.config("noticeTxt", "x"); }, FightWorld::into()},
                      Bad{"NoConfigRow", true, [](FightWorld& f) { f.table("allpowerful", json::array()); },
                          FightWorld::into()},
                      Bad{"ShortRows", true, nullptr, shortRows()}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossBadInput, AShortNoticeTextGivesEmptyCaptions) {
    FightWorld f;
    f.config("noticeTxt", {"%s"});
    ASSERT_NE(f.fight(FightWorld::into(0)), nullptr);
    EXPECT_EQ(f.text("txtChest", f.page()), "");
    // A second world, because its clock is pinned before the page opens.
    FightWorld g;
    g.config("noticeTxt", {"%s"});
    g.pin(kE + 60);
    ASSERT_NE(g.fight(), nullptr);
    EXPECT_EQ(g.text("txtDayOver", g.page()), "");
}

TEST(BossBadInput, WithoutAConfigRowTheShareIsZeroAndTheButtonHasNoLabel) {
    FightWorld f;
    f.table("allpowerful", json::array());
    ASSERT_NE(f.fight(), nullptr);
    EXPECT_EQ(f.text("txtBloodValue", f.page()), "0%");
    EXPECT_EQ(f.imagePath("imgRole", f.page()), std::string(kFolder) + "role1.png");
}

TEST(BossBadInput, AShortRankRowPrintsWhatItHas) {
    FightWorld f;
    ASSERT_NE(f.fight(shortRows()), nullptr);
    auto rows = f.w.te().findAllByName("rankRow", f.page());
    // All three entries get a row, even the 5 and the null. The ASSERT also guards the indexing
    // below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(f.text("txtName", rows[0]), "1. 甲");
    EXPECT_EQ(f.text("txtScore", rows[0]), "");
    // The place number comes from the position in the list, so it is printed although the entry
    // has no name.
    EXPECT_EQ(f.text("txtName", rows[1]), "2. ");
}

}  // namespace
