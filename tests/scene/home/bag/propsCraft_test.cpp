// The item bag's view model: the recipe list and its tests, the craft with its refusals and
// the product's description.
#include <gtest/gtest.h>

#include "client/data/clientData.hpp"
#include "client/util/tablelib.hpp"
#include "scene/home/bag/propsModelWorld.hpp"

namespace {

using namespace props_model_test;

// Json rows go into the two server tables or straight to the view model, and the checks read back
// ids, toasts, requests and the user's stock. A craft runs in two steps: reqCompound first judges
// window and materials and sends 050101, then the reply adds the product, takes the materials and
// raises the count. The counts live in the record kept from the enter reply, so tests that read
// them call enter first. Award and material rows share one shape, with the kind first, the id
// second and the amount last.
TEST(PropsModel, AreaRecipesOpenNowComeFirstThenEveryGeneralOne) {
    ModelWorld t;
    const json some = json::array({{1, 2, 0, 1}});
    t.general() = json::array({recipe(1, 1, some), recipe(2, 5, some, 0, 1, kNow + 10, kNow + 20), recipe(3, 3, some)});
    // Recipe 12 is not time-limited, so its zero window does not matter. 13 opens a second too
    // late, 14 starts exactly at kNow and 15 ends exactly at kNow; those three drop out, as the
    // listing wants kNow strictly inside.
    t.area() = json::array({recipe(11, 1, some, 0, 1, kNow - 10, kNow + 10), recipe(12, 9, some, 0, 0),
                            recipe(13, 4, some, 0, 1, kNow + 1, kNow + 10), recipe(14, 2, some, 0, 1, kNow, kNow + 10),
                            recipe(15, 3, some, 0, 1, kNow - 10, kNow)});
    // Both groups run from high sort to low: 12 (9) and 11 (1) from the area table, then 2 (5), 3
    // (3) and 1 (1). Recipe 2 stays although its window is still to come, since general rows are
    // not filtered by time.
    EXPECT_EQ(t.listed(), (std::vector<int64_t>{12, 11, 2, 3, 1}));
    // The tables themselves are sorted.
    EXPECT_EQ(loose::integer(loose::get(t.general()[0], "mixID")), 2);
    // Open windows include their bounds; the listing does not.
    EXPECT_TRUE(t.m.isOpenLimit(recipe(14, 2, some, 0, 1, kNow, kNow + 10)));
    EXPECT_TRUE(t.m.isOpenLimit(recipe(15, 3, some, 0, 1, kNow - 10, kNow)));
    // kNow lies inside this window, but canTimeout is 0, and a recipe without a time limit does
    // not count as open for a limited time.
    EXPECT_FALSE(t.m.isOpenLimit(recipe(16, 0, some, 0, 0, kNow - 1, kNow + 1)));
}

TEST(PropsModel, RecipesOfEqualSortKeepTheOrderBubbleSortLeaves) {
    ModelWorld t;
    const json some = json::array({{1, 2, 0, 1}});
    t.general() = json::array({recipe(1, 2, some), recipe(2, 2, some), recipe(3, 5, some), recipe(4, 2, some)});
    std::vector<json> copy(t.general().begin(), t.general().end());
    // The expected order is worked out with the shared sort itself, so the three rows of sort 2
    // must come in whatever order that sort leaves them. Another algorithm in the listing could
    // order the ties differently.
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
    // Five of prop 2 and 1000 money are exactly what the user holds, so having just the amount is
    // enough. One more, as in the next list but one, fails.
    const json enough = json::array({{2, 2, 0, 5}, {1, 2, 0, 1000}});
    EXPECT_TRUE(t.m.isMaterialEnough(enough));
    EXPECT_FALSE(t.m.isMaterialEnough(json::array({{2, 2, 0, 6}})));
    EXPECT_FALSE(t.m.isMaterialEnough(json::array()));
    EXPECT_FALSE(t.m.isMaterialEnough(nullptr));
    // With 10 crafts on record a cap of 11 leaves one, a cap of 10 leaves none, and a cap of 0
    // means no limit.
    EXPECT_TRUE(t.m.isCanCompound(recipe(3, 0, enough, 11)));
    EXPECT_FALSE(t.m.isCanCompound(recipe(3, 0, enough, 10)));
    EXPECT_TRUE(t.m.isCanCompound(recipe(3, 0, enough, 0)));
    json noMaterials = recipe(4, 0, nullptr);
    // Passing null still leaves the key in the row; erasing it covers a row that lacks the column
    // altogether.
    noMaterials.erase("materialFormat");
    EXPECT_FALSE(t.m.isCanCompound(noMaterials));
    // The window is no part of the test.
    EXPECT_TRUE(t.m.isCanCompound(recipe(5, 0, enough, 0, 1, kNow + 50, kNow + 60)));
    // The area table is empty in this world, so the answer rests on the general rows: one that
    // can't be made gives false, and adding one that can turns it true.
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
    // Five of prop 2 cover the one that the window cases ask for, so those are refused for their
    // time alone. The short case asks for six.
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
    // configType is id % 3 + 1 in these rows, so recipe 7 has type 2, which is the mixType
    // expected in the request.
    const json r = recipe(7, 0, json::array({{2, 2, 0, 2}, {1, 2, 0, 300}}), 3);
    json answered;
    t.m.reqCompound(r, [&](const json& reply) { answered = reply; });
    const json sent = t.w.sent("050101");
    EXPECT_EQ(sent["mixID"], 7);
    EXPECT_EQ(sent["mixType"], 2);
    EXPECT_EQ(sent["mixTimes"], 1);
    ASSERT_TRUE(t.w.reply("050101", testing_harness::ScreenWorld::fixture("server/050101.json")));
    // The gain follows the reply's info, two of prop 171 on top of the one held, and not the row's
    // own product, which names prop 8. The costs come from the row: 5 - 2 = 3 and 1000 - 300 =
    // 700.
    EXPECT_EQ(t.user().prop(171)->number, 3);
    EXPECT_EQ(t.user().prop(2)->number, 3);
    EXPECT_EQ(t.user().data.money, 700);
    // The enter reply has no pair for recipe 7, so the first craft has to add one, and the second
    // raises it to 2.
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 1);
    EXPECT_EQ(answered["info"], (json::array({2, 171, 0, 2})));
    // The 3 props and 700 money left pay for this craft too. It leaves one of prop 2, just what
    // the uncapped recipe below needs. An empty callback is allowed.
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
    // Three crafts take 3 x 2 of the 10 props and 3 x 300 of the 1000 money.
    EXPECT_EQ(t.user().prop(2)->number, 4);
    EXPECT_EQ(t.user().data.money, 100);
}

