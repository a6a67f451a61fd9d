// The skills tab and the halo tab: effect texts, the last level, a failed try, the group
// row by the number of unlocked servants of the type, halo rows with missing table rows,
// the halo upgrade with its reveal, and the switches.
#include <gtest/gtest.h>

#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using servant_test::ServantWorld;

// Servant 1 with skill 1 alone at level 1 and that skill experience, on the skills tab.
engine::Group* skillOne(ServantWorld& t, double exp) {
    client::ServantModel& s = *t.servant(1);
    s.initSkills(json::array({json::array({1, 1})}));
    s.skillExp = exp;
    engine::Group* d = t.openDetail(1);
    if (!d || !t.w.tapName("btn", t.w.find("gBtnSkill", d))) return nullptr;
    return d;
}

engine::Group* openTab(ServantWorld& t, int64_t id, const char* tab) {
    engine::Group* d = t.openDetail(id);
    if (!d || !t.w.tapName("btn", t.w.find(tab, d))) return nullptr;
    return d;
}

// The value text after a row's label.
std::string valueAfter(ServantWorld& t, engine::DisplayObject* row, const std::string& label) {
    auto labels = t.w.te().findAllByName("txtRowLabel", row);
    auto values = t.w.te().findAllByName("txtRowValue", row);
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
        if (static_cast<engine::Text*>(labels[i])->text() == label) return static_cast<engine::Text*>(values[i])->text();
    return "<none>";
}

TEST(ServantSkills, SkillTwoAtAQuarterShowsItsTotalCritDamage) {
    ServantWorld t;
    json& skills = t.table("servantSkill");
    skills[1]["initial"] = 25;  // 0.25 a level
    client::ServantModel& s = *t.servant(1);
    s.initSkills(json::array({json::array({1, 3}), json::array({2, 1})}));
    s.skillExp = 7;
    engine::Group* d = openTab(t, 1, "gBtnSkill");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.text("txtTitle", d), "技能经验：");
    EXPECT_EQ(t.text("txtTitleValue", d), "7");
    const auto rows = t.w.te().findAllByName("gTabRow", d);
    ASSERT_EQ(rows.size(), 2u);
    const std::string effect = loose::str(skills[1], "effectTxt");
    EXPECT_EQ(t.text("txtRowTitle", rows[1]), loose::str(skills[1], "name") + " Lv:1");
    EXPECT_EQ(valueAfter(t, rows[1], "当前效果："), "125%" + effect);
    EXPECT_EQ(valueAfter(t, rows[1], "升级效果："), "150%" + effect);
    EXPECT_EQ(valueAfter(t, rows[1], "升级消耗："), numText(loose::num(skills[1]["expList"][1], 0)) + "技能经验");
    // Skill 1: initial 0.05 at level 3.
    EXPECT_EQ(valueAfter(t, rows[0], "当前效果："), "0.15%" + loose::str(skills[0], "effectTxt"));
    EXPECT_NE(t.w.find("btnUpSkill", rows[0]), nullptr);
}

TEST(ServantSkills, AtTheLastLevelNoneMaxAndNoButton) {
    ServantWorld t;
    const size_t last = t.table("servantSkill")[0]["expList"].size();
    client::ServantModel& s = *t.servant(1);
    s.initSkills(json::array({json::array({1, last})}));
    engine::Group* d = openTab(t, 1, "gBtnSkill");
    ASSERT_NE(d, nullptr);
    auto* row = t.w.find("gTabRow", d);
    EXPECT_EQ(valueAfter(t, row, "升级效果："), "无");
    EXPECT_EQ(valueAfter(t, row, "升级消耗："), "MAX");
    EXPECT_EQ(t.text("txtCapped", row), "等级已达上限");
    EXPECT_EQ(t.w.find("btnUpSkill", row), nullptr);
}

