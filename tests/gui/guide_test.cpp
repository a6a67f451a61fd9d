/*
 * Drives the step guide from saved progress to its end and checks what it draws, sends and
 * reports. setHadDoneGuideID picks the current step, checkTrigger draws that step when its id is
 * among those passed, and checkRun ends it. A step with a save group sends a request, and guideID
 * moves on once the test answers it with a canned reply. Order matters: the ids match nothing
 * until progress is set, and a page ignores taps until its fade is over.
 */
#include <gtest/gtest.h>

#include "gui/guiWorld.hpp"

namespace parts_test {
namespace {

engine::Group* layer(World& w) { return w.guide().group.get(); }

// Looks under the guide's own layer, so the same image elsewhere on the stage does not count. The
// path must match in full.
bool showsImage(World& w, const std::string& path) {
    for (const std::string& p : w.t.imagePaths(layer(w)))
        if (p == path) return true;
    return false;
}

// Walks step 1 through its page and overlay and ends it.
void finishStepOne(World& w) {
    // Several ids are offered, as a screen would do, but the guide opens the one equal to guideID,
    // here 1.
    w.guide().checkTrigger({1, 5, 8, 13});
    // The fade lasts 200, so 250 puts the tap after it. A tap during the fade would leave the page
    // up and the overlay missing.
    w.t.advance(250);
    w.t.tapAt(375, 300);
    // A failed ASSERT returns from this helper alone; the calling test runs on.
    ASSERT_NE(w.t.findByName("gCanTouchArea", layer(w)), nullptr);
    w.guide().checkRun({1});
}

TEST(Guide, NothingSavedStartsWithTheStewardsPage) {
    World w;
    EXPECT_EQ(w.guide().guideID, 0);
    w.guide().checkTrigger({1});
    EXPECT_EQ(layer(w)->numChildren(), 0) << "nothing matches before login";
    // A saved id of 0 means nothing is done yet, so the current step and the resume step are both
    // 1.
    w.guide().setHadDoneGuideID(0);
    EXPECT_EQ(w.guide().guideID, 1);
    ASSERT_NE(w.guide().serverNextData(), nullptr);
    EXPECT_EQ(w.guide().serverNextData()->id, 1);
    w.guide().checkTrigger({1, 5, 8, 13});
    EXPECT_TRUE(showsImage(w, "assets/image/story/scene/6.jpg"));
    EXPECT_TRUE(showsImage(w, "assets/image/servant/full/1.png"));
    EXPECT_TRUE(w.shows("Selk", layer(w)));
    EXPECT_TRUE(w.shows("大人刚刚上任，百废待兴，可先点击【Selk】进行【经营】或【招募】操作。", layer(w)));
    EXPECT_DOUBLE_EQ(layer(w)->alpha, client::GGuide::kStartAlpha);
    w.t.advance(200);
    EXPECT_DOUBLE_EQ(layer(w)->alpha, 1);
}

TEST(Guide, SavedProgressRewindsToTheStartOfTheGroup) {
    struct Case {
        int64_t saved, current, resume;
    };
    // In these rows the resume step is saved + 1, while the current step is the start of its
    // group. Saved 3 resumes at 4, which belongs to the group begun by 1, so 1 is replayed first;
    // saved 4 resumes at 5, which starts a group itself, so nothing is replayed.
    for (const Case& c : {Case{2, 1, 3}, Case{3, 1, 4}, Case{4, 5, 5}, Case{7, 8, 8}, Case{12, 13, 13}}) {
        World w;
        w.guide().setHadDoneGuideID(c.saved);
        EXPECT_EQ(w.guide().guideID, c.current) << "saved " << c.saved;
        ASSERT_NE(w.guide().serverNextData(), nullptr);
        EXPECT_EQ(w.guide().serverNextData()->id, c.resume) << "saved " << c.saved;
    }
}

TEST(Guide, SavedTwoReplaysStepOneAndJumpsToThree) {
    World w;
    w.guide().setHadDoneGuideID(2);
    EXPECT_EQ(w.guide().guideID, 1);
    finishStepOne(w);
    EXPECT_TRUE(w.net.sent.empty()) << "step 1 has no save group";
    // The replayed step leads straight to the resume step 3. From a fresh start, where the resume
    // step is 1, ending step 1 leads to 2 instead.
    EXPECT_EQ(w.guide().guideID, 3);
    EXPECT_EQ(layer(w)->numChildren(), 0);
}

TEST(Guide, LastOrUnknownSavedIdEndsTheGuide) {
    for (int64_t saved : {14, 99}) {
        World w;
        w.guide().setHadDoneGuideID(saved);
        EXPECT_EQ(w.guide().guideID, -1);
        // -1 marks the ended guide and is no step id: passing it must not match the guideID of -1.
        w.guide().checkTrigger({-1, 1, 14});
        EXPECT_EQ(layer(w)->numChildren(), 0);
        // Starts as true so that a false afterwards proves the callback was called.
        bool ran = true;
        w.guide().checkRun({-1}, [&](bool ok) { ran = ok; });
        EXPECT_FALSE(ran);
    }
}

TEST(Guide, EndingASavedStepClosesSendsAndMovesOnWithTheReply) {
    World w;
    w.guide().setHadDoneGuideID(2);
    finishStepOne(w);
    ASSERT_EQ(w.guide().guideID, 3);
    w.guide().checkTrigger({2, 3, 4});
    EXPECT_TRUE(w.shows("2.经营农产：每次操作可收获粮食", layer(w)));
    EXPECT_NE(w.t.findByName("sprFinger", layer(w)), nullptr);
    // Collects each call, so the comparison with {true} also fails if the callback runs twice.
    std::vector<bool> calls;
    EXPECT_TRUE(w.guide().checkRun({2, 3, 4}, [&](bool ok) {
        calls.push_back(ok);
        EXPECT_EQ(w.net.sent.size(), 1u) << "the save is out before the callback";
    }));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(layer(w)->numChildren(), 0);
    EXPECT_EQ(w.net.last(), (json{{"cmd", "010103"}, {"guid", "g-1"}, {"guideID", 3}}));
    EXPECT_EQ(w.guide().guideID, 3) << "the id moves on with the reply";
    // Step 4 is next, but guideID is still 3 until the reply arrives, so a trigger for 4 draws
    // nothing.
    w.guide().checkTrigger({4});
    EXPECT_EQ(layer(w)->numChildren(), 0);
    w.net.answer(canned("010103"));
    EXPECT_EQ(w.guide().guideID, 4);
}

TEST(Guide, AStepEndedTwiceWhileItsSaveIsOutMovesOnOnce) {
    World w;
    w.guide().setHadDoneGuideID(2);
    finishStepOne(w);
    ASSERT_EQ(w.guide().guideID, 3);
    w.guide().checkTrigger({3});
    // Sends the first save. guideID stays 3, which is why the same step can be triggered and ended
    // again below.
    w.guide().checkRun({3});
    w.guide().checkTrigger({3});
    EXPECT_GT(layer(w)->numChildren(), 0) << "shown again until the reply";
    w.guide().checkRun({3});
    ASSERT_EQ(w.net.waiting.size(), 2u);
    w.net.answer(canned("010103"));
    EXPECT_EQ(w.guide().guideID, 4);
    // The late reply also belongs to step 3. If each reply simply advanced the guide, this one
    // would skip 4 and land on 5.
    w.net.answer(canned("010103"));
    EXPECT_EQ(w.guide().guideID, 4) << "the second reply skips nothing";
}

TEST(Guide, ARunOfAnotherStepCallsBackFalse) {
    World w;
    w.guide().setHadDoneGuideID(12);
    ASSERT_EQ(w.guide().guideID, 13);
    w.guide().checkTrigger({13});
    std::vector<bool> calls;
    // 8 is not the current step 13, so nothing is closed or sent, yet the callback still runs and
    // gets the same false that is returned.
    EXPECT_FALSE(w.guide().checkRun({8}, [&](bool ok) { calls.push_back(ok); }));
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(w.guide().guideID, 13);
    EXPECT_GT(layer(w)->numChildren(), 0) << "the overlay of 13 stays";
    EXPECT_TRUE(w.net.sent.empty());
}

TEST(Guide, ATapDuringTheFadeDoesNothing) {
    World w;
    w.guide().setHadDoneGuideID(0);
    w.guide().checkTrigger({1});
    w.t.advance(100);
    w.t.tapAt(375, 300);
    EXPECT_NE(w.t.findByName("gGuideDialogue", layer(w)), nullptr);
    EXPECT_EQ(w.t.findByName("gCanTouchArea", layer(w)), nullptr);
    // 100 + 120 = 220, past the fade of 200, so the same tap now turns the page into the overlay.
    w.t.advance(120);
    w.t.tapAt(375, 300);
    EXPECT_EQ(w.t.findByName("gGuideDialogue", layer(w)), nullptr);
    EXPECT_NE(w.t.findByName("gCanTouchArea", layer(w)), nullptr);
}

TEST(Guide, TheHoleLetsTheGuidedControlBeTapped) {
    World w;
    int pressed = 0;
    // Centred on (130, 815), the control spans x 24.5 to 235.5 and y 600 to 1030. The tap at its
    // centre has to come through the hole of step 1.
    auto control = engine::newRect(nullptr, 130, 815, 211, 430);
    control->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                  // The count ignores the callback's argument; that the run was
                                  // accepted shows in guideID reaching 2.
                                  w.guide().checkRun({1}, [&](bool) { ++pressed; });
                                  return true;
                              }));
    w.t->stage->insert(w.guide().group);  // the layer above the control
    w.guide().setHadDoneGuideID(0);
    w.guide().checkTrigger({1});
    w.t.advance(250);
    w.t.tapAt(375, 300);
    w.t.tapAt(600, 300);  // outside the hole
    EXPECT_EQ(pressed, 0);
    w.t.tapAt(130, 815);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(w.guide().guideID, 2);
    EXPECT_EQ(layer(w)->numChildren(), 0);
}

