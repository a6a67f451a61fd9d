// The item bag's view model: the enter record with its declaration map and craft counts,
// the result window kinds, the servants by book attributes, the recipe list and its tests,
// the craft with its refusals and the declaration checks.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/util/tablelib.hpp"
#include "harness/caseName.hpp"
#include "scene/home/bag/propsWorld.hpp"

namespace {

using json = nlohmann::json;
using client::PropsViewModel;
using props_test::PropsWorld;
using props_test::kNow;

// A recipe row: mixID, type, sort, product, materials, cap, time-limited, window.
json recipe(int64_t id, double sort, json materials, int64_t cap = 0, int64_t timed = 0, double start = 0, double end = 0) {
    return {{"mixID", id},     {"configType", id % 3 + 1}, {"sort", sort},      {"productFormat", json::array({{2, 8, 0, 1}})},
            {"materialFormat", std::move(materials)},    {"maxTimes", cap},   {"canTimeout", timed},
            {"aStart", start}, {"aEnd", end}};
}

struct ModelWorld : PropsWorld {
    PropsViewModel m{w.c()};
    ModelWorld() {
        w.c().serverData->data["propsMix"] = json::array();
        w.c().serverData->data["propsMixArea"] = json::array();
    }
    json& general() { return w.c().serverData->data["propsMix"]; }
    json& area() { return w.c().serverData->data["propsMixArea"]; }
    std::vector<int64_t> listed() {
        std::vector<int64_t> ids;
        for (const json& r : m.getCompoundConfig()) ids.push_back(loose::integer(loose::get(r, "mixID")));
        return ids;
    }
    // Enters with a reply, as the first opening does.
    void enter(const json& reply) {
        m.reqEnter([](const json&) {});
        w.reply("050102", reply);
    }
};

TEST(PropsModel, TheEnterReplyIsKeptWithItsDeclarationsAsAMap) {
    ModelWorld t;
    json handed;
    t.m.reqEnter([&](const json& r) { handed = r; });
    ASSERT_TRUE(t.w.reply("050102", props_test::enterReply()));
    ASSERT_TRUE(t.user().sceneData.propSceneEnterData);
    const json& kept = *t.user().sceneData.propSceneEnterData;
    EXPECT_EQ(kept["decl"], (json{{"62", "忠君爱国，造福一方"}, {"63", ""}}));
    EXPECT_EQ(kept["mix"], (json::array({{1, 2}, {3, 10}})));
    EXPECT_EQ(handed["decl"], kept["decl"]);
    EXPECT_EQ(t.m.declaration(62), "忠君爱国，造福一方");
    EXPECT_EQ(t.m.declaration(64), "");
    EXPECT_EQ(t.m.getHadCompoundTimes(3), 10);
    EXPECT_EQ(t.m.getHadCompoundTimes(2), 0);
    // Kept: a second enter sends nothing and hands nothing on.
    bool called = false;
    t.m.reqEnter([&](const json& r) {
        called = true;
        EXPECT_TRUE(r.is_null());
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(t.count("050102"), 1u);
}

struct BadEnterCase {
    const char* name;
    json reply;
};
class PropsBadEnter : public ::testing::TestWithParam<BadEnterCase> {};

TEST_P(PropsBadEnter, GivesAnEmptyMapAndAnEmptyList) {
    ModelWorld t;
    t.enter(GetParam().reply);
    ASSERT_TRUE(t.user().sceneData.propSceneEnterData);
    EXPECT_EQ((*t.user().sceneData.propSceneEnterData)["decl"], json::object());
    EXPECT_EQ(t.m.mix(), json::array());
    EXPECT_EQ(t.m.getHadCompoundTimes(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, PropsBadEnter,
                         ::testing::Values(BadEnterCase{"nothing", json::object()},
                                           BadEnterCase{"declText", {{"decl", "x"}, {"mix", 5}}},
                                           BadEnterCase{"declMap", {{"decl", {{"62", "a"}}}, {"mix", {{"a", 1}}}}},
                                           BadEnterCase{"badPairs", {{"decl", json::array({5, {"x"}, nullptr})}}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsModel, TheMixIsTheKeptRecordsOwnList) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.m.mix().push_back(json::array({9, 4}));
    EXPECT_EQ(loose::size(loose::get(*t.user().sceneData.propSceneEnterData, "mix")), 3u);
    PropsViewModel fresh(t.w.c());
    fresh.mappingEnter(nullptr);
    EXPECT_EQ(fresh.getHadCompoundTimes(9), 4);
}

TEST(PropsModel, ATitleGainedWhileTheRecordExistsGetsAnEmptyDeclaration) {
    ModelWorld t;
    t.user().award(json::array({{2, 64, 0, 1}}));
    EXPECT_FALSE(t.user().sceneData.propSceneEnterData);
    t.enter(props_test::enterReply());
    t.user().award(json::array({{2, 64, 0, 1}, {2, 62, 0, 1}, {2, 67, 0, 1}}));
    const json& decl = (*t.user().sceneData.propSceneEnterData)["decl"];
    EXPECT_EQ(decl["64"], "");
    EXPECT_EQ(decl["62"], "忠君爱国，造福一方");
    EXPECT_FALSE(decl.contains("67"));
}

struct WindowCase {
    const char* name;
    json awards;
    std::optional<int> kind;
};
class PropsWindowKind : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PropsWindowKind, FollowsTheFirstAwardAndTheCount) {
    EXPECT_EQ(PropsViewModel::getWindomType(GetParam().awards), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PropsWindowKind,
    ::testing::Values(WindowCase{"empty", json::array(), std::nullopt}, WindowCase{"none", nullptr, std::nullopt},
                      WindowCase{"one", json::array({{1, 2, 0, 5}}), 1}, WindowCase{"two", json::array({{1, 2, 0, 5}, {2, 3, 0, 1}}), 2},
                      WindowCase{"servant", json::array({{3, 2, 17, 1}}), 3}, WindowCase{"wife", json::array({{4, 2, 1, 1}}), 3},
                      WindowCase{"servantSecond", json::array({{1, 2, 0, 5}, {3, 2, 17, 1}}), 2}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PropsModel, TheUnlockedServantsComeByBookAttributesHighestFirst) {
    ModelWorld t;
    const auto list = t.m.getUnLockServantsBySort();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.size(), t.user().getUnLockServant().size());
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]->getBookTotalAttr(), list[i]->getBookTotalAttr());
    for (auto* s : list) EXPECT_EQ(s->isLock, 0);
}

TEST(PropsModel, AreaRecipesOpenNowComeFirstThenEveryGeneralOne) {
    ModelWorld t;
    const json some = json::array({{1, 2, 0, 1}});
    t.general() = json::array({recipe(1, 1, some), recipe(2, 5, some, 0, 1, kNow + 10, kNow + 20), recipe(3, 3, some)});
    t.area() = json::array({recipe(11, 1, some, 0, 1, kNow - 10, kNow + 10), recipe(12, 9, some, 0, 0),
                            recipe(13, 4, some, 0, 1, kNow + 1, kNow + 10), recipe(14, 2, some, 0, 1, kNow, kNow + 10),
                            recipe(15, 3, some, 0, 1, kNow - 10, kNow)});
    EXPECT_EQ(t.listed(), (std::vector<int64_t>{12, 11, 2, 3, 1}));
    // The tables themselves are sorted.
    EXPECT_EQ(loose::integer(loose::get(t.general()[0], "mixID")), 2);
    // Open windows include their bounds; the listing does not.
    EXPECT_TRUE(t.m.isOpenLimit(recipe(14, 2, some, 0, 1, kNow, kNow + 10)));
    EXPECT_TRUE(t.m.isOpenLimit(recipe(15, 3, some, 0, 1, kNow - 10, kNow)));
    EXPECT_FALSE(t.m.isOpenLimit(recipe(16, 0, some, 0, 0, kNow - 1, kNow + 1)));
}

TEST(PropsModel, RecipesOfEqualSortKeepTheOrderBubbleSortLeaves) {
    ModelWorld t;
    const json some = json::array({{1, 2, 0, 1}});
    t.general() = json::array({recipe(1, 2, some), recipe(2, 2, some), recipe(3, 5, some), recipe(4, 2, some)});
    std::vector<json> copy(t.general().begin(), t.general().end());
    tablelib::bubbleSort(copy, [](const json& a, const json& b) { return loose::num(a, "sort", 0) > loose::num(b, "sort", 0); });
    std::vector<int64_t> expected;
    for (const json& r : copy) expected.push_back(loose::integer(loose::get(r, "mixID")));
    EXPECT_EQ(t.listed(), expected);
}

TEST(PropsModel, CraftableWantsMaterialsAndARecipeUnderItsCap) {
    ModelWorld t;
    t.enter(props_test::enterReply());  // recipe 3 made 10 times
    t.give(2, 5);
    t.user().data.money = 1000;
    const json enough = json::array({{2, 2, 0, 5}, {1, 2, 0, 1000}});
    EXPECT_TRUE(t.m.isMaterialEnough(enough));
    EXPECT_FALSE(t.m.isMaterialEnough(json::array({{2, 2, 0, 6}})));
    EXPECT_FALSE(t.m.isMaterialEnough(json::array()));
    EXPECT_FALSE(t.m.isMaterialEnough(nullptr));
    EXPECT_TRUE(t.m.isCanCompound(recipe(3, 0, enough, 11)));
    EXPECT_FALSE(t.m.isCanCompound(recipe(3, 0, enough, 10)));
    EXPECT_TRUE(t.m.isCanCompound(recipe(3, 0, enough, 0)));
    json noMaterials = recipe(4, 0, nullptr);
    noMaterials.erase("materialFormat");
    EXPECT_FALSE(t.m.isCanCompound(noMaterials));
    // The window is no part of the test.
    EXPECT_TRUE(t.m.isCanCompound(recipe(5, 0, enough, 0, 1, kNow + 50, kNow + 60)));
    t.general() = json::array({noMaterials});
    EXPECT_FALSE(t.m.isHadCanCompound());
    t.general().push_back(recipe(6, 0, enough));
    EXPECT_TRUE(t.m.isHadCanCompound());
}

struct RefusalCase {
    const char* name;
    json recipe;
    const char* toast;
};
class PropsCraftRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PropsCraftRefusal, ToastsAndSendsNothing) {
    ModelWorld t;
    t.give(2, 5);
    bool done = false;
    t.m.reqCompound(GetParam().recipe, [&](const json&) { done = true; });
    t.w.advance(10);
    EXPECT_TRUE(t.shows(GetParam().toast));
    EXPECT_EQ(t.count("050101"), 0u);
    EXPECT_FALSE(done);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PropsCraftRefusal,
    ::testing::Values(RefusalCase{"windowClosed", recipe(1, 0, json::array({{2, 2, 0, 1}}), 0, 1, kNow + 5, kNow + 50),
                                  "限时合成时间已过"},
                      RefusalCase{"windowOver", recipe(1, 0, json::array({{2, 2, 0, 1}}), 0, 1, kNow - 50, kNow - 1),
                                  "限时合成时间已过"},
                      RefusalCase{"emptyMaterials", recipe(1, 0, json::array()), "材料不足！"},
                      RefusalCase{"shortMaterials", recipe(1, 0, json::array({{2, 2, 0, 6}})), "材料不足！"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PropsModel, ACraftGainsTheProductTakesTheMaterialsAndCountsACappedRecipe) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.give(2, 5);
    t.give(171, 1);
    t.user().data.money = 1000;
    const json r = recipe(7, 0, json::array({{2, 2, 0, 2}, {1, 2, 0, 300}}), 3);
    json answered;
    t.m.reqCompound(r, [&](const json& reply) { answered = reply; });
    const json sent = t.w.sent("050101");
    EXPECT_EQ(sent["mixID"], 7);
    EXPECT_EQ(sent["mixType"], 2);
    EXPECT_EQ(sent["mixTimes"], 1);
    ASSERT_TRUE(t.w.reply("050101", testing_harness::ScreenWorld::fixture("server/050101.json")));
    EXPECT_EQ(t.user().prop(171)->number, 3);
    EXPECT_EQ(t.user().prop(2)->number, 3);
    EXPECT_EQ(t.user().data.money, 700);
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 1);
    EXPECT_EQ(answered["info"], (json::array({2, 171, 0, 2})));
    t.m.reqCompound(r, {});
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 171, 0, 2})}}));
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 2);
    // An uncapped recipe is never counted.
    t.m.reqCompound(recipe(8, 0, json::array({{2, 2, 0, 1}})), {});
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 171, 0, 2})}}));
    EXPECT_EQ(t.m.getHadCompoundTimes(8), 0);
}

