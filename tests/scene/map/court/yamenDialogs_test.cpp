// The court's dialogs on the screen world: the buff shop (prices, refusals, the blood
// question, a purchase and its seal, the hide box), the servant picker, the notice board
// (ticker, toggle, list, challenge, failed and empty replies), the yamen ranking, the case
// dialog, the status bubble in every state and the visits with revenge and the chase.
#include <gtest/gtest.h>

#include "client/ui/module/checkBox.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/progress.hpp"
#include "scene/map/court/yamenWorld.hpp"

namespace {

using json = nlohmann::json;
using client::YamenView;
using yamen_test::canned;
using yamen_test::enterWith;
using yamen_test::fightReply;
using yamen_test::shown;
using yamen_test::YamenWorld;

constexpr int64_t kOwnID = 1000123;

struct Dialogs : YamenWorld {
    // The court ready for a case (no case running), with the canned notices.
    YamenView* ready(std::initializer_list<std::pair<size_t, json>> more = {}) {
        json r = enterWith({{5, 0}, {10, canned("130108")["info"]}});
        for (const auto& [i, v] : more) r["info"][i - 1] = v;
        return open(r);
    }
    YamenView* toPreFight(const json& preFight = canned("130102")) {
        auto* v = open();
        if (!v || !enterPreFight(preFight)) return nullptr;
        return v;
    }
    bool tapButton(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* b = w.find(name, root);
        if (!b) return false;
        return w.tapName("btn", b);
    }
    size_t countNamed(const std::string& name, engine::DisplayObject* root = nullptr) {
        size_t n = 0;
        for (auto* o : w.te().findAllByName(name, root)) n += shown(o);
        return n;
    }
    // The texts below an object joined, as a paragraph reads.
    std::string joinedText(engine::DisplayObject* root) {
        std::string out;
        if (!root) return out;
        for (const auto& s : w.shownTexts(root)) out += s;
        return out;
    }
    std::string textOf(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* t = dynamic_cast<engine::Text*>(w.find(name, root));
        return t ? t->text() : "?";
    }
    // The prices: tier 1 in gold, tier 2 in stars, tier 3 (blood) in stars.
    void prices(const json& first, const json& later) {
        yamen_test::putTable(w.c(), "9065", first);
        yamen_test::putTable(w.c(), "9064", later);
    }
    bool openShop() {
        auto* pre = yamen()->preFight();
        if (!pre || !w.tapName("btnBuff", pre)) return false;
        w.advance(300);
        return yamen()->buffShop() != nullptr;
    }
    // Picks the first offered servant and answers the ticket's question; what was sent.
    json pickAndConfirm(engine::DisplayObject* picker) {
        if (!tapButton("btnPick", picker)) return nullptr;
        w.advance(300);
        if (!tapOK()) return nullptr;
        return w.sent("130103");
    }
    // The canned won fight, skipped to its summary and closed: back in the pre-fight view.
    bool winAndBack() {
        if (!fight(2, fightReply(1))) return false;
        if (!w.te().tap(w.find("btnSkip", yamen()->replay()))) return false;
        w.advance(20);
        return closeSummary() && yamen()->preFight() != nullptr;
    }
    // The accepted case opens the pre-fight view.
    bool accepted() {
        if (!w.reply("130103", canned("130103"))) return false;
        w.advance(20);
        return yamen()->preFight() != nullptr;
    }
    // "购买" on a tier the purse cannot pay: the refusal, and nothing sent.
    bool refused(int64_t tier) {
        if (!tapButton("btnBuy", row(tier))) return false;
        w.advance(300);
        return hasText("费用不足，无法购买") && count("130105") == 0;
    }
    engine::DisplayObject* row(int64_t tier) { return w.find("buffRow" + std::to_string(tier), yamen()->buffShop()); }
};

// ---------------------------------------------------------------- buff shop

const json kFirst = {{1, 1, 0, 500}, {2, 2, 3, 0}, {3, 3, 20, 0}};
const json kLater = {{1, 1, 0, 900}, {2, 2, 5, 0}, {3, 3, 2, 0}};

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
    ASSERT_TRUE(t.w.tapName("btnClose", v->buffShop()));
    t.w.advance(300);
    EXPECT_EQ(v->buffShop(), nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.textOf("txtPrice", t.row(1)), "消耗：      900");
    EXPECT_EQ(t.textOf("txtPrice", t.row(3)), "消耗：      2");
}

