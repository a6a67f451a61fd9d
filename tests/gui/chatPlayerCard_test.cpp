// The chat's player card: the report button, a report asked once, the office seal and the
// titles, and a short record.
#include <gtest/gtest.h>

#include "gui/chatWorld.hpp"

namespace parts_test {
namespace {

// The card is opened in two ways, from a ranking without any message text and from the player's
// own chat row. Neither may offer a report. The first card is removed before the second, so the
// later search cannot find the old one.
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
    // Rows carry no id that the test could search for, so the player's row is picked by its name
    // text.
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
    // The name "btn" is searched for below the report button, because other buttons on the screen
    // use it too.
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
    // The number of requests is kept so that the second press can be shown to send nothing, not
    // even a request of another kind.
    const size_t sent = w.net.sent.size();
    // The pause separates the two presses, so the second answer is checked on its own.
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
    // The second title is missing and the third does not move up: it stays at 540, two steps of
    // 170 after the first at 200.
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
    // The reply holds a string where the record should be. The card must still open, with its
    // number taken from the id that was asked for.
    w.net.answer({{"info", "bad"}});
    auto* card = w.t.findByName("gPlayerInfo");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(w.shows("无称号", card));
    EXPECT_TRUE(w.shows("编号：5", card));
}

}  // namespace
}  // namespace parts_test
