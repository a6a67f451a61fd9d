// The boss event's main page: the event's art from the documents folder, the phase caption
// decided once at build with the countdown that counts its own seconds, the daily hours, and
// the ways out that stay open after the event's end.
#include "client/gamelib/gUI_draw.hpp"
#include "client/main.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;

// The fight world seen from the main page; art false leaves the event's folder without its images.
struct Main : FightWorld {
    explicit Main(bool art = true) : FightWorld(art) {}
    engine::DisplayObject* main() { return w.find("mainView"); }
};

TEST(BossMain, DrawsTheEventsBackgroundOverTheWholeScreen) {
    Main m;
    ASSERT_NE(m.openBoss(), nullptr);
    auto* bg = dynamic_cast<engine::Image*>(m.w.find("imgBg", m.main()));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path, std::string(kFolder) + "bg1.jpg");
    // The path alone isn't enough: the event's art is unpacked into the documents folder, and the
    // same path under another base directory would find nothing.
    EXPECT_EQ(bg->baseDir, engine::BaseDir::Documents);
    EXPECT_FALSE(bg->missing);
    EXPECT_DOUBLE_EQ(bg->width(), 750);
    EXPECT_DOUBLE_EQ(bg->height(), 1334);
    EXPECT_EQ(m.imagePath("btnShop", m.main()), std::string(kFolder) + "btn1.png");
    EXPECT_EQ(m.text("txtName", m.main()), "神兽降临");
    EXPECT_EQ(m.text("txtPlain", m.main()), "击败神兽");
    EXPECT_EQ(m.scene()->model().d.surIntegral, 300);
}

TEST(BossMain, MissingArtDrawsNothingInItsPlace) {
    // No package is unpacked, so the event's image files don't exist.
    Main m(false);
    ASSERT_NE(m.openBoss(), nullptr);
    for (const char* name : {"imgBg", "btnShop"}) {
        auto* o = m.w.find(name, m.main());
        ASSERT_NE(o, nullptr) << name;
        // The named object is still there, so code that looks it up keeps working, but it is no
        // image.
        EXPECT_EQ(dynamic_cast<engine::Image*>(o), nullptr) << name;
    }
    // Without this check an empty list would let the loop below pass without testing anything. The
    // page does draw other images, none of them from the event's folder.
    EXPECT_TRUE(m.w.te().imagePaths(m.main()).size() > 0);
    for (const auto& path : m.w.te().imagePaths(m.main())) EXPECT_EQ(path.find("active801"), std::string::npos) << path;
}

struct Phase {
    const char* name;
    double t;
    bool enter, caption;
    const char* text;
};
class BossMainPhase : public ::testing::TestWithParam<Phase> {};

TEST_P(BossMainPhase, IsDecidedOnceWhenThePageIsBuilt) {
    Main m;
    // Pinned before the scene opens, because the phase is fixed while the page is being built.
    m.pin(GetParam().t);
    ASSERT_NE(m.openBoss(), nullptr);
    EXPECT_EQ(m.visible("btnEnter", m.main()), GetParam().enter);
    EXPECT_EQ(m.visible("txtCountdown", m.main()), GetParam().caption);
    EXPECT_EQ(m.visible("imgCaption", m.main()), GetParam().caption);
    // The text is compared in the caption phases alone; elsewhere the line is hidden and its
    // content doesn't matter.
    if (GetParam().caption) {
        EXPECT_EQ(m.text("txtCountdown", m.main()), GetParam().text);
    }
    // Time alone changes nothing once the page stands.
    m.step(3);
    EXPECT_EQ(m.visible("btnEnter", m.main()), GetParam().enter);
}