TEST(Guide, EndingTheLastStepReportsToTheChannelBeforeTheSave) {
    World w;
    std::vector<std::string> order;
    w.guide().services.submitExtraData = [&](int v) {
        // Notes how many requests had gone out when the report came. "after 1" means that the save
        // of 13 was out and that of 14 was not.
        order.push_back("report " + std::to_string(v) + " after " + std::to_string(w.net.sent.size()));
    };
    w.guide().setHadDoneGuideID(13);
    ASSERT_EQ(w.guide().guideID, 13);
    w.guide().checkTrigger({13});
    w.t.advance(250);
    w.t.tapAt(375, 300);
    w.guide().checkRun({13});
    w.net.answer(canned("010103"));
    ASSERT_EQ(w.guide().guideID, 14);
    EXPECT_TRUE(order.empty());
    w.guide().checkTrigger({14});
    w.t.advance(250);
    // Step 14 has two pages: this tap brings up the second, and the tap on that one ends the step
    // without a checkRun.
    w.t.tapAt(375, 300);
    EXPECT_TRUE(w.shows("府中内外已安排妥当，往后便看大人的了！", layer(w)));
    w.t.advance(250);
    w.t.tapAt(375, 300);
    EXPECT_EQ(layer(w)->numChildren(), 0);
    EXPECT_EQ(order, std::vector<std::string>{"report 2 after 1"});
    EXPECT_EQ(w.net.last(), (json{{"cmd", "010103"}, {"guid", "g-1"}, {"guideID", 14}}));
    // The last step waits for its reply like the others, then guideID becomes -1 because no step
    // follows.
    w.net.answer(canned("010103"));
    EXPECT_EQ(w.guide().guideID, -1);
}

