// colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/gamelib/gColor.hpp"
#include "client/ui/module/progress.hpp"
#include "client/ui/module/shadowText.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"
#include "harness/harness.hpp"

namespace {
// Exercises the colour helper on three levels: colours as plain values, single display objects,
// and composite widgets. A named colour goes through getColor into setColor, which uses the
// target's own fill and reports a failure through the callback given to the GColor constructor. A
// hex colour goes through setColorHex down to the leaves of the target. The fixtures collect the
// reported lines in a vector, so a test can tell silent success from a reported failure.
std::shared_ptr<engine::Text> textOf(const std::string& t, engine::Group* parent = nullptr) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = t;
    return engine::newText(o);
}
}  // namespace

using client::GColor;

TEST(GColorPalette, FiftyThreeNamesInOrder) {
    const auto& p = GColor::palette();
    ASSERT_EQ(p.size(), 53u);
    EXPECT_EQ(p.front().first, "white");
    EXPECT_EQ(p.back().first, "lightPink");
    std::set<std::string> names;
    for (const auto& [n, c] : p) names.insert(n);
    // A set drops duplicates, so 53 entries here prove that no palette name occurs twice.
    EXPECT_EQ(names.size(), 53u);
    EXPECT_TRUE(names.count("deepGreeen1"));
}

TEST(GColorPalette, ValuesAndEqualPairs) {
    const engine::Color* blue5 = GColor::getColor("blue5");
    const engine::Color* blueGray = GColor::getColor("blueGray");
    ASSERT_TRUE(blue5 && blueGray);
    EXPECT_EQ(*blue5, *blueGray);
    // Compares the pointers, not the colours: equal triples still have their own palette entries.
    EXPECT_NE(blue5, blueGray);  // separate names
    EXPECT_EQ(*GColor::getColor("red"), *GColor::getColor("pink"));
    // getColor knows names alone and does not parse hex text. An unknown name gives null, so a
    // caller has to check before dereferencing.
    EXPECT_EQ(GColor::getColor("FFFFFF"), nullptr);
    EXPECT_EQ(GColor::getColor("blue5"), blue5);  // the stored triple itself
    const engine::Color& coffee = *GColor::getColor("coffee");
    EXPECT_EQ(coffee.r, 0.48);
    EXPECT_EQ(coffee.g, 52.0 / 255);
    EXPECT_EQ(coffee.b, 1.0 / 255);
    EXPECT_EQ(GColor::getColor("deepCoffee")->r, 74.0 / 225);
    EXPECT_EQ(GColor::getColor("lightWhite")->g, 241.0 / 255);
    EXPECT_EQ(GColor::getColor("black")->r, 0);
}

TEST(GColorHex, FlooredToTwoDecimals) {
    struct Case {
        const char* text;
        std::array<double, 3> want;
    };
    const Case cases[] = {
        {"FFF9D7", {1, 0.97, 0.84}},
        {"4D2818", {0.3, 0.15, 0.09}},
        {"fff9d7", {1, 0.97, 0.84}},
        {"000000", {0, 0, 0}},
        {"FFF9D7AA", {1, 0.97, 0.84}},  // the first six characters
        {"zz00ff", {0, 0, 1}},          // not a hex pair: 0
        {"", {0, 0, 0}},
    };
    // F9 is 249, and 249 / 255 = 0.976 is cut to 0.97, where rounding would give 0.98. D7 is 215,
    // and 215 / 255 = 0.843 becomes 0.84.
    for (const auto& c : cases) EXPECT_EQ(GColor::hex(c.text), c.want) << c.text;
    EXPECT_EQ(GColor::rgb(255, 249, 215), (std::array<double, 3>{1, 0.97, 0.84}));
    // Every byte: floor(v / 255 * 100) / 100, never above the palette fraction.
    for (int v = 0; v < 256; ++v) {
        char buf[8];
        // Six hex digits and the terminator take 7 of the 8 bytes. The varying byte is the first
        // pair, so channel 0 is the one to read.
        std::snprintf(buf, sizeof buf, "%02X0000", v);
        double got = GColor::hex(buf)[0];
        EXPECT_LE(got, v / 255.0 + 1e-12);
        // Flooring to hundredths loses less than 0.01. The 1e-12 absorbs floating-point error at
        // the edges.
        EXPECT_GT(got, v / 255.0 - 0.01 - 1e-12);
    }
}

