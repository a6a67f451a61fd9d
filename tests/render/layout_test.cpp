// Line breaking of texts, measured with the font-free estimate: ASCII is half the size
// wide, every other character the full size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "engine/textlayout.hpp"
#include "harness/caseName.hpp"

namespace {

using engine::EstimateMeasurer;
using engine::layoutText;

std::vector<std::string> texts(const std::vector<engine::TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

struct WrapCase {
    const char* what;
    std::string text;
    double box;
    std::vector<std::string> lines;
};

class LayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LayoutWrap, BreaksAsExpected) {
    const WrapCase& c = GetParam();
    EstimateMeasurer m;  // size 20: ASCII 10 wide, CJK 20 wide
    auto lines = layoutText(m, "", 20, c.text, c.box);
    EXPECT_EQ(texts(lines), c.lines) << c.what;
    for (const auto& l : lines) EXPECT_DOUBLE_EQ(l.width, m.textWidth("", 20, l.text)) << c.what << ": " << l.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutWrap,
    ::testing::Values(
        WrapCase{"no box, no wrap", "hello world", 0, {"hello world"}},
        WrapCase{"fits the box", "hello world", 200, {"hello world"}},
        WrapCase{"wraps at the space", "hello world", 60, {"hello", "world"}},
        WrapCase{"exact fit stays on the line", "hello world", 110, {"hello world"}},
        WrapCase{"several words per line", "a b c d", 35, {"a b", "c d"}},
        WrapCase{"a word that fits moves down whole", "aa bbbb", 40, {"aa", "bbbb"}},
        WrapCase{"a word longer than the box is cut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        WrapCase{"Chinese wraps between characters", "一二三四五", 50, {"一二", "三四", "五"}},
        WrapCase{"a long Chinese run continues after a word", "ok 一二三四五", 70, {"ok 一二", "三四五"}},
        WrapCase{"full-width punctuation is a character", "你好，世界。", 60, {"你好，", "世界。"}},
        WrapCase{"newline breaks", "line1\nline2", 0, {"line1", "line2"}},
        WrapCase{"empty line kept", "a\n\nb", 0, {"a", "", "b"}},
        WrapCase{"CRLF is one break", "ab\r\ncd", 0, {"ab", "cd"}},
        WrapCase{"trailing newline leaves an empty line", "x\n", 0, {"x", ""}},
        WrapCase{"newline and wrapping together", "aaa bbb\nccc", 50, {"aaa", "bbb", "ccc"}},
        WrapCase{"spaces past the edge are dropped", "abc      ", 40, {"abc"}},
        WrapCase{"leading spaces are kept", "  ab", 100, {"  ab"}},
        WrapCase{"a character wider than the box gets a line of its own", "一二", 5, {"一", "二"}},
        WrapCase{"empty text is one empty line", "", 100, {""}}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.what);
                         });

TEST(Layout, EmptyTextHasZeroWidth) {
    EstimateMeasurer m;
    auto lines = layoutText(m, "", 20, "", 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].width, 0);
}

struct SanitizeCase {
    const char* what;
    std::string in;
    std::string out;
};

class Utf8Sanitize : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(Utf8Sanitize, ReplacesBadBytes) {
    const SanitizeCase& c = GetParam();
    const std::string got = engine::utf8::sanitize(c.in);
    EXPECT_EQ(got, c.out) << c.what;
    EXPECT_EQ(engine::utf8::sanitize(got), got) << c.what << ": the result is valid";
}

const std::string kRep = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Sanitize,
    ::testing::Values(SanitizeCase{"valid text is kept", "abc 中文 \xF0\x9F\x98\x80", "abc 中文 \xF0\x9F\x98\x80"},
                      SanitizeCase{"stray bytes", "ab\xFF\xFE" "cd", "ab" + kRep + kRep + "cd"},
                      SanitizeCase{"lone continuation byte", "\x80x", kRep + "x"},
                      SanitizeCase{"cut sequence at the end", "x\xE4\xB8", "x" + kRep + kRep},
                      SanitizeCase{"overlong slash", "\xC0\xAF", kRep + kRep},
                      SanitizeCase{"surrogate", "\xED\xA0\x80", kRep + kRep + kRep},
                      SanitizeCase{"past U+10FFFF", "\xF4\x90\x80\x80", kRep + kRep + kRep + kRep},
                      SanitizeCase{"NUL is dropped", std::string("a\0b", 3), "ab"}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.what);
                         });

TEST(Layout, InvalidUtf8IsLaidOutWithReplacements) {
    EstimateMeasurer m;
    auto lines = layoutText(m, "", 20, "ab\xFF\xFE" "cd", 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "ab" + kRep + kRep + "cd");
    EXPECT_DOUBLE_EQ(lines[0].width, 10 + 10 + 20 + 20 + 10 + 10);
    // Wrapping over bad bytes cuts between whole characters.
    auto wrapped = layoutText(m, "", 20, "\xFF\xFF\xFF", 45);
    EXPECT_EQ(texts(wrapped), (std::vector<std::string>{kRep + kRep, kRep}));
}

TEST(Layout, EstimateCountsCharactersNotBytes) {
    EstimateMeasurer m;
    EXPECT_DOUBLE_EQ(m.textWidth("", 30, "ab"), 30);
    EXPECT_DOUBLE_EQ(m.textWidth("", 30, "中文"), 60);
    EXPECT_DOUBLE_EQ(m.lineHeight("", 30), 36);
}

}  // namespace
