// The chat window on the gUI world: the history, the cross-server strip, leaving the
// alliance, the server rows' badges, the office gate, editing, the notice band and closing.
#include <gtest/gtest.h>

#include "client/ui/module/inputField.hpp"
#include "client/util/loose.hpp"
#include "gui/chatWorld.hpp"

namespace parts_test {
namespace {

// The history is loaded by pulling the list down at its top. The reply does not change the old
// list but builds a new one, which replaces it a little later, so the test has to fetch the list
// again.
TEST(ChatWindow, AHistoryWithRowsReplacesTheListKeepingTheTopRowsInView) {
    ChatWorld w;
    w.openServerTab();
    auto old = w.chat().list();
    old->view->scrollToPosition({{}, 0.0, 0, {}, {}});
    w.t.advance(20);
    // The height must be read before the reply, because the final scroll position is calculated
    // from it.
    const double oldHeight = old->getHeight();
    w.t.drag(375, 300, 375, 1000, 10, 16);
    w.t.advance(500);
    ASSERT_EQ(w.net.last()["msgType"], 1);
    json older = canned("0002_CT");
    // The sample rows are given an earlier day so that they count as history before the rows
    // already shown.
    for (auto& row : older["info"]) row[4] = "2016-01-02 08:00:00";
    w.net.answer(older);
    auto fresh = w.chat().list();
    EXPECT_EQ(fresh, old) << "the new list takes over after setViewY";
    w.t.advance(100);
    fresh = w.chat().list();
    ASSERT_NE(fresh, old);
    EXPECT_FALSE(old->exists());
    // The added height is scrolled away so that the earlier top rows stay in view, with 80 left
    // above them. With heights of 1000 and 3000, for example, the position would be 1000 - 3000 +
    // 80 = -1920.
    EXPECT_NEAR(fresh->contentY(), oldHeight - fresh->getHeight() + 80, 1e-6);
    EXPECT_TRUE(w.shows("成功获取历史消息！"));
    // The cache holds the opening rows and the history together, 20 + 20, so loading history adds
    // to it and does not replace it.
    EXPECT_EQ(loose::size(w.ctx.gReq->data.refreshChatInfo), 40u);
    // Polls now add to the new list.
    w.pollTimes(1, [](int) { return canned("0002_CT_new"); });
    EXPECT_TRUE(w.shows("新来的消息", fresh->view.get()));
}

// The alliance switch is on but the player has no alliance, so tab 2 must be missing and the
// window shows only 1 and 3.
TEST(ChatWindow, ACrossServerStripWithoutAllianceOpensOnTheCrossServerTab) {
    ChatWorld w;
    w.user().data.isOpenCrossChat = 1;
    w.user().data.isOpenAllianceChat = 1;
    // Channel 3 gives a strip in place of a bar. It stays hidden until its own request brings a
    // message.
    auto strip = w.ctx.gUI->chatSystem(nullptr, 3);
    EXPECT_EQ(w.net.last()["cmd"], "0011_CT");
    EXPECT_FALSE(w.t.findByName("gStrip", strip.get())->isVisible) << "hidden while no message exists";
    w.net.answer({{"info", json::array({json::array({7, "孙大人", 12, "跨服相见", "2016-01-03 08:00:00", 1})})}});
    EXPECT_TRUE(w.t.findByName("gStrip", strip.get())->isVisible);
    EXPECT_TRUE(w.shows("孙大人（12区）", strip.get()));
    w.t.tap(w.t.findByName("rectStrip", strip.get()));
    w.t.advance(300);
    ASSERT_NE(w.chat().window(), nullptr);
    EXPECT_EQ(w.chat().tabs(), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.chat().currentChannel(), 3);
    EXPECT_EQ(w.net.last()["cmd"], "0010_CT");
    EXPECT_TRUE(w.shows("*跨服聊天需消耗跨服喇叭x1"));
    EXPECT_TRUE(w.t.findByName("gLowerCross")->isVisible);
    w.chat().setInput("你好");
    w.chat().pressSend();
    EXPECT_TRUE(w.shows("道具不足！"));
    // The last request is still the one that opened the tab, so the refused message was never
    // sent.
    EXPECT_EQ(w.net.last()["cmd"], "0010_CT");
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(ChatWindow, LeavingTheAllianceClosesTheWindowThroughTheScenesBar) {
    ChatWorld w;
    client::bindChatServices(w.ctx);
    // The alert is routed to a text box on the screen, so the test can read its message and press
    // OK.
    w.ctx.gReq->services.alert = [&](const std::string& text, std::function<void()> onOK) {
        w.ctx.gUI->showTextOption({.texts = {text}, .okListener = std::move(onOK), .showType = 2});
    };
    w.t->scenes->registerScene("scene.map.allianceView", [] { return std::make_shared<engine::Scene>(); });
    ASSERT_TRUE(w.t->scenes->gotoScene("scene.map.allianceView"));
    w.t.advance(50);
    engine::Scene* scene = w.t->scenes->current();
    ASSERT_TRUE(scene && scene->view);
    w.user().data.alliance.allianceID = 8;
    w.user().data.isOpenAllianceChat = 1;
    auto bar = w.ctx.gUI->chatSystem(scene->view.get(), 2);
    // The bar is stored on the scene's view as a weak pointer, so it must be locked before it can
    // be compared and the view does not keep it alive.
    auto* stored = scene->view->field<std::weak_ptr<client::ChatBar>>(client::GUIChat::kGroupChatField);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lock(), bar);
    EXPECT_EQ(w.net.last()["cmd"], "0007_CT");
    w.net.answer({{"sessionState", 1}, {"info", json::array({json::array({3, 0, 517, "赵文远", "同盟诸位好", "2016-01-03 08:00:00", 1, 0, 1})})}});
    EXPECT_TRUE(w.shows("同盟诸位好", bar.get()));
    w.t.tap(w.t.findByName("imgChatBar", bar.get()));
    w.t.advance(300);
    ASSERT_NE(w.chat().window(), nullptr);
    EXPECT_EQ(w.chat().currentChannel(), 2);
    EXPECT_TRUE(w.shows("赵文远(盟主)")) << "the cached alliance rows show at once";
    EXPECT_EQ(w.net.last()["cmd"], "0007_CT");
    // A session state of 0 tells the client that the player is no longer in the alliance. It first
    // shows a message, and the window closes only after OK is pressed.
    w.net.answer({{"sessionState", 0}, {"info", json::array()}});
    EXPECT_TRUE(w.shows("你已不在该联盟"));
    auto* box = w.t.findByName("textOption");
    ASSERT_NE(box, nullptr);
    w.t.advance(300);
    w.t.tap(w.t.findByName("btn", w.t.findByName("gOk", box)));
    w.t.advance(20);
    EXPECT_EQ(w.chat().window(), nullptr);
    EXPECT_EQ(w.t.findByName("gChatWindow"), nullptr);
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

// Every case gives one row with its expected time text, colour and badge. Column 1 is the name, 3
// the content, 4 the time, 5 the VIP level and 6 the honour.
TEST(ChatWindow, ServerRowsShowTheirTimeBadgeAndHonourColour) {
    ChatWorld w;
    w.ctx.timelib = std::make_unique<client::Timelib>(w.t.e(), std::make_shared<client::FixedTimeZone>(8 * 3600));
    // Times are judged against this clock. Rows of the same day show hours and minutes, while the
    // second row, 49 hours old, reads as two days ago.
    w.ctx.timelib->setCurTime(2 * 86400 + 9 * 3600);  // 2016-01-03 09:00
    struct Case {
        json row;
        const char *time, *colour, *badge;
    };
    const std::vector<Case> cases = {
        {json::array({1, "甲", 3, "红字", "2016-01-03 08:01:00", 0, 63}), "08:01", "ff4949", "assets/image/user/title/"},
        {json::array({2, "乙", 3, "常字", "2016-01-01 08:00:00", 2, 0}), "二天前", "fff1df", "assets/image/vip/vip2.png"},
        {json::array({3, "丙", 3, "旧字", "2015-12-20 08:00:00", 0, 66}), "一周前", "7bf073", "assets/image/user/title/"},
        {json::array({4, "丁", 3, "无饰", "2016-01-03 07:00:00", 0, 0}), "07:00", "fff1df", ""},
    };
    json rows = json::array();
    for (const Case& c : cases) rows.push_back(c.row);
    w.openServerTab({{"stat", 1}, {"info", rows}});
    const auto found = w.t.findAllByName("gChatRow");
    ASSERT_EQ(found.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.dump());
        engine::DisplayObject* row = nullptr;
        // Rows are matched by name, so the test does not depend on their order in the list.
        for (auto* r : found)
            if (static_cast<engine::Text*>(w.t.findByName("txtRowName", r))->text() == c.row[1]) row = r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<engine::Text*>(w.t.findByName("txtRowTime", row))->text(), c.time);
        auto* content = static_cast<engine::Text*>(w.t.findByName("txtRowContent", row));
        EXPECT_EQ(content->text(), c.row[3]);
        EXPECT_TRUE(sameColour(content->fill, c.colour));
        auto* badge = static_cast<engine::Image*>(w.t.findByName("imgBadge", row));
        if (std::string(c.badge).empty()) {
            EXPECT_EQ(badge, nullptr);
        } else {
            ASSERT_NE(badge, nullptr);
            // Only the beginning of the path is compared, because the honour cases give just the
            // folder. For VIP level 2 the whole path is given.
            EXPECT_EQ(badge->path.rfind(c.badge, 0), 0u) << badge->path;
        }
    }
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(ChatWindow, TheOfficeGateShowsInTheHintAndRefusesToSend) {
    ChatWorld w;
    w.ctx.serverData->data["office"] = json::array();
    // The gate's level 5 picks the fifth name of this table, which is why both texts mention 五品.
    for (const char* n : {"九品", "八品", "七品", "六品", "五品"}) w.ctx.serverData->data["office"].push_back({{"name", n}});
    json rows = canned("0002_CT");
    // The third value is the required office. The player starts at office 3, so sending is refused
    // until the level is raised to 5, and being exactly at the limit is enough.
    rows["config"] = json::array({5000, 5000, 5, 0});
    w.openServerTab(rows);
    EXPECT_TRUE(w.shows("*官品达到五品即可发言"));
    w.chat().setInput("你好");
    const size_t before = w.net.sent.size();
    w.chat().pressSend();
    EXPECT_TRUE(w.shows("发言条件：官品达到五品"));
    EXPECT_EQ(w.net.sent.size(), before);
    w.user().data.officeLV = 5;
    // The text is not entered again: a refused message stays in the input and can be sent once the
    // condition is met.
    w.chat().pressSend();
    ASSERT_EQ(w.net.sent.size(), before + 1);
    EXPECT_EQ(w.net.last()["cmd"], "0001_CT");
}

TEST(ChatWindow, EditingLiftsThePanelAndCountsTheCharacters) {
    ChatWorld w;
    w.openServerTab();
    auto* panel = w.t.findByName("gChatPanel");
    ASSERT_NE(panel, nullptr);
    w.t.advance(400);  // the pop-in is over
    EXPECT_DOUBLE_EQ(panel->y, 667);
    auto* field = static_cast<ui::InputField*>(w.t.findByName("inputChat"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(w.t.tap(field->sensor.get()));
    w.t.advance(1);
    ASSERT_TRUE(field->isEditing());
    // While the field is being edited the whole panel moves up by the keyboard lift, and losing
    // the focus brings it back to 667.
    EXPECT_DOUBLE_EQ(panel->y, 667 - client::GUIChat::kKeyboardLift);
    w.t->input.text("三个字");
    w.t->tick(false);
    // The counter counts characters and not bytes; these three take nine bytes in UTF-8.
    EXPECT_EQ(w.counter()->text(), "3/40");
    engine::setKeyboardFocus(w.t.e(), nullptr);
    w.t.advance(1);
    EXPECT_DOUBLE_EQ(panel->y, 667);
}

TEST(ChatWindow, TheNoticeBandRunsLeftAndStartsAgain) {
    ChatWorld w;
    w.openServerTab();
    auto* notice = w.t.findByName("txtNotice");
    ASSERT_NE(notice, nullptr);
    const double x0 = notice->x;
    w.t.advance(100);
    EXPECT_LT(notice->x, x0);
    // About six frames of 16 ms fit into 100 ms, and a tolerance of one covers the rounding.
    EXPECT_NEAR(x0 - notice->x, 6, 1) << "one point a frame";
    double last = notice->x;
    // The loop ends on the first step that moves the notice to the right, which is the jump back.
    // By then "last" holds the position just before the jump. The limit stops the test if the band
    // never restarts.
    for (int i = 0; i < 200000 && notice->x <= last; ++i) {
        last = notice->x;
        w.t.advance(16);
    }
    EXPECT_LT(last + notice->width(), 1) << "wholly gone on the left";
    EXPECT_NEAR(notice->x, 750, 2) << "back at the right edge";
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(ChatWindow, ClosingShowsTheNewestCachedRowOnTheBar) {
    ChatWorld w;
    w.openServerTab();
    EXPECT_TRUE(w.shows("各位大人早", w.bar.get())) << "the bar's own first message until then";
    // The function must be set before it is called, since calling an empty std::function throws.
    ASSERT_TRUE(w.bar->closeFunc);
    w.bar->closeFunc();
    EXPECT_EQ(w.chat().window(), nullptr);
    // The bar now shows the last of the 20 rows cached by the window, in place of the message it
    // loaded for itself.
    EXPECT_TRUE(w.shows("第20条消息", w.bar.get()));
    EXPECT_TRUE(w.shows("官员20：", w.bar.get()));
}

}  // namespace
}  // namespace parts_test