TEST(PropsModel, AFailedCraftChangesNothing) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    t.give(2, 5);
    bool done = false;
    t.m.reqCompound(recipe(7, 0, json::array({{2, 2, 0, 2}}), 3), [&](const json&) { done = true; });
    // A stat of 0 marks the failure. Materials are taken when a good reply comes and not when the
    // request goes out, so there is nothing to give back here.
    ASSERT_TRUE(t.w.reply("050101", {{"stat", 0}, {"msg", "失败"}}));
    EXPECT_EQ(t.user().prop(2)->number, 5);
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 0);
    EXPECT_FALSE(done);
}

TEST(PropsModel, TheDescriptionOfAProductIsThePropsEffectOrTheResourceText) {
    ModelWorld t;
    // Kind 2 takes the text from the prop, kind 1 from the baseAttr row of that id, whose text
    // column is spelled "centent". An unknown id or a null product gives an empty string.
    EXPECT_EQ(t.m.itemExplain(json::array({2, 8, 0, 1})), t.user().prop(8)->effect);
    EXPECT_EQ(t.m.itemExplain(json::array({1, 2, 0, 1})),
              loose::str(loose::get(t.w.c().clientData->table("baseAttr"), "2"), "centent"));
    EXPECT_EQ(t.m.itemExplain(json::array({2, 9999, 0, 1})), "");
    EXPECT_EQ(t.m.itemExplain(nullptr), "");
}

}  // namespace
