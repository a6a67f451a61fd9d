// The court's rows as texts and colours: every notice, defence and enemy variant, short
// rows and numbers as text, the honour pictures and the typed player numbers.
#include "client/scene/map/court/yamenRows.hpp"

#include <gtest/gtest.h>

#include "client/scene/map/court/yamenViewModel.hpp"
#include "client/util/numlib.hpp"

namespace {

using json = nlohmann::json;
using namespace client::yamenRows;

// One notice row with the two lines made from it. A Line is a list of text and colour pairs, where
// an empty colour means the default; name becomes the test's suffix and so must be a valid
// identifier.
struct NoticeCase {
    const char* name;
    json row;
    Line ticker;
    Line list;
};

class YamenNoticeText : public ::testing::TestWithParam<NoticeCase> {};

// The row holds only the servant's id, so the caller passes the name in. Comparing whole Lines
// checks the split into coloured pieces as well as the wording.
TEST_P(YamenNoticeText, TickerAndListLines) {
    const NoticeCase& c = GetParam();
    EXPECT_EQ(noticeTicker(c.row, "门客甲"), c.ticker);
    EXPECT_EQ(noticeListLine(c.row, "门客甲"), c.list);
}

// Position 5 is the number beaten, 7 the wipe-out flag, 9 the streak and 10 the kind, where 5 is a
// chase. AChaseWipingOut has 5, 1, 7 and 5, giving 追杀全歼, five beaten, doubled loss and a streak of
// 7. The streak appears in the list line alone, at 3 but not at 2. The ticker puts a space after
// the number and the list does not. Missing positions read as 0 or empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, YamenNoticeText,
    ::testing::Values(
        NoticeCase{"SomeBeaten",
                   {1, "甲", 5, 0, "乙", 2, "12:05", 0, 0, 1, 1},
                   {{"属下门客门客甲 击败 ", ""}, {"乙 ", "green"}, {"2 名门客", ""}},
                   {{"属下门客门客甲 击败 ", ""}, {"乙 ", "green"}, {"2名门客", ""}}},
        NoticeCase{"AllBeaten",
                   {1, "甲", 5, 0, "乙", 3, "12:05", 1, 0, 2, 3},
                   {{"属下门客门客甲 全歼 ", ""}, {"乙 ", "green"}, {"3 名门客", ""}},
                   {{"属下门客门客甲 全歼 ", ""}, {"乙 ", "green"}, {"3名门客", ""}}},
        NoticeCase{
            "AChaseBeatingSome",
            {1, "甲", 5, 0, "乙", 4, "12:05", 0, 0, 3, 5},
            {{"属下门客门客甲 追杀 ", ""}, {"乙 ", "green"}, {"4 名门客扣分翻倍！", ""}},
            {{"属下门客门客甲 追杀 ", ""}, {"乙 ", "green"}, {"4名门客，扣分翻倍！", ""}, {"完成了3连杀！", "red"}}},
        NoticeCase{"AChaseWipingOut",
                   {1, "甲", 5, 0, "乙", 5, "12:05", 1, 0, 7, 5},
                   {{"属下门客门客甲 追杀全歼 ", ""}, {"乙 ", "green"}, {"5 名门客扣分翻倍！", ""}},
                   {{"属下门客门客甲 追杀全歼 ", ""},
                    {"乙 ", "green"},
                    {"5名门客，扣分翻倍！", ""},
                    {"完成了7连杀！", "red"}}},
        NoticeCase{"NumbersAsText",
                   {"1", "甲", "5", 0, "乙", "3", "12:05", "0", "0", "3", "1"},
                   {{"属下门客门客甲 击败 ", ""}, {"乙 ", "green"}, {"3 名门客", ""}},
                   {{"属下门客门客甲 击败 ", ""}, {"乙 ", "green"}, {"3名门客", ""}, {"完成了3连杀！", "red"}}},
        NoticeCase{"AShortRow",
                   {1, "甲"},
                   {{"属下门客门客甲 击败 ", ""}, {" ", "green"}, {"0 名门客", ""}},
                   {{"属下门客门客甲 击败 ", ""}, {" ", "green"}, {"0名门客", ""}}},
        NoticeCase{"NoRowAtAll",
                   nullptr,
                   {{"属下门客门客甲 击败 ", ""}, {" ", "green"}, {"0 名门客", ""}},
                   {{"属下门客门客甲 击败 ", ""}, {" ", "green"}, {"0名门客", ""}}}),
    [](const auto& i) { return std::string(i.param.name); });