TEST(YamenBuffShop, TooDearSaysSoAndSendsNothing) {
    Dialogs t;
    t.prices(kFirst, kLater);
    ASSERT_NE(t.toPreFight(), nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.refused(3));  // 20 stars, 10 owned
    auto* cancel = t.w.te().findText("取消");
    EXPECT_TRUE(!cancel || !shown(cancel));  // OK alone
    ASSERT_TRUE(t.tapOK());
    // Gold too: a price above the purse.
    t.user().data.gold = 100;
    EXPECT_TRUE(t.refused(1));
}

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
    EXPECT_EQ(t.countNamed("btnBuy", t.yamen()->buffShop()), 3u);
    EXPECT_EQ(t.model().d.fightInfo.myInfo.buyLevel, 0);
    // OK buys.
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(3)));
    t.w.advance(300);
    ASSERT_TRUE(t.tapOK());
    EXPECT_EQ(t.w.sent("130105").value("index", 0), 3);
}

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
    EXPECT_FALSE(shown(t.w.find("imgSeal", t.row(1))));
    t.w.advance(450);  // the seal lands
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_TRUE(shown(t.w.find("imgSeal", t.row(1))));
    EXPECT_EQ(t.textOf("txtGold"), "3399000");
    EXPECT_EQ(t.textOf("txtStar"), "8");
    EXPECT_EQ(t.textOf("txtBuffFightAdd"), "20%");
    EXPECT_EQ(t.textOf("txtFightAdd", v->preFight()), "20%");  // the pre-fight view refreshed
    EXPECT_EQ(t.w.find("imgBuffPulse", v->preFight()), nullptr);
    t.w.advance(400);
    EXPECT_GT(t.w.find("txtBuffFightAdd")->xScale, 1.2);
    t.w.advance(700);
    EXPECT_EQ(v->buffShop(), nullptr);
    // Reopened: the seal on the bought tier, no button anywhere.
    ASSERT_TRUE(t.openShop());
    EXPECT_TRUE(shown(t.w.find("imgSeal", t.row(1))));
    EXPECT_FALSE(shown(t.w.find("imgSeal", t.row(2))));
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 0u);
    ASSERT_TRUE(t.w.tapName("btnClose", v->buffShop()));
    t.w.advance(300);
    // The next fight brings the buttons back: the won fight opens the shop by itself.
    ASSERT_TRUE(t.winAndBack());
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 3u);
}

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
    ASSERT_TRUE(t.w.reply("130105", {{"info", {32000, 0, 0, 5, 3400000}}}));
    t.w.advance(450);
    EXPECT_EQ(t.textOf("txtBloodShare"), "80%");
    ASSERT_NE(v->buffShop(), nullptr);
    t.w.advance(1100);
    EXPECT_EQ(v->buffShop(), nullptr);
    EXPECT_EQ(t.textOf("txtMyBlood", v->preFight()), "32000/40000");
}

TEST(YamenBuffShop, AFailedPurchaseLeavesTheShop) {
    Dialogs t;
    t.prices(kFirst, kLater);
    auto* v = t.toPreFight();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    ASSERT_TRUE(t.tapButton("btnBuy", t.row(1)));
    ASSERT_TRUE(t.w.reply("130105", {{"stat", 0}, {"msg", "购买失败"}}));
    t.w.advance(2000);
    ASSERT_NE(v->buffShop(), nullptr);
    EXPECT_EQ(t.countNamed("btnBuy", v->buffShop()), 3u);
    EXPECT_EQ(t.model().d.fightInfo.myInfo.buyLevel, 0);
}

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
    EXPECT_EQ(box->status, "over");
    ASSERT_TRUE(t.w.tapName("chkHide", v->buffShop()));
    EXPECT_FALSE(t.model().d.isYaMenShow);
}

