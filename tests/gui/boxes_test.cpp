// gUI's panels, item frames, grey fill and row view.
#include "client/ui/init.hpp"
#include "engine/tableview.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

namespace {

// The search starts at the given root, so the same name may occur in several boxes. An absent name
// gives null, which is why the tests assert the pointers before reading them.
engine::DisplayObject* named(World& w, const std::string& name, engine::DisplayObject* root) {
    return w.t.findByName(name, root);
}

}  // namespace

// The two constructor sizes drive every part of the panel. Each expected number below is derived
// from 650 by 1100, so a change to one margin shows up as one failing line.
TEST(CommonBox, SizesFollowTheSetters) {
    World w;
    auto box = w.gui().boxes.createCommonBox(650, 1100);
    ASSERT_TRUE(box);
    // The box itself stands at (375, 667), and its parts are placed relative to that point. A
    // panel 1100 high therefore has its top edge at -1100 / 2 = -550.
    EXPECT_EQ(box->x, 375);
    EXPECT_EQ(box->y, 667);
    auto* bg = named(w, "imgBg", box.get());
    auto* shade = named(w, "imgBlack", box.get());
    auto* container = named(w, "gContainer", box.get());
    auto* flower = named(w, "imgBgFlower", box.get());
    auto* close = named(w, "btnClose", box.get());
    ASSERT_TRUE(bg && shade && container && flower && close);
    EXPECT_DOUBLE_EQ(bg->width(), 650);
    EXPECT_DOUBLE_EQ(bg->height(), 1100);
    // The shade is 15 larger than the panel in both directions (650 + 15, 1100 + 15), and the
    // container is 15 smaller (650 - 15, 1100 - 15).
    EXPECT_DOUBLE_EQ(shade->width(), 665);
    EXPECT_DOUBLE_EQ(shade->height(), 1115);
    EXPECT_DOUBLE_EQ(container->width(), 635);
    EXPECT_DOUBLE_EQ(container->height(), 1085);
    EXPECT_DOUBLE_EQ(flower->width(), 635);
    // 325 is half of the panel's 650. The button's own width is read from the object because it is
    // not one of the sizes passed in.
    EXPECT_DOUBLE_EQ(close->x, 325 - close->width() / 2 + 8);
    // The close button and the title plate stay on the top edge, above any content.
    EXPECT_DOUBLE_EQ(close->y, -550);
    EXPECT_DOUBLE_EQ(named(w, "imgTitlebg", box.get())->y, -550);
    // The search starts at the container instead of the box, so it also proves that the flower
    // hangs below the container. Its y is the container's top edge, -(1085) / 2 = -542.5, and not
    // the panel's -550.
    auto* imgFlower = named(w, "imgFlower", container);
    ASSERT_TRUE(imgFlower);
    EXPECT_DOUBLE_EQ(imgFlower->y, -(1100.0 - 15) / 2);
    // The title width can be changed after the box is built, independently of the panel's size.
    box->setTitleWidth(420);
    EXPECT_DOUBLE_EQ(named(w, "imgTitlebg", box.get())->width(), 420);
}

// Without arguments the box keeps 600 by 800, and the close button still follows the top edge:
// -800 / 2 = -400.
TEST(CommonBox, WithoutSizesKeepsTheLayoutsSizes) {
    World w;
    auto box = w.gui().boxes.createCommonBox();
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(named(w, "imgBg", box.get())->width(), 600);
    EXPECT_DOUBLE_EQ(named(w, "imgBg", box.get())->height(), 800);
    EXPECT_DOUBLE_EQ(named(w, "btnClose", box.get())->y, -400);
}

// The inner panel is 40 narrower (626 - 586) and 180 lower (413 - 233) than the outer one. Both
// sizes are defaults, since the call passes none.
TEST(FlowerBox, DefaultSizes) {
    World w;
    auto box = w.gui().boxes.createCommonFlowerBox();
    auto* outer = named(w, "imgOuter", box.get());
    auto* inner = named(w, "imgInner", box.get());
    ASSERT_TRUE(outer && inner);
    EXPECT_DOUBLE_EQ(outer->width(), 626);
    EXPECT_DOUBLE_EQ(outer->height(), 413);
    EXPECT_DOUBLE_EQ(inner->width(), 586);
    EXPECT_DOUBLE_EQ(inner->height(), 233);
    // The plate's top 10 below the panel's top.
    auto* plate = named(w, "imgPlate", box.get());
    // Half of 413 is 206.5, so the plate is expected at -196.5.
    EXPECT_DOUBLE_EQ(plate->y, -413.0 / 2 + 10);
}

