// gUI's text dialogs and common buttons.
#include "client/gamelib/gUI_dialogs.hpp"

#include <gtest/gtest.h>

#include "client/gamelib/gColor.hpp"
#include "client/ui/init.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;

namespace {

// Compared as a whole with what World::played() returns, which is full paths and not bare names.
// Resources writes a 200 ms sound under this path.
constexpr const char* kButtonWav = "assets/music/common/button.wav";

// Plain pointers into a dialog's tree, which owns the objects: read them only while the dialog is
// held. A part that was not found stays null.
struct DialogParts {
    ui::LayoutGroup* layout = nullptr;
    ui::Group* block = nullptr;
    ui::Group* gOk = nullptr;
    ui::Group* gCancel = nullptr;
    engine::DisplayObject* bg = nullptr;
    engine::DisplayObject* mask = nullptr;
};

// Looks among the dialog's direct children for the layout, known by its type, and the mask, known
// by its className; the other parts are then sought inside the layout. Where two children match,
// the later one wins.
DialogParts partsOf(engine::Group& dialog) {
    DialogParts p;
    for (const auto& c : dialog.children()) {
        if (auto* l = dynamic_cast<ui::LayoutGroup*>(c.get())) p.layout = l;
        if (c->className == "MaskLayer") p.mask = c.get();
    }
    // The lookups below go through the layout, so without one the remaining parts stay null
    // instead of being sought through a null pointer.
    if (!p.layout) return p;
    p.gOk = p.layout->f<ui::Group>("gOk");
    p.gCancel = p.layout->f<ui::Group>("gCancel");
    p.bg = p.layout->f("imgBg");
    for (const auto& c : p.layout->children())
        if (c->name == "gText") p.block = dynamic_cast<ui::Group*>(c.get());
    return p;
}

ui::Button* okButton(const DialogParts& p) { return p.gOk->f<ui::Button>("btn"); }
ui::Button* cancelButton(const DialogParts& p) { return p.gCancel->f<ui::Button>("btn"); }

}  // namespace

// The expected places follow from the measured line heights and are not fixed numbers. With two
// lines of 30 each, h is 60, the buttons stand at 45 + 60 + 90 = 195 and the background is 60 +
// 220 = 280 high.
TEST(TextOption, TwoLinesOfSize30PlaceTheButtonsAndTheBackground) {
    World w;
    // The braces fill, in order, the lines, the OK listener, the cancel listener, the show type
    // and the font size. Type 1 shows both buttons.
    auto dialog = w.gui().showTextOption({{"第一行", "第二行"}, {}, {}, 1, 30});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parent(), w.t->stage.get());  // above every scene
    EXPECT_GT(dialog->parent()->numChildren(), 1);
    EXPECT_NE(dialog.get(), w.t->stage->child(1));
    DialogParts p = partsOf(*dialog);
    ASSERT_TRUE(p.layout && p.block && p.gOk && p.gCancel && p.bg && p.mask);
    EXPECT_DOUBLE_EQ(p.mask->alpha, 0.2);
    EXPECT_EQ(p.mask->width(), 750);

    ASSERT_EQ(p.block->numChildren(), 2);
    auto* l1 = static_cast<engine::Text*>(p.block->child(1));
    auto* l2 = static_cast<engine::Text*>(p.block->child(2));
    EXPECT_EQ(l1->text(), "第一行");
    EXPECT_EQ(l1->fontSize, 30);
    EXPECT_EQ(l1->font, ui::_DefaultFont);
    EXPECT_EQ(l1->fill, *client::GColor::getColor("color3"));
    EXPECT_EQ(l1->anchorX, 0.5);
    EXPECT_EQ(l1->anchorY, 0);
    EXPECT_EQ(l1->x, 0);
    EXPECT_EQ(p.block->y, 45);
    EXPECT_EQ(l1->y, 15);
    // The second line starts where the first ends, with no gap.
    EXPECT_DOUBLE_EQ(l2->y, l1->y + l1->height());
    const double h = l1->height() + l2->height();
    EXPECT_DOUBLE_EQ(p.block->height(), h);
    EXPECT_DOUBLE_EQ(p.gOk->y, 45 + h + 90);
    EXPECT_DOUBLE_EQ(p.gCancel->y, 45 + h + 90);
    EXPECT_NEAR(p.bg->height(), h + 220, 1e-9);
    EXPECT_LT(p.gOk->x, 0);
    EXPECT_GT(p.gCancel->x, 0);
    EXPECT_TRUE(p.gCancel->isVisible);

    // Popped in, the box is centred on the screen centre.
    w.t.advance(300);
    // The middle of the drawn bounds is checked, not the layout's own x and y: the text starts at
    // 45 and the buttons come below it, so the origin need not be the middle. 375 is half the
    // mask's width of 750.
    const engine::Bounds b = p.layout->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 375, 0.5);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 667, 0.5);
    EXPECT_DOUBLE_EQ(p.layout->xScale, 1);
}

