// The welfare hall on the screen world: the tab strip and the opening tab, the red dots, the
// sign-in claim with its seal, the first top-up states, the card tabs and a purchase, the VIP
// tier line, the group copy and the fan-page link.
#include "client/scene/active/activeView_welfare.hpp"
#include "client/ui/module/button.hpp"
#include "engine/scrollview.hpp"
#include "scene/active/activeWorld.hpp"

namespace {

using namespace active_test;
using client::WelfareView;

// Opens the welfare hall from a canned reply and checks the widgets it finds by name. A test first
// edits `reply`, the tables or the user record, then calls `open`, which requests the view,
// answers command 090000 and lets 200 ms pass. What the hall reads on opening must therefore be
// set before that call; later changes come through taps and further replies. Table-driven tests
// build a new Hall for each case, so no state carries over.
struct Hall : ActiveWorld {
    Hall() {
        welfareOpen();
        // One feature with a condition of 99 stays locked here; the last test swaps in a condition
        // of 0 to leave nothing locked.
        c().clientData->data["sceneUnlockConfig"] =
            json::array({{{"id", 1}, {"name", "功能"}, {"condition", {{"cType", 1}, {"cNum", 99}}}, {"text", "简介"}}});
        setNow(kMarch14);
    }
    json reply = testing_harness::ScreenWorld::fixture("server/090000.json");
    // Returns null when the loaded scene is not a WelfareView. An unanswered 090000 is reported
    // but does not stop the test, so callers assert on the result before they go on.
    WelfareView* open(json params = json::object()) {
        w.open("active.activeView", std::move(params));
        EXPECT_TRUE(w.reply("090000", reply));
        w.advance(200);
        return hall();
    }
    WelfareView* hall() { return dynamic_cast<WelfareView*>(w.te()->scenes->loaded("scene.active.activeView")); }
    // Matches a whole text, not a part of one.
    bool shows(const std::string& text) {
        for (const auto& s : w.shownTexts())
            if (s == text) return true;
        return false;
    }
    // Looks at the object's own flag and not at its parents. A name that is not found counts as
    // not shown, so a false result can mean hidden or absent.
    bool shown(const std::string& name, engine::DisplayObject* root = nullptr) {
        auto* o = w.find(name, root);
        return o && o->isVisible;
    }
};

TEST(WelfareView, OpensAtTheRequestedTabAndScrollsTheStrip) {
    struct Case {
        json params;
        size_t selected;
    };
    // `selected` is the one-based place in the strip, not the tab's type: type 13 stands at place
    // 4, while a request without a type opens place 1.
    for (const Case& k : {Case{json::object(), 1}, Case{{{"activeType", 13}}, 4}, Case{{{"activeType", 3}}, 3}}) {
        Hall t;
        auto* h = t.open(k.params);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->selected(), k.selected) << k.params;
        EXPECT_EQ(h->tabs().size(), 14u);
        auto* btn = dynamic_cast<ui::Button*>(t.w.find("btn", t.w.find("gTab" + std::to_string(k.selected))));
        ASSERT_NE(btn, nullptr);
        // The open tab's button is disabled and held in its "over" look.
        EXPECT_FALSE(btn->isEnabled);
        EXPECT_EQ(btn->status, "over");
    }
}

TEST(WelfareView, AHiddenYearCardOpensTheFirstTabAndAnEmptyListDrawsNothing) {
    Hall t;
    // Without the year card type 13 has no tab, so the request that led to place 4 above falls
    // back to place 1.
    t.user().data.isOpenYearCard = 0;
    auto* h = t.open({{"activeType", 13}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->selected(), 1u);
    Hall e;
    // info[3] lists the tab types. Neither 15 nor 0 yields a tab, and with no tabs the selection
    // is 0 rather than 1.
    e.reply["info"][3] = json::array({15, 0});
    auto* h2 = e.open();
    ASSERT_NE(h2, nullptr);
    EXPECT_TRUE(h2->tabs().empty());
    EXPECT_EQ(h2->selected(), 0u);
    EXPECT_EQ(e.w.find("gTab1"), nullptr);
}

TEST(WelfareView, SigningSendsTheClaimPutsTheDotOutAndLandsTheSeal) {
    Hall t;
    t.table("signReward", json::array({{{"rewardFormat", json::array({json::array({1, 2, 0, 100})})}}}));
    auto* h = t.open();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(t.shown("imgRed", t.w.find("gTab1")));
    auto* col = t.w.find("col5");  // curDay 5: days 1 to 11
    ASSERT_NE(col, nullptr);
    auto* btn = dynamic_cast<ui::Button*>(t.w.find("btnSign", col));
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->isEnabled);
    // Days before today already carry the seal, while day 6, still to come, lies under a veil.
    for (int c : {1, 4}) EXPECT_TRUE(t.shown("imgSeal", t.w.find("col" + std::to_string(c)))) << c;
    EXPECT_TRUE(t.shown("veil", t.w.find("col6")));
    ASSERT_TRUE(t.w.te().tap(btn));
    // Time must run past the tap delay so that the claim is out before its reply is given.
    t.w.advance(client::GFunc::kTapDelayMs + 5);
    ASSERT_TRUE(t.w.reply("090201", testing_harness::ScreenWorld::fixture("server/090201.json")));
    EXPECT_FALSE(t.shown("imgRed", t.w.find("gTab1")));
    // The column is looked up again because the reply may have redrawn the calendar, which would
    // leave the earlier pointer stale.
    col = t.w.find("col5");
    EXPECT_FALSE(dynamic_cast<ui::Button*>(t.w.find("btnSign", col))->isEnabled);
    EXPECT_FALSE(t.shown("gAwards", col));
    // The button and awards change at once with the reply; the seal is checked after another 450
    // ms, when it has landed.
    t.w.advance(450);
    EXPECT_TRUE(t.shown("imgSeal", col));
    EXPECT_EQ(t.w.c().userModel->data.gold > 0, true);
}

