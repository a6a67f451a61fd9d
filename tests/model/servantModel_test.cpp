/*
 * Checks the servant's attribute arithmetic, its lists filled from configuration or login rows,
 * its level caps, its texts and its pictures. An attribute starts from a base of books and pills,
 * and the wives' bonus, the group of owned servants and the halos are each worked out from that
 * base. Most expectations are small hand calculations on books that World::giveBook adds. Servants
 * are registered in the world when group or fight value matter, since these look up the player's
 * servants through the environment.
 */
#include "client/model/servantModel.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "harness/harness.hpp"
#include "model/modelWorld.hpp"

namespace {

using client::json;
using client::ServantModel;
using model_test::World;

// The inputs come first, then the expected parts. The total is rounded down while the parts are
// not, which is why they are compared with a tolerance.
struct AttrCase {
    const char* what;
    int64_t lv;
    double forceAptitude;  // one force book at level 1
    json pills;
    int64_t attr;
    double wifeFlat, wifePercent;
    double total, aptitude, pillPart, wife;
};

class ServantAttr : public ::testing::TestWithParam<AttrCase> {};

TEST_P(ServantAttr, ComputesBaseAndWifeBonus) {
    const AttrCase& c = GetParam();
    World w;
    // Type 0 belongs to no group and no halos are set, so that part is expected to be 0 in all
    // cases.
    ServantModel& s = w.addServant(3, c.lv);
    World::giveBook(s, 1, c.forceAptitude, 1);
    s.setProps(c.pills);
    *s.wifeFlat(c.attr) = c.wifeFlat;
    *s.wifePercent(c.attr) = c.wifePercent;

    auto parts = s.getAttr(c.attr);
    EXPECT_DOUBLE_EQ(parts.total, c.total) << c.what;
    EXPECT_NEAR(parts.aptitude, c.aptitude, 1e-9) << c.what;
    EXPECT_NEAR(parts.pills, c.pillPart, 1e-9) << c.what;
    EXPECT_NEAR(parts.wife, c.wife, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(parts.groupAndHalo, 0) << c.what;
}

// First case: the books give 249.6, the wives 50 + 24.96 = 74.96, and the sum 324.56 is cut to
// 324. Second case: 12 × 10 = 120 from the book and 2 × 500 + 3 × 100 = 1300 from pills. Fourth
// case: 10 percent of the 1000 from the pill makes 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServantAttr,
    ::testing::Values(
        AttrCase{"level 10, aptitude 12, wife 50 and 10%", 10, 12, json::array(), 1, 50, 10, 324, 249.6, 0, 74.96},
        AttrCase{"level 1 is aptitude x 10 plus pills", 1, 12, json::array({{5, 2}, {49, 3}}), 1, 0, 0, 1420, 120, 1300, 0},
        AttrCase{"pills of another attribute count only there", 1, 12, json::array({{6, 1}}), 2, 0, 0, 500, 0, 500, 0},
        AttrCase{"wife percent is of the base, pills included", 1, 0, json::array({{9, 1}}), 1, 0, 10, 1100, 0, 1000, 100},
        AttrCase{"level 5 charm without books stays 0", 5, 30, json::array(), 4, 0, 0, 0, 0, 0, 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // Googletest accepts letters, digits and underscores in a parameter
                             // name, so the description has to be turned into one. Names must also
                             // differ within the suite.
                             return testing_harness::caseName(c.what);
                         });

TEST(ServantModel, AttributeIsFlooredAndStoredInItsField) {
    World w;
    ServantModel& s = w.addServant(3, 10);
    // Level 4 times aptitude 3 gives the same 12 as a single book of 12 at level 1, so the total
    // is again 324.
    World::giveBook(s, 1, 3, 4);  // aptitude 12
    s.wifeForce = 50;
    s.wifeForceAdd = 10;
    EXPECT_DOUBLE_EQ(s.getAttr(1).total, 324);
    // getAttr also writes its result into the field of the attribute, so calling it changes the
    // servant.
    EXPECT_DOUBLE_EQ(s.force, 324);
    EXPECT_DOUBLE_EQ(s.getBookAttr(1), 12);
    EXPECT_DOUBLE_EQ(s.getBookTotalAttr(), 12);
    // The other three attributes have no books, pills or wives and add 0.
    EXPECT_DOUBLE_EQ(s.getTotalAttr(), 324);
    EXPECT_DOUBLE_EQ(s.getSoldier(), 50000);
}

TEST(ServantModel, FightValueOfTheWorkedExample) {
    World w;
    ServantModel& s = w.addServant(3, 10);
    World::giveBook(s, 1, 12, 1);
    s.wifeForce = 50;
    s.wifeForceAdd = 10;
    // 600324 equals 50000 × 12 + 324: the soldiers, the book points and the attribute total found
    // for the same servant in the test before.
    EXPECT_DOUBLE_EQ(s.getFightValue(), 600324);

    // A detached object reads the player's servant of the id, not itself.
    ServantModel detached(&w.env);
    detached.servantID = 3;
    // A level that would change the result if the object read itself.
    detached.lv = 99;
    EXPECT_DOUBLE_EQ(detached.getFightValue(), 600324);
    EXPECT_DOUBLE_EQ(ServantModel(&w.env).getFightValue(3), 600324);
    // An id the player does not have is worth 0 rather than an error.
    EXPECT_DOUBLE_EQ(ServantModel(&w.env).getFightValue(404), 0);
}

struct GroupCase {
    int64_t type;
    // With 0 the tested servant itself is locked, and nobody of the type is owned.
    int owned;  // owned servants of the type, this one included when owned > 0
    int64_t attr;
    // Goes into the switch isOpenServantHonor. At 0 no group bonus is paid.
    double honor;
    double bonus;  // base is 100
};

class ServantGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ServantGroup, CountsOwnedServantsOfTheType) {
    const GroupCase& c = GetParam();
    World w;
    w.record["isOpenServantHonor"] = c.honor;
    ServantModel& s = w.addServant(1, 1, c.type, c.owned > 0);
    // Aptitude 10 at level 1 makes a base of 10 × 10 = 100 in each attribute, so the expected
    // bonus reads directly as a percentage.
    for (int64_t a = 1; a <= 4; ++a) World::giveBook(s, a, 10, 1);
    // Starts at 2 because the tested servant is the first. Four owned means three more, with ids
    // 12 to 14.
    for (int k = 2; k <= c.owned; ++k) w.addServant(10 + k, 1, c.type);
    w.addServant(50, 1, c.type, false);  // locked ones do not count
    EXPECT_NEAR(s.getAttr(c.attr).groupAndHalo, c.bonus, 1e-9);
}

// Type 6 raises attributes 1 and 3 by 15 percent per owned servant and stops at 60 with four. Type
// 7 raises attribute 1 by 20 percent each and stops at 100 with five, so a sixth adds nothing.
// Type 1 forms no group here.
INSTANTIATE_TEST_SUITE_P(Cases, ServantGroup,
                         ::testing::Values(GroupCase{6, 1, 1, 1, 15}, GroupCase{6, 2, 1, 1, 30}, GroupCase{6, 2, 3, 1, 30},
                                           GroupCase{6, 2, 2, 1, 0}, GroupCase{6, 2, 4, 1, 0}, GroupCase{6, 4, 1, 1, 60},
                                           GroupCase{6, 5, 3, 1, 60}, GroupCase{7, 0, 1, 1, 0}, GroupCase{7, 1, 1, 1, 20},
                                           GroupCase{7, 5, 1, 1, 100}, GroupCase{7, 6, 1, 1, 100}, GroupCase{7, 3, 3, 1, 0},
                                           GroupCase{6, 2, 1, 0, 0}, GroupCase{7, 3, 1, 0, 0}, GroupCase{1, 3, 1, 1, 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // These cases carry no description, so the name is put together from
                             // the input values, which together differ in each case.
                             return testing_harness::caseName("type", c.type, "owned", c.owned, "attr", c.attr, "honor", c.honor);
                         });

struct HaloCase {
    const char* what;
    json levels;  // haloLVConfig of halo 1
    // The level the servant's halo is given. Level 2 asks for a row that the short lists do not
    // have.
    int64_t haloLV;
    int64_t attr;
    double intensify;
    double bonus;  // base is 200
};

class ServantHalo : public ::testing::TestWithParam<HaloCase> {};

TEST_P(ServantHalo, AddsFlatOrPercentOfTheBase) {
    const HaloCase& c = GetParam();
    World w;
    w.record["isOpenServantIntensify"] = c.intensify;
    // The table is read by position, so the single row is halo 1.
    w.config["servantHalo"] = json::array({{{"haloLVConfig", c.levels}}});
    ServantModel& s = w.addServant(1);
    // Aptitude 20 at level 1 gives 20 × 10 = 200 in each attribute.
    for (int64_t a = 1; a <= 4; ++a) World::giveBook(s, a, 20, 1);
    // Were the percentage taken of the total, 5 percent of 1200 would give 60 instead of the
    // expected 10.
    s.wifeForce = 1000;  // the percent is not of the total
    s.initHalo(json::array({{1, c.haloLV}}));
    EXPECT_NEAR(s.getAttr(c.attr).groupAndHalo, c.bonus, 1e-9) << c.what;
}

// An effect is a list: the leading 1 makes it count, then come the attributes, the mode, a slot
// that stays 0 in these tests, and the amount. Mode 1 adds the amount as it is, mode 2 takes it as
// a percentage, here 5 percent of 200 = 10.
const json kForcePct5 = json::array({{{"effectFormat", {1, {1}, 2, 0, 5}}}});
// A missing level row, another leading number, an unknown mode, a short list and a row without
// effect each count as 0 instead of failing. Numbers written as text work like numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServantHalo,
    ::testing::Values(HaloCase{"percent of the base", kForcePct5, 1, 1, 1, 10},
                      HaloCase{"force halo adds nothing to brains", kForcePct5, 1, 2, 1, 0},
                      HaloCase{"switch off", kForcePct5, 1, 1, 0, 0},
                      HaloCase{"level without a row", kForcePct5, 2, 1, 1, 0},
                      HaloCase{"flat amount", json::array({{{"effectFormat", {1, {2, 3}, 1, 0, 7}}}}), 1, 3, 1, 7},
                      HaloCase{"first element not 1", json::array({{{"effectFormat", {0, {1}, 1, 0, 7}}}}), 1, 1, 1, 0},
                      HaloCase{"unknown mode", json::array({{{"effectFormat", {1, {1}, 3, 0, 7}}}}), 1, 1, 1, 0},
                      HaloCase{"numbers as text", json::array({{{"effectFormat", {"1", {"4"}, "1", 0, "9"}}}}), 1, 4, 1, 9},
                      HaloCase{"short effect row", json::array({{{"effectFormat", {1}}}}), 1, 1, 1, 0},
                      HaloCase{"row without effect", json::array({{{"upgradeFormat", 1}}}), 1, 1, 1, 0}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.what);
                         });

