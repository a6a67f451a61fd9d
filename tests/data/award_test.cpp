/*
 * Applies award and cost rows to a player's data and checks what changes. A row is a list of kind,
 * id, sub-code and count; award adds it and reduce takes it away, and the kind decides whether
 * resources, props, servants, wives or levels are touched. Servant and wife rows also depend on
 * whether their target is unlocked, so the shared world unlocks a few and leaves the rest locked.
 * The later tests cover the read-only queries over the same rows: current amount, display name and
 * limits.
 */
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

// Servants 1 and 2 and wife 2 are unlocked; the tests rely on servant 5 and wife 1 staying locked.
// The tables must be loaded and initUserData run first, because the records unlocked here are
// dereferenced at once.
struct AwardWorld : World {
    AwardWorld() {
        loadTables(smallTables());
        user.initUserData();
        user.servant(1)->isLock = 0;
        user.servant(2)->isLock = 0;
        user.wife(2)->isLock = 0;
    }
};

// One resource row with the field it acts on. The member pointer lets a single loop set and read a
// different field per case.
struct ResourceCase {
    const char* what;
    json format;
    double before;
    double after;
    double client::UserModel::Data::*field;
};

// Gold and money stop at 0, so 300 - 500 gives 0, but merit keeps the debt: 300 - 500 = -200. A
// count given as text is read as a number, 1 + "20" = 21. Ids 7 and 10 are accepted but leave gold
// alone.
TEST(Award, ResourcesAddAndFloorWhereTheyShould) {
    using D = client::UserModel::Data;
    const ResourceCase cases[] = {
        {"gold floored at 0", {1, 4, 0, -500}, 300, 0, &D::gold},
        {"merit may go negative", {1, 5, 0, -500}, 300, -200, &D::exp},
        {"soldiers added", {1, 1, 0, 250}, 50, 300, &D::soldier},
        {"money floored at 0", {1, 2, 0, -1}, 0, 0, &D::money},
        {"food added", {1, 3, 0, 7}, 1, 8, &D::food},
        {"count as text", {1, 4, 0, "20"}, 1, 21, &D::gold},
        {"activity points change nothing", {1, 7, 0, 20}, 1, 1, &D::gold},
        {"resource 10 changes nothing", {1, 10, 0, 20}, 1, 1, &D::gold},
    };
    for (const ResourceCase& c : cases) {
        // A fresh world per case, so no case sees the amounts left by another.
        AwardWorld w;
        w.user.data.*c.field = c.before;
        w.user.award(json::array({c.format}));
        EXPECT_EQ(w.user.data.*c.field, c.after) << c.what;
    }
}

// Costs are written with positive counts and subtracted: money 250 - 100 = 150, prop 71 from 3 to
// 2. Spending stamps the prop's getTime too, not just gaining it.
TEST(Award, ReduceTakesTheCost) {
    AwardWorld w;
    w.user.data.money = 250;
    w.user.prop(71)->number = 3;
    w.now = 51234567;
    w.user.reduce(json::array({{1, 2, 0, 100}, {2, 71, 0, 1}}));
    EXPECT_EQ(w.user.data.money, 150);
    EXPECT_EQ(w.user.prop(71)->number, 2);
    EXPECT_EQ(w.user.prop(71)->getTime, 51234567);
}

// Rows differ in how they act: the title id is replaced, 5 becoming 63, while the office level is
// raised, 2 + 1 = 3. Alliance contribution goes into both the current and the total figure. The
// kind 5 row changes none of the values checked here.
TEST(Award, TitleOfficeLevelsAndAlliance) {
    AwardWorld w;
    w.user.data.honorID = 5;
    w.user.data.officeLV = 2;
    w.user.award(json::array({{1, 11, 0, 63}, {1, 6, 0, 1}, {1, 12, 0, 30}, {1, 13, 0, 4}, {1, 14, 0, 9},
                              {6, 1, 0, 2}, {6, 2, 0, 3}, {5, 1, 1, 100}}));
    EXPECT_EQ(w.user.data.honorID, 63);
    EXPECT_EQ(w.user.data.officeLV, 3);
    EXPECT_EQ(w.user.data.alliance.contribution, 30);
    EXPECT_EQ(w.user.data.alliance.contributionAll, 30);
    EXPECT_EQ(w.user.data.alliance.exp, 4);
    EXPECT_EQ(w.user.data.alliance.wealth, 9);
    EXPECT_EQ(w.user.data.moneyLV, 3);
    EXPECT_EQ(w.user.data.foodLV, 4);
}

