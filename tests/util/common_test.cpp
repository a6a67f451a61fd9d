// module common.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "client/tools/common.hpp"
#include "client/util/langRandom.hpp"
#include "harness/harness.hpp"

using Strings = std::vector<std::string>;

// A Chinese character counts 2 in wlen and a letter 1, so the width is 3 x 2 + 2 = 8, while ulen
// and ustring see five characters.
TEST(CommonText, MeasuresOfChineseAndLetters) {
    const std::string t = "中文字ab";
    EXPECT_EQ(common::ulen(t), 5u);
    EXPECT_EQ(common::ustring(t).size(), 5u);
    EXPECT_EQ(common::wlen(t), 8u);
    EXPECT_EQ(common::ustring(t), (Strings{"中", "文", "字", "a", "b"}));
}

// In well-formed text wlen gives characters of one to four bytes 1, 1, 2 and 3. On broken bytes
// the three measures drift apart, so each has its own expected value.
TEST(CommonText, MeasureTable) {
    struct Case {
        std::string text;
        size_t ulen, wlen, chars;
    };
    // Literals such as "\xBF" "a" are written in two parts because a hex escape runs on over the
    // hex digits that follow it: joined, the a would become part of the escape.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"abc", 3, 3, 3},
        {"é", 1, 1, 1},                       // two-byte character
        {"\xF0\x9F\x98\x80", 1, 3, 1},        // four-byte character counts 3
        {"\xE4\xB8\xBF" "a", 2, 2, 2},        // last byte 191 swallows the next byte
        {"\xFF\xFE", 2, 1, 0},                // invalid bytes: counted, not characters
        {"\x80\x80" "a", 1, 3, 1},            // stray continuations
        {"\xE4\xB8", 1, 1, 1},                // cut-off character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::ulen(c.text), c.ulen) << c.text;
        EXPECT_EQ(common::wlen(c.text), c.wlen) << c.text;
        EXPECT_EQ(common::ustring(c.text).size(), c.chars) << c.text;
    }
}

// n separators yield n + 1 pieces, empty ones included. The separator may be several bytes long
// and is matched as a whole.
TEST(CommonText, Split) {
    struct Case {
        std::string text, sep;
        Strings want;
    };
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}},
        {",", ",", {"", ""}},
        {"a--b--c", "--", {"a", "b", "c"}},
        {"a.b", ".", {"a", "b"}},  // plain text, no pattern
        {"甲、乙、丙", "、", {"甲", "乙", "丙"}},
        {"abc", ";", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(common::split(c.text, c.sep), c.want) << c.text;
}

// A piece takes characters until its width reaches the limit, and no character is split, so a
// piece can go over. With "ab中c" and 3, "ab" is 2 wide, still below 3, so 中 is taken too and the
// piece ends 4 wide. Empty text gives no piece at all, where split gives one empty piece.
TEST(CommonText, Cut) {
    EXPECT_EQ(common::cut("ab中c", 3), (Strings{"ab中", "c"}));
    EXPECT_EQ(common::cut("abcdef", 4), (Strings{"abcd", "ef"}));
    EXPECT_EQ(common::cut("中文字", 4), (Strings{"中文", "字"}));
    EXPECT_EQ(common::cut("", 4), Strings{});
    // A four-byte character counts 3 in wlen and 2 in the piece: a space fills up.
    EXPECT_EQ(common::cut("\xF0\x9F\x98\x80", 3), (Strings{"\xF0\x9F\x98\x80 "}));
}

