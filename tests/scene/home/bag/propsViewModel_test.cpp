// The item bag's view model: the enter record with its declaration map and craft counts,
// the result window kinds and the servants by book attributes.
#include <gtest/gtest.h>

#include "scene/home/bag/propsModelWorld.hpp"

namespace {

using namespace props_model_test;

// The enter reply is turned into a record kept on the user, with the declarations as a map by
// title id and the craft counts as a list of pairs. View models read and change that one record,
// so what one of them writes another can see. Later awards can add to it, but only once it exists.
// The remaining tests cover two rules that don't need the record: which result window a list of
// awards calls for, and how unlocked servants are ordered.
TEST(PropsModel, TheEnterReplyIsKeptWithItsDeclarationsAsAMap) {
    ModelWorld t;
    json handed;
    t.m.reqEnter([&](const json& r) { handed = r; });
    ASSERT_TRUE(t.w.reply("050102", props_test::enterReply()));
    ASSERT_TRUE(t.user().sceneData.propSceneEnterData);
    const json& kept = *t.user().sceneData.propSceneEnterData;
    EXPECT_EQ(kept["decl"], (json{{"62", "忠君爱国，造福一方"}, {"63", ""}}));
    EXPECT_EQ(kept["mix"], (json::array({{1, 2}, {3, 10}})));
    // The callback gets the reply after the conversion, so callers see the map as well.
    EXPECT_EQ(handed["decl"], kept["decl"]);
    EXPECT_EQ(t.m.declaration(62), "忠君爱国，造福一方");
    EXPECT_EQ(t.m.declaration(64), "");
    EXPECT_EQ(t.m.getHadCompoundTimes(3), 10);
    EXPECT_EQ(t.m.getHadCompoundTimes(2), 0);
    // Kept: a second enter sends nothing and hands nothing on.
    bool called = false;
    // With the record there, the callback runs at once, before reqEnter returns, and gets null.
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

// Anything of the wrong type falls back to empty: a text or a ready-made map as decl, a number or
// an object as mix, entries that are not pairs, or keys that are missing.
INSTANTIATE_TEST_SUITE_P(Replies, PropsBadEnter,
                         ::testing::Values(BadEnterCase{"nothing", json::object()},
                                           BadEnterCase{"declText", {{"decl", "x"}, {"mix", 5}}},
                                           BadEnterCase{"declMap", {{"decl", {{"62", "a"}}}, {"mix", {{"a", 1}}}}},
                                           BadEnterCase{"badPairs", {{"decl", json::array({5, {"x"}, nullptr})}}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsModel, TheMixIsTheKeptRecordsOwnList) {
    ModelWorld t;
    t.enter(props_test::enterReply());
    // mix() hands out a reference into the record, not a copy. The pushed pair makes three with
    // the two from the reply, and a second model finds it there.
    t.m.mix().push_back(json::array({9, 4}));
    EXPECT_EQ(loose::size(loose::get(*t.user().sceneData.propSceneEnterData, "mix")), 3u);
    PropsViewModel fresh(t.w.c());
    fresh.mappingEnter(nullptr);
    EXPECT_EQ(fresh.getHadCompoundTimes(9), 4);
}

TEST(PropsModel, ATitleGainedWhileTheRecordExistsGetsAnEmptyDeclaration) {
    ModelWorld t;
    t.user().award(json::array({{2, 64, 0, 1}}));
    // An award that comes before the enter reply does not create the record.
    EXPECT_FALSE(t.user().sceneData.propSceneEnterData);
    t.enter(props_test::enterReply());
    // 64 is already held by now and still gets its empty entry. 62 has a text, which must not be
    // overwritten, and 67 gets no entry.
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

// 1 stands for a single award, 2 for several and 3 for a servant or wife in first place, even when
// it is alone. A servant in second place does not count, and an empty or null list has no kind at
// all.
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
    // Equal sizes show that the sorting lost and added no servant.
    EXPECT_EQ(list.size(), t.user().getUnLockServant().size());
    // Equal totals may stand side by side in either order.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]->getBookTotalAttr(), list[i]->getBookTotalAttr());
    for (auto* s : list) EXPECT_EQ(s->isLock, 0);
}

}  // namespace
