// The layout-file loader: the description cache, the builders of the twelve classes, the
// name tables, keyframes and the reports of bad files.
#include "client/ui/loader.hpp"

#include <gtest/gtest.h>

#include "client/ui/init.hpp"
#include "client/ui/module/textAtlas.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;

namespace {

constexpr const char* kDialog = "assets/json/common/dialog.json";

}  // namespace

// Broken text is written over the file between the two loads, so the second can succeed only from
// the description kept by the first, and the decode count of 1 confirms it. The trees are then
// told apart by changing one and reading the other.
TEST(LoaderCache, TwoLoadsOfTheDialogDecodeOnceAndGiveIndependentTrees) {
    World w;
    auto a = w.ui().load(kDialog);
    // Whatever the file says from now on, the cached description is used.
    w.dir.write(kDialog, "{ not json");
    auto b = w.ui().load(kDialog);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(w.ui().decodeCount(), 1u);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->jsonPath, kDialog);
    EXPECT_EQ(a->parent(), w.t->stage.get());

    auto* okA = a->f<ui::Group>("gOk");
    auto* okB = b->f<ui::Group>("gOk");
    ASSERT_TRUE(okA && okB);
    EXPECT_NE(okA, okB);
    // Position, label and height are changed in the first tree only; the second must still show
    // the values it was loaded with, such as x -150.
    okA->x = 999;
    okA->f<ui::Button>("btn")->setText("changed");
    a->f("imgBg")->setHeight(777);
    EXPECT_EQ(okB->x, -150);
    EXPECT_EQ(*okB->f<ui::Button>("btn")->getText(), "确定");
    EXPECT_NE(b->f("imgBg")->height(), 777);
    a->removeSelf();
    EXPECT_FALSE(b->isDead());
    EXPECT_FALSE(okB->f("btn")->isDead());
}

// Works on the app's own dialog.json, not on a made-up one, because the dialog code depends on
// these names and classes. The signs of x put OK on the left and cancel on the right.
TEST(LoaderCache, TheDialogHasThePartsItsUsersNeed) {
    World w;
    auto d = w.ui().load(kDialog);
    ASSERT_TRUE(d);
    auto* bg = dynamic_cast<ui::Sprite9Image*>(d->f("imgBg"));
    ASSERT_NE(bg, nullptr);
    for (const char* g : {"gOk", "gCancel"}) {
        auto* grp = d->f<ui::Group>(g);
        ASSERT_NE(grp, nullptr) << g;
        EXPECT_NE(grp->f<ui::Button>("btn"), nullptr) << g;
    }
    EXPECT_EQ(*d->f<ui::Group>("gCancel")->f<ui::Button>("btn")->getText(), "取消");
    EXPECT_LT(d->f("gOk")->x, 0);
    EXPECT_GT(d->f("gCancel")->x, 0);
}

// Two files are decoded for three layouts: the inner description serves both the direct load and
// the ProjectGroup, and decoding it again would make the count 3. The nested layout still has
// objects of its own, stands at the ProjectGroup's 100, 50 and is entered under its tag 5 in the
// outer table.
TEST(LoaderCache, AProjectGroupSharesTheCachedDescriptionOfItsFile) {
    const std::string inner = layoutFile({image("imgA", 1)});
    const std::string outer = layoutFile(
        {object("ProjectGroup", "gInner", 5, groupAttrs(100, 50), {{"FileData", "assets/json/inner.json"}})});
    World w({{"assets/json/inner.json", inner}, {"assets/json/outer.json", outer}});
    auto direct = w.ui().load("assets/json/inner.json");
    auto o = w.ui().load("assets/json/outer.json");
    ASSERT_TRUE(direct && o);
    EXPECT_EQ(w.ui().decodeCount(), 2u);
    auto* nested = o->f<ui::LayoutGroup>("gInner");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->jsonPath, "assets/json/inner.json");
    EXPECT_EQ(nested->x, 100);
    EXPECT_EQ(nested->y, 50);
    EXPECT_NE(nested->f("imgA"), nullptr);
    EXPECT_NE(nested->f("imgA"), direct->f("imgA"));
    EXPECT_EQ(o->childObjsTag.at("5").get(), nested);
}