// The picture is cropped, not scaled: the frame starts at (0, 0) with the requested 300 by 200,
// and the shown width equals the frame's width.
TEST(TailorFlower, ShowsTheTopLeftPartOfTheFullScreenPicture) {
    World w;
    auto f = w.gui().boxes.createTailorFlower({"assets/image/image9/image178.png", 300, 200});
    // The cast gives null for an object of another type, and the assertion covers that case
    // together with a missing frame before the frame is read.
    auto* img = dynamic_cast<engine::Image*>(named(w, "imgFlower", f.get()));
    ASSERT_TRUE(img && img->frame);
    EXPECT_EQ(img->frame->x, 0);
    EXPECT_EQ(img->frame->y, 0);
    EXPECT_EQ(img->frame->w, 300);
    EXPECT_EQ(img->frame->h, 200);
    EXPECT_DOUBLE_EQ(img->width(), 300);
}

// The inner panel loses 40 in width (700 - 40) and 80 in height (600 - 80). The plate sits on the
// outer panel's top edge, -600 / 2 = -300.
TEST(BigBox, SettersMoveThePanels) {
    World w;
    auto box = w.gui().boxes.createCommonBigBox(700, 600);
    EXPECT_DOUBLE_EQ(box->outer->width(), 700);
    EXPECT_DOUBLE_EQ(box->outer->height(), 600);
    EXPECT_DOUBLE_EQ(box->inner->width(), 660);
    EXPECT_DOUBLE_EQ(box->inner->height(), 520);
    EXPECT_DOUBLE_EQ(box->inner->y, 8);
    EXPECT_DOUBLE_EQ(box->plate->y, -300);
}

// Both red boxes share one counter and one list of played sounds, so the final checks show that
// each tap called its callback once and played one sound.
TEST(RedBoxes, CloseButtonsPlayAndCall) {
    World w;
    int closed = 0;
    auto red = w.gui().boxes.createRedCommonBox({655, 500, [&] { ++closed; }, "assets/image/title/title1.png"});
    auto* btn = named(w, "btnClose", red.get());
    ASSERT_TRUE(btn);
    // Here the button's position includes the screen centre, unlike in the common box. The numbers
    // are 375 + 327.5 - 20 = 682.5 across and 667 - 250 + 20 = 437 down.
    EXPECT_DOUBLE_EQ(btn->x, 375 + 655.0 / 2 - 20);
    EXPECT_DOUBLE_EQ(btn->y, 667 - 250 + 20);
    w.t.tap(btn);
    client::RedCommonBoxNewOptions o;
    o.btnClose = [&] { ++closed; };
    // The option is set to false and the button is still expected to be visible and to answer a
    // tap.
    o.isCloseVisible = false;
    auto redNew = w.gui().boxes.createRedCommonBoxNew(o);
    auto* btn2 = named(w, "btnClose", redNew.get());
    ASSERT_TRUE(btn2);
    EXPECT_TRUE(btn2->isVisible);
    // No size is passed to the new box, yet the expected place uses 655 by 500, so these are its
    // defaults: x = 667.5 and y = 497.
    EXPECT_DOUBLE_EQ(btn2->x, 375 + 655.0 / 2 - 35);
    EXPECT_DOUBLE_EQ(btn2->y, 667 - 250 + 80);
    w.t.tap(btn2);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(w.played(), (std::vector<std::string>{"button", "button"}));
}

TEST(ItemFrame, ShowsTheIconAboveTheAmountLine) {
    World w;
    w.picture("assets/image/res/4.png", 40, 40);
    // The player's own gold goes into the format, and the text over the icon is compared with
    // countText of that same format. The test therefore holds for any amount in the fixture.
    const double gold = w.user().data.gold;
    client::ItemFrameOptions o;
    o.format = {1, 4, 0, gold};
    o.num = 100;
    o.text1 = "是否消耗";
    o.text2 = "进行刷新";
    int ok = 0;
    o.okListener = [&] { ++ok; };
    auto frame = w.gui().boxes.createItemFrame(o);
    ASSERT_TRUE(frame);
    w.t.advance(300);
    auto* icon = dynamic_cast<client::IconWithNum*>(named(w, "icon", frame.get()));
    ASSERT_TRUE(icon);
    EXPECT_DOUBLE_EQ(icon->y, -80);
    auto* num = dynamic_cast<engine::Text*>(icon->txtNum.get());
    ASSERT_TRUE(num);
    EXPECT_EQ(num->text(), client::GUIIcons::countText(o.format));
    auto* line = dynamic_cast<engine::Group*>(named(w, "gLine", frame.get()));
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->y, 20);
    // Children are counted from 1. The order is the first text, the resource picture, the amount
    // and the second text.
    ASSERT_EQ(line->numChildren(), 4);
    EXPECT_EQ(static_cast<engine::Text*>(line->child(1))->text(), "是否消耗");
    EXPECT_EQ(static_cast<engine::Image*>(line->child(2))->path, "assets/image/res/4.png");
    EXPECT_EQ(static_cast<engine::Text*>(line->child(3))->text(), "100");
    EXPECT_EQ(static_cast<engine::Text*>(line->child(4))->text(), "进行刷新");
    // Side by side without gaps, centred on the centre line.
    double x = line->child(1)->contentBounds().xMin;
    // Each part must begin where the one before it ended. The first pass compares child 1 with
    // itself and only sets up the chain.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(line->child(i)->contentBounds().xMin, x, 1e-6) << i;
        x = line->child(i)->contentBounds().xMax;
    }
    // Left edge plus right edge equals 750 exactly when the middle of the line is at 375, whatever
    // the width of the texts.
    EXPECT_NEAR(line->child(1)->contentBounds().xMin + line->child(4)->contentBounds().xMax, 750, 1e-6);
    auto* btnOk = named(w, "btnOk", frame.get());
    ASSERT_TRUE(btnOk);
    EXPECT_DOUBLE_EQ(btnOk->x, -150);
    EXPECT_DOUBLE_EQ(btnOk->y, 95);
    // The tap goes to the button inside the CommonButton. The frame must be gone afterwards and
    // the callback must have run once; the local handle keeps the object readable after its
    // removal.
    w.t.tap(static_cast<client::CommonButton*>(btnOk)->btn.get());
    EXPECT_TRUE(frame->isDead());
    EXPECT_EQ(ok, 1);
}