TEST(YamenBuffShop, MissingPricesAndBuffsStillDraw) {
    Dialogs t;
    t.prices(json::array(), json::array());
    json pre = canned("130102");
    pre["info"][6] = {{"x"}, 5};  // short and odd pairs
    auto* v = t.toPreFight(pre);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.openShop());
    EXPECT_EQ(t.w.find("txtPrice", v->buffShop()), nullptr);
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
    EXPECT_GT(slide->y, 0);
    t.w.advance(60);
    EXPECT_DOUBLE_EQ(slide->y, 0);
    EXPECT_TRUE(v->noticeOpen());
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_DOUBLE_EQ(arrow->rotation, 180);
    EXPECT_TRUE(t.hasText("上榜条件：击败≥5名门客"));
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
    EXPECT_EQ(t.count("130108"), 1u);
}

TEST(YamenNotice, AFailedRequestClearsTheGuardAndTheBoardStaysClosed) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    ASSERT_TRUE(t.w.reply("130108", {{"stat", 0}, {"msg", "稍后再试"}}));
    t.w.advance(300);
    if (t.w.te().findText("确定")) {
        ASSERT_TRUE(t.tapOK());
    }
    EXPECT_EQ(t.w.find("noticeGuard"), nullptr);
    EXPECT_FALSE(v->noticeOpen());
    EXPECT_EQ(v->noticeList(), nullptr);
    EXPECT_NE(t.w.find("txtTicker"), nullptr);
    // The toggle works again.
    ASSERT_TRUE(t.w.tapName("btnNoticeToggle"));
    EXPECT_EQ(t.count("130108"), 2u);
}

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
    const int64_t first = t.model().getServantOrder().front();
    const json sent = t.pickAndConfirm(picker);
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("fightType", 0), 3);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    EXPECT_EQ(sent.value("servantID", 0), first);
    ASSERT_NE(t.w.find("yamenPicker"), nullptr);  // the picker stays until the reply
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(v->noticeBoard(), nullptr);
    EXPECT_EQ(t.w.find("yamenPicker"), nullptr);
}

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

// ---------------------------------------------------------------- servant picker

TEST(YamenPicker, RowsInOrderTheSentLastWithoutAButton) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    // Two servants of level 60, the better one sent today.
    auto& servants = t.user().data.servants;
    std::vector<int64_t> ids;
    for (auto& [id, s] : servants) {
        s->lv = ids.size() < 2 ? 60 : 59;
        if (ids.size() < 2) ids.push_back(id);
    }
    const auto order = t.model().getServantOrder();
    ASSERT_EQ(order.size(), 2u);
    t.model().d.hadFightList = {order.front()};
    const auto sentLast = t.model().getServantOrder();
    ASSERT_EQ(sentLast.back(), order.front());
    auto picker = v->createServantSelectView([](int64_t) {}, 2);
    ASSERT_NE(picker, nullptr);
    t.w.advance(50);
    client::ServantModel names(&t.user().env);
    auto* row1 = t.w.find("txtName", picker.get());
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(row1)->text(), names.getName(sentLast.front()));
    EXPECT_EQ(t.countNamed("btnPick", picker.get()), 1u);
    EXPECT_EQ(t.countNamed("txtSent", picker.get()), 1u);
    EXPECT_TRUE(t.hasText("复仇"));
    EXPECT_TRUE(t.hasText("已出使"));
    EXPECT_TRUE(t.hasText("出使条件：门客等级达到60级"));
    picker->removeSelf();
}

TEST(YamenPicker, NoServantOfLevelSixtyNoRows) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    for (auto& [id, s] : t.user().data.servants) s->lv = 59;
    auto picker = v->createServantSelectView([](int64_t) {}, 1);
    ASSERT_NE(picker, nullptr);
    t.w.advance(50);
    EXPECT_EQ(t.w.find("txtName", picker.get()), nullptr);
    EXPECT_EQ(t.w.find("btnPick", picker.get()), nullptr);
    t.w.advance(400);
    ASSERT_TRUE(t.w.tapName("btnClose", picker.get()));
    t.w.advance(300);
    EXPECT_TRUE(picker->isDead());
}

