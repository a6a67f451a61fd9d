// The prison's model: the captured and campaign lists by the campaign record and the
// special prisoner's switch, the gate and the map it names, the punishment commands and
// the one-key guard, the rows it reads past the table, the name lines and reward text,
// and the figures and awards of the replies.
#include <gtest/gtest.h>

#include "client/scene/map/prison/prisonerViewModel.hpp"
#include "scene/map/prison/prisonWorld.hpp"

namespace {

using json = nlohmann::json;
using client::PrisonerViewModel;
using prison_test::PrisonWorld;

// Reduces a list to its numbers in list order, so a comparison checks the order as well as the
// members; an empty list gives an empty vector.
std::vector<int64_t> ids(const std::vector<client::PrisonerEntry>& list) {
    std::vector<int64_t> out;
    for (const auto& e : list) out.push_back(e.prisonerID);
    return out;
}

// One campaign position with the switch value in death, the captured numbers expected in had, and
// whether the gate should then be open.
struct ListCase {
    const char* name;
    int currentMap;
    int death;
    std::vector<int64_t> had;
    bool open;
};

class PrisonLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(PrisonLists, FollowTheCampaignAndTheSwitch) {
    const ListCase& c = GetParam();
    PrisonWorld t(c.currentMap);
    // The world's constructor sets the switch to 0, so the case's value has to go in after it and
    // before the lists are built.
    t.user().data.isOpenDeath = c.death;
    PrisonerViewModel m(t.w.c());
    m.progressHadPrisonerConfig();
    EXPECT_EQ(ids(m.d.hadPrisonerConfig), c.had);
    EXPECT_EQ(ids(m.d.allPrisonerConfig), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m.getIsOpen(), c.open);
    // The special prisoner stands on no map, so ten captured prisoners still give nine maps:
    // min(10, 9) is 9, while two captured give min(2, 9), which is 2.
    EXPECT_EQ(m.d.prisonerMaps.size(), std::min<size_t>(c.had.size(), 9));
}

// A prisoner counts as captured once the record is past his map. At map 10 the maps 2 to 9 lie
// behind, which gives prisoners 1 to 8; prisoner 9 is still free, and the special one stays out
// even with the switch on. From map 11 all nine are captured and the switch decides about number
// 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrisonLists,
    ::testing::Values(ListCase{"BeforeTheFirstPrisonerMap", 1, 1, {}, false},
                      // The current map holds prisoner 1, who is not captured yet.
                      ListCase{"AtTheFirstPrisonerMap", 2, 1, {}, false},
                      ListCase{"TwoCaptured", 4, 1, {1, 2}, true},
                      ListCase{"OneStillFreeNoSpecial", 10, 1, {1, 2, 3, 4, 5, 6, 7, 8}, true},
                      ListCase{"AllCapturedSwitchOff", 11, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
                      ListCase{"AllCapturedSwitchOnSpecialLast", 11, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
                      ListCase{"PastTheLastMap", 12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PrisonModel, EntriesCarryTheTablesFiguresAndTheSpecialOneImage17) {
    PrisonWorld t(11);
    t.user().data.isOpenDeath = 1;
    PrisonerViewModel m(t.w.c());
    m.progressHadPrisonerConfig();
    ASSERT_EQ(m.d.hadPrisonerConfig.size(), 10u);
    const client::PrisonerEntry& first = m.d.hadPrisonerConfig[0];
    EXPECT_EQ(first.name, "李杰俊（狱霸）");
    EXPECT_EQ(first.imageID, 502);  // map 2's boss
    EXPECT_DOUBLE_EQ(first.needPrestige, 100);
    EXPECT_DOUBLE_EQ(first.maxTimes, 3);
    // The entry keeps the row's three rewards as they are listed, including the two of the same
    // kind; they are not merged at this stage.
    EXPECT_EQ(first.rewardFormat.size(), 3u);
    const client::PrisonerEntry& special = m.d.hadPrisonerConfig.back();
    EXPECT_EQ(special.prisonerID, 10);
    // No map row names prisoner 10, so there is no boss figure of the form 500 + map to take, and
    // 17 is expected in its place.
    EXPECT_EQ(special.imageID, 17);
    EXPECT_EQ(special.name, "天牢魔头（冥府）");
}

TEST(PrisonModel, TheGateNamesTheFirstMapWithAPrisoner) {
    PrisonWorld t(1);
    PrisonerViewModel m(t.w.c());
    EXPECT_FALSE(m.getIsOpen());
    EXPECT_EQ(loose::integer(loose::get(m.getFirstPrisonerMap(), "mapID")), 2);
    // With no map rows left there is no first prisoner map to name: the getter gives null and the
    // gate stays closed.
    t.table("map") = json::array();
    EXPECT_TRUE(m.getFirstPrisonerMap().is_null());
    EXPECT_FALSE(m.getIsOpen());
}

// Map 5 means that prisoners 1 to 3 are captured, while the table keeps just row 1. The list still
// has three entries: prisoner 2 keeps his number with an empty name and a limit of 0, and does not
// borrow the last row as getPrisonerConfig does.
TEST(PrisonModel, AMissingPrisonerRowGivesAPlaceholderEntry) {
    PrisonWorld t(5);
    json& rows = t.table("mapPrisoner");
    rows.erase(rows.begin() + 1, rows.end());  // only prisoner 1 is left
    PrisonerViewModel m(t.w.c());
    m.progressHadPrisonerConfig();
    ASSERT_EQ(m.d.hadPrisonerConfig.size(), 3u);
    EXPECT_EQ(m.d.hadPrisonerConfig[1].prisonerID, 2);
    EXPECT_EQ(m.d.hadPrisonerConfig[1].name, "");
    EXPECT_DOUBLE_EQ(m.d.hadPrisonerConfig[1].maxTimes, 0);
    // Numbers past the table read its last row.
    EXPECT_EQ(loose::str(m.getPrisonerConfig(7), "name"), "李杰俊（狱霸）");
}

TEST(PrisonModel, GetPrisonerConfigPastTheTableGivesItsLastRow) {
    PrisonWorld t;
    PrisonerViewModel m(t.w.c());
    EXPECT_EQ(loose::integer(loose::get(m.getPrisonerConfig(3), "prisonerID")), 3);
    EXPECT_EQ(loose::integer(loose::get(m.getPrisonerConfig(11), "prisonerID")), 10);
    // Zero is treated like a number past the end and reads the last row, prisoner 10. An empty
    // table has no last row and gives null.
    EXPECT_EQ(loose::integer(loose::get(m.getPrisonerConfig(0), "prisonerID")), 10);
    t.table("mapPrisoner") = json::array();
    EXPECT_TRUE(m.getPrisonerConfig(1).is_null());
}

// The share left is (maxTimes - fightTimes) / maxTimes in percent: 3 and 1 give 66.666..., cut to
// 66.66 where rounding would give 66.67. A limit of zero or below gives 0, and so do 5 blows out
// of 3, which would otherwise come out negative.
TEST(PrisonModel, HealthIsFlooredToTwoDecimalsAndZeroForBadFigures) {
    struct Case {
        double maxTimes, fightTimes, health;
    };
    for (const Case& c : {Case{3, 1, 66.66}, Case{3, 0, 100}, Case{3, 3, 0}, Case{0, 0, 0}, Case{-2, 0, 0},
                          Case{3, 5, 0}}) {
        PrisonWorld t;
        t.table("mapPrisoner")[0]["maxTimes"] = c.maxTimes;
        PrisonerViewModel m(t.w.c());
        m.d.prisonerID = 1;
        m.d.fightTimes = c.fightTimes;
        EXPECT_DOUBLE_EQ(m.health(), c.health) << c.maxTimes << " " << c.fightTimes;
    }
}

// Each opening bracket starts a new line and stays at its head. In a name with a full-width
// bracket a half-width one does not split, as the fifth case shows; an empty name still gives one
// empty line.
TEST(PrisonModel, SplitNamesAtTheBracket) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{"李杰俊（狱霸）", {"李杰俊", "（狱霸）"}}, Case{"冯德明(山贼)", {"冯德明", "(山贼)"}},
                          Case{"秦柔明", {"秦柔明"}}, Case{"甲（乙）丙（丁）", {"甲", "（乙）丙", "（丁）"}},
                          Case{"全角（优先(半角)", {"全角", "（优先(半角)"}}, Case{"", {""}}})
        EXPECT_EQ(PrisonerViewModel::getSplitName(c.name), c.lines) << c.name;
}

TEST(PrisonModel, TheRewardTextNamesEqualEntriesOnce) {
    PrisonWorld t;
    PrisonerViewModel m(t.w.c());
    const json list = {{1, 1, 0, 5000}, {2, 213, 0, 2}, {1, 1, 0, 3000}};
    // The names are asked for with an amount of 1 and still match entries of 5000 and 2, so the
    // reward text carries no amounts.
    const std::string a = t.user().getFormatName(json::array({1, 1, 0, 1}));
    const std::string b = t.user().getFormatName(json::array({2, 213, 0, 1}));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(m.getAwardToStr(list), a + "、" + b);
    EXPECT_EQ(m.getAwardToStr(json::array()), "");
    EXPECT_EQ(m.getAwardToStr(nullptr), "");
}

TEST(PrisonModel, EnterMapsTheFiguresAndKeepsThemOnMissingFields) {
    PrisonWorld t;
    PrisonerViewModel m(t.w.c());
    json got;
    m.reqEnter([&](const json& r) { got = r; });
    EXPECT_EQ(t.w.sent("100200").value("guid", "?"), t.user().data.guid);
    ASSERT_TRUE(t.w.reply("100200", PrisonWorld::enter(700, 2, 1)));
    EXPECT_DOUBLE_EQ(m.d.prestige, 700);
    EXPECT_EQ(m.d.prisonerID, 2);
    EXPECT_DOUBLE_EQ(m.d.fightTimes, 1);
    EXPECT_EQ(got["info"][0], 700);
    // A text in place of the prestige, with the other fields absent, must not overwrite the 700
    // already held; a null reply likewise leaves the prisoner at 2.
    m.mappingEnter({{"info", {"x"}}});
    EXPECT_DOUBLE_EQ(m.d.prestige, 700);
    m.mappingEnter(nullptr);
    EXPECT_EQ(m.d.prisonerID, 2);
}

TEST(PrisonModel, APunishmentSendsTheCurrentPrisonerAndAppliesItsAwards) {
    PrisonWorld t;
    PrisonerViewModel m(t.w.c());
    m.progressHadPrisonerConfig();
    m.d.prisonerID = 2;
    // Read before the request, because the reply itself pays out. Both entries are of the soldier
    // kind: the callback gets them as two, and the balance rises by 5000 + 3000.
    const double soldier = t.user().data.soldier;
    json awards;
    m.reqFight([&](const json& a) { awards = a; });
    const json sent = t.w.sent("100201");
    EXPECT_EQ(sent.value("prisonerID", 0), 2);
    EXPECT_EQ(sent.value("guid", "?"), t.user().data.guid);
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(400, 2, 2, {{1, 1, 0, 5000}, {1, 1, 0, 3000}})));
    EXPECT_DOUBLE_EQ(m.d.prestige, 400);
    EXPECT_DOUBLE_EQ(m.d.fightTimes, 2);
    EXPECT_EQ(awards.size(), 2u);
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 8000);
}

