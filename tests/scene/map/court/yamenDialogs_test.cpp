// The court's buff shop and notice board on the screen world: the shop's prices,
// refusals, blood question, purchase with its seal and hide box; the board's ticker,
// toggle, list, challenge, and failed and empty replies.
#include <gtest/gtest.h>

#include "client/ui/module/checkBox.hpp"
#include "client/ui/module/multiText.hpp"
#include "scene/map/court/yamenDialogsWorld.hpp"

namespace {

using namespace yamen_dialogs_test;

// ---------------------------------------------------------------- buff shop

const json kFirst = {{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 20, 0}};
// In a price row, position 0 is the tier, position 2 the stars and position 3 the gold. Zero stars
// means the tier is paid in gold, so {1, 1, 0, 900} costs 900 gold and {3, 3, 2, 0} costs 2 stars.
const json kLater = {{1, 1, 0, 900}, {2, 2, 5, 0}, {3, 3, 2, 0}};

// prices puts both tables in place before the case opens. The dead servant count in the model then
// decides which one is read: 0 takes kFirst, 1 takes kLater. Tier 1 therefore goes from 500 to 900
// gold and tier 3 from 20 to 2 stars.
TEST(YamenBuffShop, PricesComeFromTheFirstTableUntilTheFirstKill) {
    Dialogs t;
    t.prices(kFirst, kLater);
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.textOf("txtPrice", t.row(1)), "消耗：      500");
    EXPECT_NE(t.w.find("imgPriceGold", t.row(1)), nullptr);  // star 0: gold
    EXPECT_EQ(t.textOf("txtPrice", t.row(2)), "消耗：      3");
    EXPECT_NE(t.w.find("imgPriceStar", t.row(2)), nullptr);
    EXPECT_EQ(t.textOf("txtBuffLine", t.row(3)), "临时血量加成30%");
    EXPECT_TRUE(t.hasText("初级"));
    EXPECT_TRUE(t.hasText("攻击加成"));
    EXPECT_EQ(t.textOf("txtBloodShare"), "100%");
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 3u);
    // After a kill the later table prices every tier.
    t.model().d.fightInfo.enemyInfo.deadServantNum = 1;
    // The kill is written straight into the model, with no reply to redraw the dialog, so the new
    // prices are checked on a freshly opened shop.
    ASSERT_TRUE(t.w.tapName("btnClose", v->buffShop()));
    t.w.advance(300);
    EXPECT_EQ(v->buffShop(), nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.textOf("txtPrice", t.row(1)), "消耗：      900");
    EXPECT_EQ(t.textOf("txtPrice", t.row(3)), "消耗：      2");
}

// Covers both currencies. refused also demands that no 130105 has been sent so far in the test, so
// its second call vouches for the first refusal too.
TEST(YamenBuffShop, TooDearSaysSoAndSendsNothing) {
    Dialogs t;
    t.prices(kFirst, kLater);
    ASSERT_NE(t.toPreFight(), nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.refused(3));  // 20 stars, 10 owned
    auto* cancel = t.w.te().findText("取消");
    EXPECT_TRUE(!cancel || !shown(cancel));  // OK alone
    // The first refusal must be dismissed here, or its text could satisfy the check made by the
    // second refused call.
    ASSERT_TRUE(t.tapOK());
    // Gold too: a price above the purse.
    t.user().data.gold = 100;
    // Tier 1 costs 500 gold in kFirst and the purse now holds 100.
    EXPECT_TRUE(t.refused(1));
}

// The price of tier 3 is lowered to 5 stars so that the purse of 10 can pay and the purchase gets
// as far as the blood question. Blood stands at 100% and the tier adds 30%, which would make 130%.
TEST(YamenBuffShop, BloodAboveTheLimitAsksAndCancelChangesNothing) {
    Dialogs t;
    t.prices({{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 5, 0}}, kLater);
    ASSERT_NE(t.toPreFight(), nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(3)));
    t.w.advance(300);
    EXPECT_TRUE(t.hasText("血量超出上限，是否购买？"));
    ASSERT_TRUE(t.w.tapText("取消"));
    t.w.advance(300);
    EXPECT_EQ(t.count("130105"), 0u);
    // Cancelling must leave the shop usable: all three buttons remain and buyLevel stays 0, which
    // is what lets the same tier be tapped again below.
    EXPECT_EQ(t.countNamed("btnBuy", t.yamen()->buffShop()), 3u);
    EXPECT_EQ(t.model().d.fightInfo.myInfo.buyLevel, 0);
    // OK buys.
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(3)));
    t.w.advance(300);
    ASSERT_TRUE(t.tapOK());
    // The request carries the tier as its index. The default of 0 matches no tier, so a missing
    // key fails the check.
    EXPECT_EQ(t.w.sent("130105").value("index", 0), 3);
}