// ---------------------------------------------------------------- ranking

TEST(YamenRank, MedalsOfficesTitlesAndTheOwnLine) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("130109", canned("130109")));
    t.w.advance(300);
    auto* rank = v->rankView();
    ASSERT_NE(rank, nullptr);
    // On the stage, above the scene.
    bool inScene = false;
    for (const engine::DisplayObject* o = rank; o; o = o->parent()) inScene = inScene || o == v->view.get();
    EXPECT_FALSE(inScene);
    EXPECT_EQ(t.countNamed("imgMedal", rank), 3u);
    EXPECT_EQ(t.textOf("txtPlace", rank), "4");
    // Honours 0 and 84 show the office; 63 and 65 their titles.
    EXPECT_EQ(t.countNamed("txtRankOffice", rank), 4u);
    std::vector<std::string> titles;
    for (auto* o : t.w.te().findAllByName("imgRankTitle", rank))
        titles.push_back(dynamic_cast<engine::Image*>(o)->path);
    EXPECT_EQ(titles, (std::vector<std::string>{"assets/image/user/title/63.png", "assets/image/user/title/65.png"}));
    for (const char* s :
         {"排名", "玩家昵称", "官品", "衙门分数", "昵称：", "排名：", "衙门分数：", "赵文远", "5", "1200"})
        EXPECT_TRUE(t.hasText(s)) << s;
    ASSERT_TRUE(t.w.tapName("btnClose", rank));
    t.w.advance(300);
    EXPECT_EQ(v->rankView(), nullptr);
}

TEST(YamenRank, AnEmptyListAndOddHonoursDrawNoCrash) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("130109", {{"school", {{"甲", "3", "120", 0, "x"}, {"乙"}, json::array()}}}));
    t.w.advance(300);
    ASSERT_NE(v->rankView(), nullptr);
    std::vector<std::string> titles;
    for (auto* o : t.w.te().findAllByName("imgRankTitle", v->rankView()))
        titles.push_back(dynamic_cast<engine::Image*>(o)->path);
    EXPECT_EQ(titles, (std::vector<std::string>{"assets/image/box/box7.png", "assets/image/box/box7.png",
                                                "assets/image/box/box7.png"}));
    ASSERT_TRUE(t.w.tapName("btnClose", v->rankView()));
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapName("btnRank"));
    ASSERT_TRUE(t.w.reply("130109", json::object()));
    t.w.advance(300);
    ASSERT_NE(v->rankView(), nullptr);
    EXPECT_EQ(t.w.find("imgMedal", v->rankView()), nullptr);
}

// ---------------------------------------------------------------- case dialog

TEST(YamenCase, TheSummonsAcceptsTheArrestIntoThePreFightView) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnServant"));
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    ASSERT_NE(v->caseView(), nullptr);
    t.w.advance(1100);
    EXPECT_EQ(t.joinedText(t.w.find("txtCase")), "启禀大人，是否要将柳青所属门客缉拿!");
    for (const char* s : {"1.准奏", "2.再议"}) EXPECT_TRUE(t.hasText(s)) << s;
    EXPECT_DOUBLE_EQ(t.w.find("imgCasePlate")->alpha, 0.8);
    ASSERT_TRUE(t.tapButton("btnCase1", v->caseView()));
    const json sent = t.w.sent("130103");
    EXPECT_EQ(sent.value("fightType", 0), 1);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    EXPECT_EQ(sent.value("servantID", 0), 1);
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(v->caseView(), nullptr);
}

TEST(YamenCase, LaterClosesWithoutARequest) {
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(t.w.tapName("btnServant"));
    ASSERT_TRUE(t.w.reply("130101", canned("130101")));
    t.w.advance(1100);
    ASSERT_TRUE(t.tapButton("btnCase2", v->caseView()));
    EXPECT_EQ(v->caseView(), nullptr);
    EXPECT_EQ(t.count("130103"), 0u);
}

