// The welfare hall on the screen world: the tab strip and the opening tab, the red dots, the
// sign-in claim with its seal, the first top-up states and claim with its reveal, the card
// tabs with a purchase, its gold effect and the level-up, the VIP tier line and claims with
// their reveals, the group and account copies, the fan-page link and the back key.
#include "client/data/clientData.hpp"
#include "client/gamelib/fix.hpp"
#include "client/scene/active/welfare/activeView_welfare.hpp"
#include "client/ui/module/button.hpp"
#include "engine/scrollview.hpp"
#include "scene/active/welfare/welfareWorld.hpp"

namespace {

using namespace active_test;
using client::WelfareView;
using Hall = WelfareWorld;

TEST(WelfareView, OpensAtTheRequestedTabAndScrollsTheStrip) {
    struct Case {
        json params;
        size_t selected;
    };
    // Without an activeType the hall opens its first tab. Otherwise the type is turned into a
    // place in the list, and the two need not match: type 13 stands fourth.
    for (const Case& k : {Case{json::object(), 1}, Case{{{"activeType", 13}}, 4}, Case{{{"activeType", 3}}, 3}}) {
        Hall t;
        auto* h = t.open(k.params);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->selected(), k.selected) << k.params;
        EXPECT_EQ(h->tabs().size(), 14u);
        auto* btn = dynamic_cast<ui::Button*>(t.w.find("btn", t.w.find("gTab" + std::to_string(k.selected))));
        ASSERT_NE(btn, nullptr);
        EXPECT_FALSE(btn->isEnabled);
        EXPECT_EQ(btn->status, "over");
        ASSERT_NE(h->strip(), nullptr);
        // Tabs are 180 apart and the strip scrolls until the chosen one is leftmost: tab 4 gives
        // -180 * 3 = -540.
        EXPECT_NEAR(h->strip()->getContentPosition().x, -180.0 * static_cast<double>(k.selected - 1), 1e-6);
        EXPECT_EQ(h->strip()->viewWidth(), 625);
        EXPECT_EQ(h->strip()->viewHeight(), 160);
        EXPECT_FALSE(h->strip()->mask.active()) << "without its picture the strip is not masked away";
        auto* second = t.w.find("gTab2");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->x - t.w.find("gTab1")->x, 180);
        // Half of the 180 spacing, so the first tab's cell begins at the strip's left edge.
        EXPECT_EQ(t.w.find("gTab1")->x, 90);
    }
}

TEST(WelfareView, TheCalendarByToday) {
    struct Case {
        json pair;
        int today;
        double scroll;
        bool signedToday;
    };
    // The pair is the number of days signed and whether today is among them. [2, 0] makes today
    // day 3, and [3, 1] is also day 3 but already signed. [19, 0] makes it day 20, which stands in
    // column 6 because the calendar shows a window of days and not the whole month.
    for (const Case& k : {Case{json::array({2, 0}), 3, 0, false}, Case{json::array({19, 0}), 6, 340, false},
                          Case{json::array({3, 1}), 3, 0, true}}) {
        Hall t;
        t.reply["info"][1] = k.pair;
        ASSERT_NE(t.open(), nullptr);
        auto* cal = dynamic_cast<engine::ScrollView*>(t.w.find("svSign"));
        ASSERT_NE(cal, nullptr);
        // The content moves left by the scroll, hence the minus; for a scroll of 0 this compares
        // with -0.0, which equals 0.
        EXPECT_EQ(cal->getContentPosition().x, -k.scroll) << k.pair;
        for (int c = 1; c <= WelfareView::kColumns; ++c) {
            auto* col = t.w.find("col" + std::to_string(c));
            ASSERT_NE(col, nullptr);
            auto* btn = dynamic_cast<ui::Button*>(t.w.find("btnSign", col));
            ASSERT_NE(btn, nullptr);
            const bool today = c == k.today;
            // Past columns carry the seal, later ones the veil, and only today's button can be
            // pressed, and that only until it is signed.
            EXPECT_EQ(btn->isEnabled, today && !k.signedToday) << k.pair << " column " << c;
            EXPECT_EQ(t.shown("imgSeal", col), c < k.today || (today && k.signedToday)) << k.pair << " column " << c;
            EXPECT_EQ(t.w.find("veil", col) != nullptr, c > k.today) << k.pair << " column " << c;
            EXPECT_EQ(t.w.find("imgToday", col) != nullptr, today) << k.pair << " column " << c;
        }
    }
}