// Follows one purchase along its timeline. The reply hides the buttons, the seal shows by 450, the
// bonus text is enlarged at 850, and the shop has closed itself by 1550. Changing a duration in
// the shop means revisiting these advances.
TEST(YamenBuffShop, APurchaseSealsRefreshesAndClosesThenReopensSealed) {
    Dialogs t;
    t.prices(kFirst, kLater);
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(1)));
    EXPECT_EQ(t.w.sent("130105").value("index", 0), 1);
    ASSERT_TRUE(t.w.reply("130105", canned("130105")));
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 0u);  // every button at once
    // The seal is looked up before any time has passed, so it must still be hidden although the
    // purchase is already accepted.
    EXPECT_FALSE(shown(t.w.find("imgSeal", t.row(1))));
    t.w.advance(450);  // the seal lands
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_TRUE(shown(t.w.find("imgSeal", t.row(1))));
    EXPECT_EQ(t.textOf("txtGold"), "3399000");
    EXPECT_EQ(t.textOf("txtStar"), "8");
    EXPECT_EQ(t.textOf("txtBuffFightAdd"), "20%");
    EXPECT_EQ(t.textOf("txtFightAdd", v->preFight()), "20%");  // the pre-fight view refreshed
    // With a tier bought, the pre-fight view drops the pulse that draws the eye to the buff
    // button.
    EXPECT_EQ(t.w.find("imgBuffPulse", v->preFight()), nullptr);
    t.w.advance(400);
    EXPECT_GT(t.w.find("txtBuffFightAdd")->xScale, 1.2);
    t.w.advance(700);
    EXPECT_EQ(v->buffShop(), nullptr);
    // Reopened: the seal on the bought tier, no button anywhere.
    ASSERT_TRUE(t.openShop());
    // The seal and the absent buttons must come from the stored purchase this time, since the
    // dialog that played the animation is gone.
    EXPECT_TRUE(shown(t.w.find("imgSeal", t.row(1))));
    EXPECT_FALSE(shown(t.w.find("imgSeal", t.row(2))));
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 0u);
    ASSERT_TRUE(t.w.tapName("btnClose", v->buffShop()));
    t.w.advance(300);
    // The next fight brings the buttons back: the won fight opens the shop by itself.
    ASSERT_TRUE(t.winAndBack());
    // This test leaves the hide box unticked; a ticked one would suppress this opening.
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 3u);
}

// The blood share is current over full blood: 20000 of 40000 gives 50%, and the reply's 32000
// gives 80%. The bar takes the reply's figure.
TEST(YamenBuffShop, ABloodPurchaseMovesTheBar) {
    Dialogs t;
    t.prices({{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 5, 0}}, kLater);
    json pre = canned("130102");
    pre["info"][2] = 20000;  // half blood
    auto* v = t.toPreFight(pre);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.textOf("txtBloodShare"), "50%");
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(3)));  // 50 + 30 stays below 100: no question
    // The reply lists the new blood first, then two zeros, then the stars and gold left: 10 stars
    // less the price of 5 leaves 5, and the gold is untouched.
    ASSERT_TRUE(t.w.reply("130105", {{"info", {32000, 0, 0, 5, 3400000}}}));
    t.w.advance(450);
    EXPECT_EQ(t.textOf("txtBloodShare"), "80%");
    ASSERT_NE(v->buffShop(), nullptr);
    t.w.advance(1100);
    EXPECT_EQ(v->buffShop(), nullptr);
    EXPECT_EQ(t.textOf("txtMyBlood", v->preFight()), "32000/40000");
}

// A reply with stat 0 must not start the seal or the closing.
TEST(YamenBuffShop, AFailedPurchaseLeavesTheShop) {
    Dialogs t;
    t.prices(kFirst, kLater);
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(1)));
    ASSERT_TRUE(t.w.reply("130105", {{"stat", 0}, {"msg", "购买失败"}}));
    // A successful purchase closes the shop within 1550, so waiting 2000 proves that no delayed
    // closing was set going.
    t.w.advance(2000);
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 3u);
    EXPECT_EQ(t.model().d.fightInfo.myInfo.buyLevel, 0);
}

