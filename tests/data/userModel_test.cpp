/*
 * Checks how the user model resets its record, binds an account, builds its servants, props and
 * wives from small tables, and recomputes the wife bonuses. The tables are loaded when the world
 * is built, before initUserData makes one object per row. The stored user data lives in the test
 * world and is reached through service callbacks, so a test can see both the edits and the number
 * of saves.
 */
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

struct SmallWorld : World {
    json userData = {{"guid", "old"}, {"fightViewUpDown", 1}, {"allianceLV", 4}};
    int saves = 0;
    SmallWorld() {
        loadTables(smallTables());
        // Hands out the address of the member, so the model edits userData in place. The callbacks
        // hold this, so the object must stay where it was built.
        user.services.saveUserData = [this] { return &userData; };
        user.services.userDataDefaults = [] {
            return json{{"guid", ""}, {"nickName", ""}, {"fightViewUpDown", 0}, {"raidViewUpDown", 0},
                        {"allianceID", 0}, {"allianceLV", 0}};
        };
        user.services.saveStorage = [this] { ++saves; };
    }
};

TEST(UserModelRecord, InitGivesTheDefaultsAndKeepsRouteChange) {
    SmallWorld w;
    w.user.data.gold = 5;
    w.user.data.isOpenChat = 1;
    w.user.sceneData.mapScrollX = 3;
    w.user.routeChange = 1;
    w.user.init();
    const auto& d = w.user.data;
    // Not a plain zeroing: levels start at 1, some switches start on, and the map scroll has its
    // own start value.
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.vipLV, 1);
    EXPECT_EQ(d.foodLV, 1);
    EXPECT_EQ(d.moneyLV, 1);
    EXPECT_EQ(d.isOpenChat, 0);
    EXPECT_EQ(d.isOpenTrade, 1);
    EXPECT_EQ(d.isOpenCrossRealmRank, 1);
    EXPECT_TRUE(d.servants.empty());
    EXPECT_EQ(w.user.sceneData.mapScrollX, -540);
    EXPECT_EQ(w.user.sceneData.inHome, true);
    EXPECT_EQ(w.user.sceneData.oneKeySwitch.oneKeyMap, 0);
    EXPECT_EQ(w.user.sceneData.oneKeySwitch.oneKeyRestoreAffairs, 0);
    EXPECT_EQ(w.user.sceneData.oneKeySwitch.oneKeyWife, 1);
    EXPECT_EQ(w.user.sceneData.findData.autoType, -1);
    EXPECT_EQ(w.user.routeChange, 1);
}

TEST(UserModelRecord, SetGuidOfTheStoredAccountKeepsUserData) {
    SmallWorld w;
    w.user.setGuid("old");
    EXPECT_EQ(w.userData["fightViewUpDown"], 1);
    EXPECT_EQ(w.user.data.guid, "old");
    EXPECT_EQ(w.saves, 1);
    EXPECT_TRUE(w.logs.empty());
}

TEST(UserModelRecord, SetGuidOfAnotherAccountResetsUserData) {
    SmallWorld w;
    w.user.setGuid("new");
    EXPECT_EQ(w.userData["fightViewUpDown"], 0);
    EXPECT_EQ(w.userData["allianceLV"], 0);
    // The defaults carry an empty guid, so the new one has to be written after the reset.
    EXPECT_EQ(w.userData["guid"], "new");
    EXPECT_EQ(w.user.data.guid, "new");
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(w.logs, std::vector<std::string>{"重置用户的存储数据"});
}

TEST(UserModelRecord, InitUserDataBuildsLockedObjectsForEveryRow) {
    SmallWorld w;
    w.user.initUserData();
    ASSERT_EQ(w.user.data.servants.size(), 6u);
    ASSERT_EQ(w.user.data.props.size(), 120u);
    ASSERT_EQ(w.user.data.wives.size(), 3u);
    EXPECT_TRUE(w.user.data.childs.empty());
    EXPECT_EQ(w.user.servant(2)->isLock, 1);
    EXPECT_EQ(w.user.servant(2)->name, "门客2");
    EXPECT_EQ(w.user.prop(7)->number, 0);
    EXPECT_EQ(w.user.prop(7)->name, "道具7");
    EXPECT_EQ(w.user.wife(3)->isLock, 1);
    // Six rows give ids 1 to 6; an id beyond them yields a null pointer.
    EXPECT_EQ(w.user.servant(7), nullptr);
}

TEST(UserModelRecord, InitUnlockWifeTakesOnlyALists) {
    SmallWorld w;
    w.user.initUserData();
    w.user.wife(1)->isLock = 0;
    for (const json& notAList : {json(nullptr), json(2), json("1"), json::object()}) {
        w.user.initUnlockWife(notAList);
        EXPECT_EQ(w.user.wife(1)->isLock, 0);
        EXPECT_EQ(w.user.wife(2)->isLock, 1);
    }
    // A list is the complete set of unlocked wives: wife 1 is locked again because it is not
    // named, "3" counts as 3, and the unknown 99 is ignored.
    w.user.initUnlockWife(json::array({2, "3", 99}));
    EXPECT_EQ(w.user.wife(1)->isLock, 1);
    EXPECT_EQ(w.user.wife(2)->isLock, 0);
    EXPECT_EQ(w.user.wife(3)->isLock, 0);
}

TEST(UserModelRecord, InitWifeAddRebuildsTheBonusesFromUnlockedWives) {
    SmallWorld w;
    w.user.initUserData();
    // Wife 1's skill gives servant 1 a flat force bonus of 10 per level.
    w.user.servant(1)->wifeForce = 999;
    w.user.servant(2)->wifeCharmAdd = 7;
    w.user.initWifeAdd();
    EXPECT_EQ(w.user.servant(1)->wifeForce, 0);  // wife 1 is locked
    EXPECT_EQ(w.user.servant(2)->wifeCharmAdd, 0);
    w.user.wife(1)->isLock = 0;
    w.user.initWifeAdd();
    // Run twice on purpose: the bonuses are cleared before they are summed, so the result is 10
    // and not 20.
    w.user.initWifeAdd();
    EXPECT_EQ(w.user.servant(1)->wifeForce, 10);
}

TEST(UserModelRecord, RecordNumAnswersSwitchesForTheModels) {
    SmallWorld w;
    EXPECT_EQ(w.user.recordNum("isOpenServantHonor"), 1);
    w.user.data.isOpenServantIntensify.reset();
    // A known field without a value answers NaN, while an unknown name answers no value at all.
    // NaN is unequal to itself, hence isnan.
    EXPECT_TRUE(std::isnan(*w.user.recordNum("isOpenServantIntensify")));
    EXPECT_EQ(w.user.recordNum("officeLV"), 0);
    EXPECT_FALSE(w.user.recordNum("noSuchField").has_value());
    EXPECT_TRUE(std::isnan(w.user.env.record("noSuchField", 0)));
}

}  // namespace
}  // namespace data_test