TEST(ServantModel, HalosAndGroupAddUp) {
    World w;
    // The group switch is on by default, so turning on this one makes both kinds of bonus count.
    w.record["isOpenServantIntensify"] = 1;
    w.config["servantHalo"] = json::array({{{"haloLVConfig", kForcePct5}},
                                          {{"haloLVConfig", json::array({{{"effectFormat", {1, {1, 2, 3, 4}, 1, 0, 3}}}})}}});
    ServantModel& s = w.addServant(1, 1, 7);
    World::giveBook(s, 1, 20, 1);
    s.initHalo(json::array({{1, 1}, {2, 1}}));
    // Each share is taken of the base of 200 and then added up. If the percentages built on one
    // another, 200 × 1.2 × 1.05 + 3 would give 255 and not 253.
    auto parts = s.getAttr(1);
    EXPECT_NEAR(parts.groupAndHalo, 40 + 10 + 3, 1e-9);  // group 20 %, halos 5 % and 3
    EXPECT_DOUBLE_EQ(parts.total, 253);
}

TEST(ServantModel, SetServantIdFillsFromTheConfiguration) {
    World w;
    // Servants are found by position, so two empty objects fill places 1 and 2. The books come in
    // groups, which are joined into one list, each book starting at level 1.
    w.config["servants"] = json::array(
        {json::object(), json::object(),
         {{"servantID", 3}, {"name", "张三"}, {"specialtyID", "2"}, {"servantType", 6}, {"sort", 4},
          {"books", {{11, 12}, {13}}}, {"skills", {{1, 5}, {2, 3}}}, {"halo", {4}}}});
    // These tables are objects keyed by the id as text, while others in this test are arrays.
    // Lookup by id has to work for both shapes.
    w.config["books"] = json::object({{"11", {{"bookID", 11}, {"specialtyID", 1}, {"aptitude", 2}, {"star", 1}}},
                                      {"12", {{"bookID", 12}, {"specialtyID", 2}, {"aptitude", 3}}},
                                      {"13", {{"bookID", 13}, {"specialtyID", 1}, {"aptitude", 4}, {"name", "兵法"}}}});
    // The halo's starting level is taken from this table, as the servant row names just its id.
    w.config["servantHaloBase"] = json::object({{"4", {{"lv", 2}}}});
    w.config["servantChat"] = json::object({{"3", {{"content", {"甲", "乙"}}}}});
    w.config["servantSkill"] = json::array({{{"skillID", 1}, {"initial", 2}}, {{"skillID", 2}, {"initial", 1}}});

    ServantModel s(&w.env);
    s.setServantID(3);
    EXPECT_EQ(s.servantID, 3);
    EXPECT_EQ(s.name, "张三");
    EXPECT_EQ(s.specialtyID, 2);
    EXPECT_EQ(s.servantType, 6);
    EXPECT_DOUBLE_EQ(s.sort, 4);
    EXPECT_EQ(s.getBriefBooks(), json::parse("[[11,1],[12,1],[13,1]]"));
    ASSERT_EQ(s.books.size(), 3u);
    EXPECT_EQ(s.books[2].name, "兵法");
    // Books and skills are given the servant's id as they are created, so they can find their
    // owner later.
    EXPECT_EQ(s.books[2].servantID, 3);
    ASSERT_EQ(s.halos.size(), 1u);
    EXPECT_EQ(s.halos[0].haloID, 4);
    EXPECT_EQ(s.halos[0].haloLV, 2);
    ASSERT_EQ(s.skills.size(), 2u);
    EXPECT_EQ(s.skills.at(1).skillLV, 5);
    EXPECT_EQ(s.skills.at(2).servantID, 3);
    EXPECT_EQ(s.tChat, (std::vector<std::string>{"甲", "乙"}));
    // Skill level times the skill's initial value, in percent: 5 × 2 gives 0.1 and 3 × 1 gives
    // 0.03.
    EXPECT_DOUBLE_EQ(s.getCritRatio(), 0.1);
    EXPECT_DOUBLE_EQ(s.getCritAdd(), 0.03);
    EXPECT_EQ(s.getName(), "张三");
    // Row 1 exists but has no name and row 99 does not exist. Both give an empty text.
    EXPECT_EQ(s.getName(1), "");
    EXPECT_EQ(s.getName(99), "");
    EXPECT_EQ(s.getSpecialtyName(), "智力");
    EXPECT_EQ(s.getSpecialtyName(4), "魅力");
}

