// MultiText, StrokeText and ShadowText.
#include <gtest/gtest.h>

#include <cmath>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/tools/common.hpp"
#include "client/ui/loader.hpp"
#include "ui/ui_test_util.hpp"

using testing_harness::TestEngine;

namespace {

// Widths that depend on the font: in the app font an ASCII character is half the size
// wide (10 points at size 20) and any other character the size; "narrow.ttf" is half as
// wide. A line is 24 high (1.2 x size) in every font. Empty text is 0 wide.
struct FontMeasurer : engine::TextMeasurer {
    int calls = 0;
    // Each piece from ustring is one character, and its byte count decides the width: one byte is
    // ASCII, more takes the full size. At size 20 "ab" is 20 wide and "一二" is 40, so the cases
    // below can state exact positions.
    double textWidth(const std::string& font, double size, const std::string& utf8) override {
        ++calls;
        double w = 0;
        for (const auto& ch : common::ustring(utf8)) w += ch.size() == 1 ? size / 2 : size;
        return font == "narrow.ttf" ? w / 2 : w;
    }
    double lineHeight(const std::string&, double size) override { return size * 1.2; }
};

// One placed text object, used both for the expected values and for the snapshot segsOf takes.
// line is the key in lineObject and starts at 1; y grows downwards.
struct Seg {
    std::string text;
    int line;
    double x, y;
};

// Input and expected layout of one Breaks run. The font size is not part of a case: Breaks builds
// each widget at size 20, so a width of 100 holds ten ASCII or five Chinese characters.
struct MultiTextCase {
    // Becomes the suffix of the gtest name, so it must be unique within the suite and consist of
    // ASCII letters and digits.
    const char* name;
    std::vector<ui::MultiTextRun> runs;
    double width;
    // Extra gap between lines: with 7 the lines start at 0, 31 and 62, as each step is 24 + 7.
    double yDis;
    int lineNum;
    std::vector<Seg> segs;  // every text object, in order of creation
};

// Flattens the widget line by line. Comparing the result with a case by index relies on lineObject
// being walked in ascending line order.
std::vector<Seg> segsOf(const ui::MultiText& m) {
    std::vector<Seg> out;
    for (const auto& [line, objs] : m.lineObject)
        for (const auto& o : objs) out.push_back({o->text(), line, o->x, o->y});
    return out;
}

class MultiTextLayout : public ::testing::TestWithParam<MultiTextCase> {
protected:
    TestEngine t;
    // The measurer has to be swapped before newMultiText runs, because the checks read the
    // positions right after the widget is built.
    void SetUp() override { t->measurer = std::make_unique<FontMeasurer>(); }
};

TEST_P(MultiTextLayout, Breaks) {
    const auto& c = GetParam();
    auto m = ui::newMultiText({.texts = c.runs, .size = 20, .width = c.width, .yDis = c.yDis});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lineNum, c.lineNum);
    auto got = segsOf(*m);
    // A wrong count must end the test here, since the loop indexes c.segs by the size of got.
    ASSERT_EQ(got.size(), c.segs.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, c.segs[i].text);
        EXPECT_EQ(got[i].line, c.segs[i].line);
        EXPECT_DOUBLE_EQ(got[i].x, c.segs[i].x);
        EXPECT_DOUBLE_EQ(got[i].y, c.segs[i].y);
    }
    // Empty segments are children too, and the widget holds nothing besides its segments.
    EXPECT_EQ(static_cast<size_t>(m->numChildren()), c.segs.size());
}

