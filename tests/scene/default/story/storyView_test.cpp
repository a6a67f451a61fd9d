// The opening story on the virtual clock: the typing, the taps, the fades between pictures
// and figures, the skip button and the end on the home scene.
#include <gtest/gtest.h>

#include "client/data/clientData.hpp"
#include "client/scene/default/story/storyView.hpp"
#include "client/tools/common.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;
using client::StoryView;

// Builds a whole step with the servant flag at 0 and no sound or music. The empty default for
// roleName matters: a step without a name draws no name text.
json step(int scene, int role, const std::string& text, const std::string& roleName = "") {
    return {{"scene", scene}, {"role", role}, {"isServant", 0}, {"roleName", roleName}, {"text", text},
            {"sound", ""}, {"bgm", ""}};
}

struct StoryWorld : testing_harness::ScreenWorld {
    // The story must be replaced before the scene is opened, because opening draws its first step.
    explicit StoryWorld(json steps) {
        c().clientData->data["story"]["begin"] = std::move(steps);
        open("default.storyView");
    }
    StoryView* story() { return dynamic_cast<StoryView*>(te()->scenes->loaded(StoryView::kModule)); }
    // Past the fade out of black (the transitions' default length twice).
    void pastFade() { advance(1000); }
};

// Counts characters, not bytes: 一二三四 gives 4, although it takes 12 bytes in UTF-8.
size_t chars(const std::string& s) { return common::ustring(s).size(); }

TEST(StoryView, TypesACharacterEvery100Ms) {
    StoryWorld w(json::array({step(1, 0, "一二三四")}));
    w.advance(505);  // black now, the step drawn beneath
    ASSERT_EQ(w.story()->step(), 0);
    // The test counts on from whatever is shown at this moment, so it checks the pace of one
    // character per 100 ms and not the exact start of the typing.
    const size_t start = chars(w.story()->shownText());
    for (size_t i = 1; i <= 4 - start; ++i) {
        w.advance(100);
        EXPECT_EQ(chars(w.story()->shownText()), start + i);
    }
    EXPECT_EQ(w.story()->shownText(), "一二三四");
    // After the last character the typing must have ended, since a tap means something else from
    // then on.
    EXPECT_FALSE(w.story()->typing());
}

TEST(StoryView, ATapMidLineShowsItWholeAndTheNextTapGoesOn) {
    StoryWorld w(json::array({step(1, 0, "天下太平四海升平"), step(2, 0, "第二句")}));
    w.pastFade();
    w.advance(150);
    // Typing begins at about 500 ms, beneath the fade, so at 1150 ms some six of the eight
    // characters are out. The line must still be unfinished here, or the first tap would already
    // go on.
    ASSERT_LT(chars(w.story()->shownText()), 8u);
    w.story()->tapBackground();
    EXPECT_EQ(w.story()->shownText(), "天下太平四海升平");
    EXPECT_EQ(w.story()->step(), 0);
    w.story()->tapBackground();
    EXPECT_EQ(w.story()->step(), 1);
}

TEST(StoryView, TheSamePictureChangesWithoutTheFade) {
    StoryWorld w(json::array({step(1, 0, ""), step(1, 0, "同一处"), step(2, 0, "")}));
    EXPECT_NE(w.find("storyFade"), nullptr) << "the first step comes out of black";
    w.pastFade();
    EXPECT_EQ(w.find("storyFade"), nullptr);
    w.story()->tapBackground();  // an empty line: the first tap goes on
    EXPECT_EQ(w.story()->step(), 1);
    EXPECT_EQ(w.find("storyFade"), nullptr);
    // The line of the second step is still being typed, so this tap only completes it. The tap
    // after the 100 ms goes on to picture 2 and brings the fade back.
    w.story()->tapBackground();
    w.advance(100);
    w.story()->tapBackground();
    EXPECT_NE(w.find("storyFade"), nullptr) << "a new picture";
}

TEST(StoryView, AFirstPlayerStepShowsTheFigureWithoutFadeIn) {
    StoryWorld w(json::array({step(1, -1, "我", "我")}));
    // Role -1 is the player, whose figure has its own scale and stands at full alpha as soon as
    // the black is reached.
    w.advance(505);
    auto* fig = w.find("gStoryFigure");
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->alpha, 1);
    EXPECT_DOUBLE_EQ(fig->xScale, StoryView::kPlayerScale);
    EXPECT_NE(w.find("txtRoleName"), nullptr);
}

