/*
 * Checks that a skill copies its configuration row by id, that its bonus grows linearly with the
 * level, and that the price of the next level comes from the row's expList. SkillWorld puts the
 * rows into config before a model is built on its env, because the constructor already reads them.
 * Affordability also needs the owning servant in the same world, found by the model's servant id.
 */
#include "client/model/servantSkillModel.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/modelWorld.hpp"

namespace {

using client::json;
using client::ServantSkillModel;
using model_test::World;

struct SkillWorld : World {
    SkillWorld() {
        // expList is indexed by the current level: entry 1 is the price of leaving level 1. The
        // second row holds some numbers as text, so reading it also exercises the conversion.
        config["servantSkill"] = json::array(
            {{{"skillID", 1}, {"name", "暴击"}, {"effectTxt", "暴击率"}, {"initial", 2}, {"expList", {0, 100, 250}}},
             {{"skillID", 2}, {"name", "暴伤"}, {"effectTxt", "暴击伤害"}, {"initial", "2"}, {"expList", {0, "50"}}}});
    }
};

TEST(ServantSkillModel, NewCopiesTheConfigurationRow) {
    SkillWorld w;
    ServantSkillModel s(&w.env, 1, 9);
    EXPECT_EQ(s.skillID, 1);
    EXPECT_EQ(s.name, "暴击");
    EXPECT_EQ(s.effectTxt, "暴击率");
    EXPECT_DOUBLE_EQ(s.initial, 2);
    EXPECT_EQ(s.skillLV, 1);
    EXPECT_EQ(s.servantID, 9);
    s.setSkillID(2);
    EXPECT_EQ(s.name, "暴伤");

    ServantSkillModel unknown(&w.env, 40, 9);  // no row: defaults stay
    EXPECT_EQ(unknown.skillID, 40);
    EXPECT_EQ(unknown.name, "");
    EXPECT_DOUBLE_EQ(unknown.getValue(), 0);
    EXPECT_FALSE(unknown.getUpNeedExp().has_value());
}

TEST(ServantSkillModel, NewWithoutAnIdRaisesItsError) {
    SkillWorld w;
    const std::pair<std::optional<int64_t>, std::optional<int64_t>> ids[] = {{std::nullopt, 3}, {1, std::nullopt}};
    const char* texts[] = {"技能ID为空，技能初始化错误！", "门客ID为空，技能初始化错误！"};
    for (int k = 0; k < 2; ++k) {
        try {
            ServantSkillModel s(&w.env, ids[k].first, ids[k].second);
            // Reached only when the constructor returns normally; another exception type would
            // escape the handler and fail the test.
            ADD_FAILURE() << "no error raised";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), texts[k]);
        }
    }
}

TEST(ServantSkillModel, ValueIsLinearInTheLevel) {
    struct Case {
        double initial;
        int64_t lv;
        std::optional<int64_t> arg;
        double value;
    };
    // The value is initial * level / 100, so 2 at level 15 gives 0.3. An argument replaces
    // skillLV, and an explicit 0 counts as a level: the last case expects 0, not 0.01.
    for (const Case& c : {Case{2, 15, {}, 0.3}, Case{2, 15, 16, 0.32}, Case{2.5, 4, {}, 0.1}, Case{0, 9, {}, 0},
                          Case{1, 1, 0, 0}}) {
        ServantSkillModel s(nullptr, 1, 1);
        s.initial = c.initial;
        s.skillLV = c.lv;
        EXPECT_NEAR(s.getValue(c.arg), c.value, 1e-12);
    }
    // Shown as a percentage: skill 1 as is, skill 2 as the total damage.
    ServantSkillModel crit(nullptr, 2, 1);
    crit.initial = 2;
    crit.skillLV = 15;
    EXPECT_NEAR(crit.getValue() * 100, 30, 1e-9);
    EXPECT_NEAR(crit.getValue() * 100 + 100, 130, 1e-9);
}

TEST(ServantSkillModel, UpgradeCostAndExperience) {
    SkillWorld w;
    auto& owner = w.addServant(9);
    ServantSkillModel s(&w.env, 1, 9);
    EXPECT_EQ(s.getUpNeedExp(), 100);
    EXPECT_EQ(s.getUpNeedExp(2), 250);
    EXPECT_FALSE(s.getUpNeedExp(3).has_value());  // last level
    EXPECT_FALSE(s.getUpNeedExp(-5).has_value());

    struct Case {
        int64_t lv;
        double skillExp;
        bool can;
    };
    // Having exactly the price is enough. Level 3 has no price, so no amount of experience allows
    // an upgrade.
    for (const Case& c : {Case{1, 99, false}, Case{1, 100, true}, Case{2, 300, true}, Case{3, 1e9, false}}) {
        s.skillLV = c.lv;
        owner.skillExp = c.skillExp;
        EXPECT_EQ(s.getIsCanUpByExp(), c.can) << c.lv << " " << c.skillExp;
    }
    ServantSkillModel text(&w.env, 2, 9);  // numbers as text
    EXPECT_EQ(text.getUpNeedExp(), 50);
    ServantSkillModel orphan(&w.env, 1, 404);  // no owner in the record
    EXPECT_FALSE(orphan.getIsCanUpByExp());
}

}  // namespace