// Joins the pieces to check the sentence as read. 门客 stands twice because the fixed opening is
// followed by the name 门客甲.
TEST(YamenNoticeText, TheFirstRowReadsAsTheBoardShowsIt) {
    const json row = {2000456, "柳青", 5, 0, "海瑞", 2, "12:05", 0, 0, 1, 1};
    EXPECT_EQ(joined(noticeTicker(row, "门客甲")), "属下门客门客甲 击败 海瑞 2 名门客");
    EXPECT_EQ(noticeCondition(5), "上榜条件：击败≥5名门客");
    // The banner takes the name from position 1, the green number from position 2 and the count
    // before 次 from position 0. An empty row still yields a full sentence with zeros.
    EXPECT_EQ(killBanner(json{4, "王守仁", 5}),
              (Line{{"王守仁", ""}, {" 连续击杀 ", ""}, {"5", "green"}, {" 4次", ""}}));
    EXPECT_EQ(joined(killBanner(json::array())), " 连续击杀 0 0次");
}

// The story is compared as joined text, but the score as a Line, because its colour tells a gain
// from a loss.
struct DefendCase {
    const char* name;
    json row;
    std::string story;
    Line score;
    std::string streak;
};

class YamenDefendText : public ::testing::TestWithParam<DefendCase> {};

// One call to defendRow yields all the texts of a row; the head has its own test below.
TEST_P(YamenDefendText, TheRowsLines) {
    const DefendCase& c = GetParam();
    const DefendTexts t = defendRow(c.row, "门客甲");
    EXPECT_EQ(joined(t.story), c.story);
    EXPECT_EQ(t.score, c.score);
    EXPECT_EQ(t.streak, c.streak);
}

