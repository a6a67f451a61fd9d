// Rank rows: each list's positions and own-place records, places as positions, numbers
// from numbers or numeric text with the raw value kept, and the shared display rules.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/scene/map/common/rankRow.hpp"
#include "client/util/loose.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;
namespace rr = client::rankRow;

TEST(RankRow, PlayerListsReadTheirPositionsAndThePlaceIsThePosition) {
    // Columns are name, office level, value, user id and honour id. The second row sends its
    // numbers as text, and "bad" stands where a row array belongs.
    const json rows = {{"甲", 12, 5000, 1001, 62}, {"乙", "9", "4000", "1002", 84}, "bad", {"丁", 3, 4000, 1004, 0}};
    const auto power = rr::readInfluence(rows);
    ASSERT_EQ(power.size(), 4u);
    EXPECT_EQ(power[0].place, 1);
    EXPECT_EQ(power[0].nickName, "甲");
    EXPECT_EQ(power[0].officeLV, 12);
    EXPECT_EQ(power[0].value.num, 5000);
    EXPECT_EQ(power[0].userID, 1001);
    EXPECT_EQ(power[0].honorID, 62);
    EXPECT_EQ(power[1].officeLV, 9);
    EXPECT_EQ(power[1].value.num, 4000);
    // The text as sent stays beside the parsed number, because some lists show it unchanged.
    EXPECT_EQ(power[1].value.raw, "4000");
    EXPECT_EQ(power[1].userID, 1002);
    // A broken entry keeps its place; equal values keep the reply's order.
    EXPECT_EQ(power[2].place, 3);
    // The broken entry becomes a row of defaults instead of being dropped; dropping it would move
    // the last player from place 4 to place 3.
    EXPECT_EQ(power[2].nickName, "");
    EXPECT_EQ(power[3].place, 4);
    const auto stage = rr::readPoint(rows);
    // The same rows read as a stage list give honour 0 although the first one carries 62 in its
    // fifth column: this reader leaves that column alone.
    EXPECT_EQ(stage[0].honorID, 0);
    EXPECT_EQ(rr::readFavor(json::array()).size(), 0u);
    // A null reply counts as an empty list, so callers need no check of their own.
    EXPECT_TRUE(rr::readFavor(nullptr).empty());
}

TEST(RankRow, CrossServerListsReadTheirOwnPositions) {
    // Here the area type comes first, the power is the fourth column and the user id the fifth;
    // the player-list reader would take the wrong columns.
    const auto power = rr::readFluence(json{{1003, "丙", "x", 7000, 55}});
    ASSERT_EQ(power.size(), 1u);
    EXPECT_EQ(power[0].areaType, 1003);
    EXPECT_EQ(power[0].nickName, "丙");
    EXPECT_EQ(power[0].power.num, 7000);
    EXPECT_EQ(power[0].userID, 55);
    // The first row has a null power and the second stops after the name. Both must still give a
    // row, with 0 for the power.
    const auto alliance = rr::readCrossAlliance(json{{1002, "同盟", nullptr, 4, 88, 0, "盟主", 17}, {1001, "无名"}});
    ASSERT_EQ(alliance.size(), 2u);
    EXPECT_EQ(alliance[0].power.num, 0);
    EXPECT_EQ(alliance[0].power.text(), "0");
    EXPECT_EQ(alliance[0].level, 4);
    EXPECT_EQ(alliance[0].allianceID, 88);
    EXPECT_EQ(alliance[0].leaderName, "盟主");
    EXPECT_EQ(alliance[0].memberCount, 17);
    EXPECT_EQ(alliance[1].place, 2);
    EXPECT_EQ(alliance[1].power.num, 0);
}

TEST(RankRow, BattleAndTradeListsShowTheirValuesAsSent) {
    const auto kills = rr::readBattleList(json{{"猛将", 0, "12:30"}, {"后生", 0, "12:05"}});
    EXPECT_EQ(kills[0].value.text(), "12:30");
    // A live row has the value in the same third column as the shorter rows above, then adds the
    // user id and the honour id.
    const auto live = rr::readBattleList(json{{"甲", "", 123456789, 42, 63}});
    // The digits stay whole here; powerText would turn the same number into "1.234亿".
    EXPECT_EQ(live[0].value.text(), "123456789");
    EXPECT_EQ(live[0].userID, 42);
    EXPECT_EQ(live[0].honorID, 63);
}

