// The item bag's view model: the declaration checks, and a craft answered after its screen
// has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/home/bag/propsModelWorld.hpp"

namespace {

using namespace props_model_test;

// A declaration is checked on the client, sent as 050103 and, after a good reply, stored in the
// record that the enter reply created. That record belongs to the user and not to one view model,
// so a craft answered after its model is released still reaches it and another model can read the
// count. The helper builds texts of an exact length in characters, each of which takes several
// bytes.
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
    // The enter reply supplies the declaration that title 62 starts with; a refused text must
    // leave it as it was.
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
    // The same fixture answers both accepted texts, so what is stored is the text that was sent
    // and not something read from the reply.
    EXPECT_EQ(t.m.declaration(62), c.text);
}

// Blank means nothing but spaces, the wide U+3000 included, yet spaces around real text are kept.
// The limit counts characters: 40 pass and 41 do not.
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
    // The reply has to come after the release, or the case would be an ordinary craft. The count
    // is then read through the world's own model.
    model.reset();
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 171, 0, 1})}}));
    EXPECT_EQ(t.user().prop(2)->number, 3);
    EXPECT_EQ(t.m.getHadCompoundTimes(7), 1);
}

}  // namespace