// Position 3 is the number beaten, 5 the score change, 6 the kind, 7 the wipe-out flag and 8 the
// streak. None beaten reads as 被我方数落而回. The sign goes into the plain text and the amount is shown
// without it: -40 becomes "-" and a red "40", while 0 counts as a gain, "+" and a green "0". Kind
// 5 adds the note on double loss. A streak of 2 gives an empty text, 3 gives one.
INSTANTIATE_TEST_SUITE_P(
    Rows, YamenDefendText,
    ::testing::Values(DefendCase{"AProvocationBeatingTwo",
                                 {"王", 1500, 2, 2, 100, -40, 1, 0, 0},
                                 "属下门客 门客甲 前来挑衅，战胜了我方2名门客",
                                 {{"对战信息：衙门分数 -", ""}, {"40", "red"}},
                                 ""},
                      DefendCase{"ARevengeBeatingNone",
                                 {"李", 980, 5, 0, 100, 12, 2, 0, 0},
                                 "属下门客 门客甲 前来复仇，被我方数落而回",
                                 {{"对战信息：衙门分数 +", ""}, {"12", "green"}},
                                 ""},
                      DefendCase{"AChallengeWipingOutWithAStreak",
                                 {"张", 2210, 12, 3, 100, -60, 3, 1, 3},
                                 "属下门客 门客甲 前来挑战，全歼了我方3名门客",
                                 {{"对战信息：衙门分数 -", ""}, {"60", "red"}},
                                 "完成了3连杀"},
                      DefendCase{"AnExtraCaseReadsAsAProvocation",
                                 {"海", 760, 21, 1, 100, 0, 4, 0, 2},
                                 "属下门客 门客甲 前来挑衅，战胜了我方1名门客",
                                 {{"对战信息：衙门分数 +", ""}, {"0", "green"}},
                                 ""},
                      DefendCase{"AChaseLosesDouble",
                                 {"包", 3050, 6, 4, 100, -80, 5, 1, 5},
                                 "属下门客 门客甲 前来追杀，全歼了我方4名门客",
                                 {{"对战信息：衙门分数 -", ""}, {"80", "red"}, {"(损失双倍分数)", ""}},
                                 "完成了5连杀"},
                      DefendCase{"NumbersAsText",
                                 {"包", "3050", "6", "0", "100", "-8", "5", "0", "4"},
                                 "属下门客 门客甲 前来追杀，被我方数落而回",
                                 {{"对战信息：衙门分数 -", ""}, {"8", "red"}, {"(损失双倍分数)", ""}},
                                 "完成了4连杀"},
                      DefendCase{"AShortRow",
                                 {"包"},
                                 "属下门客 门客甲 前来挑衅，被我方数落而回",
                                 {{"对战信息：衙门分数 +", ""}, {"0", "green"}},
                                 ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(YamenDefendText, TheHeadAndTheKinds) {
    EXPECT_EQ(defendRow(json{"王守仁", 1500}, "").head, "王守仁 (衙门分数：1500)");
    EXPECT_EQ(defendRow(json::array(), "").head, " (衙门分数：0)");
    // Kind 4 and the unknown 9 both fall back to the word for 1, so an unexpected number still
    // gives a complete sentence.
    const std::vector<std::pair<int64_t, std::string>> kinds{{1, "挑衅"}, {2, "复仇"}, {3, "挑战"},
                                                             {4, "挑衅"}, {5, "追杀"}, {9, "挑衅"}};
    for (const auto& [k, word] : kinds) EXPECT_EQ(visitKind(k), word) << k;
}

// The name is at position 1, the score at 2 and the power at 4. In the short row the lone "x" sits
// where the player's number belongs, so it must not turn up as the name.
TEST(YamenEnemyText, TheHeadAndThePower) {
    const EnemyTexts t = enemyRow(json{2000789, "李元芳", 980, 5, 64000, 100});
    EXPECT_EQ(t.head, "李元芳 (衙门分数：980)");
    EXPECT_EQ(t.power, "势力：64000");
    const EnemyTexts s = enemyRow(json{"x"});
    EXPECT_EQ(s.head, " (衙门分数：0)");
    EXPECT_EQ(s.power, "势力：0");
}

// The value becomes part of a file path, so anything but a whole number, or text that is entirely
// one, gets the placeholder box7.png. "../x" therefore can't steer the path, true is not taken for
// 1, and 0 is a valid picture number, not a missing value.
TEST(YamenHonour, OnlyWholeNumbersNameAPicture) {
    struct Case {
        json v;
        std::string path;
    };
    for (const Case& c : {Case{63, "assets/image/user/title/63.png"}, Case{"65", "assets/image/user/title/65.png"},
                          Case{0, "assets/image/user/title/0.png"}, Case{2.5, "assets/image/box/box7.png"},
                          Case{"../x", "assets/image/box/box7.png"}, Case{"1e3x", "assets/image/box/box7.png"},
                          Case{nullptr, "assets/image/box/box7.png"}, Case{true, "assets/image/box/box7.png"},
                          Case{json::array({1}), "assets/image/box/box7.png"}})
        EXPECT_EQ(honourPath(c.v), c.path) << c.v.dump();
    // The range is checked at both edges: 62 and 68 are inside, 61 and 69 outside.
    for (int64_t h : {62, 65, 68}) EXPECT_TRUE(palaceTitle(h)) << h;
    for (int64_t h : {0, 61, 69, 84}) EXPECT_FALSE(palaceTitle(h)) << h;
}

// Accepts 1 to 2147483647, the largest signed 32-bit value, written in digits alone. Leading zeros
// are allowed, so "007" gives 7, but signs, spaces, points, exponents and hex are refused. The
// twenty-digit text is too big even for int64_t and must be refused, not wrapped into range.
TEST(YamenPlayerNumber, DecimalDigitsOnlyFromOneBelowTheLimit) {
    struct Case {
        const char* text;
        std::optional<int64_t> number;
    };
    for (const Case& c :
         {Case{"1000123", 1000123}, Case{"007", 7}, Case{"2147483647", 2147483647}, Case{"2147483648", std::nullopt},
          Case{"0", std::nullopt}, Case{"000", std::nullopt}, Case{"1e3", std::nullopt}, Case{" 12", std::nullopt},
          Case{"12 ", std::nullopt}, Case{"-3", std::nullopt}, Case{"+3", std::nullopt}, Case{"3.0", std::nullopt},
          Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{"0x1F", std::nullopt},
          Case{"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(numlib::playerNumber(c.text), c.number) << c.text;
        // isCheck must agree with playerNumber on every text, so that input passing the check can
        // always be converted.
        EXPECT_EQ(client::YamenViewModel::isCheck(c.text), c.number.has_value()) << c.text;
    }
}

}  // namespace