struct OutcomeCase {
    const char* name;
    double blood;
    int64_t kills;
    std::string text, label;
};
class YamenCaseOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(YamenCaseOutcome, TheReportAndItsOneButton) {
    const OutcomeCase& c = GetParam();
    Dialogs t;
    auto* v = t.ready();
    ASSERT_NE(v, nullptr);
    auto& f = t.model().d.fightInfo;
    f.enemyInfo.name = "柳青";
    f.myInfo.curHP = c.blood;
    f.enemyInfo.deadServantNum = c.kills;
    ASSERT_NE(v->createCaseView(1, true), nullptr);
    t.w.advance(1100);
    EXPECT_EQ(t.joinedText(t.w.find("txtCase")), c.text);
    EXPECT_TRUE(t.hasText(c.label));
    EXPECT_EQ(t.w.find("btnCase2"), nullptr);
    ASSERT_TRUE(t.tapButton("btnCase1", v->caseView()));
    EXPECT_EQ(v->caseView(), nullptr);
    EXPECT_EQ(t.count("130103"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, YamenCaseOutcome,
    ::testing::Values(
        OutcomeCase{"LostWithKills", 0, 2, "属下虽无法全歼 柳青 所有门客，但也挫败其一二门客！", "1.辛苦了！"},
        OutcomeCase{"LostWithoutKills", 0, 0, "万万没想到 柳青 其下门客如此强悍，小人实在愧对大人，请大人恕罪！",
                    "1.要你何用！"},
        OutcomeCase{"Won", 1200, 3, "属下凭借三寸不烂之舌将 柳青 其下门客说的哑口无言！", "1.先生大才，实在大快人心！"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- status bubble

struct BubbleCase {
    const char* name;
    std::vector<std::pair<size_t, json>> info;
    int state;
    std::vector<std::string> texts;
};
class YamenBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(YamenBubble, EveryStateHasItsTexts) {
    const BubbleCase& c = GetParam();
    Dialogs t;
    json r = canned("130100");
    for (const auto& [i, v] : c.info) r["info"][i - 1] = v;
    auto* v = t.open(r);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(t.model().getState(), c.state);
    ASSERT_NE(v->stateBubble(), nullptr);
    for (const auto& s : c.texts) EXPECT_TRUE(t.hasText(s)) << s;
}

INSTANTIATE_TEST_SUITE_P(
    States, YamenBubble,
    ::testing::Values(
        BubbleCase{"Ready", {{5, 0}}, 1, {"大人门下", "前来参见!"}}, BubbleCase{"InACase", {}, 2, {"门客缉捕中"}},
        BubbleCase{"Resting", {{5, 0}, {4, YamenWorld::kNoon + 3661}}, 3, {"退堂休息中...", "冷却:", "01:01:01"}},
        BubbleCase{"DailyLimit", {{5, 0}, {3, 5}, {13, 2}}, 4, {"今日审案已达上限", "是否增加额外次数?", "(1/2)"}},
        BubbleCase{"NothingLeft", {{5, 0}, {3, 6}, {13, 2}}, 5, {"今日已无案件可审！"}},
        BubbleCase{"NoServant", {{5, 0}, {1, -1}}, 0, {"无60级的门客可出使"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(YamenBubble, TheCaseTextGainsADotEveryThreeHundredMs) {
    Dialogs t;
    json r = canned("130100");
    r["info"][6] = 3;  // a challenge runs
    ASSERT_NE(t.open(r), nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(t.textOf("txtBubbleCase"));
        t.w.advance(300);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"门客挑战中", "门客挑战中.", "门客挑战中..", "门客挑战中...", "门客挑战中"}));
}

TEST(YamenBubble, TheRestCountsDownAndRebuildsAtItsEnd) {
    Dialogs t;
    auto* v = t.open(enterWith({{5, 0}, {4, YamenWorld::kNoon + 2}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:02");
    t.w.advance(1000);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:01");
    t.w.c().timelib->setCurTime(YamenWorld::kNoon + 3);
    t.w.advance(2100);
    EXPECT_EQ(t.model().getState(), 1);
    EXPECT_TRUE(t.hasText("前来参见!"));
    EXPECT_EQ(t.w.find("txtBubbleCooldown"), nullptr);
}

TEST(YamenBubble, ARestEndingThisSecondLooksAgainLater) {
    Dialogs t;
    auto* v = t.open(enterWith({{5, 0}, {4, YamenWorld::kNoon}}));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(t.model().getState(), 3);
    EXPECT_EQ(t.textOf("txtBubbleCooldown"), "00:00:00");
    t.w.advance(1100);
    EXPECT_EQ(t.model().getState(), 1);
    EXPECT_TRUE(t.hasText("前来参见!"));
}

TEST(YamenBubble, TheTapStartsTheNextStep) {
    // Ready: the rival and the summons.
    {
        Dialogs t;
        auto* v = t.ready();
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        ASSERT_TRUE(t.w.reply("130101", canned("130101")));
        EXPECT_NE(v->caseView(), nullptr);
    }
    // In a case: the pre-fight view.
    {
        Dialogs t;
        auto* v = t.open();
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        ASSERT_TRUE(t.w.reply("130102", canned("130102")));
        t.w.advance(20);
        EXPECT_NE(v->preFight(), nullptr);
    }
    // The daily limit: an extra case against nobody.
    {
        Dialogs t;
        auto* v = t.open(enterWith({{5, 0}, {3, 4}, {13, 2}}));
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        t.w.advance(300);
        ASSERT_TRUE(t.tapOK());
        const json sent = t.w.sent("130103");
        EXPECT_EQ(sent.value("fightType", 0), 4);
        EXPECT_EQ(sent.value("enemyUserID", -1), 0);
        EXPECT_EQ(sent.value("servantID", 0), 1);
        ASSERT_TRUE(t.accepted());
        EXPECT_EQ(v->mainGroup(), nullptr);
    }
    // Nothing left: nothing happens.
    {
        Dialogs t;
        ASSERT_NE(t.open(enterWith({{5, 0}, {3, 6}, {13, 2}})), nullptr);
        ASSERT_TRUE(t.w.tapName("bubbleFace"));
        t.w.advance(300);
        EXPECT_EQ(t.count("130101") + t.count("130102") + t.count("130103"), 0u);
    }
}

// ---------------------------------------------------------------- visits

struct Visits : Dialogs {
    YamenView* v = nullptr;
    bool openVisits(const json& reply = canned("130107")) {
        v = ready();
        if (!v || !w.tapName("btnVisit")) return false;
        if (!w.reply("130107", reply)) return false;
        w.advance(300);
        return v->visitView() != nullptr;
    }
    bool tab(int n) { return w.tapName("btn", w.find("gVisitTab" + std::to_string(n), v->visitView())); }
    void type(const std::string& s) {
        auto* field = dynamic_cast<ui::InputField*>(w.find("inputChase", v->visitView()));
        ASSERT_NE(field, nullptr);
        field->setText(s);
    }
    bool query(const std::string& s) {
        type(s);
        return tapButton("btnQuery", v->visitView());
    }
};

TEST(YamenVisits, ThreeTabsOrTwoWithoutChases) {
    for (int64_t on : {1, 0}) {
        Visits t;
        t.user().data.isOpenYamenChase = on;
        ASSERT_TRUE(t.openVisits());
        EXPECT_NE(t.w.find("gVisitTab2", t.v->visitView()), nullptr);
        EXPECT_EQ(t.w.find("gVisitTab3", t.v->visitView()) != nullptr, on == 1) << on;
    }
}

TEST(YamenVisits, TheDefenceLogNewestFirst) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    auto* g = t.v->visitView();
    EXPECT_EQ(t.textOf("txtDefendHead", t.w.find("defendRow1", g)), "包拯 (衙门分数：3050)");
    EXPECT_EQ(t.textOf("txtDefendHead", t.w.find("defendRow5", g)), "王守仁 (衙门分数：1500)");
    EXPECT_EQ(t.joinedText(t.w.find("txtDefendStory", t.w.find("defendRow4", g))),
              "属下门客 " + client::ServantModel(&t.user().env).getName(5) + " 前来复仇，被我方数落而回");
    EXPECT_TRUE(t.hasText("(损失双倍分数)"));
    EXPECT_TRUE(t.hasText("完成了5连杀"));
    EXPECT_TRUE(t.hasText("完成了3连杀"));
    EXPECT_TRUE(t.hasText("三天前"));
    EXPECT_EQ(t.countNamed("txtDefendStreak", g), 2u);
    // Rows with a streak are taller.
    EXPECT_DOUBLE_EQ(t.w.find("defendRow2", g)->y - t.w.find("defendRow1", g)->y, 220);
    EXPECT_DOUBLE_EQ(t.w.find("defendRow3", g)->y - t.w.find("defendRow2", g)->y, 180);
}

TEST(YamenVisits, EmptyTabsSaySo) {
    Visits t;
    ASSERT_TRUE(t.openVisits({{"enemy", json::array()}, {"defend", json::array()}}));
    EXPECT_TRUE(t.hasText("暂无防守信息"));
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.hasText("暂无仇人信息"));
    EXPECT_FALSE(t.hasText("暂无防守信息"));
}

TEST(YamenVisits, RevengeGoesThroughThePicker) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.hasText("柳青 (衙门分数：1410)"));  // newest first
    EXPECT_TRUE(t.hasText("势力：88000"));
    ASSERT_TRUE(t.tapButton("btnRevenge", t.v->visitView()));
    auto* picker = t.w.find("yamenPicker", t.v->visitView());
    ASSERT_NE(picker, nullptr);
    t.w.advance(400);
    EXPECT_TRUE(t.hasText("复仇"));
    const json sent = t.pickAndConfirm(picker);
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("fightType", 0), 2);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000456);
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(t.v->visitView(), nullptr);
    EXPECT_EQ(t.model().d.hadFightList.back(), sent.value("servantID", 0));
}

TEST(YamenVisits, RevengeWhileACaseRunsToasts) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    t.model().d.haveAccept = 1;
    ASSERT_TRUE(t.tab(2));
    ASSERT_TRUE(t.tapButton("btnRevenge", t.v->visitView()));
    EXPECT_TRUE(t.hasText("已有门客正在战斗中！"));
    EXPECT_EQ(t.w.find("yamenPicker"), nullptr);
}

struct ChaseRefusal {
    const char* name;
    const char* typed;
    const char* toast;
};
class YamenChaseRefusal : public ::testing::TestWithParam<ChaseRefusal> {};

TEST_P(YamenChaseRefusal, SendsNothing) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    ASSERT_TRUE(t.query(GetParam().typed));
    EXPECT_TRUE(t.hasText(GetParam().toast)) << GetParam().typed;
    EXPECT_EQ(t.count("130110"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, YamenChaseRefusal,
                         ::testing::Values(ChaseRefusal{"Own", "1000123", "追杀对象不能为自己"},
                                           ChaseRefusal{"OwnWithZeros", "001000123", "追杀对象不能为自己"},
                                           ChaseRefusal{"Zero", "0", "玩家编号不存在"},
                                           ChaseRefusal{"Letters", "abc", "玩家编号不存在"},
                                           ChaseRefusal{"Exponent", "1e3", "玩家编号不存在"},
                                           ChaseRefusal{"Blank", " 12", "玩家编号不存在"},
                                           ChaseRefusal{"TooBig", "2147483648", "玩家编号不存在"},
                                           ChaseRefusal{"Empty", "", "玩家编号不存在"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(YamenChase, AFoundPlayerShowsTheCardAndTheSameNumberAsksOnce) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    EXPECT_TRUE(t.hasText("*被追杀者将被扣除双倍衙门分数"));
    ASSERT_TRUE(t.query("007"));
    EXPECT_EQ(t.w.sent("130110").value("goalUserID", json()), json(7));  // the integer
    ASSERT_TRUE(t.w.reply("130110", canned("130110")));
    auto* g = t.v->visitView();
    EXPECT_TRUE(t.hasText("王守仁"));
    for (const char* s : {"势力：", "门客数量：", "衙门分数：", "分数排行：", "72000", "18", "3900"})
        EXPECT_TRUE(t.hasText(s)) << s;
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgChaseTitle", g));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/user/palace/title/65.png");
    // The same number again: the card stays, nothing is sent, nothing is shown.
    ASSERT_TRUE(t.query("7"));
    t.w.advance(100);
    EXPECT_EQ(t.count("130110"), 1u);
    EXPECT_NE(t.w.find("txtChaseName", g), nullptr);
    EXPECT_FALSE(t.hasText("玩家编号不存在"));
    // Another number asks again; a bad one clears the card.
    ASSERT_TRUE(t.query("2000789"));
    EXPECT_EQ(t.count("130110"), 2u);
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", {"李元芳", 0, 2, 5, 100, 9, 800, 20}}}));
    EXPECT_NE(t.w.find("imgChaseStamp", g), nullptr);  // no palace title: the office stamp
    ASSERT_TRUE(t.query("x"));
    EXPECT_EQ(t.w.find("txtChaseName", g), nullptr);
    EXPECT_TRUE(t.hasText("玩家编号不存在"));
}

TEST(YamenChase, AnEmptyOrOddReplyShowsNoCard) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    ASSERT_TRUE(t.query("2000789"));
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", json::array()}}));
    EXPECT_TRUE(t.hasText("玩家编号不存在"));
    EXPECT_EQ(t.w.find("txtChaseName", t.v->visitView()), nullptr);
    ASSERT_TRUE(t.query("2000790"));
    ASSERT_TRUE(t.w.reply("130110", {{"enemy", {"甲", "6.5", "x"}}}));
    EXPECT_NE(t.w.find("txtChaseName", t.v->visitView()), nullptr);
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgChaseTitle", t.v->visitView()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/box/box7.png");
}

TEST(YamenChase, ChasingNeedsAFoundPlayerAndAnOrder) {
    Visits t;
    ASSERT_TRUE(t.openVisits());
    ASSERT_TRUE(t.tab(3));
    ASSERT_TRUE(t.tapButton("btnChase", t.v->visitView()));
    EXPECT_TRUE(t.hasText("请输入玩家编号"));
    EXPECT_EQ(t.w.find("gChasePicker"), nullptr);
    ASSERT_TRUE(t.query("2000321"));
    ASSERT_TRUE(t.w.reply("130110", canned("130110")));
    ASSERT_TRUE(t.tapButton("btnChase", t.v->visitView()));
    t.w.advance(300);
    auto* picker = t.w.find("gChasePicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(t.hasText("追杀对象：王守仁"));
    EXPECT_TRUE(t.hasText("追杀令：131"));
    // Without an order the picker refuses.
    t.user().prop(115)->number = 0;
    ASSERT_TRUE(t.tapButton("btnPick", picker));
    EXPECT_TRUE(t.hasText("道具不足！"));
    EXPECT_EQ(t.count("130103"), 0u);
    t.user().prop(115)->number = 2;
    t.w.advance(1200);
    const json sent = t.pickAndConfirm(picker);
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("fightType", 0), 5);
    EXPECT_EQ(sent.value("enemyUserID", 0), 2000321);
    ASSERT_TRUE(t.accepted());
    EXPECT_EQ(t.v->visitView(), nullptr);
    EXPECT_EQ(t.user().prop(115)->number, 1);
}

TEST(YamenVisits, ShortRowsAndNumbersAsTextDrawNoCrash) {
    Visits t;
    ASSERT_TRUE(
        t.openVisits({{"defend", {json::array(), {"甲", "12"}, "x", {"乙", 3, 99999, "2", "100", "-5", "5", "1", "3"}}},
                      {"enemy", {json::array(), {"1", "丙"}, 7}}}));
    EXPECT_TRUE(t.hasText("完成了3连杀"));
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.hasText("丙 (衙门分数：0)"));
}

}  // namespace