TEST(ServantModel, LoginRowOperationsReplaceTheLists) {
    World w;
    ServantModel s(&w.env);
    s.servantID = 8;
    // Text is read as numbers and a missing level becomes 1. The null, the plain text and the
    // empty list are dropped without disturbing their neighbours.
    s.initBooks(json::parse(R"([[1, 4], ["2", "3"], [5], null, "x", []])"));
    EXPECT_EQ(s.getBriefBooks(), json::parse("[[1,4],[2,3],[5,1]]"));
    s.initBooks(json::array({{7, 2}}));
    // The new list takes the place of the old one, with nothing left of the three earlier books.
    EXPECT_EQ(s.getBriefBooks(), json::parse("[[7,2]]"));
    // A row without an id is dropped. A row without a level gives level 1, as with books.
    s.initSkills(json::parse(R"([[1, 9], [null, 2], "x", ["2"]])"));
    ASSERT_EQ(s.skills.size(), 2u);
    EXPECT_EQ(s.skills.at(1).skillLV, 9);
    EXPECT_EQ(s.skills.at(2).skillLV, 1);
    // Halos follow other rules: a missing level becomes 0, and the bare 5 still makes a third
    // entry.
    s.initHalo(json::parse(R"([[3, 2], ["4"], 5])"));
    ASSERT_EQ(s.halos.size(), 3u);
    EXPECT_EQ(s.halos[1].haloID, 4);
    EXPECT_EQ(s.halos[1].haloLV, 0);
    s.setProps(json::parse(R"([[5, "2"], ["9", 1], [null, 3], 7])"));
    // A null id and a bare number are dropped, so two pills remain.
    ASSERT_EQ(s.props.size(), 2u);
    EXPECT_EQ(s.props[0].count, 2);
    EXPECT_EQ(s.props[1].propID, 9);
    // A value that is not a list of rows empties the lists rather than keeping the old content,
    // unlike ChildModel::initData, which ignores it.
    for (const json& junk : {json(), json("x"), json(5), json::object()}) {
        s.initBooks(junk);
        s.initSkills(junk);
        s.initHalo(junk);
        s.setProps(junk);
    }
    EXPECT_TRUE(s.books.empty() && s.skills.empty() && s.halos.empty() && s.props.empty());
}