// Taken from the same default row that the world sets, so the phases move along if that row's end
// changes.
const double kAEnd = bossRow()["aEnd"].get<double>();
// The start hour itself already counts as open. An hour after the day's end the button still
// shows, since the main page closes at the event's end and not at the day's; one second past that
// end the caption replaces it.
INSTANTIATE_TEST_SUITE_P(Phases, BossMainPhase,
                         ::testing::Values(Phase{"AtTheStartHour", kS, true, false, ""},
                                           Phase{"AfterTheDaysEnd", kE + 3600, true, false, ""},
                                           Phase{"AfterTheEventsEnd", kAEnd + 1, false, true, "活动已结束"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossMain, AfterTheEventsEndTheCaptionIsRed) {
    Main m;
    m.pin(kAEnd + 1);
    ASSERT_NE(m.openBoss(), nullptr);
    auto* t = m.w.find("txtCountdown", m.main());
    ASSERT_NE(t, nullptr);
    // Borrows the fill that the drawing helper gives for "red", so the test holds no colour
    // figures of its own.
    engine::Rect red;
    client::draw::colour(red, "red");
    EXPECT_EQ(t->fill, red.fill);
}

TEST(BossMain, TheCountdownCountsItsOwnSecondsThenShowsTheButton) {
    Main m;
    // Five seconds before the start hour, so the caption begins at 00:00:05.
    m.pin(kS - 5);
    ASSERT_NE(m.openBoss(), nullptr);
    EXPECT_FALSE(m.visible("btnEnter", m.main()));
    std::vector<std::string> seen{m.text("txtCountdown", m.main())};
    // The clock stands still: the page counts by itself.
    for (int i = 0; i < 4; ++i) {
        m.step();
        seen.push_back(m.text("txtCountdown", m.main()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"活动开始倒计时：00:00:05", "活动开始倒计时：00:00:04",
                                              "活动开始倒计时：00:00:03", "活动开始倒计时：00:00:02",
                                              "活动开始倒计时：00:00:01"}));
    EXPECT_TRUE(m.visible("txtCountdown", m.main()));
    // The fifth step ends the count: the button comes up and the caption is hidden without ever
    // reading 00:00:00.
    m.step();
    EXPECT_TRUE(m.visible("btnEnter", m.main()));
    EXPECT_FALSE(m.visible("txtCountdown", m.main()));
    EXPECT_FALSE(m.visible("imgCaption", m.main()));
    m.step(3);
    // The hidden text keeps its last value through three more steps, which shows that the counting
    // has stopped.
    EXPECT_EQ(m.text("txtCountdown", m.main()), "活动开始倒计时：00:00:01");
}

TEST(BossMain, TheCountdownStopsWithItsText) {
    Main m;
    m.pin(kS - 5);
    ASSERT_NE(m.openBoss(), nullptr);
    auto* t = m.w.find("txtCountdown", m.main());
    ASSERT_NE(t, nullptr);
    t->removeSelf();
    // Six steps are one more than the five the countdown needs. A counter that outlived its text
    // would have shown the button by now, or touched a removed object.
    m.step(6);
    EXPECT_FALSE(m.visible("btnEnter", m.main()));
}

struct Hours {
    const char* name;
    int pStart, pEnd;
    const char* text;
};
class BossMainHours : public ::testing::TestWithParam<Hours> {};

TEST_P(BossMainHours, ReadAsWholeHours) {
    Main m;
    // Both hours go into the row before the scene opens, since the page reads them when it is
    // built. The pair 0 and 24 checks that midnight at the end of the day reads as 24 and doesn't
    // wrap to 0.
    m.changeRow("pStart", GetParam().pStart);
    m.changeRow("pEnd", GetParam().pEnd);
    ASSERT_NE(m.openBoss(), nullptr);
    EXPECT_EQ(m.text("txtHours", m.main()), GetParam().text);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test; the
    // start date is the day before the pinned one, as the row sets it.
    EXPECT_EQ(m.text("txtDate", m.main()).rfind("活动日期：2017年03月13日 - ", 0), 0u) << m.text("txtDate", m.main());
}

INSTANTIATE_TEST_SUITE_P(Hours, BossMainHours,
                         ::testing::Values(Hours{"TenToTwentyTwo", 10, 22, "活动时间：10点 - 22点"},
                                           Hours{"TheWholeDay", 0, 24, "活动时间：0点 - 24点"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BossMain, AfterTheEventsEndTheShopExchangeAndRankRewardsStillOpen) {
    Main m;
    // One second past the event's end, when the enter button is gone and these three ways must
    // still work.
    m.pin(kAEnd + 1);
    ASSERT_NE(m.openBoss(), nullptr);
    ASSERT_TRUE(m.w.tapName("btnShop", m.main()));
    EXPECT_NE(m.w.find("gShopTab", m.w.find("propShopView")), nullptr);
    m.w.advance(300);  // popped in: its blocker gone
    // Each popup is removed before the next button is tapped, since it would otherwise lie over
    // the main page and take the tap.
    m.w.find("propShopView")->removeSelf();
    ASSERT_TRUE(m.w.tapName("btn", m.w.find("btnExchange", m.main())));
    ASSERT_NE(m.w.find("exchangeView"), nullptr);
    m.w.advance(300);
    m.w.find("exchangeView")->removeSelf();
    ASSERT_TRUE(m.w.tapName("btn", m.w.find("btnRankAward", m.main())));
    // Unlike the shop and the exchange, which open at once, the rank rewards wait for the reply of
    // "091303".
    EXPECT_EQ(m.w.find("rankAwardView"), nullptr);
    EXPECT_EQ(m.w.sent("091303").value("activityID", 0), kEvent);
    ASSERT_TRUE(m.w.reply("091303", testing_harness::ScreenWorld::fixture("server/091303.json")));
    EXPECT_NE(m.w.find("rankAwardView"), nullptr);
}

TEST(BossMain, TheEnterButtonOpensTheFightPage) {
    Main m;
    ASSERT_NE(m.openBoss(), nullptr);
    ASSERT_TRUE(m.w.tapName("btnEnter", m.main()));
    EXPECT_EQ(m.w.sent("091301").value("activityID", 0), kEvent);
    // The tap just sends the request; the fight page comes with its reply.
    EXPECT_EQ(m.page(), nullptr);
    ASSERT_TRUE(m.w.reply("091301", FightWorld::into()));
    EXPECT_NE(m.page(), nullptr);
    // The main page isn't replaced but stays beneath the fight page, ready for when that one
    // closes.
    EXPECT_NE(m.main(), nullptr);
}

}  // namespace