TEST(StoryView, ANewFigureFadesInAndTapsWaitForIt) {
    json s = step(1, 3, "来者何人");
    StoryWorld w(json::array({s}));
    // The fade-in has just begun. It is over 200 ms later, and typing starts only then, so the
    // first character comes after another 100 ms, at about 805 ms.
    w.advance(505);
    auto* fig = w.find("gStoryFigure");
    ASSERT_NE(fig, nullptr);
    EXPECT_LT(fig->alpha, 1);
    w.story()->tapBackground();
    EXPECT_EQ(w.story()->shownText(), "") << "a tap during the fade-in does nothing";
    w.advance(200);
    EXPECT_EQ(fig->alpha, 1);
    w.advance(100);
    EXPECT_EQ(chars(w.story()->shownText()), 1u);
    EXPECT_NE(w.te().imagePaths(), std::vector<std::string>{});
}

TEST(StoryView, RoleZeroTypesAtOnceAndAnEmptyNameDrawsNone) {
    StoryWorld w(json::array({step(1, 0, "旁白")}));
    // Without a figure there is no fade-in to wait for: the first character is out at 605 ms, some
    // 200 ms earlier than with a new figure.
    w.advance(605);
    EXPECT_EQ(w.find("gStoryFigure"), nullptr);
    EXPECT_EQ(chars(w.story()->shownText()), 1u);
    EXPECT_EQ(w.find("txtRoleName"), nullptr);
}

// Both ways out must lead through the same home request, 030100, and home becomes the current
// scene once that has been answered.
TEST(StoryView, TheEndAndTheSkipOpenHomeWithAFade) {
    for (bool viaSkip : {false, true}) {
        StoryWorld w(json::array({step(1, 0, "完")}));
        w.pastFade();
        if (viaSkip) {
            ASSERT_TRUE(w.tapName("btnSkip"));
        } else {
            w.story()->tapBackground();
            w.story()->tapBackground();
        }
        w.advance(1000);
        ASSERT_TRUE(w.reply("030100", w.fixture("server/030100.json"))) << viaSkip;
        EXPECT_EQ(w.currentScene(), "scene.home.homeView") << viaSkip;
    }
    EXPECT_EQ(StoryView::endOptions().effect, "fade");
}

TEST(StoryView, AnEmptyStoryOpensHomeAtOnce) {
    StoryWorld w(json::array());
    // No tap is needed: with no step to draw, the scene goes on by itself.
    w.advance(600);
    ASSERT_TRUE(w.reply("030100", w.fixture("server/030100.json")));
    EXPECT_EQ(w.currentScene(), "scene.home.homeView");
}

TEST(StoryView, StepsWithMissingFieldsPlayWithDefaults) {
    // The first step is an empty object, the second is not even an object, and the third has a
    // text only. The first two therefore have empty lines, and one tap each is enough to reach
    // step 2.
    StoryWorld w(json::array({json::object(), json(5), {{"text", "只有一句"}}}));
    w.pastFade();
    w.story()->tapBackground();
    w.pastFade();
    w.story()->tapBackground();
    w.pastFade();
    EXPECT_EQ(w.story()->step(), 2);
    w.story()->tapBackground();
    w.story()->tapBackground();
    w.advance(1000);
    ASSERT_TRUE(w.reply("030100", w.fixture("server/030100.json")));
    EXPECT_EQ(w.currentScene(), "scene.home.homeView");
}

// The servant flag picks the folder: role 7 comes from servant/full with the flag at 1 and from
// story/role when the flag is missing.
TEST(StoryView, PicturePaths) {
    EXPECT_EQ(StoryView::scenePicture(2), "assets/image/story/scene/2.jpg");
    EXPECT_EQ(StoryView::rolePicture({{"role", 7}, {"isServant", 1}}), "assets/image/servant/full/7.png");
    EXPECT_EQ(StoryView::rolePicture({{"role", 7}}), "assets/image/story/role/7.png");
}

}  // namespace