TEST(WelfareView, AHiddenYearCardOpensTheFirstTabAndAnEmptyListDrawsNothing) {
    Hall t;
    // The requested type 13 is no longer in the list, so the hall falls back to the first tab
    // instead of opening with none chosen.
    t.user().data.isOpenYearCard = 0;
    auto* h = t.open({{"activeType", 13}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->selected(), 1u);
    Hall e;
    // Neither 15 nor 0 yields a tab. Places count from 1, so a selected() of 0 means that no tab
    // is chosen.
    e.reply["info"][3] = json::array({15, 0});
    auto* h2 = e.open();
    ASSERT_NE(h2, nullptr);
    EXPECT_TRUE(h2->tabs().empty());
    EXPECT_EQ(h2->selected(), 0u);
    EXPECT_EQ(e.w.find("gTab1"), nullptr);
}

// Each sign-in column stands on one middle line: its day number (one digit or two) is
// centred over the button like the rest.
TEST(WelfareView, TheDayNumbersStandOnTheirColumnsMiddle) {
    WelfareWorld t;
    ASSERT_NE(t.open(), nullptr);
    // With the default reply columns 1 to 11 carry days 1 to 11, so 1 and 5 test a single digit
    // and 11 tests two.
    for (int c : {1, 5, 11}) {
        auto* col = t.w.find("col" + std::to_string(c));
        ASSERT_NE(col, nullptr) << c;
        auto* day = t.w.find("numDay", col);
        auto* btn = t.w.find("btnSign", col);
        ASSERT_NE(day, nullptr) << c;
        ASSERT_NE(btn, nullptr) << c;
        EXPECT_NEAR(testing_harness::centreOf(*day).x, testing_harness::centreOf(*btn).x, 0.01) << c;
    }
}

TEST(WelfareView, SigningSendsTheClaimPutsTheDotOutAndLandsTheSeal) {
    SoundedWelfareWorld t;
    // One configured award for the claim to show; the table must be in place before the hall
    // opens.
    t.table("signReward", json::array({{{"rewardFormat", json::array({json::array({1, 2, 0, 100})})}}}));
    auto* h = t.open();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(t.shown("imgRed", t.w.find("gTab1")));
    auto* col = t.w.find("col5");  // curDay 5: days 1 to 11
    ASSERT_NE(col, nullptr);
    auto* btn = dynamic_cast<ui::Button*>(t.w.find("btnSign", col));
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->isEnabled);
    for (int c : {1, 4}) EXPECT_TRUE(t.shown("imgSeal", t.w.find("col" + std::to_string(c)))) << c;
    EXPECT_TRUE(t.shown("veil", t.w.find("col6")));
    ASSERT_TRUE(t.w.te().tap(btn));
    // The button acts kTapDelayMs after the tap, so the clock has to pass that before there is a
    // 090201 request to answer.
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    ASSERT_TRUE(t.w.reply("090201", testing_harness::ScreenWorld::fixture("server/090201.json")));
    EXPECT_FALSE(t.shown("imgRed", t.w.find("gTab1")));
    // Looked up again after the reply, so the checks below do not rest on a node that a redraw may
    // have replaced.
    col = t.w.find("col5");
    EXPECT_FALSE(dynamic_cast<ui::Button*>(t.w.find("btnSign", col))->isEnabled);
    EXPECT_FALSE(t.shown("gAwards", col));
    // Two nodes share the job: imgSealFly is seen while the seal is on its way, and imgSeal takes
    // its place on landing. The sound belongs to the landing, so it has not been played yet.
    EXPECT_FALSE(t.shown("imgSeal", col));
    EXPECT_TRUE(t.shown("imgSealFly", col));
    const auto before = t.played();
    EXPECT_EQ(std::count(before.begin(), before.end(), "seal"), 0);
    // 390 ms is just short of the landing and 410 just past it, which pins the flight to about 400
    // ms.
    t.w.advance(390);
    EXPECT_FALSE(t.shown("imgSeal", col));
    t.w.advance(20);  // 410: landed
    EXPECT_TRUE(t.shown("imgSeal", col));
    EXPECT_FALSE(t.shown("imgSealFly", col));
    const auto after = t.played();
    // Exactly one: the sound is neither played at the start of the flight nor repeated when the
    // nodes change places.
    EXPECT_EQ(std::count(after.begin(), after.end(), "seal"), 1);
    EXPECT_NE(t.w.find("awardEffect"), nullptr);
    EXPECT_EQ(t.w.c().userModel->data.gold > 0, true);
}

TEST(WelfareView, CalendarScrollByToday) {
    // From day 4 each day moves the calendar 130 further: 80, 210, 340. Day 3 stays at 0, and day
    // 20 gives the same 340 as day 6, because by then the window of days moves instead.
    const std::pair<int64_t, double> cases[] = {{3, 0}, {4, 80}, {5, 210}, {6, 340}, {20, 340}};
    for (auto [day, scroll] : cases) EXPECT_EQ(WelfareView::signScroll(day), scroll) << day;
}