TEST(Guide, AGatedStepStaysHiddenAndCurrent) {
    World w;
    json steps = json::array({
        {{"id", 1}, {"officeLV", 2}, {"actions", {{{"guidFunc", "doAction"}, {"plain", ""},
                                                  {"canTouchArea", {{"x", 100}, {"y", 100}, {"width", 50}, {"height", 50}}}}}}},
        {{"id", 2}, {"isHadAdultChild", 1}, {"actions", json::array()}},
    });
    // A second guide on the same context and transport, with its own steps and its own layer,
    // hence g.group instead of layer(w).
    client::GGuide g(w.ctx, w.net, steps);
    g.setHadDoneGuideID(0);
    // One level below the gate of 2: nothing is drawn, but the step is not skipped either. The
    // gate is read again at each trigger, so raising the level is enough.
    w.user().data.officeLV = 1;
    g.checkTrigger({1});
    EXPECT_EQ(g.group->numChildren(), 0);
    EXPECT_EQ(g.guideID, 1);
    w.user().data.officeLV = 2;
    g.checkTrigger({1});
    EXPECT_GT(g.group->numChildren(), 0);
}

TEST(Guide, MalformedStepRecordsAreLeftOutOrDefaulted) {
    World w;
    // The text, the record whose id is not a number and the null are dropped, leaving step 3. Of
    // its actions the 7 is dropped, and the dialogue without any text still makes a page.
    json steps = json::array({"x", {{"id", "a"}}, {{"id", 3}, {"actions", {{{"guidFunc", "dialogue"}}, 7}}}, nullptr});
    client::GGuide g(w.ctx, w.net, steps);
    ASSERT_EQ(g.data().size(), 1u);
    // With nothing saved the guide starts at the first step that was kept, so at 3 and not at a
    // fixed 1.
    g.setHadDoneGuideID(0);
    EXPECT_EQ(g.guideID, 3);
    g.checkTrigger({3});
    w.t.advance(250);
    w.t.tapAt(375, 300);
    EXPECT_EQ(g.guideID, -1) << "the one page left ended the guide";
}

}  // namespace
}  // namespace parts_test