TEST(PropsModel, ACraftOfSeveralTakesEachMaterialThatManyTimes) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.give(2, 10);
    t.user().data.money = 1000;
    t.m.reqCompound(recipe(7, 0, json::array({{2, 2, 0, 2}, {1, 2, 0, 300}})), {}, 3);
    EXPECT_EQ(t.w.sent("050101")["mixTimes"], 3);
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 171, 0, 6})}}));
    EXPECT_EQ(t.user().prop(2)->number, 4);
    EXPECT_EQ(t.user().data.money, 100);
}

TEST(PropsModel, AFailedCraftChangesNothing) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.give(2, 5);
    bool done = false;
    t.m.reqCompound(recipe(7, 0, json::array({{2, 2, 0, 2}}), 3), [&](const json&) { done = true; });
    ASSERT_TRUE(t.w.reply("050101", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(t.user().prop(2)->number, 5);
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 0);
    EXPECT_FALSE(done);
}

TEST(PropsModel, TheDescriptionOfAProductIsThePropsEffectOrTheResourceText) {
    ModelWorld t;
    EXPECT_EQ(t.m.itemExplain(json::array({2, 8, 0, 1})), t.user().prop(8)->effect);
    EXPECT_EQ(t.m.itemExplain(json::array({1, 2, 0, 1})),
              loose::str(loose::get(t.w.c().clientData->table("baseAttr"), "2"), "centent"));
    EXPECT_EQ(t.m.itemExplain(json::array({2, 9999, 0, 1})), "");
    EXPECT_EQ(t.m.itemExplain(nullptr), "");
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct DeclareCase {
    const char* name;
    std::string text;
    const char* toast;  // none: sent
};
class PropsDeclare : public ::testing::TestWithParam<DeclareCase> {};

TEST_P(PropsDeclare, ChecksTheTextBeforeSending) {
    const DeclareCase& c = GetParam();
    ModelWorld t;
    t.enter(props_test::enterReply());
    bool done = false;
    t.m.reqEditDeclare(62, c.text, [&](const json&) { done = true; });
    t.w.advance(10);
    if (c.toast) {
        EXPECT_TRUE(t.shows(c.toast));
        EXPECT_EQ(t.count("050103"), 0u);
        EXPECT_EQ(t.m.declaration(62), "忠君爱国，造福一方");
        return;
    }
    const json sent = t.w.sent("050103");
    EXPECT_EQ(sent["attach"], c.text);
    EXPECT_EQ(sent["propID"], 62);
    ASSERT_TRUE(t.w.reply("050103", testing_harness::ScreenWorld::fixture("server/050103.json")));
    EXPECT_TRUE(done);
    EXPECT_EQ(t.m.declaration(62), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PropsDeclare,
    ::testing::Values(DeclareCase{"spaces", "   ", "宣言不能为空！"}, DeclareCase{"wideSpaces", "\u3000 \u3000", "宣言不能为空！"},
                      DeclareCase{"empty", "", "宣言不能为空！"}, DeclareCase{"quote", "为\"民", "宣言不允许包含\"！"},
                      DeclareCase{"forty", repeat("忠", 40), nullptr}, DeclareCase{"fortyOne", repeat("忠", 41), "宣言超过40个字符！"},
                      DeclareCase{"spacesKept", " 为国 为民 ", nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {

TEST(PropsModel, ACraftAnsweredAfterItsScreenHasGoneStillCountsIntoTheRecord) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.give(2, 5);
    auto model = std::make_shared<PropsViewModel>(t.w.c());
    model->reqCompound(recipe(7, 0, json::array({{2, 2, 0, 2}}), 3), {});
    model.reset();
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 171, 0, 1})}}));
    EXPECT_EQ(t.user().prop(2)->number, 3);
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 1);
}

}  // namespace