// With gCancel hidden, gOk moves from its place on the left to x 0. The 300 ms let the pop-in end
// before the tap, and 5 ms more are enough for the short wait before the box closes.
TEST(TextOption, ShowType2ShowsOkAloneAtTheCentreAndOkClosesTheBox) {
    World w;
    int oks = 0;
    auto dialog = w.gui().showTextOption({{"活动已结束"}, [&] { ++oks; }, {}, 2, 30});
    ASSERT_TRUE(dialog);
    DialogParts p = partsOf(*dialog);
    EXPECT_FALSE(p.gCancel->isVisible);
    EXPECT_EQ(p.gOk->x, 0);
    EXPECT_EQ(p.block->numChildren(), 1);
    w.t.advance(300);
    ASSERT_TRUE(w.t.tap(okButton(p)));
    w.t.advance(5);
    EXPECT_TRUE(dialog->isDead());
    EXPECT_EQ(oks, 1);
}

TEST(TextOption, OkAndCancelPlayTheButtonAndRunTheirListenerAfterTheDialogIsGone) {
    struct Case {
        const char* which;
        bool ok;
    };
    // A new World for each button keeps the list of played sounds to a single press, so the
    // listener can compare it as a whole.
    for (const Case c : {Case{"ok", true}, Case{"cancel", false}}) {
        World w;
        // Filled only after the listeners are made, which is why they take it by reference.
        // Holding it here also keeps the object alive after it has left the stage, so isDead() can
        // still be asked.
        ui::GroupPtr dialog;
        std::vector<std::string> log;
        auto listener = [&](const char* name) {
            return [&, name] {
                log.push_back(name);
                // The box is gone and the press sound already played.
                EXPECT_TRUE(dialog->isDead()) << c.which;
                EXPECT_EQ(w.played(), std::vector<std::string>{kButtonWav}) << c.which;
                // A listener may open the next dialog.
                EXPECT_TRUE(w.gui().showTextOption({{"下一个"}}));
            };
        };
        dialog = w.gui().showTextOption({{"确定要离开吗?"}, listener("ok"), listener("cancel"), 1, 30});
        DialogParts p = partsOf(*dialog);
        w.t.advance(300);
        ASSERT_TRUE(w.t.tap(c.ok ? okButton(p) : cancelButton(p)));
        // 1 ms falls short of the wait, so neither the removal nor the listener may have happened
        // yet; the 2 ms that follow make 3 and pass it.
        w.t.advance(1);
        EXPECT_FALSE(dialog->isDead()) << c.which << ": it waits 2 ms";
        EXPECT_TRUE(log.empty());
        w.t.advance(2);
        EXPECT_EQ(log, std::vector<std::string>{c.ok ? "ok" : "cancel"});
        EXPECT_TRUE(dialog->isDead());
        EXPECT_NE(w.t.findText("下一个"), nullptr);
    }
}

