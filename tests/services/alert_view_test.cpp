/*
 * Shows alerts on a test engine and checks that the drawing blocks taps underneath, passes on the
 * chosen button, and goes away once answered.
 */
#include <gtest/gtest.h>

#include "engine/alert_view.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

TEST(AlertView, DrawsTheAlertAndAButtonTapAnswersIt) {
    TestEngine t;
    engine::installAlertView(t.e());
    int beneath = 0;
    auto under = engine::newRect(nullptr, 375, 200, 750, 400);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
                                ++beneath;
                                return true;
                            }));
    int got = -1;
    // The callback gets button numbers counted from 1, so tapping the second label, alertButton2,
    // gives 2.
    t->alerts.show("提示", "确定退出游戏吗?", {"确定", "取消"}, [&](int i) { got = i; });
    EXPECT_NE(t.findText("确定退出游戏吗?"), nullptr);
    EXPECT_NE(t.findText("提示"), nullptr);
    t.tapAt(375, 100);  // on the dim: nothing beneath hears it
    EXPECT_EQ(beneath, 0);
    ASSERT_NE(t.findByName("alertButton2"), nullptr);
    t.tap(t.findByName("alertButton2"));
    t.advance(1);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(t.findByName("alert"), nullptr);
    EXPECT_EQ(t.findText("确定退出游戏吗?"), nullptr);
    // The same point now reaches the rectangle, so the zero above was the alert's doing and not a
    // tap that missed.
    t.tapAt(375, 100);
    EXPECT_EQ(beneath, 1);
}

TEST(AlertView, ScriptedAnswersCloseTheDrawingToo) {
    TestEngine t;
    engine::installAlertView(t.e());
    int got = -1;
    t->alerts.script(1);
    t->alerts.show("下载失败", "", {"确定"}, [&](int i) { got = i; });
    t.advance(1);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(t.findByName("alert"), nullptr);
}