TEST(WelfareView, CalendarScrollByToday) {
    // The scroll is 0 on day 3, 80 on day 4, then grows by 130 a day to 210 and 340, where it
    // stays for later days.
    const std::pair<int64_t, double> cases[] = {{3, 0}, {4, 80}, {5, 210}, {6, 340}, {20, 340}};
    for (auto [day, scroll] : cases) EXPECT_EQ(WelfareView::signScroll(day), scroll) << day;
}

TEST(WelfareView, OnlyWebLinksOpen) {
    for (const char* ok : {"http://a.b/c", "https://a.b"}) EXPECT_TRUE(WelfareView::isOpenableLink(ok)) << ok;
    // The scheme must stand at the very start, so even a leading space before a web link is
    // refused.
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://x", " https://x"})
        EXPECT_FALSE(WelfareView::isOpenableLink(bad)) << bad;
}

TEST(WelfareView, FirstTopUpStates) {
    struct Case {
        json pair;
        bool recharge, claim, stamp;
    };
    // The first number says whether a top-up was made, the second whether its reward was taken:
    // {1, 0} leaves the reward to claim.
    for (const Case& k : {Case{json::array({0, 0}), true, false, false}, Case{json::array({1, 0}), false, true, false},
                          Case{json::array({1, 1}), false, false, true}}) {
        Hall t;
        t.reply["info"][0] = k.pair;
        ASSERT_NE(t.open({{"activeType", 2}}), nullptr);
        EXPECT_EQ(t.w.find("btnRecharge") != nullptr, k.recharge) << k.pair;
        EXPECT_EQ(t.w.find("btnClaim") != nullptr, k.claim) << k.pair;
        EXPECT_EQ(t.shown("imgStamp"), k.stamp) << k.pair;
    }
}

TEST(WelfareView, MonthCardRunningOrOnSale) {
    for (bool runs : {true, false}) {
        Hall t;
        // info[2] is the card's end time: a day ahead of the clock it still runs, and 1 before the
        // clock it is on sale again.
        t.reply["info"][2] = runs ? kMarch14 + kDay : kMarch14 - 1;
        ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
        EXPECT_EQ(t.shown("gBuy"), !runs);
        EXPECT_EQ(t.shown("imgStamp"), runs);
        EXPECT_EQ(t.shown("gValid"), runs);
    }
}

TEST(WelfareView, GroupCopyPutsTheNumberOnThePasteboard) {
    Hall t;
    std::string copied;
    t.c().pasteboard->copy = [&copied](const std::string& s) { copied = s; };
    ASSERT_NE(t.open({{"activeType", 5}}), nullptr);
    ASSERT_TRUE(t.w.tapName("btnCopy"));
    EXPECT_EQ(copied, "618203145");
}

std::string textOf(engine::DisplayObject* o) {
    auto* t = dynamic_cast<engine::Text*>(o);
    return t ? t->text() : "<none>";
}

// Level n needs n * 100 and has a miracle count of n + 1, so level 2 needs 200 and gives 3. The
// sums in the tests below rest on this.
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
    // With 50 already paid, VIP2 lacks 200 - 50 = 150 and VIP5 lacks 500 - 50 = 450. Type 9 hides
    // the line at level 1, and at level 5 keeps it but offers the claim.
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
        EXPECT_EQ(t.w.find("btnClaim") != nullptr, !k.recharge);
    }
}

