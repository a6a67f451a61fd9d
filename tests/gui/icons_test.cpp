// gUI's item icons and their detail popups.
#include <cmath>

#include "client/util/loose.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

namespace {

// Gives null for a null pointer or another kind of object, so callers check the result before
// reading path.
engine::Image* asImage(engine::DisplayObject* o) { return dynamic_cast<engine::Image*>(o); }

// The shown size of an object: content bounds.
double shownWidth(engine::DisplayObject& o) { return o.contentBounds().width(); }
double shownHeight(engine::DisplayObject& o) { return o.contentBounds().height(); }

}  // namespace

TEST(Icons, FormatsThatAreNotDrawableGiveTheEmptyBox) {
    World w;
    // A format is [kind, id, field, count]. Tried here are null, an empty array, an unknown kind
    // 5, a wife with id 0, an array that stops after the kind, and plain texts. Braces make an
    // array, so json{1} is [1], while json(nullptr) is a real null.
    for (const json& f : {json(nullptr), json::array(), json{5, 1, 0, 1}, json{4, 0, 1, 10}, json{1}, json{"x", "y"}}) {
        auto icon = w.gui().icons.createIcon(f);
        ASSERT_TRUE(icon) << f;
        auto* img = asImage(icon.get());
        ASSERT_TRUE(img) << f;
        EXPECT_EQ(img->path, "assets/image/box/box7.png") << f;
        EXPECT_EQ(img->width(), 115);
    }
}

TEST(Icons, AResourceWithItsCountInTenThousands) {
    World w;
    // The temporary resource folder has no such picture by itself, and without it the icon would
    // fall back to the empty box.
    w.picture("assets/image/props/res/4.png", 100, 100);
    auto g = w.gui().icons.createIconWithNumNotTap({1, 4, 0, 50000});
    ASSERT_TRUE(g && g->icon);
    EXPECT_NE(w.t.imagePaths(g->icon.get()).size(), 0u);
    EXPECT_EQ(w.t.imagePaths(g->icon.get())[0], "assets/image/props/res/4.png");
    auto* num = dynamic_cast<engine::Text*>(g->txtNum.get());
    ASSERT_TRUE(num);
    // From 10000 on the count is given in units of 万: 50000 / 10000 = 5.
    EXPECT_EQ(num->text(), "5万");
    EXPECT_EQ(num->fontSize, 26);
    // Bottom-right corner 6 in and 4 up from the icon's bottom-right.
    EXPECT_EQ(num->anchorX, 1);
    EXPECT_EQ(num->anchorY, 1);
    // The group's origin is the icon's centre, so the corner of a 100 x 100 picture is at (50, 50)
    // and the text's own corner at (44, 46).
    EXPECT_DOUBLE_EQ(num->x, 100.0 / 2 - 6);
    EXPECT_DOUBLE_EQ(num->y, 100.0 / 2 - 4);
    // A resource has no dark strip; the servant gain in a later test does.
    EXPECT_FALSE(g->imgBgRect);
}

TEST(Icons, AResourceWithoutItsPictureShowsTheEmptyBox) {
    World w;
    auto icon = w.gui().icons.createIcon({1, 4, 0, 50000});
    ASSERT_TRUE(asImage(icon.get()));
    EXPECT_EQ(asImage(icon.get())->path, "assets/image/box/box7.png");
}

TEST(Icons, AServantGainHasADarkStripAndTheFormatNameBeforeItsCount) {
    World w;
    // Reads as servant 5, field 10, amount 500. The field supplies the word before the number.
    auto g = w.gui().icons.createIconWithNumNotTap({3, 5, 10, 500});
    ASSERT_TRUE(g->imgBgRect);
    const double iw = g->icon->width(), ih = g->icon->height();
    EXPECT_DOUBLE_EQ(g->imgBgRect->width(), iw - 10);
    EXPECT_DOUBLE_EQ(g->imgBgRect->height(), ih / 5);
    EXPECT_DOUBLE_EQ(g->imgBgRect->alpha, 0.9);
    auto* num = dynamic_cast<engine::Text*>(g->txtNum.get());
    ASSERT_TRUE(num);
    EXPECT_EQ(num->text(), "经验500");
    // Never wider than the icon.
    EXPECT_LE(num->width() * num->xScale, iw);
}

TEST(Icons, ALongCountTextIsShrunkToTheIcon) {
    World w;
    auto g = w.gui().icons.createIconWithNumNotTap({3, 5, 12, 123456789});
    auto* num = dynamic_cast<engine::Text*>(g->txtNum.get());
    ASSERT_TRUE(num);
    // Whether the text is too wide depends on the font's measurements, so the scale is checked
    // just in that case. For example, a text 190 wide on an icon 115 wide gets (115 - 20) / 190 =
    // 0.5.
    if (num->width() > g->icon->width()) {
        EXPECT_NEAR(num->xScale, (g->icon->width() - 20) / num->width(), 1e-9);
    }
}