const engine::Color kRed{1, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiTextLayout,
    ::testing::Values(
        MultiTextCase{"TwoCharsBreakOneChar", {"ab\nc"}, 100, 0, 2, {{"ab", 1, 0, 0}, {"c", 2, 0, 24}}},
        MultiTextCase{"TwoRunsOnOneLine", {"ab", "cd"}, 100, 0, 1, {{"ab", 1, 0, 0}, {"cd", 1, 20, 0}}},
        MultiTextCase{"FlaggedRunThatDoesNotFitStartsANewLine",
                      {"aaaa", ui::MultiTextRun("bbbbbbb", kRed, 1)},
                      100, 0, 2, {{"aaaa", 1, 0, 0}, {"bbbbbbb", 2, 0, 24}}},
        MultiTextCase{"SameRunWithoutFlagFillsTheLineFirst",
                      {"aaaa", ui::MultiTextRun("bbbbbbb", kRed)},
                      100, 0, 2, {{"aaaa", 1, 0, 0}, {"bbbbbb", 1, 40, 0}, {"b", 2, 0, 24}}},
        MultiTextCase{"FlaggedRunThatFitsStaysOnTheLine",
                      {"aaaa", ui::MultiTextRun("bbbbbb", kRed, 1)},
                      100, 0, 1, {{"aaaa", 1, 0, 0}, {"bbbbbb", 1, 40, 0}}},
        MultiTextCase{"TwoBreaksLeaveAnEmptyLine", {"a\n\nb"}, 100, 0, 3,
                      {{"a", 1, 0, 0}, {"", 2, 0, 24}, {"b", 3, 0, 48}}},
        MultiTextCase{"GapBetweenLines", {"a\nb\nc"}, 100, 7, 3,
                      {{"a", 1, 0, 0}, {"b", 2, 0, 31}, {"c", 3, 0, 62}}},
        MultiTextCase{"ExactFillStays", {"aaaaaaaaaa"}, 100, 0, 1, {{"aaaaaaaaaa", 1, 0, 0}}},
        MultiTextCase{"LongPieceCutEveryLine", {std::string(25, 'x')}, 100, 0, 3,
                      {{std::string(10, 'x'), 1, 0, 0}, {std::string(10, 'x'), 2, 0, 24},
                       {std::string(5, 'x'), 3, 0, 48}}},
        MultiTextCase{"ChineseCharacters", {"一二三四五六"}, 100, 0, 2,
                      {{"一二三四五", 1, 0, 0}, {"六", 2, 0, 24}}},
        // The first character does not fit into the rest of the line: an empty segment
        // closes the line, the character opens the next.
        MultiTextCase{"FullLineThenRun", {"aaaaaaaaaa", "b"}, 100, 0, 2,
                      {{"aaaaaaaaaa", 1, 0, 0}, {"", 1, 100, 0}, {"b", 2, 0, 24}}},
        MultiTextCase{"RunContinuesAfterAWrappedRun", {"aaaaaaaaaaaa", "bb"}, 100, 0, 2,
                      {{"aaaaaaaaaa", 1, 0, 0}, {"aa", 2, 0, 24}, {"bb", 2, 20, 24}}},
        MultiTextCase{"BreakInsideASecondRun", {"ab", "cd\nef"}, 100, 0, 2,
                      {{"ab", 1, 0, 0}, {"cd", 1, 20, 0}, {"ef", 2, 0, 24}}},
        MultiTextCase{"LeadingBreak", {"\nab"}, 100, 0, 2, {{"", 1, 0, 0}, {"ab", 2, 0, 24}}},
        MultiTextCase{"NumbersAreText", {ui::MultiTextRun(12), ui::MultiTextRun(1.5)}, 100, 0, 1,
                      {{"12", 1, 0, 0}, {"1.5", 1, 20, 0}}},
        MultiTextCase{"EmptyRun", {""}, 100, 0, 1, {{"", 1, 0, 0}}}),
    [](const ::testing::TestParamInfo<MultiTextCase>& i) { return std::string(i.param.name); });

