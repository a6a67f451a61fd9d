// the fast cut gives exactly the segments of the character-by-character
// scan, for any measure whose width never shrinks as characters are added.
#include <gtest/gtest.h>

#include <random>

#include "client/tools/common.hpp"
#include "client/ui/module/multiText.hpp"

namespace {

// The scan exactly as the Part writes it.
std::vector<std::string> literalCut(const std::string& piece, double startX, double width,
                                    const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> out;
    std::string seg;
    for (const auto& ch : common::ustring(piece)) {
        const size_t before = seg.size();
        seg += ch;
        const double w = seg.empty() ? 0 : measure(seg);
        if (width < w + startX) {
            seg.resize(before);
            out.push_back(seg);
            seg = ch;
            startX = 0;
        }
    }
    out.push_back(seg);
    return out;
}

// Widths per character with a pair "kerning" that never outweighs the advance.
struct Measure {
    std::map<std::string, double> advance;
    int calls = 0;
    double operator()(const std::string& s) {
        ++calls;
        double w = 0;
        std::string prev;
        for (const auto& ch : common::ustring(s)) {
            auto it = advance.find(ch);
            const double a = it == advance.end() ? 10 : it->second;
            w += a;
            if (prev == "A" && ch == "V") w -= std::min(a, 2.0);  // kerning
            prev = ch;
        }
        return w;
    }
};

TEST(MultiTextCut, MatchesTheLiteralScan) {
    std::mt19937 rng(12345);
    const std::vector<std::string> alphabet = {"a", "A", "V", "i", "W", "一", "二", "！", "\xcc\x81" /* combining, 0 wide */};
    Measure m;
    m.advance = {{"a", 9}, {"A", 11}, {"V", 11}, {"i", 4}, {"W", 15}, {"一", 24}, {"二", 24}, {"！", 24}, {"\xcc\x81", 0}};
    std::function<double(const std::string&)> fn = [&](const std::string& s) { return m(s); };
    int fastCalls = 0, literalCalls = 0;
    for (int iter = 0; iter < 4000; ++iter) {
        const int len = std::uniform_int_distribution<int>(0, 60)(rng);
        std::string piece;
        for (int i = 0; i < len; ++i) piece += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        const double width = std::uniform_int_distribution<int>(0, 300)(rng);
        const double startX = std::uniform_int_distribution<int>(0, 320)(rng);
        m.calls = 0;
        const auto want = literalCut(piece, startX, width, fn);
        literalCalls += m.calls;
        m.calls = 0;
        std::vector<std::string> got;
        ui::detail::cutPiece(piece, startX, width, 24, fn, got);
        fastCalls += m.calls;
        ASSERT_EQ(got, want) << "piece '" << piece << "' width " << width << " startX " << startX;
    }
    // The point of it: far fewer measurements.
    EXPECT_LT(fastCalls * 2, literalCalls);
}

TEST(MultiTextCut, Cases) {
    Measure m;  // every character 10 wide
    std::function<double(const std::string&)> fn = [&](const std::string& s) { return m(s); };
    struct Case {
        std::string piece;
        double startX, width;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"", 0, 100, {""}},
        {"abc", 0, 100, {"abc"}},
        {"abcdefghij", 0, 100, {"abcdefghij"}},          // exactly full
        {"abcdefghijk", 0, 100, {"abcdefghij", "k"}},
        {"abc", 95, 100, {"", "abc"}},                   // nothing fits after 95
        {"abc", 90, 100, {"a", "bc"}},
        {"abc", 0, 5, {"", "a", "b", "c"}},              // wider than the line: one each
        {"ab", 0, 0, {"", "a", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        ui::detail::cutPiece(c.piece, c.startX, c.width, 20, fn, got);
        EXPECT_EQ(got, c.want) << c.piece << " at " << c.startX << " in " << c.width;
        EXPECT_EQ(got, literalCut(c.piece, c.startX, c.width, fn));
    }
}

}  // namespace