TEST(PrisonModel, OneKeyNeedsFourCapturedPrisoners) {
    struct Case {
        int currentMap;
        bool sends;
    };
    // Map 5 leaves three prisoners captured and map 6 four. Below four the request is refused with
    // the condition shown, and it does not fall back to the single punishment command either.
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        PrisonWorld t(c.currentMap);
        t.user().sceneData.isOnePrisoner = true;
        PrisonerViewModel m(t.w.c());
        m.progressHadPrisonerConfig();
        m.d.prisonerID = 1;
        m.reqFight({});
        t.w.advance(10);
        EXPECT_EQ(t.sentCount("100202"), c.sends ? 1u : 0u) << c.currentMap;
        EXPECT_EQ(t.sentCount("100201"), 0u);
        EXPECT_EQ(t.shows("解锁条件：解锁第4个囚犯"), !c.sends) << c.currentMap;
        if (c.sends) {
            EXPECT_EQ(t.w.sent("100202").value("prisonerID", 0), 1);
        }
    }
}

TEST(PrisonModel, AReplyAfterTheModelIsGoneStillPaysTheAwards) {
    PrisonWorld t;
    const double soldier = t.user().data.soldier;
    {
        // The block ends the model's life while its request is still unanswered. The reply must
        // then skip the callback, yet the default award of 5000 still has to reach the user's
        // data.
        PrisonerViewModel m(t.w.c());
        m.d.prisonerID = 1;
        m.reqFight([](const json&) { FAIL() << "no callback for a model that is gone"; });
    }
    ASSERT_TRUE(t.w.reply("100201", PrisonWorld::blow(400, 1, 1)));
    EXPECT_DOUBLE_EQ(t.user().data.soldier, soldier + 5000);
}

}  // namespace
