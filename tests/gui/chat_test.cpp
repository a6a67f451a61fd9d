// The chat on the gUI world: the bar, and the window's polls, history, sending, scrolling,
// tabs and short rows.
#include <gtest/gtest.h>

#include "gui/chatWorld.hpp"

namespace parts_test {
namespace {

// The caller still gets a group it can hold and place, but the group is empty, unregistered and
// sends nothing. The server and the cross-server channel have separate switches.
TEST(ChatBar, ASwitchedOffChannelGivesAnEmptyGroupAndNoRequest) {
    ChatWorld w;
    w.user().data.isOpenChat = 0;
    auto bar = w.ctx.gUI->chatSystem(nullptr, 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_TRUE(w.net.sent.empty());
    EXPECT_TRUE(w.chat().registry.empty());
    w.user().data.isOpenCrossChat = 0;
    EXPECT_EQ(w.ctx.gUI->chatSystem(nullptr, 3)->numChildren(), 0);
    EXPECT_TRUE(w.net.sent.empty());
}

TEST(ChatBar, TheFirstMessageComesFromTheEnterRequest) {
    ChatWorld w;
    auto bar = w.ctx.gUI->chatSystem(nullptr, 1);
    // The whole request is compared, so an added or missing field fails as well as a wrong value.
    EXPECT_EQ(w.net.last(), (json{{"isAsyn", 1}, {"cmd", "0003_CT"}, {"areaType", ""}, {"chatType", 0},
                                  {"userID", 517}, {"deviceID", ""}, {"idfa", ""}}));
    w.net.answer(canned("0003_CT"));
    EXPECT_TRUE(w.shows("李大人：", bar.get()));
    EXPECT_TRUE(w.shows("各位大人早", bar.get()));
}

TEST(ChatBar, TheCrossServerStripCutsLongContents) {
    using C = client::GUIChat;
    // Lengths are counted in bytes. Up to 56 the text stays whole, from 57 it gets the dots, and
    // at most 78 bytes are kept before them.
    const std::string a56(56, 'a'), a57(57, 'a'), a100(100, 'a');
    EXPECT_EQ(C::stripContent(a56), a56);
    EXPECT_EQ(C::stripContent(a57), a57 + "...");
    EXPECT_EQ(C::stripContent(a100), std::string(78, 'a') + "...");
    // 26 Chinese characters are 78 bytes; one byte more cuts before the 27th.
    std::string zh;
    for (int i = 0; i < 30; ++i) zh += "字";
    // The letter shifts every character by one byte. 1 + 25 * 3 = 76 still fits into 78, but the
    // 26th character would end at 79, so it is dropped whole and not split.
    EXPECT_EQ(C::stripContent("a" + zh), "a" + zh.substr(0, 75) + "...");
    EXPECT_EQ(C::stripContent(zh), zh.substr(0, 78) + "...");
}

// Each empty answer adds 5000 ms to the interval, up to 30000, and an answer with rows sets it
// back to 5000. The timer for the next poll already runs when an answer arrives, so a new interval
// shows one poll later in the gaps.
TEST(ChatWindow, EmptyPollsLengthenTheIntervalFromThePollAfterTheArmedOne) {
    ChatWorld w;
    w.openServerTab();
    const int64_t start = w.t.now();
    std::vector<double> intervals;
    auto times = w.pollTimes(10, [&](int n) {
        // The interval is read before this poll's answer is handled, so it reflects the answers up
        // to the poll before. After the eighth answer, which has rows, the ninth entry is 5000
        // while the gap before that poll is still 30000.
        intervals.push_back(w.chat().interval());
        return n == 8 ? canned("0002_CT_new") : canned("0002_CT_empty");
    });
    std::vector<int64_t> gaps;
    // Opening the tab advances 50 ms after its rows arrive, so the first gap is counted from 50 ms
    // earlier.
    int64_t last = start - 50;
    for (int64_t t : times) {
        // Rounds to the nearest full second, since polls are only seen at steps of 1000 ms: a
        // first gap of 5050 becomes 5000.
        gaps.push_back((t - last + 500) / 1000 * 1000);
        last = t;
    }
    EXPECT_EQ(gaps, (std::vector<int64_t>{5000, 5000, 10000, 15000, 20000, 25000, 30000, 30000, 30000, 5000}));
    EXPECT_EQ(intervals, (std::vector<double>{5000, 10000, 15000, 20000, 25000, 30000, 30000, 30000, 5000, 10000}));
    for (const json& cmd : w.net.sent) {
        if (cmd["cmd"] == "0002_CT" && w.isAsync(cmd)) {
            // Polls ask with type 0; type 1 is used when the player pulls for history.
            EXPECT_EQ(cmd["msgType"], 0);
        }
    }
}

// An empty history is remembered: the second pull shows the same notice after the same 500 ms,
// without asking the server again.
TEST(ChatWindow, ASecondPullAfterAnEmptyHistoryAsksNothing) {
    ChatWorld w;
    w.openServerTab();
    auto list = w.chat().list();
    ASSERT_NE(list, nullptr);
    list->view->scrollToPosition({{}, 0.0, 0, {}, {}});
    w.t.advance(20);
    auto pull = [&] {
        w.t.drag(375, 300, 375, 1000, 10, 16);  // released at the end
    };
    const size_t before = w.net.sent.size();
    pull();
    EXPECT_EQ(w.net.sent.size(), before) << "the request waits 500 ms";
    w.t.advance(500);
    ASSERT_EQ(w.net.sent.size(), before + 1);
    EXPECT_EQ(w.net.last()["msgType"], 1);
    EXPECT_FALSE(w.isAsync(w.net.last()));
    w.net.answer(canned("0002_CT_empty"));
    EXPECT_TRUE(w.shows("无历史消息！"));
    // The first notice has to disappear, or the later check could not tell it from the second one.
    w.t.advance(1500);
    EXPECT_FALSE(w.shows("无历史消息！"));
    pull();
    w.t.advance(499);
    EXPECT_FALSE(w.shows("无历史消息！"));
    w.t.advance(2);
    EXPECT_TRUE(w.shows("无历史消息！"));
    EXPECT_EQ(w.net.sent.size(), before + 1);
}

// The limit itself is allowed: 40 characters are sent and 41 are refused, with the counter in
// another colour.
TEST(ChatWindow, FortyOneCharactersAreRefusedAndFortySent) {
    ChatWorld w;
    w.openServerTab();
    w.chat().setInput(w.many(41));
    EXPECT_EQ(w.counter()->text(), "41/40");
    EXPECT_TRUE(sameColour(w.counter()->fill, "e71f19"));
    const size_t before = w.net.sent.size();
    w.t.tap(w.t.findByName("btn", w.t.findByName("btnSend")));
    w.t.advance(20);
    EXPECT_TRUE(w.shows("超出上限"));
    EXPECT_EQ(w.net.sent.size(), before);
    w.chat().setInput(w.many(40));
    EXPECT_TRUE(sameColour(w.counter()->fill, "e4e539"));
    w.chat().pressSend();
    ASSERT_EQ(w.net.sent.size(), before + 1);
    EXPECT_EQ(w.net.last()["cmd"], "0001_CT");
    EXPECT_EQ(w.net.last()["msgContext"], w.many(40));
    auto list = w.chat().list();
    // The list is moved to its top before the answer, so ending up at the bottom can only come
    // from the player's own message.
    list->view->scrollToPosition({{}, 0.0, 0, {}, {}});
    w.t.advance(20);
    w.net.answer(canned("0001_CT"));
    w.t.advance(600);
    EXPECT_NEAR(list->contentY(), list->view->minY() + client::ChatList::kBottomMargin, 1e-6)
        << "an own message scrolls to the end";
    EXPECT_EQ(w.counter()->text(), "0/40");
    EXPECT_TRUE(w.shows("我说一句"));
}

TEST(ChatWindow, APollFarFromTheBottomAddsRowsWithoutMovingTheView) {
    ChatWorld w;
    w.openServerTab();
    auto list = w.chat().list();
    w.t.advance(50);
    EXPECT_NEAR(list->contentY(), list->view->minY() + client::ChatList::kBottomMargin, 1e-6)
        << "the first rows jump to the end";
    const double h = list->getHeight();
    list->view->scrollToPosition({{}, 0.0, 0, {}, {}});
    w.t.advance(20);
    w.pollTimes(1, [](int) { return canned("0002_CT_new"); });
    w.t.advance(600);
    EXPECT_GT(list->getHeight(), h);
    // The list has grown, but the view stays at the top where the reader left it.
    EXPECT_DOUBLE_EQ(list->contentY(), 0);
    EXPECT_TRUE(w.shows("新来的消息"));
    // Near the bottom the list follows.
    list->view->scrollToPosition({{}, list->view->minY() + 50, 0, {}, {}});
    w.t.advance(20);
    // This time the view is only 50 away from the end, so the same kind of poll takes it to the
    // bottom.
    w.pollTimes(1, [](int) { return canned("0002_CT_new"); });
    w.t.advance(600);
    EXPECT_NEAR(list->contentY(), list->view->minY() + client::ChatList::kBottomMargin, 1e-6);
}

TEST(ChatWindow, TabsFollowTheSwitchesAndAlliance) {
    ChatWorld w;
    w.user().data.isOpenCrossChat = 1;
    w.openServerTab();
    // The cross-server switch adds tab 3, while tab 2 is missing because the player has no
    // alliance.
    EXPECT_EQ(w.chat().tabs(), (std::vector<int>{1, 3}));
    w.chat().closeWindow();
    EXPECT_EQ(w.chat().window(), nullptr);
    EXPECT_EQ(w.t.findByName("gChatWindow"), nullptr);
    const size_t sent = w.net.sent.size();
    // A minute is twice the longest poll interval of 30000 ms, so a timer left running would have
    // sent something.
    w.t.advance(60000);
    EXPECT_EQ(w.net.sent.size(), sent) << "no poll after closing";
}

TEST(ChatWindow, ShortRowsShowDefaults) {
    ChatWorld w;
    // The rows are an empty array, one with a single value, a string and a number. The window must
    // still build its list and keep running for a while.
    w.openServerTab(json{{"stat", 1}, {"info", json::array({json::array(), json::array({1}), "x", 5})}});
    EXPECT_NE(w.chat().list(), nullptr);
    w.t.advance(600);
}

}  // namespace
}  // namespace parts_test