// The colour stands on gOuter only, while the images and texts below it carry their own, some of
// them a level deeper in gInner. It therefore has to pass through nested groups and into the parts
// of buttons and outlined texts, and win over what they were given.
TEST(LoaderTree, GroupColorRecoloursEveryLeafWhateverItsOwnColour) {
    json stroke = text("txtStroke", 4, "描边", {{"OutlineEnabled", true}, {"OutLineColor", {0, 0, 1}}});
    json button = object("Button", "btn", 5, baseAttrs(),
                         {{"Default", image("def", 6, {1, 0, 0})}, {"Over", image("over", 7, {0, 1, 0})}, {"LabelText", "确定"}});
    json inner = group("gInner", 3, {image("imgDeep", 8, {0, 0, 1}), button});
    json outer = group("gOuter", 1, {image("imgRed", 2, {1, 0, 0}), text("txtBlack", 9, "黑"), stroke, inner},
                       {{"Color", {1, 1, 1}}});
    World w(Files{{"assets/json/color.json", layoutFile({outer})}});
    auto root = w.ui().load("assets/json/color.json");
    ASSERT_TRUE(root);
    auto* g = root->f<ui::Group>("gOuter");
    ASSERT_NE(g, nullptr);
    const engine::Color white{1, 1, 1, 1};
    // Counted so that a walk that meets no leaf, and so compares nothing, cannot pass: 15 are
    // expected.
    int leaves = 0;
    engine::walk(*g, [&](engine::DisplayObject& o, int) {
        if (o.isGroup()) return;
        ++leaves;
        EXPECT_EQ(o.fill, white) << o.name << " " << engine::kindName(o.kind);
    });
    // An image, a text, the outlined text's nine texts, the deep image, the button's two
    // pictures and its label.
    EXPECT_EQ(leaves, 1 + 1 + 9 + 1 + 3);
}

// Each group keeps its own tables of names and tags. btnClose with tag 2 is in gTop's tables and
// the root gives null for it, so a nested object is reached step by step: root, gTop, btnClose.
TEST(LoaderTree, FFindsDirectChildrenOnly) {
    json doc = {group("gTop", 1, {image("btnClose", 2)}), image("imgTop", 3)};
    World w(Files{{"assets/json/f.json", layoutFile(doc)}});
    auto root = w.ui().load("assets/json/f.json");
    ASSERT_TRUE(root);
    EXPECT_NE(root->f("imgTop"), nullptr);
    EXPECT_EQ(root->f("btnClose"), nullptr);
    auto* top = root->f<ui::Group>("gTop");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->f("btnClose"), nullptr);
    EXPECT_EQ(top->f("btnClose")->name, "btnClose");
    EXPECT_EQ(top->childObjsTag.at("2").get(), top->f("btnClose"));
    EXPECT_EQ(root->childObjsTag.at("1").get(), top);
}

// Name and tag are both the same, so the later object takes the earlier one's place in the two
// tables, while both stay in the child list. The first can then still be reached by its position,
// child(1).
TEST(LoaderTree, TwoChildrenNamedAlikeAreBothDrawnAndFGivesTheLater) {
    json doc = {image("imgSame", 1, {1, 0, 0}), image("imgSame", 1, {0, 1, 0})};
    World w(Files{{"assets/json/same.json", layoutFile(doc)}});
    auto root = w.ui().load("assets/json/same.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->f("imgSame"), root->child(2));
    EXPECT_EQ(root->childObjsTag.at("1").get(), root->child(2));
}

// The default picture asks for anchor 0, 1 and the button for 0, 0. The picture's anchor is
// overruled with 0.5, 0.5, but its x of 3 is kept; the button gets the 0, 0 it asked for.
TEST(LoaderTree, ButtonPicturesAreCentredAndTheButtonTakesItsOwnAnchor) {
    json def = image("def", 2);
    def["Anchor"] = {{"x", 0}, {"y", 1}};
    def["Position"] = {{"x", 3}, {"y", 4}};
    json btn = object("Button", "btn", 1, baseAttrs(10, 20), {{"Default", def}, {"Over", image("over", 3)}});
    btn["Anchor"] = {{"x", 0}, {"y", 0}};
    World w(Files{{"assets/json/btn.json", layoutFile({btn})}});
    auto root = w.ui().load("assets/json/btn.json");
    ASSERT_TRUE(root);
    auto* b = root->f<ui::Button>("btn");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->defaultImage->anchorX, 0.5);
    EXPECT_EQ(b->defaultImage->anchorY, 0.5);
    EXPECT_EQ(b->defaultImage->x, 3);  // its own attributes stay
    EXPECT_EQ(b->defaultImage->width(), 40);
    EXPECT_EQ(b->anchorX, 0);
    EXPECT_EQ(b->anchorY, 0);
    EXPECT_TRUE(b->anchorChildren);
    EXPECT_EQ(b->x, 10);
    EXPECT_FALSE(b->textObj);  // no LabelText: no label
    EXPECT_FALSE(b->_onRelease);
}