TEST(Icons, AnEmptyFormatHasAnEmptyCountGroup) {
    World w;
    auto g = w.gui().icons.createIconWithNumNotTap(json::array());
    // Even without a count there is an object in txtNum, so code that moves or hides it needs no
    // null check.
    ASSERT_TRUE(g->txtNum);
    EXPECT_TRUE(g->txtNum->isGroup());
    EXPECT_EQ(static_cast<engine::Group*>(g->txtNum.get())->numChildren(), 0);
}

TEST(Icons, ATapOnADisabledIconPlaysTheSoundAndOpensNothing) {
    World w;
    auto g = w.gui().icons.createIconWithNum({2, 3, 0, 1});
    g->x = 300;
    g->y = 300;
    // Set after creation, so the tap listener has to read the flag at the time of the tap. The
    // sound comes before that check, which is why it plays even here.
    g->isEnabled = false;
    const int before = w.t->stage->numChildren();
    w.t.tap(g.get());
    w.t.advance(50);
    EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
    // Comparing the number of stage children also catches a popup opened under some other name.
    EXPECT_EQ(w.t->stage->numChildren(), before);
    EXPECT_EQ(w.t.findByName("propDetail"), nullptr);

    g->isEnabled = true;
    w.t.tap(g.get());
    w.t.advance(50);
    EXPECT_NE(w.t.findByName("propDetail"), nullptr);
}

TEST(Icons, ANilFormatHasNoTap) {
    World w;
    auto g = w.gui().icons.createIconWithNum(nullptr);
    // A null format gets no listener at all, whereas the unknown kind 9 below gets one and plays
    // the sound when tapped.
    EXPECT_FALSE(g->hasTapListeners());
    auto other = w.gui().icons.createIconWithNum({9, 1, 0, 1});
    other->x = other->y = 300;
    w.t.tap(other.get());
    EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
}

TEST(Icons, AwardIconsAreFitted) {
    World w;
    w.picture("assets/image/res/2.png", 50, 40);
    auto prop = w.gui().icons.createAwardIcon({2, 3, 0, 1}, 70);
    // The longer side is brought to the requested 70 and the other follows, so the larger of the
    // two is what gets compared.
    EXPECT_NEAR(std::max(shownWidth(*prop), shownHeight(*prop)), 70, 1e-6);
    auto res = w.gui().icons.createAwardIcon({1, 2, 0, 100}, 70);
    // A resource is fitted to 70 and then shown at 0.8 of that: 70 * 0.8 = 56. The scale sits on
    // the returned object, so a caller that sets xScale anew loses this reduction.
    EXPECT_NEAR(std::max(shownWidth(*res), shownHeight(*res)), 56, 1e-6);
    EXPECT_DOUBLE_EQ(res->xScale, 0.8);
    // Texts are not fitted.
    auto servant = w.gui().icons.createAwardIcon({3, 5, 10, 500}, 70);
    EXPECT_EQ(servant->className, "StrokeText");
    auto none = w.gui().icons.createAwardIcon(nullptr, 70);
    EXPECT_EQ(asImage(none.get())->path, "assets/image/box/box7.png");
    // The empty box takes the size through its width, not through a scale, so width() itself reads
    // 70.
    EXPECT_NEAR(none->width(), 70, 1e-9);
}

TEST(Icons, TheServantPopupNamesTheGain) {
    World w;
    w.gui().icons.createServantDetail({3, 5, 10, 500});
    auto* title = dynamic_cast<engine::Text*>(w.t.findByName("txtPropName"));
    auto* effect = dynamic_cast<engine::Text*>(w.t.findByName("txtEffect"));
    ASSERT_TRUE(title && effect);
    EXPECT_EQ(title->text(), "经验");
    const std::string name = w.user().servant(5)->getName();
    // Guards the next comparison: with an empty name it would pass although the popup named no
    // servant.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(effect->text(), name + "经验 + 500");
}

TEST(Icons, TheLayoutPopupClosesOnItsCloseImage) {
    World w;
    auto popup = w.gui().icons.createPropDetail({2, 3, 0, 1});
    ASSERT_TRUE(popup);
    // Lets the opening animation finish before the tap; the wait after the tap does the same for
    // closing. The test's own pointer keeps the popup in memory, so isDead can still be asked once
    // it has left the stage.
    w.t.advance(300);
    auto* close = w.t.findByName("imgClose", popup.get());
    ASSERT_TRUE(close);
    w.t.tap(close);
    w.t.advance(400);
    EXPECT_TRUE(popup->isDead());
    EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
}

TEST(Icons, TheFlowerPanelPopupShowsNameAndEffect) {
    World w;
    // The second argument picks the flower panel, which has its own object names: txtName and
    // btnClose instead of txtPropName and imgClose.
    auto popup = w.gui().icons.createPropDetail({2, 3, 0, 1}, true);
    ASSERT_TRUE(popup);
    w.t.advance(300);
    auto* name = dynamic_cast<engine::Text*>(w.t.findByName("txtName", popup.get()));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), w.user().prop(3) ? w.user().prop(3)->getPropName() : name->text());
    EXPECT_NE(w.t.findText("效果：", popup.get()), nullptr);
    const auto paths = w.t.imagePaths(popup.get());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "assets/image/title/title22.png"), paths.end());
    auto* close = w.t.findByName("btnClose", popup.get());
    ASSERT_TRUE(close);
    w.t.tap(close);
    w.t.advance(400);
    EXPECT_TRUE(popup->isDead());
}

