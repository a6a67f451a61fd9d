// The layout check on small planted screens: each fault it knows is found where one is
// planted, and what is meant to be so (rows cut by a scroll view, a screen under a
// dialog's dim, an outlined text, a text hidden whole under a panel) is no fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "client/ui/module/button.hpp"
#include "client/ui/module/strokeText.hpp"
#include "engine/placeholder_art.hpp"
#include "engine/scrollview.hpp"
#include "harness/caseName.hpp"
#include "harness/harness.hpp"
#include "harness/layoutCheck.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using testing_harness::layout::Fault;

// The screen's backdrop: dark slate over the whole design area.
void backdrop() {
    // Made first in each case that calls it, so whatever is planted afterwards is drawn over it.
    auto bg = engine::newRect(nullptr, 0, 0, 750, 1334);
    // Rectangles are placed by their centre unless told otherwise. With that anchor a rectangle at
    // 0, 0 would show only its lower right quarter, so the anchor moves to the corner and the fill
    // spans 0..750 by 0..1334.
    bg->anchorX = bg->anchorY = 0;
    // This is the ground the contrast rule sees where no box lies between: white text passes on
    // it, the brown of aDarkTextOnADarkGround fails.
    bg->setFillColor(0.16, 0.18, 0.22);
}

// Plants one line and hands it back so that a test can still change its anchor or name. The cases'
// coordinates count on the fixed size 26: a Chinese character is about 26 wide, so five of them
// centred on 375 span roughly 310 to 440.
std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double x, double y,
                                   engine::Color c = {1, 1, 1, 1}) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = s;
    o.x = x;
    o.y = y;
    o.fontSize = 26;
    auto t = engine::newText(o);
    t->setFillColor(c);
    return t;
}

// x and y are the centre: 375, 300, 400, 80 covers 175..575 by 260..340. A later box lies over
// what was planted before it, which is how the cases hide texts.
std::shared_ptr<engine::Rect> box(engine::Group* parent, double x, double y, double w, double h, engine::Color c) {
    auto r = engine::newRect(parent, x, y, w, h);
    r->setFillColor(c);
    return r;
}

// A button whose faces are light boxes (not art, which would carry its own words).
ui::ButtonPtr button(const char* label, double x, double y) {
    ui::ButtonOptions o;
    o.defaultImage = box(nullptr, 0, 0, 160, 60, {0.9, 0.85, 0.7, 1});
    o.overImage = box(nullptr, 0, 0, 160, 60, {1, 0.95, 0.8, 1});
    o.x = x;
    o.y = y;
    // A null label leaves the text unset, which is what aButtonWithoutWords needs.
    if (label) o.text = label;
    o.size = 26;
    auto b = ui::newButton(o);
    // The label turns black because the faces are light; left in a light colour it could raise a
    // contrast fault of its own. A button made without a label may have no text object, hence the
    // test.
    if (b && b->textObj) b->textObj->setFillColor({0, 0, 0, 1});
    return b;
}

// A stand-in of absent art that writes its words on itself: a plate of 200 x 60.
void plate(double x, double y) {
    // The words are bound to the path, not to the image object, so the image has to ask for the
    // very same path. The overlap and covered cases show that the check treats such words like a
    // planted text.
    engine::Engine& e = engine::Engine::current();
    const std::string path = "assets/image/test/plantedPlate.png";
    engine::setCaption(e, path, "官职牌匾");
    auto img = engine::newImage(nullptr, path, engine::BaseDir::Resource, 200, 60);
    img->x = x;
    img->y = y;
}

// One row of the table: what to plant and exactly which faults must come of it.
struct Case {
    const char* name;
    // Held as a function because the objects need a current engine; the table is built before
    // there is one, and the test calls this after making its own.
    std::function<void()> plant;
    // Compared as a whole list, so an additional fault, or the same rule reported twice, fails the
    // case. The test sorts only what it found; a row with several rules must be written in order.
    std::vector<std::string> rules;  // the faults' rules, sorted
};

