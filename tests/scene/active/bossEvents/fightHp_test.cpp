// The boss fight page's HP: the share with its guarded division, the bar and the figure by
// quarter, and the texts it fills in.
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"

namespace {

using namespace boss_test;
namespace ma = client::multiActive;

// One opening of the fight page: hp goes into the reply of "091301", maxBlood into the event's
// configuration row. maxBlood is json so that a row can hold null or a text in place of a number.
struct Hp {
    const char* name;
    double hp;
    json maxBlood;
    const char* text;
    double bar;
    int role;
};
class BossFightHp : public ::testing::TestWithParam<Hp> {};

TEST_P(BossFightHp, ShareBarAndFigureComeFromTheNumber) {
    const Hp& h = GetParam();
    FightWorld f;
    // Set before the page opens, so that its first drawing already divides by this value.
    f.config("maxBlood", h.maxBlood);
    ASSERT_NE(f.fight(FightWorld::into(h.hp)), nullptr);
    EXPECT_EQ(f.text("txtBloodValue", f.page()), h.text);
    ASSERT_NE(f.fp()->bar, nullptr);
    // A tolerance is needed for shares such as 100/3, which a double can't hold exactly.
    EXPECT_NEAR(f.fp()->bar->value(), h.bar, 1e-9);
    EXPECT_EQ(f.imagePath("imgRole", f.page()), std::string(kFolder) + "role" + std::to_string(h.role) + ".png");
}

// The figure is cut to two decimals while the bar keeps the full share: 1 of 3 reads 33.33% on a
// bar at 100/3. A full HP that is zero, null or not a number gives 0% and role 1 instead of a
// division, and HP above the full stops at 100%.
INSTANTIATE_TEST_SUITE_P(
    Shares, BossFightHp,
    ::testing::Values(Hp{"Half", 500000, 1000000, "50%", 50, 2}, Hp{"Full", 1000000, 1000000, "100%", 100, 4},
                      Hp{"SevenAndAHalf", 75000, 1000000, "7.5%", 7.5, 1},
                      Hp{"AThird", 1, 3, "33.33%", 100.0 / 3, 2}, Hp{"QuarterExactly", 250000, 1000000, "25%", 25, 1},
                      Hp{"JustAboveAQuarter", 250100, 1000000, "25.01%", 25.01, 2},
                      Hp{"NoFullHp", 500000, 0, "0%", 0, 1}, Hp{"FullHpMissing", 500000, nullptr, "0%", 0, 1},
                      Hp{"FullHpAText", 500000, "abc", "0%", 0, 1},
                      Hp{"AboveTheFull", 1500000, 1000000, "100%", 100, 4}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BossFightParts, PercentGuardAndFigure) {
    EXPECT_EQ(ma::bossPercent(5, json(0)), 0);
    EXPECT_EQ(ma::bossPercent(5, json()), 0);
    EXPECT_EQ(ma::bossPercent(-5, json(10)), 0);
    // A text that reads as a number counts as one, so 5 of "10" is 50, whereas "abc" above gives
    // 0.
    EXPECT_EQ(ma::bossPercent(5, json("10")), 50);
    EXPECT_EQ(ma::roleOf(0), 1);
    EXPECT_EQ(ma::roleOf(25), 1);
    // Each quarter includes its upper bound: 25 is still role 1 and the least bit more is role 2;
    // likewise 75 is role 3 and 75.5 role 4.
    EXPECT_EQ(ma::roleOf(25.0001), 2);
    EXPECT_EQ(ma::roleOf(75), 3);
    EXPECT_EQ(ma::roleOf(75.5), 4);
    EXPECT_EQ(ma::roleOf(100), 4);
}

struct Format {
    const char* name;
    const char* format;
    const char* value;
    const char* out;
};
class BossFormat : public ::testing::TestWithParam<Format> {};

// Both %s and %d count as the placeholder, and the value is put in as text either way.
TEST_P(BossFormat, ReplacesTheFirstPlaceholderAndKeepsEveryOtherPercent) {
    EXPECT_EQ(ma::formatOne(GetParam().format, GetParam().value), GetParam().out);
}

// A doubled percent is no escape here: in "%n%x%%s" the first three percents stay and the last one
// with its s is replaced, giving "%n%x%v". A lone percent at the end of the format also stays.
INSTANTIATE_TEST_SUITE_P(
    Formats, BossFormat,
    ::testing::Values(Format{"Text", "使用了%s", "神符", "使用了神符"}, Format{"Number", "%d分", "1500", "1500分"},
                      Format{"PercentBefore", "100% %s", "x", "100% x"},
                      Format{"SecondStays", "%s and %s %d", "a", "a and %s %d"},
                      Format{"NoPlaceholder", "满100%", "7", "满100%"},
                      Format{"OtherDirectives", "%n%x%%s", "v", "%n%x%v"}, Format{"TrailingPercent", "%", "v", "%"},
                      Format{"Empty", "", "v", ""}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