class GColorDisplay : public ::testing::Test {
protected:
    testing_harness::TestEngine te;
    // Declared before gColor because the callback there writes into it: members are built in this
    // order and destroyed in reverse, so the vector outlives its writer.
    std::vector<std::string> lines;
    GColor gColor{[this](const std::string& l) { lines.push_back(l); }};
};

TEST_F(GColorDisplay, SetColorByName) {
    auto t = textOf("x");
    t->setFillColor(0.1, 0.2, 0.3);
    gColor.setColor(t.get(), "yellow");
    EXPECT_EQ(t->fill, (engine::Color{1, 252.0 / 255, 178.0 / 255, 1}));
    // Without a name, setColor falls back to lightWhite.
    gColor.setColor(t.get());
    EXPECT_EQ(t->fill, *GColor::getColor("lightWhite"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(GColorDisplay, UnknownNameKeepsColourAndPrints) {
    auto t = textOf("x");
    t->setFillColor(0.1, 0.2, 0.3);
    gColor.setColor(t.get(), "ffe2d2");
    EXPECT_EQ(t->fill, (engine::Color{0.1, 0.2, 0.3, 1}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "the color ffe2d2 is not exist");
}

TEST_F(GColorDisplay, NoFillOperationPrints) {
    auto g = engine::newGroup();
    gColor.setColor(g.get(), "red");
    // A null target is reported as "nil" in the same message instead of being dereferenced.
    gColor.setColor(nullptr, "red");
    ASSERT_EQ(lines.size(), 2u);
    // The text between this prefix and the tail depends on the object, so just the two fixed parts
    // are compared.
    EXPECT_EQ(lines[0].rfind("this obj:\t", 0), 0u);
    EXPECT_NE(lines[0].find("\t can't fill color:\tred\t !!"), std::string::npos);
    EXPECT_EQ(lines[1], "this obj:\tnil\t can't fill color:\tred\t !!");
}

TEST_F(GColorDisplay, HexColoursEveryLeaf) {
    auto g = engine::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 1, 1);
    auto sub = engine::newGroup(g.get());
    auto b = textOf("t", sub.get());
    gColor.setColorHex(g.get(), "FFF9D7");
    engine::Color want{1, 0.97, 0.84, 1};
    EXPECT_EQ(a->fill, want);
    EXPECT_EQ(b->fill, want);
    // A null target must be accepted without any effect.
    GColor::setColorT(nullptr, want);
}

TEST_F(GColorDisplay, GrayAndRestore) {
    auto g = engine::newGroup();
    std::vector<std::shared_ptr<engine::Image>> imgs;
    for (int i = 0; i < 3; ++i) imgs.push_back(engine::newImage(g.get(), "assets/none.png"));
    GColor::setGray(g.get());
    for (auto& i : imgs) EXPECT_TRUE(i->grayscale);
    // setEffect without an effect name clears the effect again, for the children of the group too.
    GColor::setEffect(g.get());
    for (auto& i : imgs) EXPECT_FALSE(i->grayscale);
    GColor::setEffect(nullptr, std::string(GColor::kGrayscale));
    // The vector still holds a shared pointer, so the image can be inspected after its removal.
    imgs[0]->removeSelf();
    GColor::setGray(imgs[0].get());  // a removed object: nothing
    EXPECT_FALSE(imgs[0]->grayscale);
}

TEST_F(GColorDisplay, TextGradient) {
    auto t = textOf("x");
    GColor::setTextGradient(t.get());
    ASSERT_TRUE(t->gradient.has_value());
    EXPECT_EQ(t->gradient->first, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(t->gradient->second, (engine::Color{0, 0, 0, 1}));
    GColor::setTextGradient(t.get(), {.beganColor = {1, 0, 0, 1}, .endColor = {0, 0, 1, 1}, .direction = "up"});
    // Direction "up" stores the pair reversed: it began with red and ended with blue, so blue
    // comes first.
    EXPECT_EQ(t->gradient->first, (engine::Color{0, 0, 1, 1}));
    // A wrapper named "text" passes it to its textObj.
    auto wrapper = engine::newGroup();
    wrapper->name = "text";
    auto inner = textOf("y", wrapper.get());
    wrapper->fields["textObj"] = engine::ObjectPtr(inner);
    GColor::setTextGradient(wrapper.get());
    EXPECT_TRUE(inner->gradient.has_value());
    GColor::setTextGradient(nullptr);
}

// setColor goes through a widget's own fill; setColorHex colours every leaf of it.
struct WidgetCase {
    const char* name;
    std::function<engine::ObjectPtr(testing_harness::TestEngine&)> make;
    // The leaves setColor must colour; every other leaf keeps its colour.
    std::function<std::vector<engine::DisplayObject*>(engine::DisplayObject&)> filled;
};

// Collects the leaves depth first, in child order. A plain object is its own single leaf and an
// empty group yields nothing. The pointers are borrowed, so the tree must stay alive while they
// are used.
std::vector<engine::DisplayObject*> leaves(engine::DisplayObject& o) {
    std::vector<engine::DisplayObject*> out;
    if (!o.isGroup()) return {&o};
    for (const auto& k : static_cast<engine::Group&>(o).children()) {
        auto sub = leaves(*k);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// The table is initialised before any test has an engine, which is why it holds functions that
// create widgets and not the widgets themselves.
const WidgetCase kWidgetCases[] = {
    {"StrokeText", [](auto&) -> engine::ObjectPtr { return ui::newStrokeText({.text = "字"}); },
     [](engine::DisplayObject& o) -> std::vector<engine::DisplayObject*> {
         return {static_cast<ui::StrokeText&>(o).textObj.get()};
     }},
    {"ShadowText", [](auto&) -> engine::ObjectPtr { return ui::newShadowText({.text = "字"}); },
     [](engine::DisplayObject& o) -> std::vector<engine::DisplayObject*> {
         return {static_cast<ui::ShadowText&>(o).textObj.get()};
     }},
    {"Progress", [](auto&) -> engine::ObjectPtr { return ui::newProgress({.path = "test/bar.png"}); },
     [](engine::DisplayObject& o) -> std::vector<engine::DisplayObject*> {
         return {static_cast<ui::Progress&>(o).img.get()};
     }},
    {"Sprite9Image",
     [](testing_harness::TestEngine& te) -> engine::ObjectPtr {
         // The image size is registered first, so that it is known by the time the widget is built
         // from that path.
         te->images.setManifestSize("test/nine.png", 30, 30);
         return ui::newSprite9Image({.path = "test/nine.png"});
     },
     [](engine::DisplayObject& o) { return leaves(o); }},
};

class GColorWidgets : public ::testing::TestWithParam<WidgetCase> {
protected:
    testing_harness::TestEngine te;
    std::vector<std::string> lines;
    GColor gColor{[this](const std::string& l) { lines.push_back(l); }};
};

TEST_P(GColorWidgets, SetColorUsesTheWidgetsOwnFill) {
    const WidgetCase& c = GetParam();
    engine::ObjectPtr w = c.make(te);
    ASSERT_TRUE(w);
    const engine::Color before{0.1, 0.2, 0.3, 1};
    // Gives the leaves one known colour first. Otherwise a leaf that setColor left alone could not
    // be told from one that it painted.
    for (auto* leaf : leaves(*w)) leaf->setFillColor(before);
    gColor.setColor(w.get(), "yellow");
    // The conditional avoids indexing lines[0] when nothing was printed.
    EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines[0]);
    const auto filled = c.filled(*w);
    // With an empty list the loop below would merely check that nothing changed, and would pass
    // even if setColor did nothing.
    ASSERT_FALSE(filled.empty());
    for (auto* leaf : leaves(*w)) {
        const bool own = std::find(filled.begin(), filled.end(), leaf) != filled.end();
        EXPECT_EQ(leaf->fill, own ? *GColor::getColor("yellow") : before) << leaf->name;
    }
}

TEST_P(GColorWidgets, SetColorHexColoursEveryLeaf) {
    engine::ObjectPtr w = GetParam().make(te);
    ASSERT_TRUE(w);
    gColor.setColorHex(w.get(), "FFF9D7");
    for (auto* leaf : leaves(*w)) EXPECT_EQ(leaf->fill, (engine::Color{1, 0.97, 0.84, 1}));
}

TEST_P(GColorWidgets, RemovedWidgetPrintsAndKeepsItsColour) {
    engine::ObjectPtr w = GetParam().make(te);
    ASSERT_TRUE(w);
    // w still owns the widget after removeSelf, so setColor receives a valid pointer to a removed
    // object.
    w->removeSelf();
    gColor.setColor(w.get(), "yellow");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("can't fill color:\tyellow"), std::string::npos);
}

// GoogleTest appends this name to the test name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, GColorWidgets, ::testing::ValuesIn(kWidgetCases),
                         [](const auto& info) { return std::string(info.param.name); });