// A declaration prop also needs a text slot in the cached bag reply. The first award runs with
// nothing cached and must not create a reply; the second fills the slot for 64 with empty text,
// keeps the text already under 65 and gives 67 none, as it is outside the range isHonorSay
// accepts. Prop 500 must do no harm.
TEST(Award, PropGainStampsTheTimeAndOpensADeclarationSlot) {
    AwardWorld w;
    w.user.award(json::array({{2, 64, 0, 1}}));  // no bag reply cached: nothing to fill
    EXPECT_FALSE(w.user.sceneData.propSceneEnterData.has_value());
    w.user.sceneData.propSceneEnterData = json{{"decl", {{"65", "已有宣言"}}}};
    w.user.award(json::array({{2, 64, 0, 1}, {2, 65, 0, 1}, {2, 67, 0, 1}, {2, 500, 0, 1}}));
    const json& decl = (*w.user.sceneData.propSceneEnterData)["decl"];
    EXPECT_EQ(decl["64"], "");
    EXPECT_EQ(decl["65"], "已有宣言");
    EXPECT_FALSE(decl.contains("67"));
    // Both awards count, including the one made before the bag reply existed.
    EXPECT_EQ(w.user.prop(64)->number, 2);
    EXPECT_EQ(w.user.prop(64)->getTime, w.now);
}

// Sub-code 17 unlocks. The second, equal award finds servant 5 unlocked already, so neither list
// may gain a duplicate.
TEST(Award, ServantUnlockIsListedOnce) {
    AwardWorld w;
    w.user.award(json::array({{3, 5, 17, 1}}));
    EXPECT_EQ(w.user.servant(5)->isLock, 0);
    w.user.award(json::array({{3, 5, 17, 1}}));
    EXPECT_EQ(w.user.data.unLockServantList, std::vector<int64_t>{5});
    EXPECT_EQ(w.user.data.needShowServantRed, std::vector<int64_t>{5});
}

// A locked servant takes neither levels (9) nor pills (2), and stays locked. Servant ids 0 and 77
// must not add an entry to the unlock list either.
TEST(Award, LockedServantsTakeOnlyTheUnlock) {
    AwardWorld w;
    w.user.award(json::array({{3, 5, 9, 1}, {3, 5, 2, 3}, {3, 0, 11, 10}, {3, 77, 17, 1}}));
    EXPECT_EQ(w.user.servant(5)->lv, 1);
    EXPECT_TRUE(w.user.servant(5)->props.empty());
    EXPECT_EQ(w.user.servant(5)->isLock, 1);
    EXPECT_TRUE(w.user.data.unLockServantList.empty());
    w.user.award(json::array({{3, 1, 17, 1}}));  // already unlocked
    EXPECT_TRUE(w.user.data.unLockServantList.empty());
}

// The sub-code picks the pill or the field. Sub-code 2 is prop 6, already held once, so 1 + 3 = 4;
// sub-code 13 is prop 49, not yet held, so it is appended. Codes 9 to 12 raise level, experience,
// book experience and skill experience, the level going from 1 to 5.
TEST(Award, UnlockedServantGainsPillsLevelsAndExperience) {
    AwardWorld w;
    auto* s = w.user.servant(1);
    s->props = {{6, 1}};
    w.user.award(json::array({{3, 1, 2, 3}, {3, 1, 13, 2}, {3, 1, 9, 4}, {3, 1, 10, 50}, {3, 1, 11, 60},
                              {3, 1, 12, 70}, {3, 1, 22, 5}}));
    // Asserted before the elements are read, since an index past the end of the vector would be
    // undefined.
    ASSERT_EQ(s->props.size(), 2u);
    EXPECT_EQ(s->props[0].propID, 6);  // brains 500-point pills
    EXPECT_EQ(s->props[0].count, 4);
    EXPECT_EQ(s->props[1].propID, 49);  // appended at the end
    EXPECT_EQ(s->props[1].count, 2);
    EXPECT_EQ(s->lv, 5);
    EXPECT_EQ(s->exp, 50);
    EXPECT_EQ(s->bookExp, 60);
    EXPECT_EQ(s->skillExp, 70);
}

// Favor is stored even for a locked wife, but only an unlocked one brings the servants' bonuses up
// to date.
TEST(Award, WifeFavorRecomputesBonusesOnlyForUnlockedWives) {
    AwardWorld w;
    w.user.award(json::array({{4, 1, 1, 10}}));  // locked
    EXPECT_EQ(w.user.wife(1)->favor, 10);
    const double favor = w.user.wife(2)->favor;
    // A wrong value planted to prove that the recompute starts from scratch: adding to it would
    // leave 123 or more, and skipping servant 2 would leave exactly 123.
    w.user.servant(2)->wifeForce = 123;  // stale; recomputed from the wives
    w.user.award(json::array({{4, 2, 1, 10}, {4, 2, 2, 3}, {4, 2, 3, 4}, {4, 2, 9, 4}}));
    EXPECT_EQ(w.user.wife(2)->favor, favor + 10);
    EXPECT_EQ(w.user.wife(2)->charm, 10 + 3);
    EXPECT_EQ(w.user.wife(2)->exp, 4);
    EXPECT_EQ(w.user.servant(2)->wifeForce, 0);  // wife 2's skill names servant 1
    EXPECT_EQ(w.user.servant(1)->wifeForce, 10);
}