// Cutting and placing are separate steps with separate fonts, so the same three segments end up on
// two lines or on three, depending on the font that draws.
TEST(MultiText, BreaksWhereTheAppFontWouldWhateverFontDraws) {
    TestEngine t;
    t->measurer = std::make_unique<FontMeasurer>();
    // The app font cuts "abcdefghijklmnopqrstuvwxy" at width 100 every ten characters; a
    // narrow drawing font would fit twenty, but the cuts stay where the app font makes them.
    auto m = ui::newMultiText({.texts = {"abcdefghijklmnopqrstuvwxy"}, .size = 20, .width = 100, .font = "narrow.ttf"});
    auto segs = segsOf(*m);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].text, "abcdefghij");
    EXPECT_EQ(segs[1].text, "klmnopqrst");
    EXPECT_EQ(segs[2].text, "uvwxy");
    EXPECT_EQ(m->lineObject.begin()->second[0]->font, "narrow.ttf");
    // Placing (step 5) advances by the drawn width: 50 + 50 fit one line of 100, the
    // third segment opens the next.
    EXPECT_EQ(m->lineNum, 2);
    EXPECT_DOUBLE_EQ(segs[1].x, 50);
    // "uvwxy" is 25 wide in the narrow font and would end at 125, past the width of 100.
    EXPECT_EQ(segs[2].line, 2);
    // With the app font drawing, every cut opens a new line.
    auto n = ui::newMultiText({.texts = {"abcdefghijklmnopqrstuvwxy"}, .size = 20, .width = 100, .font = ui::_DefaultFont});
    // The segments are now 100, 100 and 50 wide, so none fits behind another.
    EXPECT_EQ(n->lineNum, 3);
}

TEST(MultiText, LineBreakAdvancesByTheOpeningSegmentsHeight) {
    TestEngine t;
    t->measurer = std::make_unique<FontMeasurer>();
    auto m = ui::newMultiText({.texts = {"a\nb"}, .size = 30, .width = 300, .yDis = 5});
    // At size 30 a line is 36 high and the gap comes on top, so the second line starts at 41.
    EXPECT_DOUBLE_EQ(m->lineObject[2][0]->y, 36 + 5);
}

// Font and colour are looked up in three places: the values in the call, then the defaults passed
// as second argument, then the widget's own fallbacks. A colour given with a run applies to that
// run alone.
TEST(MultiText, ColoursAnchorsAndDefaults) {
    TestEngine t;
    client::Ui kit(t.e());
    auto m = ui::newMultiText({.texts = {"ab", ui::MultiTextRun("cd", engine::Color{0, 1, 0})}, .size = 20, .width = 300});
    EXPECT_EQ(m->className, "MultiText");
    // With no parent in the parameters the widget goes on the stage.
    EXPECT_EQ(m->parent(), &t.stage());
    auto& l = m->lineObject[1];
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->fill, (engine::Color{1, 1, 1, 1}));  // the widget's own fallback: white
    EXPECT_EQ(l[0]->font, common::kSystemFontBold);
    EXPECT_EQ(l[1]->fill, (engine::Color{0, 1, 0, 1}));
    // Anchors of 0 make x and y the top left corner of a segment, the point the line positions are
    // counted from.
    EXPECT_EQ(l[0]->anchorX, 0);
    EXPECT_EQ(l[0]->anchorY, 0);
    EXPECT_EQ(l[0]->fontSize, 20);
    // Start-up installs the app font and lightWhite in front of the fallbacks.
    ui::installMultiTextDefaults(kit);
    auto n = ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300}, kit.multiTextDefaults);
    EXPECT_EQ(n->lineObject[1][0]->font, ui::_DefaultFont);
    EXPECT_EQ(n->lineObject[1][0]->fill, *client::GColor::getColor("lightWhite"));
    // Values in the call win over the installed ones.
    auto o = ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300, .font = "x.ttf", .defaultColor = kRed},
                              kit.multiTextDefaults);
    EXPECT_EQ(o->lineObject[1][0]->font, "x.ttf");
    EXPECT_EQ(o->lineObject[1][0]->fill, kRed);
    ui::resetMultiTextDefaults(kit);
    auto r = ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300}, kit.multiTextDefaults);
    EXPECT_EQ(r->lineObject[1][0]->font, common::kSystemFontBold);
}

// The defaults belong to a Ui object, not to the engine: both kits share one engine, yet
// installing on one leaves the other unchanged.
TEST(MultiText, DefaultsAreThoseOfTheKitPassedIn) {
    TestEngine t;
    client::Ui kit(t.e()), other(t.e());
    ui::installMultiTextDefaults(kit, "x.ttf", kRed);
    auto m = ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300}, kit.multiTextDefaults);
    EXPECT_EQ(m->lineObject[1][0]->font, "x.ttf");
    EXPECT_EQ(m->lineObject[1][0]->fill, kRed);
    // Another kit, or none, keeps the fallbacks.
    for (auto made : {ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300}, other.multiTextDefaults),
                      ui::newMultiText({.texts = {"ab"}, .size = 20, .width = 300})}) {
        EXPECT_EQ(made->lineObject[1][0]->font, common::kSystemFontBold);
        EXPECT_EQ(made->lineObject[1][0]->fill, (engine::Color{1, 1, 1, 1}));
    }
}

