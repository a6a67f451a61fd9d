// The boss fight's rank strip and ticker: the own row in green, the own line that hides
// while the own row is in view, a rank that is a text, the alliance tab without an
// alliance, the tab kept across uses, the score format; the ticker's speed, its texts
// that accumulate in order, and its jump back to the right edge.
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/propModel.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

// Rows of {name, rank, score} with ranks from 1 and scores falling by 100: row 3 is {prefix3, 3,
// 9700}. With n = 0 it stays an empty array, not null.
json rankRows(int n, const char* prefix) {
    json r = json::array();
    for (int i = 1; i <= n; ++i) r.push_back({std::string(prefix) + std::to_string(i), i, 10000 - i * 100});
    return r;
}

struct Strip : FightWorld {
    // The second text is the score format. Its last % follows no conversion and must come out as
    // it is, as in "9700分 满100%".
    Strip() { config("noticeTxt", {"使用了%s", "%d分 满100%", "宝箱", "今日已结束"}); }
    // The rank is json so that a test can pass a number or a text. The own entry is {rank, score},
    // while the alliance's is {name, rank, score}. The alliance list has three rows whatever n is.
    MultiActiveView* open(const json& rank, int n = 10, json alliance = {"青云", 2, 9000}) {
        json r = into();
        r["info"][1] = json::array({rank, 1500});
        r["info"][2] = std::move(alliance);
        r["rank"] = rankRows(n, "玩家");
        r["aRank"] = rankRows(3, "联盟");
        return fight(r);
    }
    // A page whose ticker starts empty, three of the free prop held, the pop as the use.
    MultiActiveView* quiet() {
        // The held props and the animation are set before the page is built, so that the page
        // starts with something to use.
        hold(kFree, 3);
        config("animation", 2);
        json r = into();
        r["notice"] = json::array();
        return fight(r);
    }
    // Rows are looked up by their index field, so the tests don't depend on the order in which the
    // search returns them.
    engine::DisplayObject* row(int i) {
        for (auto* o : w.te().findAllByName("rankRow", page()))
            if (*o->field<int64_t>("index") == i) return o;
        return nullptr;
    }
    // The colour is drawn into a spare Rect and the fills compared, so the test follows
    // "deepGreen" if its value changes. A row without a name text counts as not green.
    bool green(int i) {
        engine::Rect g;
        client::draw::colour(g, "deepGreen");
        auto* t = w.find("txtName", row(i));
        return t && t->fill == g.fill;
    }
    bool ownLine() { return visible("gOwnLine", page()); }
    engine::DisplayObject* content() { return w.find("gTickerContent", page()); }
    std::vector<std::string> tickerTexts() {
        std::vector<std::string> out;
        for (auto* o : w.te().findAllByName("txtNotice", content())) out.push_back(static_cast<engine::Text*>(o)->text());
        return out;
    }
};

TEST(BossStrip, RankThreeIsGreenAndItsOwnLineWaitsUntilTheRowScrollsOut) {
    Strip s;
    ASSERT_NE(s.open(3), nullptr);
    EXPECT_EQ(s.count("rankRow", s.page()), 10u);
    EXPECT_TRUE(s.green(3));
    EXPECT_FALSE(s.green(2));
    EXPECT_EQ(s.text("txtName", s.row(3)), "3. 玩家3");
    EXPECT_EQ(s.text("txtScore", s.row(3)), "9700分 满100%");
    EXPECT_FALSE(s.ownLine());
    // Row 3's lower edge at 120: in view until the content has moved up by 120.
    s.scrollTo(-100);
    EXPECT_FALSE(s.ownLine());
    s.scrollTo(-130);
    // At -130 the lower edge of row 3 lies at 120 - 130 = -10, just out of view; at -100 it was
    // still at 20.
    EXPECT_TRUE(s.ownLine());
    EXPECT_EQ(s.text("txtName", s.w.find("gOwnLine", s.page())), "3. 讨伐之人");
    // The own line prints the score of the own entry, 1500, and not the 9700 of the list's third
    // row. The two differ here so that the source can be told apart.
    EXPECT_EQ(s.text("txtScore", s.w.find("gOwnLine", s.page())), "1500分 满100%");
}

TEST(BossStrip, RankFiveShowsTheOwnLineUntilItsRowComesIntoView) {
    Strip s;
    ASSERT_NE(s.open(5), nullptr);
    EXPECT_TRUE(s.green(5));
    EXPECT_TRUE(s.ownLine());
    // At 40 points a row, row 5 starts at 160, below the view. Moving the content up by 20 brings
    // its top to 140, which is enough to hide the own line. Scrolling back shows it again, so the
    // check runs in both directions.
    s.scrollTo(-20);
    EXPECT_FALSE(s.ownLine());
    s.scrollTo(0);
    EXPECT_TRUE(s.ownLine());
}

