#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/util/loose.hpp"
#include "gui/guiWorld.hpp"

namespace parts_test {
namespace {

struct ChatWorld : World {
    client::ChatBarPtr bar;
    ChatWorld() {
        user().data.isOpenChat = 1;
        user().data.officeLV = 3;
        user().data.nickName = "赵文远";
    }
    client::GUIChat& chat() { return ctx.gUI->chat; }
    // A server bar with its first message, and the window opened from it on the server tab.
    void openServerTab(const json& rows = canned("0002_CT")) {
        bar = ctx.gUI->chatSystem(nullptr, 1);
        net.answer(canned("0003_CT"));
        t.tap(t.findByName("imgChatBar"));
        t.advance(300);
        ASSERT_NE(chat().window(), nullptr);
        ASSERT_EQ(net.last().value("cmd", ""), "0002_CT");
        net.answer(rows);
        t.advance(50);
    }
    bool isAsync(const json& cmd) { return cmd.value("isAsyn", json()) == json(1); }
    // Advances in 1000 ms steps, answering every poll at once; the times of the polls.
    std::vector<int64_t> pollTimes(int polls, const std::function<json(int)>& reply) {
        std::vector<int64_t> at;
        for (int guard = 0; static_cast<int>(at.size()) < polls && guard < 400; ++guard) {
            t.advance(1000);
            while (!net.waiting.empty()) {
                EXPECT_TRUE(isAsync(net.waiting.front().data));
                at.push_back(t.now());
                net.answer(reply(static_cast<int>(at.size())));
            }
        }
        return at;
    }
    engine::Text* counter() { return static_cast<engine::Text*>(t.findByName("txtCounter")); }
    std::string many(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "字";
        return s;
    }
};

bool sameColour(const engine::Color& c, const char* hex) {
    const auto h = client::GColor::hex(hex);
    return std::abs(c.r - h[0]) < 1e-6 && std::abs(c.g - h[1]) < 1e-6 && std::abs(c.b - h[2]) < 1e-6;
}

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
    EXPECT_EQ(w.net.last(), (json{{"isAsyn", 1}, {"cmd", "0003_CT"}, {"areaType", ""}, {"chatType", 0},
                                  {"userID", 517}, {"deviceID", ""}, {"idfa", ""}}));
    w.net.answer(canned("0003_CT"));
    EXPECT_TRUE(w.shows("李大人：", bar.get()));
    EXPECT_TRUE(w.shows("各位大人早", bar.get()));
}

TEST(ChatBar, TheCrossServerStripCutsLongContents) {
    using C = client::GUIChat;
    const std::string a56(56, 'a'), a57(57, 'a'), a100(100, 'a');
    EXPECT_EQ(C::stripContent(a56), a56);
    EXPECT_EQ(C::stripContent(a57), a57 + "...");
    EXPECT_EQ(C::stripContent(a100), std::string(78, 'a') + "...");
    // 26 Chinese characters are 78 bytes; one byte more cuts before the 27th.
    std::string zh;
    for (int i = 0; i < 30; ++i) zh += "字";
    EXPECT_EQ(C::stripContent("a" + zh), "a" + zh.substr(0, 75) + "...");
    EXPECT_EQ(C::stripContent(zh), zh.substr(0, 78) + "...");
}

TEST(ChatWindow, EmptyPollsLengthenTheIntervalFromThePollAfterTheArmedOne) {
    ChatWorld w;
    w.openServerTab();
    const int64_t start = w.t.now();
    std::vector<double> intervals;
    auto times = w.pollTimes(10, [&](int n) {
        intervals.push_back(w.chat().interval());
        return n == 8 ? canned("0002_CT_new") : canned("0002_CT_empty");
    });
    std::vector<int64_t> gaps;
    int64_t last = start - 50;
    for (int64_t t : times) {
        gaps.push_back((t - last + 500) / 1000 * 1000);
        last = t;
    }
    EXPECT_EQ(gaps, (std::vector<int64_t>{5000, 5000, 10000, 15000, 20000, 25000, 30000, 30000, 30000, 5000}));
    EXPECT_EQ(intervals, (std::vector<double>{5000, 10000, 15000, 20000, 25000, 30000, 30000, 30000, 5000, 10000}));
    for (const json& cmd : w.net.sent) {
        if (cmd["cmd"] == "0002_CT" && w.isAsync(cmd)) {
            EXPECT_EQ(cmd["msgType"], 0);
        }
    }
}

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
    w.t.advance(1500);
    EXPECT_FALSE(w.shows("无历史消息！"));
    pull();
    w.t.advance(499);
    EXPECT_FALSE(w.shows("无历史消息！"));
    w.t.advance(2);
    EXPECT_TRUE(w.shows("无历史消息！"));
    EXPECT_EQ(w.net.sent.size(), before + 1);
}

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
    EXPECT_DOUBLE_EQ(list->contentY(), 0);
    EXPECT_TRUE(w.shows("新来的消息"));
    // Near the bottom the list follows.
    list->view->scrollToPosition({{}, list->view->minY() + 50, 0, {}, {}});
    w.t.advance(20);
    w.pollTimes(1, [](int) { return canned("0002_CT_new"); });
    w.t.advance(600);
    EXPECT_NEAR(list->contentY(), list->view->minY() + client::ChatList::kBottomMargin, 1e-6);
}

