// The home screen on the screen world: the wife stories, and replies it cannot read.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "scene/home/common/homeWorld.hpp"

namespace {

using json = nlohmann::json;
using client::HomeView;
using client::HomeViewModel;
using home_test::HomeWorld;
using home_test::bubble;

// ---------------------------------------------------------------- wife stories

struct StoryWorld : HomeWorld {
    // Locks the wives that the tests hand out, so that a later isLock of 0 shows that the reply
    // unlocked them. An id the user model does not hold is skipped.
    StoryWorld() {
        for (int64_t id : {20, 21, 22, 23, 5})
            if (auto* wife = user().wife(id)) wife->isLock = 1;
    }
    engine::DisplayObject* story() { return w.find("gWifeStory"); }
    // The text of the current line, or an empty string when no line is on show, as with a wife who
    // has only a card.
    std::string line() {
        auto* t = dynamic_cast<engine::Text*>(w.find("txtStoryLine", story()));
        return t ? t->text() : "";
    }
    // Taps the story after its line has faded in.
    void next() {
        // A tap before the fade has ended is ignored, so without this wait the story would stay on
        // the same line. A failed assertion here leaves only this helper, not the test that called
        // it.
        w.advance(client::HomeView::kLineFadeMs);
        ASSERT_TRUE(w.tapName("maskStory", story()));
    }
    // Taps through the card once it listens.
    void dismissCard() {
        // The card does not take a tap at once; the wait has to come before it.
        w.advance(200);
        ASSERT_TRUE(w.tapName("gMarry"));
    }
};

// The reply names both wives, so one opening plays 10 lines, a card, 5 lines and another card. The
// second story has to start by itself when the first card is dismissed.
TEST(HomeScreenStories, TwoWivesPlayBackToBackEachEndingWithHerCard) {
    StoryWorld t;
    const auto stories = client::wifeStory::load(t.w.c());
    ASSERT_EQ(stories.at(20).lines.size(), 10u);
    ASSERT_EQ(stories.at(21).lines.size(), 5u);
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {20, 21}}}));
    ASSERT_NE(t.story(), nullptr);
    // Wife 20 is unlocked as soon as the reply is handled, before any of her lines is tapped
    // through.
    EXPECT_EQ(t.user().wife(20)->isLock, 0);
    for (int64_t wife : {20, 21}) {
        const auto& lines = stories.at(wife).lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(t.line(), lines[i].text) << wife << " line " << i;
            t.next();
        }
        // The tap on the last line leads to the black mask and the card, not to the next wife.
        EXPECT_NE(t.w.find("maskStoryBlack", t.story()), nullptr) << wife;
        ASSERT_NE(t.w.find("gMarry"), nullptr) << wife;
        t.dismissCard();
        // Dismissing the card takes the mask away as well, so the next wife's first line can be
        // read at the top of the loop.
        EXPECT_EQ(t.w.find("maskStoryBlack", t.story()), nullptr);
    }
    EXPECT_EQ(t.story(), nullptr);
    EXPECT_EQ(t.user().wife(21)->isLock, 0);
}

TEST(HomeScreenStories, TapsDuringALinesFadeInAreIgnored) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {21}}}));
    const std::string first = t.line();
    t.w.advance(100);
    // The tap itself lands on the mask and succeeds; what has to stay unchanged is the line.
    ASSERT_TRUE(t.w.tapName("maskStory", t.story()));
    EXPECT_EQ(t.line(), first);
    t.next();
    const std::string second = t.line();
    EXPECT_NE(second, first);
    // The second line is tried too, because each line has to start its own fade rather than only
    // the first.
    t.w.advance(200);  // 200 + the tap's 15 ms: still fading
    ASSERT_TRUE(t.w.tapName("maskStory", t.story()));
    EXPECT_EQ(t.line(), second);
}

// Wife 5 is unlocked like the others, but the story group opens straight on her card with no line,
// and goes away once the card is dismissed.
TEST(HomeScreenStories, AWifeWithoutAStoryGetsOnlyHerCard) {
    StoryWorld t;
    ASSERT_NE(t.user().wife(5), nullptr);
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {5}}}));
    EXPECT_EQ(t.user().wife(5)->isLock, 0);
    ASSERT_NE(t.story(), nullptr);
    EXPECT_EQ(t.line(), "");
    ASSERT_NE(t.w.find("gMarry"), nullptr);
    t.dismissCard();
    EXPECT_EQ(t.story(), nullptr);
}

TEST(HomeScreenStories, AnEmptyWifeListPlaysNoStory) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", json::array()}}));
    EXPECT_EQ(t.story(), nullptr);
}

TEST(HomeScreenStories, ThePlayersOwnLinesShowHisFigureAndOthersTheirPicture) {
    StoryWorld t;
    ASSERT_TRUE(t.open({{"info", home_test::flags({})}, {"wives", {21}}}));
    // Line 1 is narration; line 2 the wife's; line 3 the player's.
    EXPECT_EQ(t.w.find("imgSpeaker", t.story()), nullptr);
    EXPECT_EQ(t.w.find("txtRoleName", t.story()), nullptr);
    t.next();
    auto* wife = t.w.find("imgSpeaker", t.story());
    ASSERT_NE(wife, nullptr);
    // A wife's picture is drawn at scale 0.7 and the player's own figure at 1.5, which is how the
    // test tells the two apart.
    EXPECT_DOUBLE_EQ(wife->xScale, 0.7);
    t.next();
    EXPECT_TRUE(t.shows("我", t.story()));
    // Looked up again after the tap, since the pointer taken above belongs to the previous line's
    // speaker.
    ASSERT_NE(t.w.find("imgSpeaker", t.story()), nullptr);
    EXPECT_DOUBLE_EQ(t.w.find("imgSpeaker", t.story())->xScale, 1.5);
}

TEST(HomeScreenBadInput, AShortOrEmptyReplyOpensTheScreenWithoutBubblesOrBanner) {
    // The replies are an empty object, an info list of one entry with wife id 999, and fields of
    // the wrong type: info as a string and mission as a number. Each gets a fresh world, so
    // nothing carries over.
    for (const json& reply : {json::object(), json{{"info", {1}}, {"wives", {999}}}, json{{"info", "x"}, {"mission", 2}}}) {
        HomeWorld t;
        ASSERT_TRUE(t.open(reply));
        ASSERT_NE(t.view(), nullptr) << reply.dump();
        for (int f : {HomeViewModel::kAdvisor, HomeViewModel::kBeauty, HomeViewModel::kMatchmaker, HomeViewModel::kChildren})
            EXPECT_EQ(bubble(t.view(), f), nullptr) << reply.dump();
        EXPECT_EQ(t.w.find("gWifeStory"), nullptr);
    }
}

}  // namespace