// The flags choose what a Text entry becomes, the outline being looked at before the shadow:
// txtBoth sets both and is a StrokeText, txtShadow sets only the shadow and is a ShadowText, and
// txtPlain sets neither and is a plain text.
TEST(LoaderTree, TextKinds) {
    json both = text("txtBoth", 1, "两者", {{"OutlineEnabled", true}, {"OutLineColor", {0, 0, 0}}, {"ShadowEnabled", true},
                                           {"ShadowColor", {1, 0, 0}}, {"ShadowOffset", {2, -2}}, {"TextColor", {1, 0, 0}}});
    json shadow = text("txtShadow", 2, "阴影", {{"ShadowEnabled", true}, {"ShadowColor", {1, 0, 0}}, {"ShadowOffset", {3, -3}},
                                               {"TextColor", {0, 1, 0}}});
    json plain = text("txtPlain", 3, "平常", {{"Size", {{"x", 200}, {"y", 50}}}, {"BlendMod", "add"}});
    World w(Files{{"assets/json/texts.json", layoutFile({both, shadow, plain})}});
    auto root = w.ui().load("assets/json/texts.json");
    ASSERT_TRUE(root);
    auto* outlined = dynamic_cast<ui::StrokeText*>(root->f("txtBoth"));
    ASSERT_NE(outlined, nullptr);  // outline wins: no shadow
    EXPECT_EQ(outlined->getText(), "两者");
    EXPECT_EQ(outlined->textObj->fill, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(outlined->strokeObjects.front()->fill, (engine::Color{0, 0, 0, 1}));
    auto* sh = dynamic_cast<ui::ShadowText*>(root->f("txtShadow"));
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->textObj->fill, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(sh->shadowObj->fill, (engine::Color{1, 0, 0, 1}));
    auto* t = dynamic_cast<engine::Text*>(root->f("txtPlain"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->font, ui::_DefaultFont);
    EXPECT_EQ(t->fontSize, 24);
    // The x of Size, 200, becomes the width of the text's box.
    EXPECT_EQ(t->boxWidth, 200);
    EXPECT_EQ(t->blendMode, engine::BlendMode::Add);
}

// Image appears twice, plain and with Scale9Enable, which makes twelve children from eleven
// classes. ProjectGroup is not among them: it needs a second file and has its own test above.
TEST(LoaderTree, EveryClassBuilds) {
    json children = {
        image("imgPlain", 1),
        object("Image", "img9", 2, baseAttrs(),
               {{"Path", "assets/image/test/nine.png"}, {"Size", {{"x", 300}, {"y", 120}}}, {"Color", {1, 1, 1}},
                {"Scale9Enable", true}, {"Edge", {10, 10, 10, 10}}}),
        text("txt", 3, "字"),
        object("Button", "btn", 4, baseAttrs(), {{"Default", image("d", 41)}, {"Over", image("o", 42)}, {"LabelText", "按"}}),
        object("CheckBox", "chk", 5, baseAttrs(),
               {{"Default", "assets/image/test/c1.png"}, {"Over", "assets/image/test/c2.png"}, {"Check", "assets/image/test/c3.png"}}),
        object("Progress", "imgProgress", 6, baseAttrs(),
               {{"Path", "assets/image/test/bar.png"}, {"Size", {{"x", 200}, {"y", 20}}}, {"Value", 0}, {"Color", {1, 1, 1}}}),
        object("CusSlider", "slider", 7, groupAttrs(),
               {{"BackBox", "assets/image/test/s1.png"}, {"BackProgress", "assets/image/test/s2.png"},
                {"CursorDefault", "assets/image/test/s3.png"}, {"CursorOver", "assets/image/test/s4.png"}}),
        object("TextAtlas", "atlas", 8, baseAttrs(),
               {{"Text", "123"}, {"Path", "assets/image/test/atlas.png"}, {"CharWidth", 16}, {"CharHeight", 32}}),
        object("CusTextField", "input", 9, baseAttrs(), {{"Size", {{"x", 300}, {"y", 40}}}, {"PlaceHolderText", "请输入"}}),
        object("Rect", "rect", 10, baseAttrs(5, 6), {{"Size", {{"x", 30}, {"y", 40}}}, {"Color", {0, 0, 0, 0.5}}}),
        group("grp", 11, {image("inside", 12)}),
        object("Container", "box", 13, baseAttrs(), {{"Size", {{"x", 100}, {"y", 100}}}, {"Children", {image("clipped", 14)}}}),
    };
    World w(Files{{"assets/json/all.json", layoutFile(children)}});
    // Gives the size of a picture for which this test writes no file. At 16 by 32 for a character,
    // 160 by 32 holds 160 / 16 = 10 of them in one row.
    w.t->images.setManifestSize("assets/image/test/atlas.png", 160, 32);
    auto root = w.ui().load("assets/json/all.json");
    ASSERT_TRUE(root) << (w.ui().lastError() ? w.ui().lastError()->message : "");
    EXPECT_EQ(root->numChildren(), 12);
    EXPECT_EQ(root->f("imgPlain")->kind, engine::Kind::Image);
    EXPECT_EQ(root->f("imgPlain")->width(), 40);
    auto* nine = dynamic_cast<ui::Sprite9Image*>(root->f("img9"));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->edges, (ui::Edges{10, 10, 10, 10}));
    EXPECT_DOUBLE_EQ(nine->width(), 300);
    EXPECT_NE(dynamic_cast<ui::CheckBox*>(root->f("chk")), nullptr);
    auto* bar = dynamic_cast<ui::Progress*>(root->f("imgProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->getValue(), 0.01);  // the smallest value
    EXPECT_EQ(bar->barWidth, 200);
    auto* slider = dynamic_cast<ui::SliderBar*>(root->f("slider"));
    ASSERT_NE(slider, nullptr);
    // The description gives no value, so 100 is what a slider starts with.
    EXPECT_EQ(slider->value, 100);
    auto* atlas = dynamic_cast<ui::TextAtlas*>(root->f("atlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->numChildren(), 3);
    EXPECT_EQ(atlas->child(2)->x, 16);
    auto* input = dynamic_cast<ui::InputField*>(root->f("input"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->objHolder->text(), "请输入");
    auto* rect = root->f("rect");
    EXPECT_EQ(rect->kind, engine::Kind::Rect);
    EXPECT_EQ(rect->width(), 30);
    EXPECT_EQ(rect->x, 5);
    EXPECT_EQ(rect->fill, (engine::Color{0, 0, 0, 0.5}));
    auto* grp = root->f<ui::Group>("grp");
    ASSERT_NE(grp, nullptr);
    EXPECT_NE(grp->f("inside"), nullptr);
    auto* box = root->f<ui::Container>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 100);
    EXPECT_NE(box->f("clipped"), nullptr);
    engine::walk(*root, [](engine::DisplayObject& o, int) { EXPECT_FALSE(o.isDead()) << o.name; });
}

TEST(LoaderTree, ShowEffectPlaysEachEntrysKeyframesOneAfterAnother) {
    // The keys of Animation are ActionTags. Tag 1 has two keyframes, tag 2 has one without a time,
    // and tag 99 belongs to no object here and must not disturb the others.
    json anim = {{"Animation",
                  {{"1", {{{"Position", {{"x", 100}, {"y", 0}}}, {"time", 0}, {"endPoint", 9}},
                          {{"Alpha", 0.5}, {"Scale", {{"x", 2}, {"y", 2}}}, {"time", 5}}}},
                   {"2", {{{"Position", {{"x", 0}, {"y", 50}}}}}},
                   {"99", {{{"Alpha", 0}}}}}}};
    World w(Files{{"assets/json/anim.json", layoutFile({image("imgA", 1), image("imgB", 2)}, anim)}});
    auto root = w.ui().load("assets/json/anim.json");
    ASSERT_TRUE(root);
    auto* a = root->f("imgA");
    auto* b = root->f("imgB");
    root->showEffect();
    // The clock stops at four points. At 50 ms both first keyframes are under way; at 150 they are
    // done and imgA is in its second; at 350 that one is done too; at 850 the alpha has not gone
    // back, so nothing started over.
    w.t.advance(50);
    EXPECT_GT(a->x, 0);
    EXPECT_LT(a->x, 100);
    EXPECT_GT(b->y, 0);  // entries play at the same time
    w.t.advance(100);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(b->y, 50);
    EXPECT_GT(a->xScale, 1);  // the second keyframe follows at once
    EXPECT_LT(a->xScale, 2);
    w.t.advance(200);
    EXPECT_EQ(a->xScale, 2);
    EXPECT_EQ(a->alpha, 0.5);
    EXPECT_EQ(a->x, 100);  // absent in the keyframe: kept
    EXPECT_EQ(b->alpha, 1);
    w.t.advance(500);
    EXPECT_EQ(a->alpha, 0.5);  // stays after the last
}

// The number of transitions is compared, so even one that changes nothing visible would be
// noticed.
TEST(LoaderTree, ShowEffectWithoutAnimationDoesNothing) {
    World w;
    auto root = w.ui().load(kDialog);
    ASSERT_TRUE(root);
    const size_t before = w.t->transitions.count();
    root->showEffect();
    EXPECT_EQ(w.t->transitions.count(), before);
}

// Without a parent argument the tree goes onto the stage, as the cache test shows; with one it
// goes into that group instead.
TEST(LoaderTree, LoadIntoAParent) {
    World w;
    auto parent = ui::newGroup();
    auto root = w.ui().load(parent, kDialog);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), parent.get());
}

// ---------------------------------------------------------------- failures

namespace {

// Takes the description by value, so the caller's object keeps the key and can serve for the next
// case.
json withoutKey(json o, const std::string& key) {
    o.erase(key);
    return o;
}

// One broken file and what the loader has to say about it. The key is compared as a whole with the
// error's key, while mention is only sought within the message.
struct BadCase {
    const char* what;
    std::string file;
    std::string content;  // "" with absent true: no file at all
    bool absent;
    std::string key;      // the key the error must name ("" for the file itself)
    std::string mention;  // also in the message
};

}  // namespace

// The files are loaded one after another in the same world, so a failure that left something
// behind would also show in the cases after it.
TEST(LoaderFailures, ABadFileStopsOnlyThatLoadWithAnErrorNamingFileAndKey) {
    const json img = image("imgBg", 1);
    // The rows built on img take one key away or spoil one value in a copy of it, so the key named
    // in the error can only come from that change.
    const std::vector<BadCase> cases = {
        {"missing file", "assets/json/none.json", "", true, "", "missing"},
        {"malformed", "assets/json/bad.json", "{\"Root\": {\"Children\": [", false, "", "not valid JSON"},
        {"no Root", "assets/json/noroot.json", "{}", false, "Root", "missing key 'Root'"},
        {"no Name", "assets/json/noname.json", layoutFile({withoutKey(img, "Name")}), false, "Name", "Children[0]"},
        {"no ActionTag", "assets/json/notag.json", layoutFile({withoutKey(img, "ActionTag")}), false, "ActionTag",
         "'imgBg'"},
        {"unknown Class", "assets/json/class.json", layoutFile({object("Sprite3D", "x", 1, baseAttrs(), {})}), false,
         "Class", "Sprite3D"},
        {"required key", "assets/json/nosize.json", layoutFile({withoutKey(img, "Size")}), false, "Size",
         "missing key 'Size'"},
        {"nested key", "assets/json/nested.json", layoutFile({group("gTop", 1, {withoutKey(img, "Color")})}), false,
         "Color", "'gTop' > Children[0] 'imgBg'"},
        {"point part", "assets/json/pos.json", layoutFile({[&] {
             // Only y is missing, and the error has to name the part, Position.y, and not just
             // Position.
             json o = img;
             o["Position"] = {{"x", 1}};
             return o;
         }()}),
         false, "Position.y", "Position.y"},
        {"wrong type", "assets/json/type.json", layoutFile({[&] {
             json o = img;
             o["Alpha"] = "half";
             return o;
         }()}),
         false, "Alpha", "not a number"},
        {"bad colour", "assets/json/colour.json", layoutFile({[&] {
             json o = img;
             o["Color"] = {1, 1};
             return o;
         }()}),
         false, "Color", "colour"},
        {"blend mode", "assets/json/blend.json", layoutFile({[&] {
             json o = img;
             o["BlendMod"] = "glow";
             return o;
         }()}),
         false, "BlendMod", "glow"},
        {"self include", "assets/json/self.json",
         layoutFile({object("ProjectGroup", "gSelf", 1, groupAttrs(), {{"FileData", "assets/json/self.json"}})}), false,
         "FileData", "includes itself"},
        {"empty picture path", "assets/json/path.json", layoutFile({[&] {
             // The key is present but empty: what fails is the search for the picture, and the
             // error must still lead back to Path.
             json o = img;
             o["Path"] = "";
             return o;
         }()}),
         false, "Path", "Failed to find image ''"},
    };
    // A file with no content would be a different failure from a missing one, so the absent case
    // gets no entry at all.
    Files files;
    for (const auto& c : cases)
        if (!c.absent) files[c.file] = c.content;
    World w(files);
    const size_t stageChildren = w.t->stage->numChildren();
    for (const auto& c : cases) {
        // Cleared so that logHas() below can find only lines written by this load.
        w.t.logLines.clear();
        auto root = w.ui().load(c.file);
        EXPECT_FALSE(root) << c.what;
        // Asserted, not just expected, because the next line dereferences it.
        ASSERT_TRUE(w.ui().lastError()) << c.what;
        const ui::LoadError& err = *w.ui().lastError();
        EXPECT_EQ(err.file, c.file) << c.what;
        EXPECT_EQ(err.key, c.key) << c.what;
        EXPECT_NE(err.message.find(c.file), std::string::npos) << c.what << ": " << err.message;
        EXPECT_NE(err.message.find(c.mention), std::string::npos) << c.what << ": " << err.message;
        EXPECT_TRUE(w.logHas(err.message)) << c.what;
        EXPECT_EQ(w.t->stage->numChildren(), stageChildren) << c.what << ": nothing is left on the stage";
    }
    // The app goes on: a good file still loads.
    EXPECT_TRUE(w.ui().load(kDialog));
    // A load that succeeds clears the error left by the failed one before it.
    EXPECT_FALSE(w.ui().lastError());
}

// outer.json is asked for, but the error names inner.json, where the key is missing, so the reader
// is sent to the file that needs the change. The failure inside also makes the outer load give
// nothing.
TEST(LoaderFailures, AnErrorInANestedFileNamesThatFile) {
    const std::string inner = layoutFile({withoutKey(image("imgA", 1), "Path")});
    const std::string outer = layoutFile(
        {object("ProjectGroup", "gInner", 5, groupAttrs(), {{"FileData", "assets/json/inner.json"}})});
    World w({{"assets/json/inner.json", inner}, {"assets/json/outer.json", outer}});
    EXPECT_FALSE(w.ui().load("assets/json/outer.json"));
    ASSERT_TRUE(w.ui().lastError());
    EXPECT_EQ(w.ui().lastError()->file, "assets/json/inner.json");
    EXPECT_EQ(w.ui().lastError()->key, "Path");
}

TEST(LoaderFailures, AResolverReplacesTheFileReader) {
    World w;
    int asked = 0;
    // The resolver answers with a parsed description, not with text, and with nullopt for a path
    // it does not have. What it writes to why must reach the error message; the pointer is tested
    // first, so a caller may pass null.
    w.ui().setResolver([&](const std::string& path, std::string* why) -> std::optional<json> {
        ++asked;
        if (path == "assets/json/mem.json") return json::parse(layoutFile({image("imgMem", 1)}));
        if (why) *why = "not in the patch";
        return std::nullopt;
    });
    auto root = w.ui().load("assets/json/mem.json");
    ASSERT_TRUE(root);
    EXPECT_NE(root->f("imgMem"), nullptr);
    EXPECT_FALSE(w.ui().load("assets/json/other.json"));
    EXPECT_NE(w.ui().lastError()->message.find("not in the patch"), std::string::npos);
    // One question for each of the two paths: the failed one is not asked for a second time within
    // its load.
    EXPECT_EQ(asked, 2);
}