TEST(ChatWindow, TabsFollowTheSwitchesAndAlliance) {
    ChatWorld w;
    w.user().data.isOpenCrossChat = 1;
    w.openServerTab();
    EXPECT_EQ(w.chat().tabs(), (std::vector<int>{1, 3}));
    w.chat().closeWindow();
    EXPECT_EQ(w.chat().window(), nullptr);
    EXPECT_EQ(w.t.findByName("gChatWindow"), nullptr);
    const size_t sent = w.net.sent.size();
    w.t.advance(60000);
    EXPECT_EQ(w.net.sent.size(), sent) << "no poll after closing";
}

TEST(ChatWindow, ShortRowsShowDefaults) {
    ChatWorld w;
    w.openServerTab(json{{"stat", 1}, {"info", json::array({json::array(), json::array({1}), "x", 5})}});
    EXPECT_NE(w.chat().list(), nullptr);
    w.t.advance(600);
}

TEST(PlayerCard, NoReportButtonFromARankingOrTheOwnMessage) {
    ChatWorld w;
    w.ctx.gUI->playerInfo({9, 3, "", nullptr});
    EXPECT_EQ(w.net.last()["cmd"], "0005_CT");
    EXPECT_EQ(w.net.last()["areaType"], 3);
    w.net.answer(canned("0005_CT"));
    EXPECT_NE(w.t.findByName("gPlayerInfo"), nullptr);
    EXPECT_EQ(w.t.findByName("btnReport"), nullptr);
    EXPECT_FALSE(w.shows("举报"));

    // From the player's own row in the chat.
    w.t.findByName("gPlayerInfo")->removeSelf();
    w.openServerTab();
    w.chat().setInput("我说一句");
    w.chat().pressSend();
    w.net.answer(canned("0001_CT"));
    w.t.advance(700);
    engine::DisplayObject* own = nullptr;
    for (auto* n : w.t.findAllByName("txtRowName"))
        if (static_cast<engine::Text*>(n)->text() == "赵文远") own = n;
    ASSERT_NE(own, nullptr);
    w.t.tap(own);
    w.t.advance(50);
    EXPECT_EQ(w.net.last()["cmd"], "0005_CT");
    EXPECT_EQ(w.net.last()["userID"], 517);
    w.net.answer(canned("0005_CT"));
    EXPECT_NE(w.t.findByName("gPlayerInfo"), nullptr);
    EXPECT_EQ(w.t.findByName("btnReport"), nullptr);
}

TEST(PlayerCard, ReportingOneMessageTwiceAsksOnce) {
    ChatWorld w;
    w.ctx.gUI->playerInfo({99, 6, "卖元宝", "2016-01-03 08:00:00"});
    w.net.answer(canned("0005_CT"));
    w.t.advance(300);
    auto press = [&] {
        w.t.tap(w.t.findByName("btn", w.t.findByName("btnReport")));
        w.t.advance(20);
    };
    press();
    ASSERT_EQ(w.net.last()["cmd"], "0004_CT");
    EXPECT_EQ(w.net.last()["msgContext"], "卖元宝");
    EXPECT_EQ(w.net.last()["nickName"], "钱大人");
    w.net.answer(canned("0004_CT"));
    EXPECT_TRUE(w.shows("举报成功！"));
    const size_t sent = w.net.sent.size();
    w.t.advance(1500);
    press();
    EXPECT_TRUE(w.shows("已举报，请等待客服处理！"));
    EXPECT_EQ(w.net.sent.size(), sent);
}