TEST(RankRow, OwnPlacesAreShownAsSent) {
    // The record holds place, value and award rows. "100+" is no plain number, so the place is
    // compared through its text.
    const auto own = rr::readOwnPlace(json{"100+", "5000", {{1, 2, 0, 10}}});
    EXPECT_EQ(own.place.text(), "100+");
    EXPECT_EQ(own.value.num, 5000);
    EXPECT_EQ(own.awards, json({{1, 2, 0, 10}}));
    const auto none = rr::readOwnPlace(nullptr);
    // With no record at all the place is blank, unlike the null power above, which shows "0".
    EXPECT_EQ(none.place.text(), "");
    EXPECT_EQ(none.awards, json::array());
    // The live raid boss line shows only once the player has fought.
    EXPECT_FALSE(rr::ownLineShown(rr::readOwnPlace(json{7, 0})));
    // The value decides, not the place: 7 with 0 hides the line, while 7 with the text "15" shows
    // it.
    EXPECT_TRUE(rr::ownLineShown(rr::readOwnPlace(json{7, "15"})));
    const auto places = rr::readRankOwnPlaces(json{3, "100+", 0});
    EXPECT_EQ(places.influence.text(), "3");
    EXPECT_EQ(places.point.text(), "100+");
    EXPECT_EQ(places.favor.text(), "0");
    // The power record comes first and the alliance record second. An empty inner array means no
    // place in that list, so the optional stays unset instead of holding a zero.
    const auto cross = rr::readCrossOwnPlaces(json{json::array({12}), json::array()});
    ASSERT_TRUE(cross.power);
    EXPECT_EQ(cross.power->text(), "12");
    EXPECT_FALSE(cross.alliance);
    const auto cross2 = rr::readCrossOwnPlaces(json{json::array(), {"同盟", 4}});
    EXPECT_FALSE(cross2.power);
    ASSERT_TRUE(cross2.alliance);
    EXPECT_EQ(cross2.alliance->name, "同盟");
    // The alliance record is name, then place, whereas the power record above holds the place
    // alone.
    EXPECT_EQ(cross2.alliance->place.num, 4);
    EXPECT_EQ(rr::readWorship(json{1, "0", 1}), (std::vector<int64_t>{1, 0, 1}));
}

TEST(RankRow, MedalsBadgesAndTopColours) {
    struct Case {
        int64_t place;
        const char* medal;
        const char* colour;
    };
    // Places 1 to 3 are decorated; 4 checks the upper edge, and 0 checks that a missing place is
    // not taken for a top one.
    for (const Case& c : {Case{1, "assets/image/other/rank1.png", "red"}, Case{2, "assets/image/other/rank2.png", "deepYellow"},
                          Case{3, "assets/image/other/rank3.png", "green"}, Case{4, nullptr, nullptr},
                          Case{0, nullptr, nullptr}}) {
        // Both sides turn "none" into an empty string, so a null in the table matches an unset
        // optional.
        EXPECT_EQ(rr::medalPath(c.place).value_or(""), c.medal ? c.medal : "") << c.place;
        EXPECT_EQ(rr::topColour(c.place).value_or(""), c.colour ? c.colour : "") << c.place;
    }
    EXPECT_EQ(rr::badgePath(rr::BadgeKind::Battle), "assets/image/other/rank4.png");
    EXPECT_EQ(rr::badgePath(rr::BadgeKind::PlayerList), "assets/image/bg/bg68.png");
}

struct PowerCase {
    json value;
    const char* shown;
};
class RankRowPower : public ::testing::TestWithParam<PowerCase> {};

// Three decimals are kept and the rest is cut: 199999999 gives 1.999, where rounding would give 2.
// Trailing zeros go, so 100000000 is "1亿", and 99999999, one below the unit, stays in plain
// digits.
TEST_P(RankRowPower, FormatsInHundredMillionsCutNotRounded) {
    EXPECT_EQ(rr::powerText(rr::Value::of(GetParam().value)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, RankRowPower,
                         ::testing::Values(PowerCase{123456789, "1.234亿"}, PowerCase{"123456789", "1.234亿"},
                                           PowerCase{99999999, "99999999"}, PowerCase{100000000, "1亿"},
                                           PowerCase{199999999, "1.999亿"}, PowerCase{nullptr, "0"}));

TEST(RankRow, StageValuesAreNamedByTheirMapAndStronghold) {
    testing_harness::ScreenWorld w;
    const client::cfg::Table& maps = w.c().serverData->table("map");
    const client::cfg::Table& strongholds = w.c().serverData->table("mapStronghold");
    // The map name comes from the loaded table, so a change of the game data does not break the
    // test; only the number 12 and the "(三)" are fixed.
    const std::string expected = "12." + loose::str(loose::at(maps, 12), "name") + "(三)";
    EXPECT_EQ(rr::stageText(rr::Value::of("0120305"), maps, strongholds), expected);
    // A code sent as a number lost its leading zeros.
    EXPECT_EQ(rr::stageText(rr::Value::of(120305), maps, strongholds), expected);
    // The code sits in the third column of a stage row, and its leading zero must survive the
    // reading for the lookup to give the same name.
    const auto rows = rr::readPoint(json{{"甲", 3, "0120305", 1}});
    EXPECT_EQ(rr::stageText(rows[0].value, maps, strongholds), expected);
}

}  // namespace