// The flag reads against its name: isYaMenShow is true when the box is ticked and the shop must
// stay away after a win. Opening by hand ignores it.
TEST(YamenBuffShop, TheHideBoxKeepsTheShopFromOpeningAfterAWin) {
    Dialogs t;
    t.prices(kFirst, kLater);
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.w.tapName("chkHide", v->buffShop()));
    EXPECT_TRUE(t.model().d.isYaMenShow);
    ASSERT_TRUE(t.w.tapName("btnClose", v->buffShop()));
    t.w.advance(300);
    ASSERT_TRUE(t.winAndBack());
    EXPECT_EQ(v->buffShop(), nullptr);
    // Reopened by hand, the box stands ticked; unticking it brings the shop back.
    ASSERT_TRUE(t.openShop());
    auto* box = dynamic_cast<ui::CheckBox*>(t.w.find("chkHide", v->buffShop()));
    ASSERT_NE(box, nullptr);
    // "over" is the check box's ticked state. It has to be restored from the model, because this
    // dialog is newly built.
    EXPECT_EQ(box->status, "over");
    ASSERT_TRUE(t.w.tapName("chkHide", v->buffShop()));
    EXPECT_FALSE(t.model().d.isYaMenShow);
}

// Feeds the shop empty price tables and malformed buff pairs: an array with one text, and a bare
// number where a pair belongs.
TEST(YamenBuffShop, MissingPricesAndBuffsStillDraw) {
    Dialogs t;
    t.prices(json::array(), json::array());
    json pre = canned("130102");
    pre["info"][6] = {{"x"}, 5};  // short and odd pairs
    auto* v = t.toPreFight(pre);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.w.find("txtPrice", v->buffShop()), nullptr);
    // A tier without a price is refused like one that is too dear, so an absent row can't turn
    // into a free purchase.
    EXPECT_TRUE(t.refused(2));
}

// ---------------------------------------------------------------- notice board

TEST(YamenNotice, TheTickerShowsTheNewestNoticeOnOneLine) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->noticeBoard(), nullptr);
    EXPECT_TRUE(t.hasText("柳青"));
    EXPECT_TRUE(t.hasText("海瑞 "));
    EXPECT_TRUE(t.hasText("2 名门客"));
    EXPECT_EQ(t.w.find("txtTickerMore"), nullptr);
    // The first line only, then a green "....".
    json rows = canned("130108")["info"];
    rows[0][4] = "一位名字长得一行都放不下的对手大人";
    // Opens the court a second time with the changed rows in slot 10. Position 4 of a notice is
    // the opponent's name, and the long one pushes the text past one line.
    auto* w = t.ready({{10, rows}});
    ASSERT_NE(w, nullptr);
    ASSERT_NE(t.w.find("txtTickerMore"), nullptr);
    auto* ticker = dynamic_cast<ui::MultiText*>(t.w.find("txtTicker"));
    ASSERT_NE(ticker, nullptr);
    for (int l = 2; l <= ticker->lineNum; ++l)
        for (auto& o : ticker->lineObject[l]) EXPECT_TRUE(o->isDead());
}

TEST(YamenNotice, NoNoticesBuildOnlyThePlate) {
    Dialogs t;
    auto* v = t.open(enterWith({{5, 0}}));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(t.w.find("imgNoticePlate"), nullptr);
    EXPECT_EQ(t.w.find("btnNoticeToggle"), nullptr);
    EXPECT_EQ(t.w.find("txtTicker"), nullptr);
}

// The tap puts up a guard and sends 130108; the reply builds the list, which slides until its y is
// 0. Open state, turned arrow and removed guard are checked once the slide has ended, 110 after
// the reply.
TEST(YamenNotice, TheToggleSlidesTheListUpAndDown) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    auto* arrow = t.w.find("imgNoticeArrow");
    ASSERT_NE(arrow, nullptr);
    const double y0 = arrow->y;
    t.w.advance(250);
    EXPECT_NE(arrow->y, y0);  // it bobs
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    EXPECT_NE(t.w.find("noticeGuard"), nullptr);
    ASSERT_TRUE(t.w.reply("130108", canned("130108")));
    EXPECT_EQ(t.w.find("txtTicker"), nullptr);  // the ticker is cleared
    t.w.advance(50);
    auto* slide = t.w.find("gNoticeSlide");
    ASSERT_NE(slide, nullptr);
    // Halfway check: at 50 the list is still below its resting place.
    EXPECT_GT(slide->y, 0);
    t.w.advance(60);
    EXPECT_DOUBLE_EQ(slide->y, 0);
    EXPECT_TRUE(v->noticeOpen());
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_DOUBLE_EQ(arrow->rotation, 180);
    EXPECT_TRUE(t.hasText("上榜条件：击败≥5名门客"));
    // Index 1 is the second notice. Its servant's name is taken from ServantModel by id 12, so the
    // expectation follows the name table.
    EXPECT_EQ(t.joinedText(t.w.te().findAllByName("txtNoticeLine", v->noticeList())[1]),
              "属下门客" + client::ServantModel(&t.user().env).getName(12) + " 全歼 张居正 3名门客完成了3连杀！");
    EXPECT_TRUE(t.hasText("时间：11:40"));
    EXPECT_TRUE(t.hasText("王守仁"));  // the streak banner
    EXPECT_TRUE(t.hasText(" 连续击杀 "));
    // Four rows, the own one without "挑战".
    EXPECT_EQ(t.countNamed("btnChallenge", v->noticeList()), 3u);
    // Closed again.
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    t.w.advance(120);
    EXPECT_FALSE(v->noticeOpen());
    EXPECT_EQ(v->noticeList(), nullptr);
    EXPECT_DOUBLE_EQ(arrow->rotation, 0);
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_NE(t.w.find("txtTicker"), nullptr);
    // Closing asks the server for nothing; the single request came from opening.
    EXPECT_EQ(t.count("130108"), 1u);
}