// The same point is tapped with the box open and again after it has closed. The second tap counts,
// which shows that the first was held back and did not simply miss the rectangle.
TEST(TextOption, TheMaskSwallowsTouchesBeneathAndAMissingListenerOnlyCloses) {
    World w;
    int below = 0;
    auto under = engine::newRect(w.t->stage.get(), 375, 100, 750, 200);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
        ++below;
        return true;
    }));
    auto dialog = w.gui().showTextOption({{"一行"}});
    w.t.advance(300);
    w.t.tapAt(375, 100);
    EXPECT_EQ(below, 0);
    DialogParts p = partsOf(*dialog);
    ASSERT_TRUE(w.t.tap(cancelButton(p)));
    w.t.advance(5);
    EXPECT_TRUE(dialog->isDead());
    w.t.tapAt(375, 100);
    EXPECT_EQ(below, 1);
}

// Extra files are written after the standard ones, so this cut-off text replaces the good
// dialog.json. The equal child count shows that no half-built box or mask stays on the stage.
TEST(TextOption, ABrokenDialogLayoutGivesNoDialogAndNoCrash) {
    World w(Files{{"assets/json/common/dialog.json", "[1, 2"}});
    const size_t before = w.t->stage->numChildren();
    EXPECT_FALSE(w.gui().showTextOption({{"一行"}}));
    EXPECT_EQ(w.t->stage->numChildren(), before);
    EXPECT_TRUE(w.logHas("assets/json/common/dialog.json"));
}

// Unlike the text box, this one has no wait: what follows the tap is checked without advancing the
// clock. With content 100 high, the buttons stand at 60 + 100 + 74 = 234 and the background is 100
// + 220 = 320 high.
TEST(CusOption, TheContentTakesThePlaceOfTheTextAndPressesActAtOnce) {
    World w;
    auto content = engine::newRect(nullptr, 0, 0, 300, 100);
    int cancels = 0;
    w.gui().showCusOption({content, {}, [&] { ++cancels; }, 1});
    ASSERT_TRUE(content->parent() && content->parent()->parent());
    // Held here: the dialog is freed once it removes itself.
    auto dialog = std::static_pointer_cast<engine::Group>(content->parent()->parent()->shared_from_this());
    DialogParts p = partsOf(*dialog);
    ASSERT_TRUE(p.layout);
    EXPECT_EQ(content->parent(), p.layout);
    EXPECT_EQ(content->y, 60);
    EXPECT_EQ(content->anchorY, 0);
    EXPECT_DOUBLE_EQ(p.gOk->y, 60 + 100 + 74);
    EXPECT_NEAR(p.bg->height(), 100 + 220, 1e-9);
    w.t.advance(300);
    ASSERT_TRUE(w.t.tap(cancelButton(p)));
    EXPECT_TRUE(dialog->isDead());
    EXPECT_TRUE(content->isDead());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(w.played(), std::vector<std::string>{kButtonWav});
}