TEST(FillGrey, GreysATreeAndLeavesMissingObjectsAlone) {
    World w;
    auto g = engine::newGroup(w.t->stage.get());
    auto a = engine::newImage(g.get(), "assets/image/box/box7.png");
    auto inner = engine::newGroup(g.get());
    // This rectangle sits one group deeper than the image, so it turns grey only if the fill walks
    // down through nested groups.
    auto b = engine::newRect(inner.get(), 0, 0, 10, 10);
    client::GUIBoxes::fillGrey(g.get());
    EXPECT_TRUE(a->grayscale);
    EXPECT_TRUE(b->grayscale);
    // A null pointer must simply return. An object already removed from the stage must keep its
    // colours, which the last check reads through the handle still held.
    client::GUIBoxes::fillGrey(nullptr);
    auto c = engine::newRect(w.t->stage.get(), 0, 0, 10, 10);
    c->removeSelf();
    client::GUIBoxes::fillGrey(c.get());
    EXPECT_FALSE(c->grayscale);
}

// The same view is built twice, once left alone and once removed straight after its creation, to
// show that the remaining batches depend on the view still existing.
TEST(RowView, BuildsRowsInBatchesUntilRemoved) {
    for (bool remove : {false, true}) {
        World w;
        std::vector<std::pair<int64_t, int>> built;
        client::RowViewOptions o;
        o.width = 500;
        o.height = 600;
        o.rowHeight = 100;
        o.rowNum = 50;
        o.delayRow = 10;
        o.createItemFunc = [&](client::RowGroup& row) {
            built.emplace_back(w.t.now(), row.index);
            engine::newRect(&row, 0, 0, 400, 100);
        };
        const int64_t t0 = w.t.now();
        auto rv = w.gui().boxes.createRowView(o);
        // The first ten rows are built inside the call itself, before any time passes.
        EXPECT_EQ(built.size(), 10u);
        if (remove) rv->removeSelf();
        // The last batch is due 40 ms after the start, so 100 ms would be enough for all fifty
        // rows if the view were still there.
        w.t.advance(100);
        if (remove) {
            EXPECT_EQ(built.size(), 10u);
            continue;
        }
        ASSERT_EQ(built.size(), 50u);
        // Batch k starts at element k * 10 and must be built 10 * k ms after the start: rows 1,
        // 11, 21, 31 and 41 at 0, 10, 20, 30 and 40 ms.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(built[static_cast<size_t>(k * 10)].first - t0, 10 * k) << k;
        EXPECT_EQ(built.back().second, 50);
    }
}

// A row's place follows from its anchor: with height 200 and anchor 0.5 the centres are at 100 and
// 200 + 100 = 300, and x is 500 * 0.5 = 250.
TEST(RowView, RowsStandAtTheirAnchor) {
    World w;
    client::RowViewOptions o;
    o.width = 500;
    o.height = 600;
    o.rowHeight = 200;
    o.rowNum = 2;
    o.rowAnchorX = 0.5;
    o.rowAnchorY = 0.5;
    std::vector<client::RowGroup*> rows;
    o.createItemFunc = [&](client::RowGroup& row) {
        engine::newRect(&row, 0, 0, 400, 200);
        rows.push_back(&row);
        // The row must already belong to a view while the callback runs, so that content built
        // there can look its view up.
        EXPECT_TRUE(client::GFunc::viewOf(row));
    };
    auto rv = w.gui().boxes.createRowView(o);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]->y, 100);
    EXPECT_DOUBLE_EQ(rows[1]->y, 300);
    EXPECT_DOUBLE_EQ(rows[0]->x, 250);
    EXPECT_TRUE(rv->view());
}