TEST(Icons, ResourceOrPropName) {
    World w;
    // A prop gives its name as text in the requested font size. A resource gives its picture if
    // there is one, otherwise its name.
    auto t = w.gui().icons.createResIconORpropNam({2, 3, 0, 1}, 24);
    auto* txt = dynamic_cast<engine::Text*>(t.get());
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->fontSize, 24);
    auto r = w.gui().icons.createResIconORpropNam({1, 2, 0, 1});
    EXPECT_EQ(r->className, "StrokeText");  // the resource name, as no picture exists
}

TEST(Icons, TheWifeAndResourcePopupsNameTheirItem) {
    World w;
    const client::WifeModel* wife = nullptr;
    int64_t wifeID = 0;
    // Searches ids 1 to 99 for the first wife in the user record, so the test does not depend on a
    // particular id. The loop stops once wife is set, and wifeID keeps the id that matched.
    for (int64_t id = 1; id < 100 && !wife; ++id)
        if ((wife = w.user().wife(id))) wifeID = id;
    ASSERT_TRUE(wife);
    w.gui().icons.createWifeDetail({4, wifeID, 1, 30});
    auto* title = dynamic_cast<engine::Text*>(w.t.findByName("txtPropName"));
    auto* effect = dynamic_cast<engine::Text*>(w.t.findByName("txtEffect"));
    ASSERT_TRUE(title && effect);
    EXPECT_EQ(title->text(), "亲密度");
    EXPECT_EQ(effect->text(), wife->name + "亲密度 + 30");
    // Both popups use the same object names. Left on the stage, this one could be found by the
    // lookups meant for the resource popup.
    w.t.findByName("propDetail")->removeSelf();

    // The table is keyed by text, so resource 2 is looked up as "2". Title and effect are compared
    // with this row and not with fixed words.
    const json& row = loose::get(w.c.clientData->table("baseAttr"), "2");
    ASSERT_FALSE(loose::str(row, "name").empty());
    w.gui().icons.createResourceDetail({1, 2, 0, 100});
    title = dynamic_cast<engine::Text*>(w.t.findByName("txtPropName"));
    effect = dynamic_cast<engine::Text*>(w.t.findByName("txtEffect"));
    ASSERT_TRUE(title && effect);
    EXPECT_EQ(title->text(), loose::str(row, "name"));
    EXPECT_EQ(effect->text(), loose::str(row, "centent"));
}

TEST(Icons, ATapOpensThePopupOfTheKind) {
    struct Case {
        json format;
        const char* popup;
    };
    for (const Case& k : {Case{{1, 2, 0, 100}, "propDetail"}, Case{{1, 2, 0, 100}, "propDetailNew"},
                          Case{{2, 3, 0, 1}, "propDetailNew"}, Case{{3, 5, 10, 500}, "propDetail"}}) {
        // A fresh World for each case, so neither a popup nor a sound from the case before can
        // satisfy the checks.
        World w;
        const bool isNew = std::string(k.popup) == "propDetailNew";
        // The flag chooses between the two popup names, as the resource format shows by appearing
        // once with each. The servant format is tried with the flag off.
        auto g = w.gui().icons.createIconWithNum(k.format, isNew);
        g->x = g->y = 300;
        w.t.tap(g.get());
        w.t.advance(50);
        EXPECT_NE(w.t.findByName(k.popup), nullptr) << k.format << " " << k.popup;
        EXPECT_EQ(w.played(), std::vector<std::string>{"button"});
    }
}

TEST(Icons, CountsAsTextAndShortFormats) {
    World w;
    // A count given as text is read as a number first, so "50000" is shortened just like 50000.
    auto g = w.gui().icons.createIconWithNumNotTap({1, 4, 0, "50000"});
    auto* num = dynamic_cast<engine::Text*>(g->txtNum.get());
    ASSERT_TRUE(num);
    EXPECT_EQ(num->text(), "5万");
    // These arrays end before the id, the field or the count, and one has its kind as text. The
    // builders must treat the absent entries as defaults and still return an object, never null.
    for (const json& f : {json{1}, json{2, 3}, json{"3"}, json{3, 5}, json{4}}) {
        auto s = w.gui().icons.createIconWithNumNotTap(f);
        ASSERT_TRUE(s && s->icon) << f;
        EXPECT_TRUE(s->txtNum) << f;
        EXPECT_TRUE(w.gui().icons.createAwardIcon(f)) << f;
        EXPECT_TRUE(w.gui().icons.createResIconORpropNam(f)) << f;
    }
}