TEST(ServantSkills, NotEnoughExperienceToastsAndSendsNothing) {
    ServantWorld t;
    engine::Group* d = skillOne(t, 0);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(t.w.tapText("升级", t.w.find("btnUpSkill", d)));
    EXPECT_TRUE(t.shows("技能经验不足！"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(ServantSkills, ASameLevelReplyToastsTheFailureAndStillTakesTheExperience) {
    struct Case {
        int64_t newLV;
        const char* toast;
        size_t successSounds;
    };
    for (const Case& c : {Case{1, "升级失败！", 0}, Case{2, "升级成功！", 1}}) {
        ServantWorld t;
        engine::Group* d = skillOne(t, 1e6);
        ASSERT_NE(d, nullptr);
        client::ServantModel& s = *t.servant(1);
        ASSERT_TRUE(t.w.tapText("升级", t.w.find("btnUpSkill", d)));
        EXPECT_EQ(t.w.sent("040105")["skillType"], 1);
        ASSERT_TRUE(t.w.reply("040105", {{"info", json::array({321, json::array({json::array({1, c.newLV})})})}}));
        EXPECT_TRUE(t.shows(c.toast));
        EXPECT_EQ(s.skillExp, 321);
        EXPECT_EQ(t.text("txtTitleValue", d), "321");
        EXPECT_EQ(t.played("up_success"), c.successSounds);
        EXPECT_EQ(t.text("txtRowTitle", t.w.find("gTabRow", d)), s.skills.at(1).name + " Lv:" + std::to_string(c.newLV));
    }
}

struct GroupCase {
    const char* name;
    int64_t type;
    size_t owned;
    const char* title;
    const char* current;
    const char* next;
    const char* condition;
};
class ServantGroupRow : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ServantGroupRow, FollowsTheNumberOfUnlockedServantsOfTheType) {
    const GroupCase& c = GetParam();
    ServantWorld t;
    // Exactly `owned` unlocked servants of the type, servant 1 among them.
    t.user().data.isOpenServantHonor = 1;
    for (const auto& [id, s] : t.user().data.servants) s->servantType = 0;
    t.servant(1)->servantType = c.type;
    size_t have = 1;
    for (const auto& [id, s] : t.user().data.servants) {
        if (have >= c.owned) break;
        if (s->isLock == 0 && id != 1) {
            s->servantType = c.type;
            ++have;
        }
    }
    ASSERT_EQ(t.user().getExistServantByType(c.type).size(), c.owned);
    engine::Group* d = openTab(t, 1, "gBtnHalo");
    ASSERT_NE(d, nullptr);
    auto* row = t.w.find("gGroupRow", d);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(t.text("txtRowTitle", row), c.title);
    EXPECT_EQ(valueAfter(t, row, "当前效果："), c.current);
    EXPECT_EQ(valueAfter(t, row, "升级效果："), c.next);
    EXPECT_EQ(valueAfter(t, row, "升级条件："), c.condition);
    EXPECT_EQ(t.w.find("txtCapped", row) != nullptr, std::string(c.condition) == "MAX");
    EXPECT_EQ(t.w.find("btnUpHalo", row), nullptr);
    EXPECT_EQ(t.text("txtTitle", d), "");
}

INSTANTIATE_TEST_SUITE_P(
    Owned, ServantGroupRow,
    ::testing::Values(
        GroupCase{"sixTwo", 6, 2, "四大奸臣 Lv:2", "武力、政治属性增加30%", "武力、政治属性增加45%", "解锁3名四大奸臣"},
        GroupCase{"sixFour", 6, 4, "四大奸臣 Lv:4", "武力、政治属性增加60%", "无", "MAX"},
        GroupCase{"sixSix", 6, 6, "四大奸臣 Lv:4", "武力、政治属性增加60%", "无", "MAX"},
        GroupCase{"sevenOne", 7, 1, "巾帼五虎 Lv:1", "武力属性增加20%", "武力属性增加40%", "解锁2名巾帼五虎"},
        GroupCase{"sevenFive", 7, 5, "巾帼五虎 Lv:5", "武力属性增加100%", "无", "MAX"}),
    servant_test::byName);

TEST(ServantHalos, TheSwitchesDecideWhatTheTabHolds) {
    struct Case {
        int64_t honor, intensify;
        bool coming, group, halo;
    };
    for (const Case& c : {Case{0, 1, true, false, false}, Case{1, 0, false, true, false}, Case{1, 1, false, true, true}}) {
        ServantWorld t;
        t.user().data.isOpenServantHonor = c.honor;
        t.user().data.isOpenServantIntensify = c.intensify;
        client::ServantModel& s = *t.servant(1);
        s.servantType = 7;
        s.initHalo(json::array({json::array({2, 1})}));
        engine::Group* d = openTab(t, 1, "gBtnHalo");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(t.shows("敬请期待", d), c.coming);
        EXPECT_EQ(t.w.find("gGroupRow", d) != nullptr, c.group);
        EXPECT_EQ(t.w.find("gHaloRow", d) != nullptr, c.halo);
    }
}

TEST(ServantHalos, AHaloWithoutItsTableRowsShowsNone) {
    ServantWorld t;
    EXPECT_TRUE(t.withHalo(1, 0, 999, 1).is_null());
    engine::Group* d = openTab(t, 1, "gBtnHalo");
    ASSERT_NE(d, nullptr);
    auto* row = t.w.find("gHaloRow", d);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(valueAfter(t, row, "当前效果："), "无");
    EXPECT_EQ(valueAfter(t, row, "升级效果："), "无");
    EXPECT_EQ(valueAfter(t, row, "升级消耗："), "MAX");
    EXPECT_EQ(t.text("txtCapped", row), "等级已达上限");
}

struct HaloWorld : ServantWorld {
    engine::Group* d = nullptr;
    int64_t prop = 0;
    double cost = 0;
    HaloWorld(int64_t id, int64_t type, double held) {
        const json f = withHalo(id, type, 2, 1);
        prop = loose::intAt(f, 2);
        cost = loose::numAt(f, 4);
        user().prop(prop)->number = held;
        d = openTab(*this, id, "gBtnHalo");
    }
};

TEST(ServantHalos, TheRowShowsItsEffectsAndCost) {
    HaloWorld t(1, 0, 0);
    ASSERT_NE(t.d, nullptr);
    auto* row = t.w.find("gHaloRow", t.d);
    ASSERT_NE(row, nullptr);
    const json& base = t.table("servantHaloBase")[1];
    EXPECT_EQ(t.text("txtRowTitle", row), loose::str(base, "name") + " Lv:1");
    const json& levels = t.table("servantHalo")[1]["haloLVConfig"];
    EXPECT_EQ(valueAfter(t, row, "当前效果："), t.servant(1)->getHaloTableToStr(levels[0]["effectFormat"]));
    EXPECT_EQ(valueAfter(t, row, "升级效果："), t.servant(1)->getHaloTableToStr(levels[1]["effectFormat"]));
    const json f = client::ServantViewModel::oneFormat(levels[1]["upgradeFormat"]);
    EXPECT_EQ(valueAfter(t, row, "升级消耗："), t.user().getFormatName(f) + "(0/" + numText(t.cost) + ")");
    ASSERT_TRUE(t.w.tapText("升级", t.w.find("btnUpHalo", row)));
    EXPECT_TRUE(t.shows("数量不足，无法升级"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

struct RevealCase {
    const char* name;
    int64_t id, type;
    bool reveal;
};
class ServantHaloReveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(ServantHaloReveal, AnUpgradeRaisesTheHaloTakesTheCostAndOpensTheRevealOfItsKind) {
    const RevealCase& c = GetParam();
    HaloWorld t(c.id, c.type, 1000);
    ASSERT_NE(t.d, nullptr);
    const size_t before = t.played("up_success");
    ASSERT_TRUE(t.w.tapText("升级", t.w.find("btnUpHalo", t.d)));
    EXPECT_EQ(t.w.sent("040106")["haloID"], 2);
    EXPECT_EQ(t.w.sent("040106")["servantID"], c.id);
    ASSERT_TRUE(t.w.reply("040106"));
    EXPECT_EQ(t.servant(c.id)->halos.front().haloLV, 2);
    EXPECT_EQ(t.user().prop(t.prop)->number, 1000 - t.cost);
    EXPECT_EQ(t.played("up_success"), before + 2);
    EXPECT_EQ(t.w.find("gUpgradeHalo") != nullptr, c.reveal);
    EXPECT_EQ(t.text("txtRowTitle", t.w.find("gHaloRow", t.d)).substr(t.text("txtRowTitle", t.w.find("gHaloRow", t.d)).size() - 5),
              " Lv:2");
    EXPECT_NE(t.w.find("imgHaloTip", t.d), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServantHaloReveal,
                         ::testing::Values(RevealCase{"typeSeven", 1, 7, true}, RevealCase{"typeSix", 2, 6, true},
                                           RevealCase{"servant39", 39, 0, true},
                                           RevealCase{"otherServant", 3, 0, false}),
                         servant_test::byName);

}  // namespace