TEST(RowView, TableModeRendersRowsAsTheyComeIntoView) {
    World w;
    client::RowViewOptions o;
    o.width = 500;
    o.height = 300;
    o.rowHeight = 100;
    o.rowNum = 20;
    o.isTableView = true;
    std::vector<int> rendered;
    o.createItemFunc = [&](client::RowGroup& row) { rendered.push_back(row.index); };
    auto rv = w.gui().boxes.createRowView(o);
    ASSERT_TRUE(rv->table);
    w.t.advance(50);
    EXPECT_EQ(rv->table->getNumRows(), 20);
    EXPECT_FALSE(rendered.empty());
    // Three rows of 100 fill the height of 300, but the test leaves the exact number open. It asks
    // only for at least one row and fewer than all twenty, starting with row 1.
    EXPECT_LT(rendered.size(), 20u);
    EXPECT_EQ(rendered.front(), 1);
}

TEST(AngleBox, TheBubbleStandsOnTheOriginWithItsPointerBelow) {
    World w;
    auto g = w.gui().boxes.createBoxWithAngle(300, 120);
    ASSERT_TRUE(g && g->box && g->angle);
    EXPECT_DOUBLE_EQ(g->box->width(), 300);
    EXPECT_DOUBLE_EQ(g->box->height(), 120);
    // Bottom centre on the origin; the pointer's top 17 above it, overlapping the edge.
    EXPECT_NEAR(g->box->contentBounds().yMax, 0, 1e-6);
    EXPECT_NEAR((g->box->contentBounds().xMin + g->box->contentBounds().xMax) / 2, 0, 1e-6);
    EXPECT_EQ(static_cast<engine::Image*>(g->angle.get())->path, "assets/image/chat/chat1_image9_image48.png");
    EXPECT_DOUBLE_EQ(g->angle->anchorY, 0);
    EXPECT_DOUBLE_EQ(g->angle->y, -17);
}

// This frame differs from the plain item frame in its background and button size, while closing
// works the same way: one tap removes it, runs the listener once and plays one sound.
TEST(ItemFrame, TheNewFrameTakesItsOwnBackgroundAndWideButtons) {
    World w;
    client::ItemFrameOptions o;
    o.format = {1, 2, 0, 10};
    o.num = 5;
    int cancelled = 0;
    o.cancelListener = [&] { ++cancelled; };
    auto frame = w.gui().boxes.createItemFrameNew(o);
    ASSERT_TRUE(frame);
    w.t.advance(300);
    auto* bg = dynamic_cast<ui::Sprite9Image*>(named(w, "imgBg", frame.get()));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->path, "assets/image/image9/image211.png");
    EXPECT_DOUBLE_EQ(bg->height(), 355);
    auto* ok = dynamic_cast<client::CommonButton*>(named(w, "btnOk", frame.get()));
    auto* cancel = dynamic_cast<client::CommonButton*>(named(w, "btnCancel", frame.get()));
    ASSERT_TRUE(ok && cancel);
    EXPECT_DOUBLE_EQ(ok->btn->width(), 183);
    EXPECT_DOUBLE_EQ(ok->btn->height(), 65);
    EXPECT_DOUBLE_EQ(cancel->x, 150);
    w.t.tap(cancel->btn.get());
    EXPECT_TRUE(frame->isDead());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
}

TEST(ItemFrame, APropShowsItsNameTimesTheAmount) {
    World w;
    client::PropModel* prop = nullptr;
    // Takes the first prop that exists among ids 1 to 199, so the test does not depend on a
    // particular id in the fixture.
    for (int64_t id = 1; id < 200 && !prop; ++id) prop = w.user().prop(id);
    ASSERT_TRUE(prop);
    client::ItemFrameOptions o;
    o.prop = prop;
    o.num = 3;
    o.text1 = "是否使用";
    auto frame = w.gui().boxes.createItemFrame(o);
    auto* line = dynamic_cast<engine::Group*>(named(w, "gLine", frame.get()));
    ASSERT_TRUE(line);
    // With no second text the line has just two parts. A prop is written as its name and "x3", and
    // no resource picture is created.
    ASSERT_EQ(line->numChildren(), 2);
    EXPECT_EQ(static_cast<engine::Text*>(line->child(2))->text(), prop->getPropName() + "x3");
    EXPECT_EQ(named(w, "imgRes", frame.get()), nullptr);
}