TEST(CommonButton, ImagesLabelAndSizeByBuilder) {
    // One call of a builder and the button it must give. The fields after o are expected values;
    // outline is read only where outlined is true.
    struct Case {
        const char* what;
        bool isNew;
        client::CommonButtonOptions o;
        std::string path, pathOver;
        double width, height;
        bool outlined;
        std::string colour, outline;
        double labelY;
        double size;
    };
    // The rows show what the builders fill in. With neither a type nor paths the picture is btn6.
    // Where only a width is given the height stays the picture's: the last row is 200 wide but
    // still 64 high, like btn36 in the first row. Of the two createCommonButtonNew rows, only the
    // one with colorHex2 gets an outlined label.
    const std::vector<Case> cases = {
        {"type 36", false, {.text = "确定", .btnType = 36}, "assets/image/button/btn36.png",
         "assets/image/button/btn36_over.png", 151, 64, true, "FFF9D7", "4D2818", 0, 28},
        {"default btn6", false, {.text = "领取"}, "assets/image/button/btn6.png", "assets/image/button/btn6_over.png", 180,
         70, true, "FFF9D7", "4D2818", 0, 28},
        {"path", false, {.text = "兑换", .path = "assets/image/button/btn117.png", .pathOver = "assets/image/button/btn117_over.png"},
         "assets/image/button/btn117.png", "assets/image/button/btn117_over.png", 183, 65, true, "FFF9D7", "4D2818", 0, 28},
        {"new 117", true, {.text = "使用", .width = 183, .height = 65, .btnType = 117}, "assets/image/button/btn117.png",
         "assets/image/button/btn117_over.png", 183, 65, false, "2c0900", "", -4, 32},
        {"new outlined", true, {.text = "前往", .width = 200, .size = 30, .btnType = 36, .colorHex = "4c220b", .colorHex2 = "FFFFFF"},
         "assets/image/button/btn36.png", "assets/image/button/btn36_over.png", 200, 64, true, "4c220b", "FFFFFF", -4, 30},
    };
    World w;
    for (const Case& c : cases) {
        auto g = c.isNew ? w.gui().createCommonButtonNew(c.o) : w.gui().createCommonButton(c.o);
        ASSERT_TRUE(g) << c.what;
        ASSERT_TRUE(g->btn) << c.what;
        auto* normal = dynamic_cast<ui::Sprite9Image*>(g->btn->defaultImage.get());
        auto* pressed = dynamic_cast<ui::Sprite9Image*>(g->btn->overImage.get());
        ASSERT_TRUE(normal && pressed) << c.what;
        EXPECT_EQ(normal->path, c.path) << c.what;
        EXPECT_EQ(pressed->path, c.pathOver) << c.what;
        EXPECT_EQ(normal->edges, (ui::Edges{15, 40, 40, 40})) << c.what;
        EXPECT_NEAR(normal->width(), c.width, 1e-9) << c.what;
        EXPECT_NEAR(normal->height(), c.height, 1e-9) << c.what;
        const auto hex = [](const std::string& t) {
            const auto a = client::GColor::hex(t);
            return engine::Color{a[0], a[1], a[2], 1};
        };
        if (c.outlined) {
            auto* label = dynamic_cast<ui::StrokeText*>(g->txtLabel.get());
            ASSERT_NE(label, nullptr) << c.what;
            EXPECT_EQ(label->getText(), *c.o.text);
            EXPECT_EQ(label->textObj->fill, hex(c.colour)) << c.what;
            EXPECT_EQ(label->strokeObjects.front()->fill, hex(c.outline)) << c.what;
            EXPECT_EQ(label->textObj->fontSize, c.size) << c.what;
        } else {
            auto* label = dynamic_cast<engine::Text*>(g->txtLabel.get());
            ASSERT_NE(label, nullptr) << c.what;
            EXPECT_EQ(label->text(), *c.o.text);
            EXPECT_EQ(label->fill, hex(c.colour)) << c.what;
            EXPECT_EQ(label->font, ui::_DefaultFont);
            EXPECT_EQ(label->fontSize, c.size) << c.what;
        }
        EXPECT_EQ(g->txtLabel->y, c.labelY) << c.what;
        EXPECT_EQ(g->txtLabel->x, 0) << c.what;
    }
}

TEST(CommonButton, ReleaseRunsTheHandlerAndTheGroupGoesIntoItsParent) {
    World w;
    auto parent = ui::newGroup();
    int released = 0;
    auto g = w.gui().createCommonButton({.text = "确定", .onRelease = [&](engine::TouchEvent&) { ++released; },
                                         .btnType = 36, .parent = parent.get()});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->parent(), parent.get());
    g->x = 375;
    g->y = 600;
    ASSERT_TRUE(w.t.tap(g->btn.get()));
    EXPECT_EQ(released, 1);
    // The handler stays set while the button is disabled; the count staying at 1 shows that the
    // tap no longer reaches it.
    g->btn->setEnabled(false);
    w.t.tap(g->btn.get());
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(g->btn->isEnabled);
}