TEST(PlayerCard, HonourZeroShowsTheOfficeSealAndTitlesKeepTheirPlaces) {
    ChatWorld w;
    w.ctx.gUI->playerInfo({99, 6, "", nullptr});
    w.net.answer(canned("0005_CT"));
    auto* card = w.t.findByName("gPlayerInfo");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(w.t.findByName("gOfficeSeal", card), nullptr);
    auto* office = static_cast<engine::Image*>(w.t.findByName("imgOffice", card));
    EXPECT_EQ(office->path, "assets/image/tip/playoffice/6.png");
    EXPECT_EQ(w.t.findByName("imgHonor", card), nullptr);
    auto* first = w.t.findByName("imgTitle1", card);
    auto* third = w.t.findByName("imgTitle3", card);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(w.t.findByName("imgTitle2", card), nullptr);
    EXPECT_DOUBLE_EQ(first->x, 200);
    EXPECT_DOUBLE_EQ(third->x, 540);
    EXPECT_DOUBLE_EQ(third->y, 995);
    EXPECT_TRUE(w.shows("编号：99", card));
    EXPECT_TRUE(w.shows("综合势力：123456", card));
}

TEST(PlayerCard, AShortRecordShowsDefaults) {
    ChatWorld w;
    w.ctx.gUI->playerInfo({5, 2, "", nullptr});
    w.net.answer({{"info", "bad"}});
    auto* card = w.t.findByName("gPlayerInfo");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(w.shows("无称号", card));
    EXPECT_TRUE(w.shows("编号：5", card));
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(ChatWindow, AHistoryWithRowsReplacesTheListKeepingTheTopRowsInView) {
    ChatWorld w;
    w.openServerTab();
    auto old = w.chat().list();
    old->view->scrollToPosition({{}, 0.0, 0, {}, {}});
    w.t.advance(20);
    const double oldHeight = old->getHeight();
    w.t.drag(375, 300, 375, 1000, 10, 16);
    w.t.advance(500);
    ASSERT_EQ(w.net.last()["msgType"], 1);
    json older = canned("0002_CT");
    for (auto& row : older["info"]) row[4] = "2016-01-02 08:00:00";
    w.net.answer(older);
    auto fresh = w.chat().list();
    EXPECT_EQ(fresh, old) << "the new list takes over after setViewY";
    w.t.advance(100);
    fresh = w.chat().list();
    ASSERT_NE(fresh, old);
    EXPECT_FALSE(old->exists());
    EXPECT_NEAR(fresh->contentY(), oldHeight - fresh->getHeight() + 80, 1e-6);
    EXPECT_TRUE(w.shows("成功获取历史消息！"));
    EXPECT_EQ(loose::size(w.ctx.gReq->data.refreshChatInfo), 40u);
    // Polls now add to the new list.
    w.pollTimes(1, [](int) { return canned("0002_CT_new"); });
    EXPECT_TRUE(w.shows("新来的消息", fresh->view.get()));
}

TEST(ChatWindow, ACrossServerStripWithoutAllianceOpensOnTheCrossServerTab) {
    ChatWorld w;
    w.user().data.isOpenCrossChat = 1;
    w.user().data.isOpenAllianceChat = 1;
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
    EXPECT_EQ(w.net.last()["cmd"], "0010_CT");
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(ChatWindow, LeavingTheAllianceClosesTheWindowThroughTheScenesBar) {
    ChatWorld w;
    client::bindChatServices(w.ctx);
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

TEST(ChatWindow, ServerRowsShowTheirTimeBadgeAndHonourColour) {
    ChatWorld w;
    w.ctx.timelib = std::make_unique<client::Timelib>(w.t.e(), std::make_shared<client::FixedTimeZone>(8 * 3600));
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
    for (const char* n : {"九品", "八品", "七品", "六品", "五品"}) w.ctx.serverData->data["office"].push_back({{"name", n}});
    json rows = canned("0002_CT");
    rows["config"] = json::array({5000, 5000, 5, 0});
    w.openServerTab(rows);
    EXPECT_TRUE(w.shows("*官品达到五品即可发言"));
    w.chat().setInput("你好");
    const size_t before = w.net.sent.size();
    w.chat().pressSend();
    EXPECT_TRUE(w.shows("发言条件：官品达到五品"));
    EXPECT_EQ(w.net.sent.size(), before);
    w.user().data.officeLV = 5;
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
    EXPECT_DOUBLE_EQ(panel->y, 667 - client::GUIChat::kKeyboardLift);
    w.t->input.text("三个字");
    w.t->tick(false);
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
    EXPECT_NEAR(x0 - notice->x, 6, 1) << "one point a frame";
    double last = notice->x;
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
    ASSERT_TRUE(w.bar->closeFunc);
    w.bar->closeFunc();
    EXPECT_EQ(w.chat().window(), nullptr);
    EXPECT_TRUE(w.shows("第20条消息", w.bar.get()));
    EXPECT_TRUE(w.shows("官员20：", w.bar.get()));
}

}  // namespace
}  // namespace parts_test