TEST(CommonText, InvalidUtf8NeverCrashesOrHangs) {
    // The fixed seed repeats the same strings on each run with the same standard library, so a
    // failure can be reproduced. Zero bytes can occur too; std::string carries them like others.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> len(0, 24), byte(0, 255);
    engine::EstimateMeasurer m;
    // Negative, zero and fractional widths are the ones under which a cutting loop could stop
    // making progress.
    const double widths[] = {-1, 0, 0.5, 1, 3, 7.5, 40};
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        int n = len(gen);
        for (int k = 0; k < n; ++k) s += static_cast<char>(byte(gen));
        size_t w = common::wlen(s);
        EXPECT_LE(common::ulen(s), s.size());
        std::string joined;
        for (const auto& c : common::ustring(s)) joined += c;
        // ustring leaves out invalid bytes, so the joined text may be shorter than the input but
        // not longer.
        EXPECT_LE(joined.size(), s.size());
        for (double width : widths) {
            auto pieces = common::cut(s, width);
            // Even a width of 0 or less may yield no more than one piece per unit of wlen, plus
            // one.
            EXPECT_LE(pieces.size(), w + 1);
        }
        // For the calls whose result is dropped, returning at all is the check.
        auto lines = common::uWidth(m, s, 30, 20);
        (void)lines;
        (void)common::urlDecode(s);
        // The round trip holds for arbitrary bytes, since escapes stand for bytes and not for
        // characters.
        EXPECT_EQ(common::urlDecode(common::urlEncode(s)), s);
        (void)common::getNumInString(s);
        (void)common::getUrl(s);
    }
}

TEST(CommonText, UWidthBreaksByMeasure) {
    engine::EstimateMeasurer m;  // size 20: ASCII 10, wider characters 20
    // 35 is the line width and 20 the font size. 文 after 中 would make 40, so it opens a line; "文a"
    // is 30 and b would make 40 again.
    EXPECT_EQ(common::uWidth(m, "中文abc", 35, 20), (Strings{"中", "文a", "bc"}));
    // The first character finds no room even on a fresh line and closes it empty, hence the
    // leading ""; after that each character gets its own line.
    EXPECT_EQ(common::uWidth(m, "中文", 5, 20), (Strings{"", "中", "文"}));  // too wide at once
    EXPECT_EQ(common::uWidth(m, "abc", 100, 20), (Strings{"abc"}));
    EXPECT_EQ(common::uWidth(m, "", 100, 20), Strings{});
}

TEST(CommonText, GetUrlAndSmallHelpers) {
    auto [head, rest] = common::getUrl("http://a.b.com/path/x");
    EXPECT_EQ(head, "http://a.b.com/");
    EXPECT_EQ(rest, "path/x");
    auto [h2, r2] = common::getUrl("https://x.y/a/b");  // the slash from the 10th byte on
    EXPECT_EQ(h2, "https://x.y/");
    EXPECT_EQ(r2, "a/b");
    // Rounds down, not towards zero.
    EXPECT_EQ(common::getIntPart(-2.5), -3);
    EXPECT_EQ(common::getIntPart(2.5), 2);
    EXPECT_EQ(common::getIntPart(7), 7);
    EXPECT_TRUE(common::isIphoneOS("iPhone OS"));
    EXPECT_FALSE(common::isIphoneOS("Linux"));
    EXPECT_EQ(common::deviceType("iPad"), std::optional<std::string>("iPad"));
    EXPECT_EQ(common::deviceType("PC"), std::nullopt);
    EXPECT_EQ(common::str2base64("hello"), "aGVsbG8=");
    EXPECT_EQ(common::str2base64(""), "");
}

TEST(CommonText, BracketsAndSubstitution) {
    // Only the outermost pair yields a string, inner brackets included; a "[" that is never closed
    // yields nothing.
    EXPECT_EQ(common::getNumInString("a[1]b[2[3]]c["), (Strings{"1", "2[3]"}));
    EXPECT_EQ(common::getNumInString("no brackets"), Strings{});
    EXPECT_EQ(common::getNumInString("[[x]"), (Strings{"x"}));  // the unmatched "[" is passed over
    nlohmann::json table = {{"atk", "100"}, {"2", 5}};
    // The text between the brackets is the key, the value may be a string or a number, and the
    // brackets stay. An unknown key leaves its place unchanged.
    EXPECT_EQ(common::sbuNumtoString("攻击[atk]点[2]，再[atk]", table), "攻击[100]点[5]，再[100]");
    EXPECT_EQ(common::sbuNumtoString("atk [x]", table), "atk [x]");
}