// ---------------------------------------------------------------- StrokeText

TEST(StrokeText, EightCopiesAroundTheText) {
    TestEngine t;
    auto g = ui::newGroup();
    auto s = ui::newStrokeText({.text = "Hi", .size = 30, .color = {1, 1, 0}, .offset = 2, .x = 10, .y = 20, .parent = g.get()});
    EXPECT_EQ(s->className, "StrokeText");
    EXPECT_EQ(s->parent(), g.get());
    EXPECT_EQ(s->x, 10);
    EXPECT_EQ(s->y, 20);
    ASSERT_EQ(s->strokeObjects.size(), 8u);
    ASSERT_EQ(s->numChildren(), 9);
    // child() counts from 1, so 9 is the last child.
    EXPECT_EQ(s->child(9), s->textObj.get());  // the text on top
    const double r = std::sqrt(2.0);
    // Copy k sits at an angle of k x 45 degrees on a circle whose radius is offset. For k = 1 both
    // x and y are 2 x cos 45° = 1.414, the square root of 2; k = 2 gives (0, 2), straight below
    // the text.
    const double want[8][2] = {{2, 0}, {r, r}, {0, 2}, {-r, r}, {-2, 0}, {-r, -r}, {0, -2}, {r, -r}};
    for (int k = 0; k < 8; ++k) {
        // The tolerance absorbs rounding: cos 90° computed in doubles is about 6e-17, not 0.
        EXPECT_NEAR(s->strokeObjects[k]->x, want[k][0], 1e-12) << k;
        EXPECT_NEAR(s->strokeObjects[k]->y, want[k][1], 1e-12) << k;
        EXPECT_EQ(s->strokeObjects[k]->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
        EXPECT_EQ(s->strokeObjects[k]->text(), "Hi");
        EXPECT_EQ(s->strokeObjects[k]->fontSize, 30);
    }
    EXPECT_EQ(s->textObj->fill, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(s->getText(), "Hi");
    // Empty parameters already give the app font here, whereas MultiText falls back to the bold
    // system font unless it is handed other defaults.
    auto d = ui::newStrokeText({});
    EXPECT_EQ(d->parent(), &t.stage());
    EXPECT_EQ(d->textObj->fontSize, 22);
    EXPECT_EQ(d->textObj->font, ui::_DefaultFont);
}

TEST(StrokeText, SetTextChangesAllNine) {
    TestEngine t;
    auto s = ui::newStrokeText({.text = "a"});
    // Nine separate objects hold the string. One left out would show old letters behind the new
    // text, so all are checked, and shownTexts counts them once more through the display tree.
    s->setText("bcd");
    EXPECT_EQ(s->getText(), "bcd");
    for (auto& o : s->strokeObjects) EXPECT_EQ(o->text(), "bcd");
    EXPECT_EQ(s->textObj->text(), "bcd");
    EXPECT_EQ(t.shownTexts(s.get()).size(), 9u);
}

TEST(StrokeText, ColoursAndAnchors) {
    TestEngine t;
    auto s = ui::newStrokeText({.text = "a"});
    // Called with three numbers, both colour setters make the colour opaque: alpha becomes 1.
    s->setFillColor(0, 0, 1);
    EXPECT_EQ(s->textObj->fill, (engine::Color{0, 0, 1, 1}));
    for (auto& o : s->strokeObjects) EXPECT_EQ(o->fill, (engine::Color{0.5, 0.5, 0.5, 1}));  // outline stays grey
    s->setStrokeColor(1, 0, 0);
    for (auto& o : s->strokeObjects) EXPECT_EQ(o->fill, (engine::Color{1, 0, 0, 1}));  // opaque red
    EXPECT_EQ(s->textObj->fill, (engine::Color{0, 0, 1, 1}));
    // The text and its copies need the same anchor; aligned by different edges, the outline would
    // come apart from the letters.
    ui::setAnchor(s, 0, 1);
    for (auto& o : s->strokeObjects) {
        EXPECT_EQ(o->anchorX, 0);
        EXPECT_EQ(o->anchorY, 1);
    }
    EXPECT_EQ(s->textObj->anchorX, 0);
    // The anchor is handed to the text objects themselves, and the group's anchorChildren stays
    // off.
    EXPECT_FALSE(s->anchorChildren);
}

TEST(StrokeText, TextBoxWraps) {
    TestEngine t;
    auto s = ui::newStrokeText({.text = "aaaa aaaa aaaa", .size = 20, .width = 100, .height = 0});
    EXPECT_EQ(s->textObj->boxWidth, 100);
    // Asking only for more than one line keeps the test independent of the exact widths the
    // engine's measurer gives. The height of 0 does not limit the number of lines.
    EXPECT_GT(s->textObj->lines().size(), 1u);
    // The copies need the same box, or they would wrap at other places than the text in front of
    // them.
    EXPECT_EQ(s->strokeObjects[3]->boxWidth, 100);
}

// ---------------------------------------------------------------- ShadowText

TEST(ShadowText, BuiltAsSpecified) {
    TestEngine t;
    auto s = ui::newShadowText({.text = "Hey", .x = 5, .y = 6});
    EXPECT_EQ(s->className, "ShadowText");
    EXPECT_EQ(s->parent(), &t.stage());
    ASSERT_EQ(s->numChildren(), 2);
    // The shadow is inserted first, so the text lies in front of it.
    EXPECT_EQ(s->child(1), s->shadowObj.get());
    EXPECT_EQ(s->child(2), s->textObj.get());
    // The offset is counted from the widget's own origin, so it stays (2, 2) although the widget
    // is at (5, 6).
    EXPECT_EQ(s->shadowObj->x, 2);
    EXPECT_EQ(s->shadowObj->y, 2);
    EXPECT_EQ(s->shadowObj->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(s->textObj->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(s->textObj->fontSize, 22);
    EXPECT_EQ(s->textObj->text(), "Hey");
    EXPECT_EQ(s->shadowObj->text(), "Hey");
    EXPECT_EQ(s->text, "Hey");
    // offset is an x, y pair here and may be negative, unlike the single radius of StrokeText.
    auto o = ui::newShadowText({.text = "x", .offset = {-3, 4}});
    EXPECT_EQ(o->shadowObj->x, -3);
    EXPECT_EQ(o->shadowObj->y, 4);
}

TEST(ShadowText, AssigningTextOnlyStoresTheField) {
    TestEngine t;
    auto s = ui::newShadowText({.text = "one"});
    // A plain write changes the field and nothing on the screen. setText is the call that brings
    // field, text and shadow to the same string.
    s->text = "two";
    EXPECT_EQ(s->textObj->text(), "one");
    EXPECT_EQ(s->shadowObj->text(), "one");
    s->setText("three");
    EXPECT_EQ(s->text, "three");
    EXPECT_EQ(s->textObj->text(), "three");
    EXPECT_EQ(s->shadowObj->text(), "three");
}

TEST(ShadowText, ColourAndAnchors) {
    TestEngine t;
    auto s = ui::newShadowText({.text = "one"});
    // The alpha goes to the text alone; the shadow stays opaque grey behind half-transparent
    // letters.
    s->setFillColor(1, 0, 0, 0.5);
    EXPECT_EQ(s->textObj->fill, (engine::Color{1, 0, 0, 0.5}));
    EXPECT_EQ(s->shadowObj->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    // Both objects must take the anchor, otherwise the distance between them would no longer be
    // the offset.
    ui::setAnchor(s, 1, 0);
    EXPECT_EQ(s->textObj->anchorX, 1);
    EXPECT_EQ(s->shadowObj->anchorX, 1);
    EXPECT_EQ(s->shadowObj->anchorY, 0);
}

}  // namespace