// Many rows come in pairs that differ in one thing, one at fault and one not, so that a rule which
// grows too strict or too lax fails one of the two. The name becomes part of the test's name and
// must be unique and made of letters and digits.
const Case kCases[] = {
    {"aCleanScreen",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 300);
         text(nullptr, "俸禄 5000", 375, 400);
     },
     {}},
    {"twoTextsOverEachOther",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 300);
         // Only 10 right and 10 down from the first, less than a line's height, so the two run
         // into each other.
         text(nullptr, "俸禄 5000", 385, 310);
     },
     {"overlap"}},
    {"aDarkTextOnADarkGround",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 300, {0.45, 0.3, 0.15, 1});
     },
     {"contrast"}},
    {"aFaintTextOnALightGround",
     [] {
         backdrop();
         // Contrast has to be judged against this panel, the nearest thing under the text, not
         // against the dark backdrop, on which white would pass.
         box(nullptr, 375, 300, 400, 80, {0.85, 0.85, 0.8, 1});
         text(nullptr, "大人请上朝", 375, 300, {1, 1, 1, 1});
     },
     {"contrast"}},
    {"anOutlinedTextReadsAgainstItsOutline",
     [] {
         backdrop();
         box(nullptr, 375, 300, 400, 80, {0.85, 0.85, 0.8, 1});
         // The same white words on the same light panel as in the case above; the dark outline
         // alone makes the difference.
         ui::StrokeTextOptions o;
         o.text = "大人请上朝";
         o.x = 375;
         o.y = 300;
         o.size = 26;
         o.color = {1, 1, 1, 1};
         o.strokeColor = {0.1, 0.1, 0.1, 1};
         o.offset = 2;
         ui::newStrokeText(o);
     },
     {}},
    {"aTextPartlyUnderAPanel",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 300);
         // Covers 390 to 510 across, while the text runs from about 310 to 440: its right end is
         // hidden and the rest still shows.
         box(nullptr, 450, 300, 120, 120, {0.3, 0.35, 0.4, 1});
     },
     {"covered"}},
    {"aTextWhollyUnderAPanelIsNotShown",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 300);
         // Covers 175 to 575, the whole text. Nothing of it is left to read badly, so it counts as
         // not shown.
         box(nullptr, 375, 300, 400, 200, {0.3, 0.35, 0.4, 1});
     },
     {}},
    {"aTextPastTheRightEdge",
     [] {
         backdrop();
         // Ten characters are about 260 wide; centred on 700 they reach about 830, past the right
         // edge at 750.
         text(nullptr, "大人请上朝大人请上朝", 700, 300);
     },
     {"outside"}},
    {"aPanelOffTheLeftEdge",
     [] {
         backdrop();
         auto p = engine::newGroup();
         p->className = "Sprite9Image";
         // Centred on 60 and 300 wide, it runs from -90 to 210.
         box(p.get(), 60, 600, 300, 200, {0.3, 0.35, 0.4, 1});
     },
     {"outside"}},
    {"aTextCutByAClipThatDoesNotScroll",
     [] {
         backdrop();
         auto clip = engine::newContainer(nullptr, 100, 60);
         clip->x = 375;
         clip->y = 300;
         // Seven characters are about 182 wide and the clip is 100, so the ends are lost wherever
         // the text is placed.
         text(clip.get(), "大人请上朝大人", 0, 0);
     },
     {"cut"}},
    {"rowsPastAScrollViewsClip",
     [] {
         backdrop();
         engine::ScrollViewOptions o;
         o.x = 375;
         o.y = 400;
         o.width = 600;
         o.height = 300;
         o.hideBackground = true;
         auto sv = engine::newScrollView(o);
         // The rows stand at 20, 100, 180 and so on to 580 in a view 300 high: from the fifth row,
         // at 340, they lie past the clip, where scrolling can bring them in.
         for (int i = 0; i < 8; ++i) text(sv.get(), "第" + std::to_string(i + 1) + "行", 300, 20 + 80 * i);
     },
     {}},
    {"aButtonWithoutWords",
     [] {
         backdrop();
         button(nullptr, 375, 600);
     },
     {"no caption"}},
    {"aButtonWithItsLabel",
     [] {
         backdrop();
         button("上朝", 375, 600);
     },
     {}},
    {"anIconInTheBlanksOfAText",
     [] {
         backdrop();
         auto t = text(nullptr, "消耗：      500", 300, 300);
         // With the left edge at 300, the place of the blanks can be reckoned: three full-width
         // characters end at about 378, and the 20 wide icon centred on 404 covers 394 to 414.
         t->anchorX = 0;
         // Between the words: where the blanks are.
         box(nullptr, 300 + 26 * 3 + 26, 300, 20, 20, {0.8, 0.7, 0.2, 1});
     },
     {}},
    {"aCopyOfTheSameWordsInPlace",
     [] {
         backdrop();
         text(nullptr, "签到", 375, 300);
         // Same words at the same spot, so the reader sees one text; any shift would make it an
         // overlap.
         text(nullptr, "签到", 375, 300);
     },
     {}},
    {"aTextRunningPastThePanelItStandsOn",
     [] {
         backdrop();
         box(nullptr, 375, 300, 160, 60, {0.3, 0.35, 0.4, 1});
         // About 260 wide on a panel of 160, so some 50 hang over at either side.
         text(nullptr, "大人请上朝大人请上朝", 375, 300);
     },
     {"overhang"}},
    {"aTextALittleTallerThanItsStrip",
     [] {
         backdrop();
         // The strip covers 294 to 314 and the text about 287 to 313. A few units over the top are
         // tolerated.
         box(nullptr, 375, 304, 200, 20, {0.3, 0.35, 0.4, 1});
         text(nullptr, "经验400", 375, 300);
     },
     {}},
    {"aTextOverThePictureOfAnotherPart",
     [] {
         backdrop();
         auto map = engine::newGroup();
         // The text is wider than this box too, but the box sits in a group of its own, so it is
         // not taken for the panel the text stands on.
         box(map.get(), 375, 300, 60, 60, {0.3, 0.35, 0.4, 1});
         text(nullptr, "大人请上朝大人请上朝", 375, 300);
     },
     {}},
    {"aStripLongerThanTheScreen",
     [] {
         backdrop();
         auto route = engine::newGroup();
         // Runs from 0 to 3000, more than twice the screen's height. The panel inside it, at 1900
         // to 2100, is wholly below the edge and still no fault, unlike the one in
         // aPanelOffTheLeftEdge.
         box(route.get(), 375, 1500, 750, 3000, {0.25, 0.3, 0.3, 1});
         auto p = engine::newGroup(route.get());
         p->className = "Sprite9Image";
         box(p.get(), 375, 2000, 300, 200, {0.3, 0.35, 0.4, 1});
     },
     {}},
    {"aTextOverTheWordsOfAStandIn",
     [] {
         backdrop();
         plate(375, 300);
         text(nullptr, "俸禄", 375, 300);
     },
     {"overlap"}},
    {"theWordsOfAStandInPartlyUnderAPicture",
     [] {
         backdrop();
         plate(375, 300);
         // Covers 380 to 480 of a plate that runs from 275 to 475, so part of its words stays in
         // sight.
         box(nullptr, 430, 300, 100, 100, {0.3, 0.35, 0.4, 1});
     },
     {"covered"}},
    {"aButtonWhosePictureCarriesItsWords",
     [] {
         backdrop();
         ui::ButtonOptions o;
         o.defaultImage = "assets/image/test/plantedButton.png";
         o.overImage = "assets/image/test/plantedButton_over.png";
         o.x = 375;
         o.y = 600;
         // The button gets no text of its own; the words bound to its default picture must count
         // as its caption.
         engine::setCaption(engine::Engine::current(), "assets/image/test/plantedButton.png", "上朝");
         ui::newButton(o);
     },
     {}},
    {"aScreenUnderADialogsDim",
     [] {
         backdrop();
         text(nullptr, "大人请上朝", 375, 600);
         // The dim alone would leave the screen's text half visible. The dialog's panel, 125 to
         // 625 by 450 to 750, hides it, so the dialog's words at nearly the same spot do not
         // overlap it.
         box(nullptr, 375, 667, 750, 1334, {0, 0, 0, 0.6});
         box(nullptr, 375, 600, 500, 300, {0.25, 0.28, 0.34, 1});
         text(nullptr, "确定退出", 380, 605);
     },
     {}},
};