TEST(YamenNotice, AFailedRequestClearsTheGuardAndTheBoardStaysClosed) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", {{"stat", 0}, {"msg", "稍后再试"}}));
    t.w.advance(300);
    // The failure message may or may not come as a dialog with an OK button, and the test accepts
    // both. An open dialog has to be closed before the toggle can be tapped again.
    if (t.w.te().findText("确定")) {
        ASSERT_TRUE(t.tapOK());
    }
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_FALSE(v->noticeOpen());
    EXPECT_EQ(v->noticeList(), nullptr);
    EXPECT_NE(t.w.find("txtTicker"), nullptr);
    // The toggle works again.
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    // The second request proves that the guard no longer swallows taps.
    EXPECT_EQ(t.count("130108"), 2u);
}

// Success with no rows differs from failure: the stored notices are replaced by the empty list, so
// the board closes and even the old ticker is gone.
TEST(YamenNotice, AReplyWithoutRowsClosesBackToAnEmptyTicker) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", {{"info", json::array()}}));
    t.w.advance(200);
    EXPECT_FALSE(v->noticeOpen());
    EXPECT_EQ(v->noticeList(), nullptr);
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_EQ(t.w.find("txtTicker"), nullptr);
    EXPECT_EQ(t.w.find("txtTickerName"), nullptr);
}

// Only slot 10 is overridden here, while ready also sets slot 5 to 0 to clear the running case.
TEST(YamenNotice, AChallengeWhileACaseRunsToasts) {
    Dialogs t;
    auto* v = t.open(enterWith({{10, canned("130108")["info"]}}));  // the canned case runs
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", canned("130108")));
    t.w.advance(150);
    ASSERT_TRUE(t.tapButton("btnChallenge", v->noticeList()));
    EXPECT_TRUE(t.hasText("已有门客正在战斗中！"));
    EXPECT_EQ(t.w.find("yamenPicker"), nullptr);
}

TEST(YamenNotice, TheChosenServantChallengesAndThePreFightViewReplacesTheBoard) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", canned("130108")));
    t.w.advance(150);
    ASSERT_TRUE(t.tapButton("btnChallenge", v->noticeList()));  // the first row: 柳青
    auto* picker = t.w.find("yamenPicker");
    ASSERT_NE(picker, nullptr);
    t.w.advance(400);
    EXPECT_TRUE(t.hasText("挑战"));
    // pickAndConfirm taps the first offered servant, so the head of the model's order is the id
    // expected in the request.
    const int64_t first = t.model().getServantOrder().front();
    const json sent = t.pickAndConfirm(picker);
    // pickAndConfirm returns a JSON null when a tap fails, and calling value on a null would
    // throw.
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("fightType", 0), 3);
    // The opponent's number comes from position 0 of the tapped notice.
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    EXPECT_EQ(sent.value("servantID", 0), first);
    ASSERT_NE(t.w.find("yamenPicker"), nullptr);  // the picker stays until the reply
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(v->noticeBoard(), nullptr);
    EXPECT_EQ(t.w.find("yamenPicker"), nullptr);
}

// The rows are an empty array, one with a lone id, one with numbers as text and an unknown servant
// 99999, and a plain string. The third still reads its streak "4" as a number, which gives the
// text checked last.
TEST(YamenNotice, ShortRowsNumbersAsTextAndUnknownServantsDrawNoCrash) {
    Dialogs t;
    const json rows = {
        json::array(), {"2000456"}, {"2000789", "李", 99999, 0, "甲", "2", "x", "1", "6.5", "4", "5"}, "not a row"};
    auto* v = t.ready({{10, rows}});
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", {{"info", rows}, {"canRankList", {"x"}}}));
    t.w.advance(150);
    EXPECT_TRUE(v->noticeOpen());
    EXPECT_NE(t.w.find("imgNoticeHonour", v->noticeList()), nullptr);  // 6.5: the placeholder
    EXPECT_TRUE(t.hasText("完成了4连杀！"));
}

}  // namespace