TEST(WelfareView, AWifeTierWaitsForTheOfficeLevel) {
    for (int64_t office : {1, 2}) {
        Hall t;
        vipRows(t);
        t.user().data.vipLV = 2;
        t.user().data.officeLV = office;
        t.user().sceneData.vipWelfare = json::array();
        ASSERT_NE(t.open({{"activeType", 7}}), nullptr);
        // The claim button is there at both office levels; the level is tested on the tap, which
        // at 1 shows a notice and sends nothing.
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

TEST(WelfareView, BuyingTheMonthCardShowsItsNewEnd) {
    Hall t;
    t.reply["info"][2] = kMarch14 - 1;
    t.user().data.vipLV = 1;
    ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
    ASSERT_TRUE(t.w.tapName("btnBuy"));
    // A purchase takes two answers in this order: 000003_R, then 990100, whose fourth info entry
    // is the card's new end.
    ASSERT_TRUE(t.w.reply("000003_R"));
    t.w.advance(600);
    // Thirty days after 14 March is 13 April, the date expected below.
    const double end = kMarch14 + 30 * kDay;
    ASSERT_TRUE(t.w.reply("990100", {{"info", json::array({500, 1, 28, end, 0})}}));
    t.w.advance(700);
    EXPECT_FALSE(t.shown("gBuy"));
    EXPECT_TRUE(t.shown("imgStamp"));
    EXPECT_TRUE(t.shown("gValid"));
    EXPECT_EQ(textOf(t.w.find("txtDate")), "2017年04月13日");
    EXPECT_EQ(t.w.find("vipUp"), nullptr);
}

TEST(WelfareView, ACardBoughtInTheHallOffersTheFirstTopUpClaim) {
    Hall t;
    t.reply["info"][0] = json::array({0, 0});
    t.reply["info"][2] = kMarch14 - 1;
    // Only types 2 and 3 are listed, so the first top-up tab stands at place 1 for selectTab.
    t.reply["info"][3] = json::array({2, 3});
    ASSERT_NE(t.open({{"activeType", 3}}), nullptr);
    ASSERT_TRUE(t.w.tapName("btnBuy"));
    ASSERT_TRUE(t.w.reply("000003_R"));
    t.w.advance(600);
    ASSERT_TRUE(t.w.reply("990100", {{"info", json::array({500, 1, 28, kMarch14 + kDay, 0})}}));
    t.w.advance(700);
    t.hall()->selectTab(1, true);
    // The opening reply said no top-up was made; the purchase alone must turn the recharge button
    // into a claim, without reopening the hall.
    EXPECT_EQ(t.w.find("btnRecharge"), nullptr);
    EXPECT_NE(t.w.find("btnClaim"), nullptr);
    EXPECT_EQ(t.user().sceneData.monthOvertime, kMarch14 + kDay);
}

TEST(WelfareView, TheFanPageOpensOnlyWebLinks) {
    for (const char* link : {"https://example.com/fans", "javascript:alert(1)"}) {
        Hall t;
        // Under this game id the tab shows the fan page in place of the copy button.
        t.c().liblua->getGameID = [] { return 2003.0; };
        t.reply["info"][8] = json::array({"粉丝页", link});
        t.reply["info"][9] = "公众号";
        ASSERT_NE(t.open({{"activeType", 5}}), nullptr);
        EXPECT_EQ(t.w.find("btnCopy"), nullptr);
        EXPECT_EQ(textOf(t.w.find("txtFan")), "粉丝页");
        t.w.tapName("btnFan");
        const auto& opened = t.c().engine.system.openedURLs();
        // rfind from position 0 can match only at the start, so it serves as a prefix test: one
        // page opened for the web link, none for the script.
        EXPECT_EQ(opened.size(), std::string(link).rfind("https", 0) == 0 ? 1u : 0u) << link;
    }
}

TEST(WelfareView, MiracleCountsFillEveryTimesWord) {
    Hall t;
    vipRows(t);
    t.user().data.vipLV = 2;
    t.table("miracle", json::array({{{"miracleID", 1}, {"name", "神迹"}, {"explain", "每日times次，共times"}}}));
    ASSERT_NE(t.open({{"activeType", 6}}), nullptr);
    // Level 2 gives 3, and both places of "times" must be filled; replacing just the first would
    // leave the word at the end.
    EXPECT_EQ(textOf(t.w.find("txtExplain")), "神迹效果：每日3次，共3");
    EXPECT_EQ(textOf(t.w.find("txtCount")), "每日触发：3次");
}

TEST(WelfareView, WithEveryFeatureOpenOnlyTheSecondBoxStandsAtTheTop) {
    Hall t;
    t.c().clientData->data["sceneUnlockConfig"] = json::array({{{"id", 1}, {"name", "功能"}, {"condition", {{"cType", 1}, {"cNum", 0}}}, {"text", "简介"}}});
    auto* h = t.open({{"activeType", 14}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->tabs().back().type, 14);
    EXPECT_EQ(t.w.find("boxLocked"), nullptr);
    auto* box = t.w.find("boxUnlocked");
    ASSERT_NE(box, nullptr);
    // y is the box's middle, so half its height puts the top edge at 0, with no gap left for the
    // absent locked box.
    EXPECT_DOUBLE_EQ(box->y, box->height() / 2);
}

}  // namespace