TEST(WelfareView, OnlyWebLinksOpen) {
    for (const char* ok : {"http://a.b/c", "https://a.b"}) EXPECT_TRUE(WelfareView::isOpenableLink(ok)) << ok;
    // The scheme has to stand at the very first character: the last case is a web link but for one
    // leading space, and it is turned down because nothing is trimmed.
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://x", " https://x"})
        EXPECT_FALSE(WelfareView::isOpenableLink(bad)) << bad;
}

TEST(WelfareView, FirstTopUpStates) {
    struct Case {
        json pair;
        bool recharge, claim, stamp;
    };
    // The pair is topped up, then claimed. [0, 0] offers the top-up, [1, 0] the claim, and [1, 1]
    // leaves just the stamp.
    for (const Case& k : {Case{json::array({0, 0}), true, false, false}, Case{json::array({1, 0}), false, true, false},
                          Case{json::array({1, 1}), false, false, true}}) {
        Hall t;
        t.reply["info"][0] = k.pair;
        ASSERT_NE(t.open({{"activeType", 2}}), nullptr);
        EXPECT_EQ(t.w.find("btnRecharge") != nullptr, k.recharge) << k.pair;
        EXPECT_EQ(t.w.find("btnClaim") != nullptr, k.claim) << k.pair;
        EXPECT_EQ(t.shown("imgStamp"), k.stamp) << k.pair;
        // The glow lasts as long as there is something left to take, so it is gone exactly when
        // the stamp is there.
        EXPECT_EQ(t.w.find("glow") == nullptr, k.stamp) << k.pair;
    }
}

TEST(WelfareView, TheTopUpButtonOpensTheTopUpScreen) {
    struct Case {
        int64_t type;
        int64_t vipLV;
    };
    // Both tabs still want money: type 2 has no top-up recorded, and type 9 is tier 5 while the
    // user is at level 1.
    for (const Case& k : {Case{2, 1}, Case{9, 1}}) {
        Hall t;
        t.reply["info"][0] = json::array({0, 0});
        t.user().data.vipLV = k.vipLV;
        t.user().sceneData.vipWelfare = json::array();
        ASSERT_NE(t.open({{"activeType", k.type}}), nullptr);
        ASSERT_TRUE(t.w.tapName("btnRecharge"));
        const auto cmds = t.w.sentCmds();
        // Searched for anywhere in the list, since opening the hall sends commands of its own.
        EXPECT_NE(std::find(cmds.begin(), cmds.end(), "000001_R"), cmds.end()) << k.type;
    }
}

TEST(WelfareView, MonthCardRunningOrOnSale) {
    for (bool runs : {true, false}) {
        Hall t;
        // kMarch14 acts as the present, so a day later is a running card and one unit earlier an
        // ended one.
        t.reply["info"][2] = runs ? kMarch14 + kDay : kMarch14 - 1;
        ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
        EXPECT_EQ(t.shown("gBuy"), !runs);
        EXPECT_EQ(t.shown("imgStamp"), runs);
        EXPECT_EQ(t.shown("gValid"), runs);
    }
}