TEST(BossStrip, ARankThatIsATextIsPrintedAndMarksNoRow) {
    Strip s;
    ASSERT_NE(s.open("未上榜"), nullptr);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(s.green(i)) << i;
    EXPECT_TRUE(s.ownLine());
    // The text goes through the same "rank. name" form as a number does. It equals no row's index,
    // so no row turns green and no scrolling can hide the own line.
    EXPECT_EQ(s.text("txtName", s.w.find("gOwnLine", s.page())), "未上榜. 讨伐之人");
    // A rank outside the list keeps its own line as it is.
    s.scrollTo(-200);
    EXPECT_TRUE(s.ownLine());
}

TEST(BossStrip, AnEmptyListHasNoOwnLine) {
    Strip s;
    ASSERT_NE(s.open(3, 0), nullptr);
    EXPECT_EQ(s.count("rankRow", s.page()), 0u);
    // The own line is not built at all, rather than hidden, although the own rank is 3.
    EXPECT_EQ(s.w.find("gOwnLine", s.page()), nullptr);
}

TEST(BossStrip, TheAllianceTabMarksTheAllianceAndWithoutOneHasNoOwnLine) {
    Strip s;
    ASSERT_NE(s.open(3), nullptr);
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab2", s.page())));
    EXPECT_EQ(s.fp()->rankTab, 2);
    EXPECT_EQ(s.count("rankRow", s.page()), 3u);
    EXPECT_TRUE(s.green(2));
    EXPECT_EQ(s.text("txtName", s.row(1)), "1. 联盟1");
    EXPECT_FALSE(s.ownLine());  // row 2 is in view
    EXPECT_NE(s.w.find("gOwnLine", s.page()), nullptr);
    EXPECT_EQ(s.text("txtName", s.w.find("gOwnLine", s.page())), "2. 青云");

    // A second world, as the alliance is fixed when the page opens. Its rank 0 matches no row: the
    // three rows of the list are still drawn, but the own line is missing.
    Strip none;
    ASSERT_NE(none.open(3, 10, {"", 0, 0}), nullptr);
    ASSERT_TRUE(none.w.tapName("btn", none.w.find("gTab2", none.page())));
    EXPECT_EQ(none.count("rankRow", none.page()), 3u);
    EXPECT_EQ(none.w.find("gOwnLine", none.page()), nullptr);
}

TEST(BossStrip, TheTabStaysAsThePlayerLeftItAcrossUses) {
    Strip s;
    s.hold(kFree, 3);
    ASSERT_NE(s.open(3), nullptr);
    ASSERT_TRUE(s.w.tapName("btn", s.w.find("gTab2", s.page())));
    ASSERT_TRUE(s.useWith(FightWorld::use()));
    EXPECT_EQ(s.fp()->rankTab, 2);
    // The reply's alliance ranking, rebuilt at once.
    EXPECT_EQ(s.text("txtName", s.row(1)), "1. 青云");
    EXPECT_EQ(s.text("txtScore", s.row(1)), "9050分 满100%");
    auto* tab2 = dynamic_cast<ui::Button*>(s.w.find("btn", s.w.find("gTab2", s.page())));
    ASSERT_NE(tab2, nullptr);
    // The chosen tab's button is disabled, which shows that the look of the tabs was kept along
    // with rankTab.
    EXPECT_FALSE(tab2->isEnabled);
}

TEST(BossTicker, MovesTwoHundredFiftyPointsASecond) {
    Strip s;
    ASSERT_NE(s.quiet(), nullptr);
    auto* c = s.content();
    ASSERT_NE(c, nullptr);
    const double start = c->x;
    EXPECT_DOUBLE_EQ(start, -375);  // the first text at the ticker's left edge
    s.w.advance(1000);
    // The tolerance of 5 is the way covered in 20 ms at 250 points a second, so a tick more or
    // less does not fail the test.
    EXPECT_NEAR(c->x - start, -250, 5);
    s.w.advance(1000);
    EXPECT_NEAR(c->x - start, -500, 5);
    auto* clip = s.w.find("gTicker", s.page());
    EXPECT_DOUBLE_EQ(clip->width(), 750);
    EXPECT_DOUBLE_EQ(clip->height(), 40);
}