TEST(ServantModel, NewKeepsRecordFieldsButResetsWifeBooksHalosAndChatPick) {
    World w;
    // The wife bonus, the last chat pick and the books are present here to show that the
    // constructor discards them, while pills and chat lines are kept.
    json record = {{"servantID", 4}, {"lv", "7"}, {"isLock", 0}, {"honorID", 2}, {"wifeForce", 40},
                   {"lastChat", 2},  {"books", {{1, 1}}}, {"tChat", {"嗯"}}, {"props", {{5, 1}}}};
    ServantModel s(&w.env, record);
    EXPECT_EQ(s.servantID, 4);
    EXPECT_EQ(s.lv, 7);
    EXPECT_EQ(s.isLock, 0);
    EXPECT_EQ(s.honorID, 2);
    EXPECT_DOUBLE_EQ(s.wifeForce, 0);
    EXPECT_EQ(s.lastChat, 0);
    EXPECT_TRUE(s.books.empty());
    EXPECT_EQ(s.tChat, std::vector<std::string>{"嗯"});
    ASSERT_EQ(s.props.size(), 1u);

    ServantModel fresh;
    // A new servant is locked, which the world counts as not owned, until a record says otherwise.
    EXPECT_EQ(fresh.isLock, 1);
    EXPECT_EQ(fresh.lv, 1);
    EXPECT_EQ(fresh.honorID, 1);
    EXPECT_EQ(fresh.tChat, std::vector<std::string>{"何人胆敢与吾争锋！"});
}