TEST(WelfareView, TheCopyButtonPutsTheContactOnThePasteboard) {
    struct Case {
        json account;
        const char* copied;
        const char* title;
        const char* contact;
    };
    // In the first case the screen shows the number behind a label but the copy is the bare
    // number; in the second the shown and copied texts are the same. The title picture changes
    // with the kind of contact.
    for (const Case& k : {Case{"", "618203145", "assets/image/title/title117.png", "官方QQ群：618203145"},
                          Case{"福利公众号", "福利公众号", "assets/image/title/title188.png", "福利公众号"}}) {
        Hall t;
        t.reply["info"][9] = k.account;
        std::vector<std::string> board;
        // The marker makes the order visible: a copy made before the clear would be wiped, leaving
        // "<cleared>" alone. The hooks hold board by reference, so they must not be called after
        // this round ends.
        t.c().pasteboard->clear = [&board] { board.clear(); board.push_back("<cleared>"); };
        t.c().pasteboard->copy = [&board](const std::string& s) { board.push_back(s); };
        ASSERT_NE(t.open({{"activeType", 5}}), nullptr);
        auto* title = dynamic_cast<engine::Image*>(t.w.find("imgTitle", t.w.find("gTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->path, k.title);
        EXPECT_TRUE(t.shows(k.contact)) << k.copied;
        ASSERT_TRUE(t.w.tapName("btnCopy"));
        EXPECT_EQ(board, (std::vector<std::string>{"<cleared>", k.copied}));
        EXPECT_TRUE(t.shows("已复制"));
    }
}

std::string textOf(engine::DisplayObject* o) {
    auto* t = dynamic_cast<engine::Text*>(o);
    return t ? t->text() : "<none>";
}

// Level lv costs lv * 100 and grants lv + 1 miracles: VIP 2 needs 200 and has 3. The expected
// texts below are worked out from these rows.
void vipRows(Hall& t) {
    json rows = json::array();
    for (int lv = 1; lv <= 8; ++lv) rows.push_back({{"vipLV", lv}, {"minRMB", lv * 100}, {"miracle", lv + 1}});
    t.table("vip", rows);
}

TEST(WelfareView, VipTierLineByLevel) {
    struct Case {
        int64_t type, vipLV;
        bool line, recharge;
        const char* text;
    };
    // The amount is the tier's minRMB less the 50 already paid: 200 - 50 = 150 for VIP 2 and 500 -
    // 50 = 450 for VIP 5. The buttons go by vipLV instead, so at level 5 the claim is offered
    // although the line still says 450. At level 1 the tier 5 tab has no line, while at level 4 it
    // does.
    for (const Case& k : {Case{7, 1, true, true, "距离VIP2还需充值：150元（官品达到正九品可领取）"}, Case{9, 1, false, true, ""},
                          Case{9, 4, true, true, "距离VIP5还需充值：450元"}, Case{9, 5, true, false, "距离VIP5还需充值：450元"}}) {
        Hall t;
        vipRows(t);
        t.user().data.vipLV = k.vipLV;
        t.user().data.RMB = 50;
        t.user().sceneData.vipWelfare = json::array();
        ASSERT_NE(t.open({{"activeType", k.type}}), nullptr);
        EXPECT_EQ(t.shown("txtNeed"), k.line) << k.type << " " << k.vipLV;
        if (k.line) {
            EXPECT_EQ(textOf(t.w.find("txtNeed")), k.text);
        }
        EXPECT_EQ(t.w.find("btnRecharge") != nullptr, k.recharge);
        // Exactly one of the two buttons exists at a time.
        EXPECT_EQ(t.w.find("btnClaim") != nullptr, !k.recharge);
    }
}

// The VIP level alone brings up the claim button, so it is there in both rounds. The office level
// is tested on the tap: at 1 a message appears and nothing is sent, at 2 the request goes out.
TEST(WelfareView, AWifeTierWaitsForTheOfficeLevel) {
    for (int64_t office : {1, 2}) {
        Hall t;
        vipRows(t);
        t.user().data.vipLV = 2;
        t.user().data.officeLV = office;
        t.user().sceneData.vipWelfare = json::array();
        ASSERT_NE(t.open({{"activeType", 7}}), nullptr);
        ASSERT_TRUE(t.w.tapName("btnClaim"));
        const auto cmds = t.w.sentCmds();
        const bool sent = std::find(cmds.begin(), cmds.end(), "091100") != cmds.end();
        EXPECT_EQ(sent, office == 2) << office;
        if (sent) {
            EXPECT_EQ(t.w.sent("091100")["vipLV"], 2);
        } else {
            EXPECT_TRUE(t.shows("官品达到正九品即可领取"));
        }
    }
}

// Pays product 7 or 8 on the scripted network; the verification reports the VIP level.
void buy(WelfareWorld& t, int64_t vip, double monthEnd, double yearEnd) {
    // A failed ASSERT leaves only this helper and the calling test runs on, so callers check the
    // result themselves.
    ASSERT_TRUE(t.w.tapName("btnBuy"));
    ASSERT_TRUE(t.w.reply("000003_R"));
    // The verification request follows the payment reply after a delay; without this wait there
    // would be no 990100 to answer.
    t.w.advance(600);
    // Both ends come back whichever card was bought: the VIP level is at index 1, the month end at
    // 3 and the year end at 4.
    ASSERT_TRUE(t.w.reply("990100", {{"info", json::array({500, vip, 28, monthEnd, yearEnd})}}));
}

TEST(WelfareView, BuyingACardShowsItsOwnNewEndAndTheLevelUpOnlyOnAChange) {
    struct Case {
        int64_t type, vipAfter;
        const char* date;
    };
    // The ends lie 30 and 365 days ahead, so a tab that read the other card's end would print a
    // different date.
    const double monthEnd = kMarch14 + 30 * kDay, yearEnd = kMarch14 + 365 * kDay;
    for (const Case& k : {Case{3, 1, "2017年04月13日"}, Case{3, 2, "2017年04月13日"}, Case{13, 1, "2018年03月14日"}}) {
        Hall t;
        // Both cards have just ended, so either tab starts with its buy group.
        t.reply["info"][2] = kMarch14 - 1;
        t.reply["info"][7] = kMarch14 - 1;
        t.user().data.vipLV = 1;
        ASSERT_NE(t.open({{"activeType", k.type}}), nullptr);
        EXPECT_TRUE(t.shown("gBuy"));
        buy(t, k.vipAfter, monthEnd, yearEnd);
        EXPECT_EQ(t.w.sent("000003_R")["productID"], k.type == 3 ? 7 : 8);
        EXPECT_FALSE(t.shown("gBuy"));
        EXPECT_TRUE(t.shown("imgStamp"));
        // The stamp is there at once, but the validity line is looked for only after this wait.
        t.w.advance(450);
        EXPECT_TRUE(t.shown("gValid"));
        EXPECT_EQ(textOf(t.w.find("txtDate")), k.date) << k.type;
        auto* date = dynamic_cast<engine::Text*>(t.w.find("txtDate"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->fill.g < 0.5, k.type == 3) << "red for the month card, yellow for the year card";
        // The user starts at level 1, so a reported 1 is no change and plays nothing, while 2
        // brings the level-up.
        EXPECT_EQ(t.w.find("vipUp") != nullptr, k.vipAfter != 1) << k.type << " " << k.vipAfter;
        // The user data takes both ends from the reply, not just that of the card on the open tab.
        EXPECT_EQ(t.user().sceneData.monthOvertime, monthEnd);
        EXPECT_EQ(t.user().sceneData.yearOvertime, yearEnd);
    }
}

// The steps below add up on one clock: half opaque at 100 ms, full at 200, 50 higher at 700, half
// faded at 1100 and removed by 1250. A change to any stage of the effect moves the later marks
// too.
TEST(WelfareView, TheCardGoldRisesAndFades) {
    SoundedWelfareWorld t;
    t.reply["info"][2] = kMarch14 - 1;
    t.user().data.vipLV = 1;
    ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
    buy(t, 1, kMarch14 + 30 * kDay, 0);
    auto* fx = t.w.find("fxGold");
    ASSERT_NE(fx, nullptr);
    ASSERT_FALSE(t.played().empty());
    EXPECT_EQ(t.played().back(), "get1");
    EXPECT_NE(t.w.te().findText("+280", fx), nullptr);
    const double y0 = fx->y;
    // It starts in the middle of the screen's height and fully transparent. A smaller y is higher
    // up, so the rise shows as y0 - 50.
    EXPECT_DOUBLE_EQ(y0, engine::Engine::kDesignHeight / 2);
    EXPECT_DOUBLE_EQ(fx->alpha, 0);
    t.w.advance(100);
    EXPECT_NEAR(fx->alpha, 0.5, 0.05);
    t.w.advance(100);  // 200: faded in, the rise begins
    EXPECT_NEAR(fx->alpha, 1, 1e-9);
    EXPECT_NEAR(fx->y, y0, 1);
    t.w.advance(500);  // 700: half way up
    EXPECT_NEAR(fx->y, y0 - 50, 2);
    EXPECT_NEAR(fx->alpha, 1, 1e-9);
    t.w.advance(400);  // 1100: half faded out
    EXPECT_NEAR(fx->alpha, 0.5, 0.05);
    t.w.advance(150);  // 1250: gone
    // Found by name and not through fx, because the node has been removed and the pointer may no
    // longer be used.
    EXPECT_EQ(t.w.find("fxGold"), nullptr);
}

TEST(WelfareView, EachCardTabReadsOnlyItsOwnEnd) {
    struct Case {
        int64_t type;
        double month, year;
        bool runs;
    };
    const double later = kMarch14 + kDay, before = kMarch14 - 1;
    // Each type is given one running and one ended card, both ways round, so reading the wrong
    // slot flips the result. The last two cases set the end to the present itself, which counts as
    // over: a card runs only while its end is later than now.
    for (const Case& k : {Case{3, later, before, true}, Case{3, before, later, false}, Case{13, before, later, true},
                          Case{13, later, before, false}, Case{13, kMarch14, before, false}, Case{3, kMarch14, before, true}}) {
        Hall t;
        // The enter record holds the month end at index 2 and the year end at index 7.
        t.reply["info"][2] = k.month;
        t.reply["info"][7] = k.year;
        ASSERT_NE(t.open({{"activeType", k.type}}), nullptr);
        EXPECT_EQ(t.shown("gBuy"), !k.runs) << k.type << " " << k.month << " " << k.year;
        EXPECT_EQ(t.shown("imgStamp"), k.runs);
        EXPECT_EQ(t.shown("gValid"), k.runs);
        EXPECT_EQ(t.w.find("imgCard") != nullptr, k.type == 3);
    }
}

TEST(WelfareView, AFailedPurchaseLeavesTheBuyGroup) {
    Hall t;
    t.reply["info"][2] = kMarch14 - 1;
    ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
    ASSERT_TRUE(t.w.tapName("btnBuy"));
    ASSERT_TRUE(t.w.reply("000003_R"));
    t.w.advance(600);
    // The payment went through but its verification is refused, so nothing may be credited: the
    // card's end stays in the past and the first top-up mark stays 0.
    ASSERT_TRUE(t.refuse("990100"));
    t.w.advance(500);
    EXPECT_TRUE(t.shown("gBuy"));
    EXPECT_FALSE(t.shown("imgStamp"));
    EXPECT_EQ(t.hall()->model()->cardEnd(3), kMarch14 - 1);
    EXPECT_EQ(t.hall()->model()->firstChargeMark(), 0);
}

TEST(WelfareView, ACardBoughtInTheHallOffersTheFirstTopUpClaim) {
    Hall t;
    t.reply["info"][0] = json::array({0, 0});
    t.reply["info"][2] = kMarch14 - 1;
    // Just two tabs, first top-up and month card, which makes tab 1 the first top-up.
    t.reply["info"][3] = json::array({2, 3});
    t.user().data.vipLV = 1;
    // With no servant unlocked beforehand, the one from this claim is new and gets its welcome.
    t.user().data.unLockServantList.clear();
    ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
    buy(t, 1, kMarch14 + kDay, 0);
    // Longer than the gold effect, which is gone by 1250 ms, so the claim below starts on a quiet
    // screen.
    t.w.advance(1500);
    t.hall()->selectTab(1, true);
    // The purchase has marked the first top-up in the model, so the tab drawn now offers the claim
    // without a new enter reply.
    EXPECT_EQ(t.w.find("btnRecharge"), nullptr);
    EXPECT_NE(t.w.find("btnClaim"), nullptr);
    EXPECT_EQ(t.user().sceneData.monthOvertime, kMarch14 + kDay);
    EXPECT_TRUE(t.shown("imgRed", t.w.find("gTab1")));
    ASSERT_TRUE(t.w.tapName("btnClaim"));
    ASSERT_TRUE(t.w.reply("090300", testing_harness::ScreenWorld::fixture("server/090300.json")));
    EXPECT_FALSE(t.shown("imgRed", t.w.find("gTab1")));
    EXPECT_FALSE(t.shown("btnClaim"));
    // The blocker goes up with the reply and outlasts the seal, so the screen takes no taps until
    // the reveal begins.
    EXPECT_NE(t.w.find("maskClaim"), nullptr);
    EXPECT_FALSE(t.shown("imgStamp"));
    EXPECT_NE(t.w.find("glow"), nullptr);
    t.w.advance(420);  // the seal has landed
    EXPECT_TRUE(t.shown("imgStamp"));
    EXPECT_EQ(t.w.find("glow"), nullptr);
    EXPECT_NE(t.w.find("awardEffect"), nullptr);
    EXPECT_NE(t.w.find("maskClaim"), nullptr);
    // The delay counts from the landing and not from the reply: at 420 + 2000 - 50 = 2370 ms the
    // blocker still stands, and 100 ms later it has given way to the servant.
    t.w.advance(WelfareView::kRevealDelayMs - 50);
    EXPECT_NE(t.w.find("maskClaim"), nullptr);
    EXPECT_EQ(t.w.find("gUnLockServant"), nullptr);
    t.w.advance(100);
    EXPECT_EQ(t.w.find("maskClaim"), nullptr);
    EXPECT_NE(t.w.find("gUnLockServant"), nullptr);
    auto* s = t.user().servant(24);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isLock, 0);
    // The same pair as in the enter record, the amount paid and then the claimed mark, now 1.
    EXPECT_EQ(t.user().sceneData.firstFlush, json::array({t.user().data.RMB, 1}));
}

// A claimed tier lands its stamp, floats its awards once the seal is down, and 2000 ms later
// lifts the blocker and plays the reveal: the servant welcome or the wife's arrival.
TEST(WelfareView, AClaimedTierRevealsItsServantOrWifeAfterTheSeal) {
    struct Case {
        int64_t type, tier;
        const char* reveal;
    };
    // Type 4 is tier 3, which brings a servant, and type 7 is tier 2, which brings a wife.
    for (const Case& k : {Case{4, 3, "gUnLockServant"}, Case{7, 2, "gMarry"}}) {
        Hall t;
        vipRows(t);
        // The first list pays 10 and the tier's own entry 300, so the rise in gold tells which one
        // was used.
        t.table("rechargeReward", json::array({json::array({json::array({1, 2, 0, 10})}), json::array(),
                                               json::array({json::array({k.tier, json::array({json::array({1, 4, 0, 300})})})})}));
        t.user().data.vipLV = k.tier;
        // The wife tier also asks for office level 2 or more; without it the tap would send
        // nothing.
        t.user().data.officeLV = 3;
        t.user().data.unLockServantList.clear();
        t.user().sceneData.vipWelfare = json::array();
        ASSERT_NE(t.open({{"activeType", k.type}}), nullptr);
        EXPECT_NE(t.w.find("glow"), nullptr);
        // The tab's place depends on the list in the reply, so it is read from the hall and kept
        // for the red dot and for coming back later.
        const size_t pos = t.hall()->selected();
        EXPECT_TRUE(t.shown("imgRed", t.w.find("gTab" + std::to_string(pos))));
        const double gold = t.user().data.gold;
        ASSERT_TRUE(t.w.tapName("btnClaim"));
        ASSERT_TRUE(t.w.reply("091100", testing_harness::ScreenWorld::fixture("server/091100.json")));
        EXPECT_EQ(t.w.sent("091100")["vipLV"], k.tier);
        // The configured awards, not the reply, are applied.
        EXPECT_EQ(t.user().data.gold, gold + 300);
        EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({k.tier}));
        EXPECT_FALSE(t.shown("imgRed", t.w.find("gTab" + std::to_string(pos))));
        EXPECT_EQ(t.w.find("gClaim"), nullptr);
        EXPECT_TRUE(t.shown("imgStamp"));
        EXPECT_NE(t.w.find("maskClaim"), nullptr);
        // The awards wait for the seal, so nothing floats yet; the gold itself has already been
        // added.
        EXPECT_EQ(t.w.find("awardEffect"), nullptr);
        t.w.advance(420);
        EXPECT_NE(t.w.find("awardEffect"), nullptr);
        EXPECT_EQ(t.w.find("glow"), nullptr);
        t.w.advance(WelfareView::kRevealDelayMs - 50);
        EXPECT_NE(t.w.find("maskClaim"), nullptr);
        EXPECT_EQ(t.w.find(k.reveal), nullptr);
        t.w.advance(100);
        EXPECT_EQ(t.w.find("maskClaim"), nullptr);
        EXPECT_NE(t.w.find(k.reveal), nullptr) << k.reveal;
        // Drawn again, the tab is claimed.
        t.hall()->selectTab(1, false);
        // Leaving and returning builds the tab anew from vipWelfare, so this shows that the claim
        // is kept in the data and not just in the nodes changed by the animation.
        t.hall()->selectTab(pos, false);
        EXPECT_TRUE(t.shown("imgStamp"));
        EXPECT_EQ(t.w.find("gClaim"), nullptr);
        EXPECT_EQ(t.w.find("glow"), nullptr);
    }
}

TEST(WelfareView, ARefusedTierClaimKeepsTheButtonAndTheGlow) {
    Hall t;
    vipRows(t);
    t.user().data.vipLV = 3;
    t.user().sceneData.vipWelfare = json::array();
    ASSERT_NE(t.open({{"activeType", 4}}), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClaim"));
    ASSERT_TRUE(t.refuse("091100"));
    // Longer than the 420 ms in which a seal lands, so a stamp set off by mistake would be seen by
    // now.
    t.w.advance(500);
    EXPECT_NE(t.w.find("btnClaim"), nullptr);
    EXPECT_FALSE(t.shown("imgStamp"));
    EXPECT_EQ(t.w.find("maskClaim"), nullptr);
    // The tier is recorded only on success, so a refused claim can be tried again.
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array());
}

TEST(WelfareView, ATierWithoutAwardsIsStillClaimable) {
    Hall t;
    vipRows(t);
    // The third list has no entry for tier 5, so there is nothing to draw or add; the claim is
    // still sent and the tier still recorded.
    t.table("rechargeReward", json::array({json::array(), json::array(), json::array()}));
    t.user().data.vipLV = 5;
    t.user().sceneData.vipWelfare = json::array();
    ASSERT_NE(t.open({{"activeType", 9}}), nullptr);
    EXPECT_EQ(t.w.find("icon", t.w.find("gContent")), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClaim"));
    ASSERT_TRUE(t.w.reply("091100", testing_harness::ScreenWorld::fixture("server/091100.json")));
    EXPECT_EQ(t.user().sceneData.vipWelfare, json::array({5}));
}

TEST(WelfareView, TheBackKeyStaysInTheHall) {
    Hall t;
    t.c().engine.system.setPlatformName("Android");
    t.welfareOpen();
    ASSERT_NE(t.open(), nullptr);
    // Counted before the key, so alerts that are already up do not matter; only a new one, such as
    // a question about quitting, would fail the check.
    const size_t alerts = t.c().engine.alerts.shown().size();
    // Both press and release are sent, so the result holds whichever of the two the game listens
    // to.
    t.c().engine.input.key("back", true);
    t.c().engine.input.key("back", false);
    t.w.advance(50);
    EXPECT_EQ(t.c().engine.alerts.shown().size(), alerts);
    EXPECT_NE(t.hall(), nullptr);
    EXPECT_EQ(t.w.te().e().scenes->currentName(), "scene.active.activeView");
}

TEST(WelfareView, TheFanPageOpensOnlyWebLinks) {
    for (const char* link : {"https://example.com/fans", "javascript:alert(1)"}) {
        Hall t;
        t.c().liblua->getGameID = [] { return 2003.0; };
        t.reply["info"][8] = json::array({"粉丝页", link});
        t.reply["info"][9] = "公众号";
        ASSERT_NE(t.open({{"activeType", 5}}), nullptr);
        EXPECT_EQ(t.w.find("btnCopy"), nullptr);
        EXPECT_EQ(textOf(t.w.find("txtFan")), "粉丝页");
        // The tap's result is left unchecked; what counts is the number of addresses handed to the
        // system.
        t.w.tapName("btnFan");
        const auto& opened = t.c().engine.system.openedURLs();
        // rfind from position 0 is a test for a prefix: the https link is to be opened once and
        // the other not at all.
        EXPECT_EQ(opened.size(), std::string(link).rfind("https", 0) == 0 ? 1u : 0u) << link;
    }
}

TEST(WelfareView, MiracleCountsFillEveryTimesWord) {
    Hall t;
    vipRows(t);
    t.user().data.vipLV = 2;
    t.table("miracle", json::array({{{"miracleID", 1}, {"name", "神迹"}, {"explain", "每日times次，共times"}}}));
    ASSERT_NE(t.open({{"activeType", 6}}), nullptr);
    // VIP 2 has a miracle count of 2 + 1 = 3, and it replaces the word "times" in both places, not
    // just the first.
    EXPECT_EQ(textOf(t.w.find("txtExplain")), "神迹效果：每日3次，共3");
    EXPECT_EQ(textOf(t.w.find("txtCount")), "每日触发：3次");
}

TEST(WelfareView, WithEveryFeatureOpenOnlyTheSecondBoxStandsAtTheTop) {
    Hall t;
    // A condition of 0 is already met, so no row is left for the locked box.
    t.c().clientData->data["sceneUnlockConfig"] = json::array({{{"id", 1}, {"name", "功能"}, {"condition", {{"cType", 1}, {"cNum", 0}}}, {"text", "简介"}}});
    auto* h = t.open({{"activeType", 14}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->tabs().back().type, 14);
    EXPECT_EQ(t.w.find("boxLocked"), nullptr);
    auto* box = t.w.find("boxUnlocked");
    ASSERT_NE(box, nullptr);
    // y is the box's middle, so half its height puts the top edge at 0, with no gap where the
    // locked box would have been.
    EXPECT_DOUBLE_EQ(box->y, box->height() / 2);
}

// The place of a child among its parent's children, bottom first; -1 when it is not there.
int depthOf(engine::DisplayObject* o) {
    // A missing node gives -1, which is below any real place. It would therefore pass as the lower
    // side of a comparison, so the caller must first make sure that the lower node exists. Places
    // can be compared only between children of one parent.
    if (!o || !o->parent()) return -1;
    const auto& kids = o->parent()->children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == o) return static_cast<int>(i);
    return -1;
}

TEST(WelfareView, TheUnlockRowsStandOverTheirBoxesAndTheVeilOverTheLockedBox) {
    Hall t;
    t.c().clientData->data["sceneUnlockConfig"] = json::array(
        {{{"id", 1}, {"name", "牢房"}, {"condition", {{"cType", 1}, {"cNum", 99}}}, {"text", "审问犯人"}},
         {{"id", 2}, {"name", "书院"}, {"condition", {{"cType", 1}, {"cNum", 0}}}, {"text", "门客研读"}}});
    ASSERT_NE(t.open({{"activeType", 14}}), nullptr);
    auto* locked = t.w.find("boxLocked");
    auto* open = t.w.find("boxUnlocked");
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    // Later children are drawn over earlier ones, so the order is box, veil, name: the veil dims
    // the locked box but leaves its text clear.
    EXPECT_LT(depthOf(locked), depthOf(t.w.find("veil", t.w.find("svUnlock"))));
    EXPECT_LT(depthOf(t.w.find("veil", t.w.find("svUnlock"))), depthOf(t.w.find("txtLockedName")));
    EXPECT_LT(depthOf(open), depthOf(t.w.find("txtOpenName")));
    // y grows downwards, so the unlocked box stands below the locked one.
    EXPECT_GT(open->y, locked->y);
}

}  // namespace
