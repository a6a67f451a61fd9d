// The battle model: the join list by position, the picker's order and check types, and the
// plan chats with the position bonus.
#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "scene/map/allianceBattle/allianceFightModelWorld.hpp"

namespace {

using namespace alliance_fight_model_test;

// Each row starts with a player ID, a position and a name, and the rows of position 1 to 4 go to
// lists[0] to lists[3].
TEST(AllianceFightModel, TheJoinListByPositionWithTheOwnRowFirst) {
    ModelWorld t;
    t.m.d.joinList = {json::array({1, 4, "m1", 1, 10}), json::array({2, 1, "lead", 2, 20}),
                      json::array({kMe, 4, "me", 3, 30}), json::array({4, 9, "odd", 4, 40}),
                      json::array({5, 4, "m2", 5, 50}), "row"};
    // The index counts from 1, so 3 means joinList[2], the row of kMe. It has to move ahead of m1,
    // which arrived before it.
    t.m.d.myJoinIndex = 3;
    const auto lists = t.m.joinList();
    auto names = [](const std::vector<json>& rows) {
        std::string s;
        // textAt counts fields from 1 as well, so 3 reads the name at JSON index 2.
        for (const json& r : rows) s += loose::textAt(r, 3) + ",";
        return s;
    };
    EXPECT_EQ(names(lists[0]), "lead,");
    EXPECT_EQ(names(lists[1]), "");
    EXPECT_EQ(names(lists[2]), "");
    // Position 9 and the bare string "row" turn up in none of the four lists, and m1 and m2 keep
    // their arrival order.
    EXPECT_EQ(names(lists[3]), "me,m1,m2,");
}

TEST(AllianceFightModel, CheckTypesOfTheOwnRow) {
    ModelWorld t;
    EXPECT_EQ(t.m.getCheckType(1), 0) << "no own row";
    t.m.d.joinList = {json::array({kMe, 4, "me", 1, 10, {0, 0, 0, 0}})};
    t.m.d.myJoinIndex = 1;
    EXPECT_EQ(t.m.getCheckType(1), 2);
    EXPECT_EQ(t.m.getCheckType(2), 3);
    // Plan 1 with ambush servant 2: the dispatched servant 1 goes from type 2 to 4, servant 2
    // becomes 1, and an uninvolved servant stays at 3.
    t.m.d.joinList[0][5] = {1, 0, 2, 3286};
    EXPECT_EQ(t.m.getCheckType(1), 4);
    EXPECT_EQ(t.m.getCheckType(2), 1);
    EXPECT_EQ(t.m.getCheckType(3), 3);
    // A plan field that is not an array counts as no plan, so servant 1 is back at type 2.
    t.m.d.joinList[0][5] = "short";
    EXPECT_EQ(t.m.getCheckType(1), 2);
}

TEST(AllianceFightModel, TheServantOrderPutsServantsThatTookPartLast) {
    ModelWorld t;
    auto& u = t.user();
    t.m.d.servantList = {2, 999};
    for (int order : {0, 1}) {
        const auto ids = t.m.getServantOrder(order);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), 2) << "the only servant of the list the player holds";
        // The loop stops before the last entry, because servant 2 sits there for having taken part
        // and not for its power.
        for (size_t i = 1; i + 1 < ids.size(); ++i) {
            const double a = u.servant(ids[i - 1])->getFightValue(), b = u.servant(ids[i])->getFightValue();
            if (order == 0)
                EXPECT_GE(a, b);
            else
                EXPECT_LE(a, b);
        }
        for (int64_t id : ids) EXPECT_EQ(u.servant(id)->isLock, 0);
    }
    // 999 is missing from the order but stays in this set, which repeats the server list without
    // checking what the player holds.
    EXPECT_EQ(t.m.getHadFightServantDic(), (std::set<int64_t>{2, 999}));
}

TEST(AllianceFightModel, PlanChatsAndThePositionBonus) {
    ModelWorld t;
    for (int64_t plan : {0, 5, 6, 9}) EXPECT_EQ(t.m.getPlanChat(plan), "") << plan;
    for (int64_t plan : {1, 2, 3, 4, 7, 8}) {
        const auto& lines = AllianceFightViewModel::planChats(plan);
        const std::string line = t.m.getPlanChat(plan);
        // Membership is tested instead of one fixed text, so the test holds whichever line of the
        // plan's set comes back.
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << plan;
    }
    // positionAdditionDic rows by level, columns by position.
    EXPECT_EQ(t.m.getAllianceAdd(1, 1), 5);
    EXPECT_EQ(t.m.getAllianceAdd(2, 4), 2);
    EXPECT_EQ(t.m.getAllianceAdd(99, 1), 0) << "no row: nothing";
    EXPECT_EQ(t.m.getAllianceAdd(1, 5), 0);
    EXPECT_EQ(t.m.getAllianceAdd(0, 1), 0);
}

}  // namespace