TEST(ServantModel, MissingRowsAndNoEnvironmentGiveDefaults) {
    World w;
    ServantModel s(&w.env);
    s.setServantID(77);
    // The id is kept although no row exists, and the chat line keeps its default.
    EXPECT_EQ(s.servantID, 77);
    EXPECT_EQ(s.name, "");
    EXPECT_TRUE(s.books.empty());
    EXPECT_EQ(s.tChat, std::vector<std::string>{"何人胆敢与吾争锋！"});
    s.setProps(json::array({{404, 3}}));  // an unknown pill gives nothing
    EXPECT_DOUBLE_EQ(s.getAttr(1).total, 0);
    // Attributes are numbered 1 to 4. Another number gives 0.
    EXPECT_DOUBLE_EQ(s.getAttr(9).total, 0);
    EXPECT_FALSE(s.getMaxLv().has_value());
    EXPECT_TRUE(s.getCurLvConfig().is_null());

    ServantModel bare;
    bare.setServantID(1);
    World::giveBook(bare, 1, 5, 1);
    // Book points need no tables, so 5 × 10 = 50 comes out even without an environment. The fight
    // value needs the player's servant and is therefore 0.
    EXPECT_DOUBLE_EQ(bare.getAttr(1).total, 50);
    EXPECT_EQ(bare.getName(), "");
    EXPECT_DOUBLE_EQ(bare.getFightValue(), 0);
    EXPECT_EQ(bare.getRandomChat(), "何人胆敢与吾争锋！");
}