// An unknown kind changes nothing and leaves exactly one log line naming it.
TEST(Award, UnknownKindIsIgnoredWithALogLineAndBadInputDoesNotCrash) {
    AwardWorld w;
    w.user.data.gold = 10;
    w.user.award(json::array({{9, 1, 0, 5}}));
    EXPECT_EQ(w.user.data.gold, 10);
    ASSERT_EQ(w.logs.size(), 1u);
    EXPECT_NE(w.logs[0].find("unknown kind 9"), std::string::npos);
    // Covers input that is no list, rows that are empty, scalar or too short, counts beyond the
    // integer range and a null count. Reaching the end is the whole check, so no resulting amounts
    // are promised.
    for (const json& bad : {json(nullptr), json("x"), json::array({json::array(), "a", 5, json::array({1})}),
                            json::array({{1, 4, 0, 1e300}, {1, 6, 0, 1e300}, {3, 1, 9, nullptr}})})
        w.user.award(bad);
    w.user.reduce(json::object());
    SUCCEED();
}

// Reads the amount a row refers to and ignores the row's own count. A prop that does not exist and
// a servant row both give 0.
TEST(AwardQueries, GetCurNumber) {
    AwardWorld w;
    w.user.data.gold = 30;
    w.user.data.exp = 9;
    w.user.prop(7)->number = 4;
    EXPECT_EQ(w.user.getCurNumber({1, 4, 0, 1}), 30);
    EXPECT_EQ(w.user.getCurNumber({1, 5, 0, 1}), 9);
    EXPECT_EQ(w.user.getCurNumber({1, 6, 0, 1}), 0);
    EXPECT_EQ(w.user.getCurNumber({2, 7, 0, 1}), 4);
    EXPECT_EQ(w.user.getCurNumber({2, 700, 0, 1}), 0);
    EXPECT_EQ(w.user.getCurNumber({3, 1, 9, 1}), 0);
}

// A pill's name carries its total effect, the value of one pill times the count: 500 * 2 = 1000,
// 100 * 1 = 100, 5000 * 3 = 15000. The other servant and wife rows give a name without a number,
// and rows with no known name give empty text.
TEST(AwardQueries, FormatNames) {
    AwardWorld w;
    const std::pair<json, std::string> cases[] = {
        {{1, 4, 0, 1}, "元宝"},
        {{2, 7, 0, 1}, "道具7"},
        {{3, 1, 1, 2}, "武力属性+1000"},
        {{3, 0, 13, 1}, "武力属性+100"},
        {{3, 0, 21, 3}, "魅力属性+15000"},
        {{3, 0, 9, 1}, "等级"},
        {{3, 0, 10, 1}, "经验"},
        {{3, 0, 11, 10}, "书籍经验"},
        {{3, 0, 12, 1}, "技能经验"},
        {{3, 3, 17, 1}, "门客3"},
        {{4, 1, 1, 1}, "亲密度"},
        {{4, 1, 2, 1}, "魅力值"},
        {{4, 1, 3, 1}, "红颜经验"},
        {{4, 1, 4, 1}, ""},
        {{5, 1, 1, 1}, ""},
        {"junk", ""},
    };
    for (const auto& [format, name] : cases) EXPECT_EQ(w.user.getFormatName(format), name) << format.dump();
}

// Each of kinds 1 to 6 is tried just below its minimum and at it, so the limits are inclusive: 10,
// 2, 5, 3, 4 and 5. Kind 7 has no limit and passes even at -100.
TEST(AwardQueries, CheckLimitThresholds) {
    const std::tuple<int, double, bool> cases[] = {
        {1, 9, false}, {1, 10, true}, {2, 1, false}, {2, 2, true}, {3, 4, false}, {3, 5, true},
        {4, 2, false}, {4, 3, true}, {5, 3, false}, {5, 4, true}, {6, 4, false}, {6, 5, true},
        {7, -100, true},
    };
    for (const auto& [kind, value, ok] : cases)
        EXPECT_EQ(client::UserModel::checkLimit(kind, value), ok) << kind << " " << value;
    // The range includes both ends, 62 and 66.
    EXPECT_TRUE(client::UserModel::isHonorSay(62));
    EXPECT_TRUE(client::UserModel::isHonorSay(66));
    EXPECT_FALSE(client::UserModel::isHonorSay(67));
}

}  // namespace
}  // namespace data_test