// Keeps no state; each case makes its own engine in the test body.
class LayoutCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheck, FindsWhatWasPlanted) {
    testing_harness::TestEngine te;
    // Comes before planting: the widths that the cases are built on need real fonts.
    testing_harness::measureWithFonts(te.e());
    GetParam().plant();
    const std::vector<Fault> faults = testing_harness::layout::check(te.e());
    std::vector<std::string> rules;
    std::string all;
    for (const Fault& f : faults) {
        rules.push_back(f.rule);
        all += testing_harness::layout::describe(f) + "\n";
    }
    // The order in which the check reports is of no interest here.
    std::sort(rules.begin(), rules.end());
    EXPECT_EQ(rules, GetParam().rules) << all;
}

// Turns each row into a test named after it, so a failure names the planted case.
INSTANTIATE_TEST_SUITE_P(Planted, LayoutCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCheck, NamesBothTextsOfAnOverlap) {
    testing_harness::TestEngine te;
    testing_harness::measureWithFonts(te.e());
    backdrop();
    text(nullptr, "大人请上朝", 375, 300)->name = "txtCall";
    text(nullptr, "俸禄 5000", 385, 310)->name = "txtSalary";
    const auto faults = testing_harness::layout::check(te.e());
    // One fault for the pair, not one per text. It must stop here on a wrong count, since
    // faults[0] of an empty list is undefined.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].what.find("\"大人请上朝\" txtCall"), std::string::npos) << faults[0].what;
    EXPECT_NE(faults[0].what.find("\"俸禄 5000\" txtSalary"), std::string::npos) << faults[0].what;
}

}  // namespace