TEST(ServantModel, LevelAndRankCaps) {
    World w;
    w.config["servantLV"] = json::array({{{"lv", 1}, {"exp", 10}}, {{"lv", 2}, {"exp", 30}}});
    w.config["servantHonor"] = json::array({{{"maxServantLV", 100}, {"maxBookLV", 10}},
                                            {{"maxServantLV", "150"}, {"maxBookLV", 20}}});
    ServantModel s(&w.env);
    // The fallback -1 appears in no row, so a missing value could not pass for a real one. At
    // level 1 the current row is the first and the next row the second.
    EXPECT_EQ(loose::num(s.getCurLvConfig(), "exp", -1), 10);
    EXPECT_EQ(loose::num(s.getNextLvConfig(), "exp", -1), 30);
    // Nothing follows the last level, and null tells the caller so.
    EXPECT_TRUE(s.getNextLvConfig(2).is_null());
    EXPECT_EQ(s.getMaxLv(), 100);
    EXPECT_EQ(s.getBookMaxLV(), 10);
    // The argument is a rank, which replaces the servant's own honorID.
    EXPECT_EQ(s.getBookMaxLV(2), 20);
    s.honorID = 2;
    EXPECT_EQ(s.getMaxLv(), 150);
    EXPECT_TRUE(s.getHonorConfig(3).is_null());
    EXPECT_FALSE(s.getBookMaxLV(3).has_value());
}

TEST(ServantModel, HaloTabNeedsHalosOrAGroupType) {
    struct Case {
        bool halo;
        int64_t type;
        std::optional<int64_t> arg;
        bool shown;
    };
    // Types 1, 6 and 7 show the tab without a halo, and a halo shows it even for type 0. A type
    // passed in replaces the servant's own: 4 hides the tab of a type 6 servant. Type 1 shows it
    // although its group gave no bonus above.
    for (const Case& c : {Case{false, 0, {}, false}, Case{false, 4, {}, false}, Case{false, 6, {}, true},
                          Case{false, 1, {}, true}, Case{true, 0, {}, true}, Case{false, 6, 4, false},
                          Case{false, 0, 7, true}}) {
        ServantModel s;
        s.servantType = c.type;
        if (c.halo) s.initHalo(json::array({{1, 1}}));
        EXPECT_EQ(s.getIsHadHonorAdd(c.arg), c.shown) << c.type;
    }
}

TEST(ServantModel, HaloEffectTexts) {
    // The names are joined from the last listed attribute to the first, so 1, 3 puts politics
    // before force, and four attributes become one word for all. Mode 2 adds a percent sign, and
    // an unknown mode leaves out the amount. Unless the list starts with 1, the text is empty.
    const std::pair<json, std::string> cases[] = {
        {json::parse(R"([1, [1, 2, 3, 4], 2, 0, 5])"), "全属性增加5%"},
        {json::parse(R"([1, [1, 3], 1, 0, 100])"), "政治、武力属性增加100"},
        {json::parse(R"([1, [4, 2, 1], 2, 0, 2.5])"), "武力、智力、魅力属性增加2.5%"},
        {json::parse(R"([1, [2], 3, 0, 5])"), "智力属性"},
        {json::parse(R"(["1", ["1"], "1", 0, "8"])"), "武力属性增加8"},
        {json::parse(R"([1, "x", 1, 0, 5])"), "属性增加5"},
        {json::parse(R"([0, [1], 1, 0, 5])"), ""},
        {json::array(), ""},
        {json(), ""},
    };
    ServantModel s;
    for (const auto& [e, text] : cases) EXPECT_EQ(s.getHaloTableToStr(e), text) << e.dump();
}

TEST(ServantModel, RandomChatAvoidsTheLastPick) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<int64_t> draws;
        std::vector<std::string> said;
    };
    // Each call uses one draw. If it repeats the last pick, the line before is said, or the second
    // line if the pick was the first. So draws 2, 2 say b then a, and 1 after that says b. With a
    // single line there is nothing to switch to.
    const Case cases[] = {
        {{"a", "b", "c"}, {2, 2, 1, 1, 3, 3}, {"b", "a", "b", "a", "c", "b"}},
        {{"only"}, {1, 1, 1}, {"only", "only", "only"}},
        {{}, {1}, {""}},
    };
    for (const Case& c : cases) {
        World w;
        w.draws = c.draws;
        // One servant for the whole script, because the last pick is remembered in it.
        ServantModel s(&w.env);
        s.tChat = c.lines;
        std::vector<std::string> said;
        for (size_t k = 0; k < c.said.size(); ++k) said.push_back(s.getRandomChat());
        EXPECT_EQ(said, c.said);
    }
}