TEST(BossTicker, AnEntryReadsNamePropFormatAndTheFirstAward) {
    Strip s;
    ASSERT_NE(s.open(3), nullptr);
    const std::vector<std::string> texts = s.tickerTexts();
    ASSERT_EQ(texts.size(), 1u);
    client::PropModel props(&s.user().env);
    // The expected names come from the game's own models, so the test checks how the parts are
    // joined and not the wording of the tables.
    const std::string award = s.user().getFormatName(json::array({1, 4, 0, 50}));
    EXPECT_EQ(texts[0], "李文 使用了 " + props.getPropName(40) + "  " + award + "x50");
}

TEST(BossTicker, TwoUsesWithTheSameThreeEntriesLeaveSixTextsInOrder) {
    Strip s;
    ASSERT_NE(s.quiet(), nullptr);
    json use = FightWorld::use();
    use["notice"] = json::array({{"甲", 36, {{1, 4, 0, 1}}}, {"乙", 40, {{1, 4, 0, 2}}}, {"丙", 36, {{1, 4, 0, 3}}}});
    ASSERT_TRUE(s.useWith(use));
    s.w.advance(3000);
    // The popup has to be closed first: the use button stays hidden until then, and the second use
    // needs it.
    ASSERT_TRUE(s.closeReward());
    ASSERT_TRUE(s.useWith(use));
    const auto texts = s.tickerTexts();
    ASSERT_EQ(texts.size(), 6u);
    // Each of these names is one character of three UTF-8 bytes, so substr(0, 3) cuts out exactly
    // the name. Equal entries are not merged: the second use appends its three after the first.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(texts[i].substr(0, 3), std::string(i % 3 == 0 ? "甲" : i % 3 == 1 ? "乙" : "丙"));
    auto all = s.w.te().findAllByName("txtNotice", s.content());
    double w = 0;
    // Every text starts 40 points after the end of the one before it, also across the border
    // between the two uses.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_DOUBLE_EQ(all[i]->x, all[i - 1]->x + all[i - 1]->width() + 40);
    for (auto* t : all) w += t->width();
    // W adds up the widths alone and leaves out the gaps, five of 40 points here.
    EXPECT_DOUBLE_EQ(s.fp()->W, w);
}

TEST(BossTicker, JumpsToTheRightEdgeOncePastTheTextsWidth) {
    Strip s;
    ASSERT_NE(s.open(3), nullptr);
    const double W = s.fp()->W;
    ASSERT_GT(W, 0);
    double last = s.fp()->tickerX;
    int ticks = 0;
    // The position falls with every tick, so the first rise is the jump, and last then holds the
    // position just before it. The limit of 2000 ticks ends the loop if no jump comes.
    while (s.fp()->tickerX <= last && ticks < 2000) {
        last = s.fp()->tickerX;
        s.w.advance(20);
        ++ticks;
    }
    EXPECT_LT(last, -W);
    // The jump comes at the first tick after -W is passed, so the content is at most one tick's
    // way, 5 points, beyond it.
    EXPECT_GE(last, -W - 5);
    EXPECT_DOUBLE_EQ(s.fp()->tickerX, 750);
    // The content's x is tickerX less 375, half of the 750 wide ticker, so tickerX 750 is the
    // right edge.
    EXPECT_DOUBLE_EQ(s.content()->x + 375, 750);
}

TEST(BossTicker, EntriesAddedAfterTheContentPassedTheirWidthComeInFromTheRight) {
    Strip s;
    ASSERT_NE(s.quiet(), nullptr);
    s.w.advance(10000);  // nothing to show; the content keeps moving
    EXPECT_NEAR(s.fp()->tickerX, -2500, 5);
    ASSERT_TRUE(s.useWith(FightWorld::use()));
    s.w.advance(20);
    // At -2500 the content is already further left than the new text is wide, so the next tick
    // sends it to 750 and the text is seen from its beginning.
    EXPECT_NEAR(s.fp()->tickerX, 750, 5);
    EXPECT_EQ(s.tickerTexts().size(), 1u);
}

TEST(BossTicker, StopsWithThePage) {
    Strip s;
    ASSERT_NE(s.open(3), nullptr);
    // Counted while the page is open. Closing must lower the number, or the ticker would go on
    // moving a content that is gone.
    const size_t before = s.w.te()->timers.count();
    ASSERT_TRUE(s.w.tapName("btnClose", s.page()));
    s.w.advance(100);
    EXPECT_EQ(s.page(), nullptr);
    EXPECT_LT(s.w.te()->timers.count(), before);
}

}  // namespace