TEST(CommonUrl, EncodeDecode) {
    EXPECT_EQ(common::urlEncode("a b_中"), "a+b%5F%E4%B8%AD");
    EXPECT_EQ(common::urlEncode("~.-Az09"), "%7E.-Az09");
    EXPECT_EQ(common::urlEncode("a+b&c=d"), "a%2Bb%26c%3Dd");
    // "+" decodes to a space (the issue), "%2B" to "+".
    EXPECT_EQ(common::urlDecode("a+b"), "a b");
    EXPECT_EQ(common::urlDecode("a%2Bb"), "a+b");
    EXPECT_EQ(common::urlDecode("%e4%b8%ad%E6%96%87"), "中文");
    EXPECT_EQ(common::urlDecode("100%"), "100%");
    // A "%" without two hex digits behind it passes through as it is instead of failing.
    EXPECT_EQ(common::urlDecode("%zz%4"), "%zz%4");
    const std::string samples[] = {"", " ", "a b c", "名字 name+1", "50% off & more", "~!@#$%^&*()_+", "\n\t\x01\xFF"};
    // A "+" survives because encoding turns it into %2B, so decoding does not take it for a space.
    for (const auto& s : samples) EXPECT_EQ(common::urlDecode(common::urlEncode(s)), s) << s;
}

TEST(CommonRandom, ShuffleEmptiesTheGivenList) {
    client::LangRandom rnd(12345);
    std::vector<int> list = {1, 2, 3, 4, 5};
    auto out = common::shuffle(list, rnd);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(std::multiset<int>(out.begin(), out.end()), (std::multiset<int>{1, 2, 3, 4, 5}));
    // The draws are random(count) over the elements left.
    client::LangRandom again(12345);
    // random(n) gives 1 to n, hence the index i - 1. Replaying the draws from the same seed pins
    // down the order as well as the elements: the counts passed are 5, 4, 3, 2, 1.
    std::vector<int> left = {1, 2, 3, 4, 5}, want;
    while (!left.empty()) {
        int i = static_cast<int>(again.random(static_cast<double>(left.size())));
        want.push_back(left[i - 1]);
        left.erase(left.begin() + (i - 1));
    }
    EXPECT_EQ(out, want);
}

TEST(CommonRandom, GeneralGuidShape) {
    client::LangRandom rnd(99);
    std::string id = common::generalGUID(rnd);
    // The groups are 8-4-4-4-2: 22 hex digits and four dashes.
    ASSERT_EQ(id.size(), 26u);
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-');
        } else {
            EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
        }
    }
    // 32 symbols are drawn: the next draw equals the 33rd of a fresh generator.
    client::LangRandom ref(99);
    // Ten of the 32 symbols do not appear in the result but still advance the generator. Drawing
    // only 22 would change each later number from the same seed.
    for (int i = 0; i < 32; ++i) ref.random();
    EXPECT_EQ(rnd.random(), ref.random());
    client::LangRandom other(100);
    EXPECT_NE(common::generalGUID(other), id);
}

TEST(CommonCall, TryCall) {
    std::function<int(int)> none;
    std::function<int(int)> twice = [](int v) { return v * 2; };
    // Calling an empty std::function throws std::bad_function_call; tryCall returns nullopt
    // instead.
    EXPECT_EQ(common::tryCall(none, 3), std::nullopt);
    EXPECT_EQ(common::tryCall(twice, 3), std::optional<int>(6));
    int calls = 0;
    std::function<void()> tick = [&] { ++calls; };
    common::tryCall(tick);
    common::tryCall(std::function<void()>{});
    EXPECT_EQ(calls, 1);
    common::tryCall([&](int n) { calls += n; }, 5);
    EXPECT_EQ(calls, 6);
}

// gtest builds a new fixture object for each test, so each one starts with its own engine.
class CommonDisplay : public ::testing::Test {
protected:
    testing_harness::TestEngine te;
};