TEST(ServantModel, PrintWifeAddWritesEveryBonusField) {
    World w;
    ServantModel s(&w.env);
    s.servantID = 5;
    s.name = "李四";
    s.wifeForce = 60;
    s.wifeCharmAdd = 2.5;
    s.printWifeAdd();
    // One heading and eight bonus fields. Those that are still 0 are written as well.
    ASSERT_EQ(w.debugLines.size(), 9u);
    EXPECT_EQ(w.debugLines[0], "5 李四");
    EXPECT_EQ(w.debugLines[1], "wifeForce：60");
    EXPECT_EQ(w.debugLines[8], "wifeCharmAdd：2.5");
}

TEST(ServantModel, PublishesTheGroupFractions) {
    // The position is the number of owned servants minus one: two of type 6 read 0.3, five of type
    // 7 read 1.
    EXPECT_EQ(ServantModel::tAdd4, (std::array<double, 4>{0.15, 0.3, 0.45, 0.6}));
    EXPECT_EQ(ServantModel::tAdd5, (std::array<double, 5>{0.2, 0.4, 0.6, 0.8, 1}));
    EXPECT_EQ(client::attrName(3), "政治");
    EXPECT_EQ(client::attrName(0), "");
}

// Pictures.

TEST(ServantPictures, CardHoldsItsPartsInDrawingOrder) {
    testing_harness::TestEngine te;
    World w;
    w.config["servants"] = json::array({{{"name", "王五"}}, {{"name", "赵六"}}});
    ServantModel s(&w.env);
    s.servantID = 1;
    s.honorID = 3;
    s.lv = 10;
    // The figure and the name belong to servant 2, while the background follows this servant's
    // rank 3 and the text its level 10.
    auto card = s.newCardImg(2);
    // Paths come in drawing order, so a later picture lies over an earlier one.
    EXPECT_EQ(te.imagePaths(card.get()),
              (std::vector<std::string>{"assets/image/servant/cardBg/3.png", "assets/image/servant/half/2.png",
                                        "assets/image/bg/bg253.png", "assets/image/image9/image167.png"}));
    EXPECT_EQ(te.shownTexts(card.get()), (std::vector<std::string>{"赵六", "Lv:10"}));
    ASSERT_TRUE(card->imgName && card->mask && card->txtLv && card->imgLvBg);
    EXPECT_DOUBLE_EQ(card->imgLvBg->x, -50);
    EXPECT_DOUBLE_EQ(card->imgLvBg->y, -110);
    EXPECT_DOUBLE_EQ(card->txtLv->x, -60);
    EXPECT_DOUBLE_EQ(card->txtLv->y, -110);
    EXPECT_DOUBLE_EQ(card->mask->y, 97);
    EXPECT_DOUBLE_EQ(card->mask->width(), 200);
    // The name is held as a general display object. The cast relies on it being a Text, as it is
    // here with no widget kit connected.
    auto& nameText = static_cast<engine::Text&>(*card->imgName);
    EXPECT_DOUBLE_EQ(nameText.fontSize, 28);
    EXPECT_EQ(nameText.font, "assets/pglh.ttf");
    // Engine colours run from 0 to 1, so a byte value is divided by 255.
    EXPECT_NEAR(nameText.fill.r, 0xfd / 255.0, 1e-9);
    EXPECT_NEAR(nameText.fill.b, 0xe9 / 255.0, 1e-9);
}

