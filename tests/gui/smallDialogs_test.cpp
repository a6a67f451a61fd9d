// gUI's small shared dialogs.
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/ui/init.hpp"
#include "gui/guiWorld.hpp"

using namespace gui_test;

TEST(WarmHint, ThreeLinesWithTwoSeparators) {
    World w;
    int went = 0;
    auto g = w.gui().smallDialogs.createWarmHint({"经营商产可以获得大量银两哦！", "第二行", "第三行"}, [&] { ++went; });
    auto* panel = w.t.findByName("imgPanel", g.get());
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->height(), 310);
    EXPECT_DOUBLE_EQ(panel->width(), 749);
    // Separators stand between lines only, so three lines have two.
    EXPECT_EQ(w.t.findAllByName("imgLine", g.get()).size(), 2u);
    auto lines = w.t.findAllByName("txtLine", g.get());
    ASSERT_EQ(lines.size(), 3u);
    for (auto* l : lines) EXPECT_EQ(static_cast<engine::Text*>(l)->fontSize, 30);
    auto* go = dynamic_cast<client::CommonButton*>(w.t.findByName("btnGo", g.get()));
    ASSERT_TRUE(go);
    // Half the panel's height less 55: 155 - 55 = 100 below the group's origin.
    EXPECT_DOUBLE_EQ(go->y, 310.0 / 2 - 55);
    // Brings the group to the middle of the stage first, because tap sends a real touch at the
    // button's place on the stage.
    g->x = 375;
    g->y = 667;
    w.t.tap(go->btn.get());
    EXPECT_EQ(went, 1);
}

TEST(AreaImage, TheCurrentAreaUsesTheSecondBackground) {
    World w;
    // The area images compare their number with the current area held here, so this has to be set
    // up before they are made.
    w.c.runtimeData = std::make_unique<client::RuntimeData>(client::RuntimeData::Platform{"d", "m", "o", "v", "a"},
                                                            client::RuntimeData::Switches{}, nullptr, nullptr);
    w.c.runtimeData->setAreaType(3);
    auto cur = w.gui().smallDialogs.newAreaImage(3);
    auto other = w.gui().smallDialogs.newAreaImage(4);
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgBg", cur.get()))->path, "assets/image/bg/areaType/2.png");
    EXPECT_EQ(static_cast<engine::Image*>(w.t.findByName("imgBg", other.get()))->path, "assets/image/bg/areaType/1.png");
    // Number and label side by side, centred on half the background's width.
    auto* bg = w.t.findByName("imgBg", cur.get());
    auto* num = w.t.findByName("numArea", cur.get());
    auto* label = w.t.findByName("imgArea", cur.get());
    ASSERT_TRUE(num && label);
    const double left = num->contentBounds().xMin, right = label->contentBounds().xMax;
    EXPECT_NEAR((left + right) / 2, bg->contentBounds().xMin + bg->width() / 2, 1e-6);
}

