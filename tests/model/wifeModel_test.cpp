/*
 * Checks how a wife's skills turn into bonuses on a servant, and how the model is filled from
 * configuration, level lists and the player's records. A skill counts only while the wife is
 * unlocked and her favour has reached the skill's threshold. callSkill adds to totals held by the
 * servant in the world, so repeated passes need a reset in between. setWifeID must run before
 * initSkill, because the levels are written into the skills that the row created.
 */
#include "client/model/wifeModel.hpp"

#include <gtest/gtest.h>

#include "client/model/childModel.hpp"
#include "client/util/loose.hpp"
#include "harness/caseName.hpp"
#include "harness/harness.hpp"
#include "model/modelWorld.hpp"

namespace {

using client::json;
using client::WifeModel;
using model_test::World;

struct SkillCase {
    const char* what;
    double wifeFavor;
    int64_t isLock;
    json skill;  // one configured skill with lv
    // Index 0 to 3 here stands for attribute 1 to 4 in wifeFlat and wifePercent.
    std::array<double, 4> flat, percent;  // expected bonuses of servant 5
};

class WifeCallSkill : public ::testing::TestWithParam<SkillCase> {};

TEST_P(WifeCallSkill, AddsToTheNamedServant) {
    const SkillCase& c = GetParam();
    World w;
    auto& s = w.addServant(5);
    WifeModel wife(&w.env);
    wife.isLock = c.isLock;
    wife.favor = c.wifeFavor;
    // The threshold goes first and the level last. An empty case object falls back to threshold 0
    // and level 1, so only the absent effect keeps its bonuses at zero.
    wife.skill.push_back({loose::num(c.skill, "favor", 0), "", loose::get(c.skill, "effectFormat"), 0, 1, 1,
                          loose::integer(loose::get(c.skill, "lv"), 1)});
    wife.callSkill();
    for (int64_t i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(*s.wifeFlat(i), c.flat[i - 1]) << c.what << " flat " << i;
        EXPECT_DOUBLE_EQ(*s.wifePercent(i), c.percent[i - 1]) << c.what << " percent " << i;
    }
}

json skillOf(double favor, json e, int64_t lv) { return {{"favor", favor}, {"effectFormat", e}, {"lv", lv}}; }

// The effect holds a leading 1, the servant id, an attribute set, the mode (1 flat, 2 percent), an
// element that is 0 in these cases, and the amount per level. In the first case {1, 5, 6, 1, 0,
// 20} at level 3 adds 20 * 3 = 60 flat to attributes 1 and 2, the pair that set 6 selects. Favour
// equal to the threshold is enough. A wrong leading element, an unknown servant or set, or a short
// array adds nothing and must not throw.
INSTANTIATE_TEST_SUITE_P(
    Cases, WifeCallSkill,
    ::testing::Values(
        SkillCase{"flat on force and brains", 12, 0, skillOf(10, {1, 5, 6, 1, 0, 20}, 3), {60, 60, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"percent mode", 12, 0, skillOf(10, {1, 5, 6, 2, 0, 20}, 3), {0, 0, 0, 0}, {60, 60, 0, 0}},
        SkillCase{"threshold equal to favour", 10, 0, skillOf(10, {1, 5, 1, 1, 0, 7}, 1), {7, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"threshold above favour", 9, 0, skillOf(10, {1, 5, 1, 1, 0, 7}, 1), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"set 5 is all four", 50, 0, skillOf(0, {1, 5, 5, 1, 0, 4}, 2), {8, 8, 8, 8}, {0, 0, 0, 0}},
        SkillCase{"set 11", 50, 0, skillOf(0, {1, 5, 11, 2, 0, 1}, 1), {0, 0, 0, 0}, {0, 0, 1, 1}},
        SkillCase{"set 12 adds nothing", 50, 0, skillOf(0, {1, 5, 12, 1, 0, 4}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"servant 0", 50, 0, skillOf(0, {1, 0, 5, 1, 0, 4}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"servant not in the record", 50, 0, skillOf(0, {1, 6, 5, 1, 0, 4}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"first element not 1", 50, 0, skillOf(0, {2, 5, 5, 1, 0, 4}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"locked wife", 50, 1, skillOf(0, {1, 5, 5, 1, 0, 4}, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"numbers as text", 50, 0, skillOf(0, {"1", "5", "4", "2", 0, "3"}, 1), {0, 0, 0, 0}, {0, 0, 0, 3}},
        SkillCase{"short effect", 50, 0, skillOf(0, {1, 5}, 1), {0, 0, 0, 0}, {0, 0, 0, 0}},
        SkillCase{"effect absent", 50, 0, json::object(), {0, 0, 0, 0}, {0, 0, 0, 0}}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so the descriptions with spaces are converted
                             // first.
                             return testing_harness::caseName(c.what);
                         });

TEST(WifeModel, RaisingTheFavourPastAThresholdAddsTheSkillOnRecompute) {
    World w;
    auto& s = w.addServant(5);
    WifeModel wife(&w.env);
    wife.isLock = 0;
    wife.favor = 5;
    // At favour 5 only the second skill, with threshold 0, applies and gives 1. At favour 10 both
    // do, giving 20 + 1 = 21; without clearing wifeForce the second pass would end at 22.
    wife.skill.push_back({10, "", json::array({1, 5, 1, 1, 0, 20}), 0, 1, 1, 1});
    wife.skill.push_back({0, "", json::array({1, 5, 1, 1, 0, 1}), 0, 2, 1, 1});
    wife.callSkill();
    EXPECT_DOUBLE_EQ(s.wifeForce, 1);
    s.wifeForce = 0;  // what the record's reset does
    wife.setFavor(10);
    wife.callSkill();
    EXPECT_DOUBLE_EQ(s.wifeForce, 21);
}

struct WifeWorld : World {
    WifeWorld() {
        // The row carries no skill levels and no lock state. The thresholds 0, 20 and 2 differ
        // from the positions 1, 2 and 3 of their skills, which lets the level test tell the two
        // kinds of match apart.
        config["wife"] = json::array(
            {{{"wifeID", 1},
              {"name", "林氏"},
              {"favor", 3},
              {"info", "江南才女"},
              {"unLock", "寻访解锁"},
              {"sIdentity", "才女"},
              {"place", 2},
              {"charm", "15"},
              {"skill",
               {{{"favor", 0}, {"name", "甲"}, {"effectFormat", {1, 5, 1, 1, 0, 10}}, {"maxLV", 10}, {"skillID", 1}, {"skillType", 1}},
                {{"favor", 20}, {"name", "乙"}, {"effectFormat", {1, 5, 2, 2, 0, 1}}, {"maxLV", 5}, {"skillID", 2}, {"skillType", 2}},
                {{"favor", 2}, {"name", "丙"}, {"effectFormat", {1, 5, 3, 1, 0, 1}}, {"maxLV", 5}, {"skillID", 3}, {"skillType", 1}}}}}});
    }
};

TEST(WifeModel, SetWifeIdCopiesTheRowWithSkillsAtLevelOne) {
    WifeWorld w;
    WifeModel wife(&w.env);
    wife.setWifeID(1);
    EXPECT_EQ(wife.wifeID, 1);
    EXPECT_EQ(wife.name, "林氏");
    EXPECT_DOUBLE_EQ(wife.favor, 3);
    EXPECT_DOUBLE_EQ(wife.charm, 15);
    EXPECT_EQ(wife.info, "江南才女");
    EXPECT_EQ(wife.unLock, "寻访解锁");
    EXPECT_EQ(wife.sIdentity, "才女");
    EXPECT_DOUBLE_EQ(wife.place, 2);
    ASSERT_EQ(wife.skill.size(), 3u);
    for (const auto& s : wife.skill) EXPECT_EQ(s.lv, 1);
    EXPECT_EQ(wife.skill[1].name, "乙");
    EXPECT_DOUBLE_EQ(wife.skill[1].favor, 20);
    EXPECT_EQ(wife.skill[1].maxLV, 5);
    EXPECT_EQ(wife.skill[1].skillType, 2);
    EXPECT_EQ(wife.isLock, 1);

    WifeModel none(&w.env);
    none.setWifeID(9);  // no row: defaults stay
    EXPECT_EQ(none.wifeID, 9);
    EXPECT_TRUE(none.skill.empty());
    EXPECT_DOUBLE_EQ(none.favor, 1);
}

TEST(WifeModel, InitSkillSetsLevelsByThresholdAndByPosition) {
    struct Case {
        json rows;
        std::vector<int64_t> levels;
    };
    // Each input row is a pair of key and level, and the key is tried both as a threshold and as a
    // 1-based position. In the malformed list only ["3", "7"] has an effect, its text read as
    // numbers. The null key is skipped and not read as 0, which would have matched the first
    // skill's threshold and set it to 2.
    const Case cases[] = {
        {json::parse("[[2, 4]]"), {1, 4, 4}},         // threshold 2 is skill 3, position 2 is skill 2
        {json::parse("[[20, 3]]"), {1, 3, 1}},        // threshold 20; no position 20
        {json::parse("[[1, 6], [3, 2]]"), {6, 1, 2}}, // positions only
        {json::parse("[[0, 5]]"), {5, 1, 1}},         // threshold 0
        {json::parse(R"([["3", "7"], [null, 2], "x", [9]])"), {1, 1, 7}},
        {json(), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        WifeWorld w;
        WifeModel wife(&w.env);
        wife.setWifeID(1);
        wife.initSkill(c.rows);
        std::vector<int64_t> got;
        for (const auto& s : wife.skill) got.push_back(s.lv);
        EXPECT_EQ(got, c.levels) << c.rows.dump();
    }
}

TEST(WifeModel, UnlockAndChildren) {
    World w;
    WifeModel wife(&w.env);
    wife.wifeID = 4;
    wife.setUnLock();
    EXPECT_EQ(wife.isLock, 0);
    EXPECT_EQ(w.wifeAddRuns, 1);

    auto child = std::make_shared<client::ChildModel>(&w.env);
    // Set before addChild, which files the child in the world under this id. A null child is
    // ignored.
    child->childID = 3;
    wife.addChild(child);
    wife.addChild(nullptr);
    ASSERT_EQ(wife.childs.size(), 1u);
    EXPECT_EQ(wife.childs[0], child);
    EXPECT_EQ(w.childs.at(3), child);
}

TEST(WifeModel, NamesAndExperienceFromThePlayersWife) {
    World w;
    auto own = std::make_shared<WifeModel>(&w.env);
    own->name = "苏氏";
    own->exp = 40;
    w.wives[2] = own;
    auto nameless = std::make_shared<WifeModel>(&w.env);
    w.wives[3] = nameless;
    WifeModel probe(&w.env);
    probe.wifeID = 2;
    probe.name = "本名";
    probe.exp = 7;
    // The player's record wins over the model's own fields, with wifeID as the default key. Wife 3
    // has an empty name and wife 50 doesn't exist, so both fall back to the probe's own name.
    EXPECT_EQ(probe.getWifeName(), "苏氏");
    EXPECT_EQ(probe.getWifeName(3), "本名");
    EXPECT_EQ(probe.getWifeName(50), "本名");
    EXPECT_DOUBLE_EQ(probe.getWifeExp(), 40);
    EXPECT_DOUBLE_EQ(probe.getWifeExp(50), 7);
    EXPECT_EQ(probe.playSound(), 7);
    EXPECT_EQ(probe.playSound(11), 7);
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"wife2", "wife11"}));
}

TEST(WifeModel, DialogueLines) {
    World w;
    WifeModel wife(&w.env);
    size_t total = 0;
    // Only some ids have their count pinned here; the sum of 64 guards the rest. Each id needs at
    // least one line, since front() on an empty vector is undefined.
    const std::map<int64_t, size_t> counts = {{1, 6}, {2, 6}, {3, 3}, {7, 3}, {8, 4}, {9, 3}, {17, 3}, {18, 1}, {23, 1}};
    for (int64_t id = 1; id <= 23; ++id) {
        auto lines = wife.getAllSpeackText(id);
        total += lines.size();
        if (counts.count(id)) {
            EXPECT_EQ(lines.size(), counts.at(id)) << id;
        }
        EXPECT_EQ(wife.getSpaeckText(id), lines.front());
    }
    EXPECT_EQ(total, 64u);

    // 30 and 0 lie outside 1 to 23, so each takes the next scripted draw as its id: 8 for the
    // first call, 2 for the second.
    w.draws = {8, 2};
    EXPECT_EQ(wife.getAllSpeackText(30), wife.getAllSpeackText(8));
    EXPECT_EQ(wife.getSpaeckText(0), wife.getAllSpeackText(2).front());
    WifeModel bare;
    EXPECT_EQ(bare.getAllSpeackText(), bare.getAllSpeackText(1));
}

TEST(WifePictures, ImagesAndHeadIcon) {
    testing_harness::TestEngine te;
    WifeModel wife;
    wife.wifeID = 6;
    EXPECT_EQ(wife.createFullBody()->path, "assets/image/wives/role/6.png");
    EXPECT_EQ(wife.createFullStripBody()->path, "assets/image/wives/role_1/6.png");
    EXPECT_EQ(wife.createFullHead(2)->path, "assets/image/wives/head/2.png");
    EXPECT_EQ(wife.createNameImg()->path, "assets/image/wives/name/6.png");

    // The size is set before the icon is built, and the inner container is expected to be 10
    // smaller each way: 120 x 110 gives 110 x 100.
    te->images.setManifestSize("assets/image/box/box7.png", 120, 110);
    auto icon = wife.createHeadIcon();
    ASSERT_EQ(icon->numChildren(), 3);
    EXPECT_EQ(te.imagePaths(icon.get()),
              (std::vector<std::string>{"assets/image/box/box7.png", "assets/image/wives/role/6.png",
                                        "assets/image/props/light_mask.png"}));
    auto* box = icon->child(2);
    // The static_cast below has no check at run time, so the kind is asserted first. Children
    // count from 1.
    ASSERT_EQ(box->kind, engine::Kind::Container);
    EXPECT_DOUBLE_EQ(box->width(), 110);
    EXPECT_DOUBLE_EQ(box->height(), 100);
    auto* body = static_cast<engine::Group*>(box)->child(1);
    EXPECT_DOUBLE_EQ(body->xScale, 0.18);
    EXPECT_DOUBLE_EQ(body->y, 25);
    EXPECT_DOUBLE_EQ(icon->child(3)->y, -7);
}

}  // namespace