TEST(ServantPictures, CardUsesTheWidgetKitWhenWired) {
    testing_harness::TestEngine te;
    World w;
    std::vector<std::string> asked;
    w.env.nineSlice = [&](const std::string& p, double wd, double h) -> engine::ObjectPtr {
        asked.push_back(p + " " + numText(wd) + "x" + numText(h));
        return engine::newGroup();
    };
    w.env.strokeText = [&](const client::ModelEnv::StrokeText& t) -> engine::ObjectPtr {
        // Turns the fraction back into a byte value. Rounding is needed because the division by
        // 255 is not exact.
        asked.push_back(t.text + " " + numText(t.fontSize) + " " + numText(std::round(t.stroke.r * 255)));
        return engine::newGroup();
    };
    ServantModel s(&w.env);
    s.lv = 4;
    s.newCardImg(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"assets/image/image9/image167.png 200x40", "Lv:4 22 59"}));
}

TEST(ServantPictures, HeadHidesPlateNameAndLevel) {
    testing_harness::TestEngine te;
    World w;
    ServantModel s(&w.env);
    auto head = s.createHead(1);
    ASSERT_EQ(head->numChildren(), 1);
    // Gives null if the first child is not a card, and the assertion below then ends the test
    // before it is used.
    auto* card = dynamic_cast<client::ServantCard*>(head->child(1));
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->xScale, 0.7);
    EXPECT_DOUBLE_EQ(card->yScale, 0.7);
    // The four parts are built and then hidden, not left out, so code that reaches into the card
    // still finds them.
    EXPECT_FALSE(card->imgLvBg->isVisible || card->txtLv->isVisible || card->imgName->isVisible || card->mask->isVisible);
}

TEST(ServantPictures, ArtworkThatIsMissingGivesEmptyGroups) {
    // Servant 2 has artwork in three folders, and any other id has none.
    model_test::ArtFolder art({"assets/image/servant/half/2.png", "assets/image/servant/name2/2.png",
                               "assets/image/servant/info/2.png"});
    // The folder has to be in the options before the engine is created from them.
    engine::EngineOptions o;
    o.resourceDir = art.dir.string();
    testing_harness::TestEngine te(o);
    World w;
    ServantModel s(&w.env);
    s.servantID = 2;

    // Servant 9 has no half picture, so just the frame and the mask remain. Those two are listed
    // although they are not in the folder either, so a missing file drops the portrait alone.
    EXPECT_EQ(te.imagePaths(s.createHeadIcon(9).get()),
              (std::vector<std::string>{"assets/image/box/box7.png", "assets/image/props/light_mask.png"}));
    auto icon = s.createHeadIcon();
    ASSERT_EQ(icon->numChildren(), 3);
    // The portrait lies between frame and mask, so the mask is drawn over it.
    auto* half = icon->child(2);
    EXPECT_DOUBLE_EQ(half->width(), 102);
    EXPECT_DOUBLE_EQ(half->height(), 102);
    EXPECT_DOUBLE_EQ(half->y, 3);
    EXPECT_DOUBLE_EQ(icon->child(3)->x, 1);
    EXPECT_DOUBLE_EQ(icon->child(3)->y, -7);

    // An empty first argument means the servant's own id, and the second picks the folder.
    auto name = s.createImageName(std::nullopt, "name2");
    ASSERT_EQ(name->kind, engine::Kind::Image);
    EXPECT_EQ(static_cast<engine::Image&>(*name).path, "assets/image/servant/name2/2.png");
    // The default folder has no picture, and an empty group comes back instead of null. A caller
    // has to look at the kind before casting to Image.
    auto missingName = s.createImageName();
    EXPECT_EQ(missingName->kind, engine::Kind::Group);
    EXPECT_EQ(static_cast<engine::Group&>(*missingName).numChildren(), 0);
    EXPECT_EQ(s.createImageInfo()->kind, engine::Kind::Image);
    EXPECT_EQ(s.createImageInfo(3)->kind, engine::Kind::Group);
}

TEST(ServantPictures, FullBodyTintsItsImage) {
    testing_harness::TestEngine te;
    ServantModel s;
    s.servantID = 6;
    auto body = s.createFullBody();
    ASSERT_TRUE(body->image);
    EXPECT_EQ(body->image->path, "assets/image/servant/full/6.png");
    // The colour is set on the body but has to reach the picture inside it.
    body->setFillColor(0.5, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(body->image->fill.r, 0.5);
    EXPECT_EQ(s.createHalfBody(8)->path, "assets/image/servant/half/8.png");
}

}  // namespace