TEST(MultiTextOption, LinesTakeTheirOwnColourSizeAndGap) {
    World w;
    client::MultiTextOptionOptions o;
    // The plain string takes the default colour, size 30 and gap 15; the MultiTextLine brings its
    // own red, size 24 and gap 30.
    o.texts = {"是否确定解散联盟？", client::MultiTextLine("此操作无法恢复并全员扣除50%个人贡献", {1, 0, 0, 1}, 24, 30)};
    auto d = w.gui().dialogs.showMultiTextOption(o);
    ASSERT_TRUE(d);
    auto lines = w.t.findAllByName("txtLine", d.get());
    ASSERT_EQ(lines.size(), 2u);
    auto* a = static_cast<engine::Text*>(lines[0]);
    auto* b = static_cast<engine::Text*>(lines[1]);
    EXPECT_EQ(a->fill, *client::GColor::getColor("lightWhite"));
    EXPECT_EQ(a->fontSize, 30);
    // The block is still empty here, so the line sits at 0 plus the default gap of 15.
    EXPECT_DOUBLE_EQ(a->y, 15);
    EXPECT_EQ(b->fill, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(b->fontSize, 24);
    // The block so far is the first line's height: its gap counts from there.
    EXPECT_DOUBLE_EQ(b->y, a->height() + 30);
}

TEST(GotoRecharge, OkOpensTheTopUpScreen) {
    World w;
    auto d = w.gui().smallDialogs.gotoRecharge();
    ASSERT_TRUE(d);
    EXPECT_NE(w.t.findText(client::GUISmallDialogs::kNoGold, d.get()), nullptr);
    w.t.advance(300);
    // The name "btn" is looked up inside gOk only, since findByName returns the first match and
    // another button could carry the same name.
    auto* ok = w.t.findByName("btn", w.t.findByName("gOk", d.get()));
    ASSERT_TRUE(ok);
    w.t.tap(ok);
    w.t.advance(20);
    EXPECT_EQ(w.openings("home.rechargeView"), 1u);
}

TEST(AlphaBox, FramesTitleAndClose) {
    World w;
    int closed = 0;
    auto g = w.gui().smallDialogs.createAlphaBox({400, 300, "assets/image/title/title5.png", [&] { ++closed; }});
    auto* shade = w.t.findByName("imgShade", g.get());
    ASSERT_TRUE(shade);
    EXPECT_DOUBLE_EQ(shade->alpha, 0.8);
    EXPECT_DOUBLE_EQ(shade->width(), 400);
    // The box is centred on 375, 667, and the shade's y is its top edge: half the height of 300
    // above the centre gives 517.
    EXPECT_DOUBLE_EQ(shade->y, 667 - 150);
    // The first frame piece found is mirrored by its negative scale.
    EXPECT_EQ(w.t.findByName("imgBox", g.get())->xScale, -1);
    auto* close = w.t.findByName("btnClose", g.get());
    // The close button is placed from the box's top right corner, at 575, 517: 37 to the left and
    // 30 down, which is 538, 547.
    EXPECT_DOUBLE_EQ(close->x, 375 + 200 - 37);
    EXPECT_DOUBLE_EQ(close->y, 667 - 150 + 30);
    w.t.tap(close);
    EXPECT_EQ(closed, 1);
    // Closing this box makes no sound, unlike the rule button, whose tap plays "button".
    EXPECT_TRUE(w.played().empty());
}

namespace {

// Options for a record panel whose fetches are counted through the pointer. The callbacks keep w
// by reference and the pointer itself, so both must outlive the panel; the full list is held by
// value.
client::RecordOptions recordOptions(World& w, int* fetches, json full) {
    client::RecordOptions o;
    o.createItem = [&w](const json& r, std::optional<double> width, std::optional<bool>) {
        client::RecordItem item;
        auto g = ui::newGroup(w.t->stage.get());
        // The panel passes a width for its single line and none for rows of the opened sheet. The
        // name records which of the two was asked for, so the tests can find and count them
        // separately.
        g->name = width ? "oneLine" : "sheetRow";
        engine::TextOptions t;
        t.parent = g.get();
        t.text = loose::textAt(r, 2);
        engine::newText(t);
        item.display = g;
        return item;
    };
    // Replies within the call itself, so the sheet has its rows without any network step in the
    // test.
    o.checkMoreFunc = [fetches, full](std::function<void(const json&)> done) {
        ++*fetches;
        done(full);
    };
    return o;
}

}  // namespace

TEST(Record, AnEmptyListShowsNoLineArrowOrButton) {
    World w;
    int fetches = 0;
    auto o = recordOptions(w, &fetches, json::array());
    auto p = w.gui().smallDialogs.createRecord(o);
    // No initData was given, so there is nothing to show, and the panel hides its controls instead
    // of offering an empty sheet.
    EXPECT_FALSE(p->arrow->isVisible);
    EXPECT_FALSE(p->btnMore->isVisible);
    EXPECT_EQ(static_cast<engine::Group*>(p->gTop.get())->numChildren(), 0);
}

TEST(Record, TimeTextByRecordLength) {
    // A short record has its time at index 2; one with six fields uses the last, index 5, in its
    // place. A null record gives an empty text.
    EXPECT_EQ(client::GUISmallDialogs::recordTime({1, "a", "12:00"}), "12:00");
    EXPECT_EQ(client::GUISmallDialogs::recordTime({1, "a", "12:00", 4, 5, "13:00"}), "13:00");
    EXPECT_EQ(client::GUISmallDialogs::recordTime(nullptr), "");
}

TEST(Record, TheMoreButtonOpensAndThenClosesTheSheet) {
    World w;
    int fetches = 0;
    const json full = json::array({{1, "第一条", "12:00"}, {2, "第二条", "11:00", 0, 0, "10:59"}});
    auto o = recordOptions(w, &fetches, full);
    // The closed panel shows this one row; the two rows of the full list appear only after the
    // button fetches them.
    o.initData = json::array({{1, "最新", "12:00"}});
    auto p = w.gui().smallDialogs.createRecord(o);
    EXPECT_TRUE(p->arrow->isVisible);
    EXPECT_NE(w.t.findByName("oneLine", p.get()), nullptr);
    w.t.tap(p->btnMore.get());
    w.t.advance(200);
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(p->isShow);
    EXPECT_TRUE(p->mask->isVisible);
    EXPECT_DOUBLE_EQ(p->arrow->rotation, 180);
    EXPECT_EQ(w.t.findAllByName("sheetRow", p.get()).size(), 2u);
    // The second row holds 11:00 at index 2 and 10:59 at index 5, and the sheet shows the latter.
    EXPECT_NE(w.t.findText("时间：10:59", p.get()), nullptr);
    EXPECT_NE(w.t.findText("时间：12:00", p.get()), nullptr);
    w.t.tap(p->btnMore.get());
    w.t.advance(300);
    // Still one: the closing tap must not ask for the list again.
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(p->isShow);
    EXPECT_FALSE(p->mask->isVisible);
    EXPECT_DOUBLE_EQ(p->arrow->rotation, 0);
    // The rows are removed on closing, not just hidden, since findAllByName would still count
    // hidden ones.
    EXPECT_EQ(w.t.findAllByName("sheetRow", p.get()).size(), 0u);
}