namespace {

// A ticker moving through its clip is cut on its way; the same text standing still there is
// a fault.
TEST(LayoutCheck, ATickerOnItsWayThroughItsClipIsNotCut) {
    // Both runs start from the same text at the same place, so movement is all that can change the
    // result.
    for (const bool moving : {true, false}) {
        testing_harness::TestEngine te;
        testing_harness::measureWithFonts(te.e());
        backdrop();
        auto clip = engine::newContainer(nullptr, 300, 60);
        clip->x = 375;
        clip->y = 300;
        auto t = text(clip.get(), "李文 使用了 道具40  元宝x50", -120, 0);
        if (moving) {
            engine::TransitionParams p;
            // From -120 to -600 in 5000 ms, so it is still under way while the check looks.
            p.time = 5000;
            p.set("x", -600);
            te->transitions.to(t, std::move(p));
        }
        testing_harness::layout::Options o;
        // What moves has to be gathered before the check and passed in; the still text is not
        // among it and is reported as cut.
        o.moving = testing_harness::layout::movingOver(te.e(), 100);
        std::vector<std::string> rules;
        for (const Fault& f : testing_harness::layout::check(te.e(), o)) rules.push_back(f.rule);
        EXPECT_EQ(rules, moving ? std::vector<std::string>{} : std::vector<std::string>{"cut"}) << moving;
    }
}

}  // namespace