TEST_F(CommonDisplay, CleanGroupsModes) {
    auto g = engine::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 10, 10);
    auto sub = engine::newGroup(g.get());
    auto b = engine::newRect(sub.get(), 0, 0, 10, 10);
    EXPECT_TRUE(common::isExist(g));
    // Mode 0 empties the group, nested groups included, and keeps the group itself; without a mode
    // the group goes too.
    common::cleanGroups(g, 0);
    EXPECT_TRUE(common::isExist(g));
    EXPECT_EQ(g->numChildren(), 0);
    // The local pointers still own these objects, so isExist has to answer from the display state
    // and not from whether the memory is alive.
    EXPECT_FALSE(common::isExist(a));
    EXPECT_FALSE(common::isExist(sub));
    EXPECT_FALSE(common::isExist(b));
    common::cleanGroups(g, 0);  // again: nothing
    EXPECT_TRUE(common::isExist(g));
    common::cleanGroups(g);
    EXPECT_FALSE(common::isExist(g));
    EXPECT_EQ(g->parent(), nullptr);
    common::cleanGroups(g);  // again: nothing
    common::cleanGroups(g, 0);
    common::cleanGroups(static_cast<engine::DisplayObject*>(nullptr));
    EXPECT_FALSE(common::isExist(static_cast<engine::DisplayObject*>(nullptr)));
    std::weak_ptr<engine::Group> w = g;
    // g still owns the group, so the weak pointer has not expired; the answer is false because the
    // group was removed.
    EXPECT_FALSE(common::isExist(w));
}

TEST_F(CommonDisplay, CleanGroupsOnAnImageRemovesIt) {
    auto r = engine::newRect(nullptr, 0, 0, 5, 5);
    common::cleanGroups(r);
    EXPECT_FALSE(common::isExist(r));
}

TEST_F(CommonDisplay, StageIsEmptiedButKept) {
    engine::newRect(nullptr, 0, 0, 5, 5);
    // Without a mode another group would be removed as well; the stage is the exception.
    common::cleanGroups(te->stage);
    EXPECT_TRUE(common::isExist(te->stage));
    EXPECT_EQ(te->stage->numChildren(), 0);
}

TEST_F(CommonDisplay, ForEachGroupVisitsLeavesLastFirst) {
    auto g = engine::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 1, 1);
    a->name = "a";
    auto sub = engine::newGroup(g.get());
    sub->name = "sub";
    auto b = engine::newRect(sub.get(), 0, 0, 1, 1);
    b->name = "b";
    auto c = engine::newRect(sub.get(), 0, 0, 1, 1);
    c->name = "c";
    auto d = engine::newRect(g.get(), 0, 0, 1, 1);
    d->name = "d";
    std::vector<std::string> seen;
    common::forEachGroup(g.get(), [&](engine::DisplayObject& o) { seen.push_back(o.name); });
    // Children are walked from last to first and a group is entered where it stands: d, then c and
    // b inside sub, then a. sub itself is not reported.
    EXPECT_EQ(seen, (Strings{"d", "c", "b", "a"}));
    seen.clear();
    // A leaf passed as the root is visited itself, while a null root gives no visit.
    common::forEachGroup(a.get(), [&](engine::DisplayObject& o) { seen.push_back(o.name); });
    EXPECT_EQ(seen, (Strings{"a"}));
    common::forEachGroup(nullptr, [&](engine::DisplayObject&) { seen.push_back("x"); });
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(CommonDisplay, SetNoReturnSwallowsTouchAndTap) {
    auto r = engine::newRect(nullptr, 0, 0, 10, 10);
    engine::TouchEvent t;
    engine::TapEvent tap;
    // With no listener the dispatch returns false; setNoReturn makes both touch and tap count as
    // handled.
    EXPECT_FALSE(r->dispatchTouch(t));
    common::setNoReturn(r.get());
    EXPECT_TRUE(r->dispatchTouch(t));
    EXPECT_TRUE(r->dispatchTap(tap));
    common::setNoReturn(nullptr);
}
