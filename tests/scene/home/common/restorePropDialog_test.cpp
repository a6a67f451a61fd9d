// The restore dialog both screens share: the number from the knob, the label colour each
// screen gives "使用", the close button that uses nothing, and no dialog without a prop.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_draw.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using client::RestorePropDialog;
using production_test::ProductionWorld;

// One knob position and the number it must give: value is the knob's fraction of the way, max the
// largest number on offer, n the expected result.
struct KnobCase {
    std::string name;
    double value;
    int max, n;
};
class RestoreKnob : public ::testing::TestWithParam<KnobCase> {};

// The number is value times max rounded up, then held between 1 and max. An eighth of 8 is exactly
// 1, while 0.126 * 8 = 1.008 already gives 2.
TEST_P(RestoreKnob, NIsTheCeilingOfValueTimesMaxAtLeastOne) {
    EXPECT_EQ(RestorePropDialog::numberAt(GetParam().value, GetParam().max), GetParam().n);
}

// Half of 5 is 2.5 and rounds up to 3; 1.5 * 5 = 7.5 is cut back to 5. The lower bound of one wins
// over the upper one, so a max of 0 still gives 1.
INSTANTIATE_TEST_SUITE_P(Values, RestoreKnob,
                         ::testing::Values(KnobCase{"Zero", 0, 8, 1}, KnobCase{"Eighth", 0.125, 8, 1},
                                           KnobCase{"JustAboveAnEighth", 0.126, 8, 2}, KnobCase{"Half", 0.5, 5, 3},
                                           KnobCase{"Full", 1, 8, 8}, KnobCase{"BeyondFull", 1.5, 5, 5},
                                           KnobCase{"MaxOfZeroIsOne", 0.7, 0, 1}),
                         production_test::byName);

struct ColourCase {
    std::string name;
    std::string hex;
    bool popIn;
};
class RestoreColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RestoreColour, TheUseLabelTakesTheScreensColour) {
    ProductionWorld t;
    client::RestorePropDialogOptions o;
    // The prop stays owned by the user model in t; the options only point to it, so t has to
    // outlive them.
    o.prop = t.prop(72, 6);
    o.max = 4;
    o.useColor = GetParam().hex;
    o.popIn = GetParam().popIn;
    auto d = client::createRestorePropDialog(t.w.c(), nullptr, o);
    ASSERT_NE(d, nullptr);
    auto* panel = t.w.find("gPanel", d.get());
    ASSERT_NE(panel, nullptr);
    // Read before the clock is advanced: a dialog that pops in starts with its panel below full
    // scale, and any wait here could let it grow and hide the difference.
    EXPECT_EQ(panel->xScale < 1, GetParam().popIn) << "production shows it at once, affairs pops it in";
    auto* label = dynamic_cast<engine::Text*>(t.w.find("txtLabel", t.w.find("btnUse", d.get())));
    ASSERT_NE(label, nullptr);
    const engine::Color want = client::draw::hexColor(GetParam().hex);
    EXPECT_NEAR(label->fill.r, want.r, 1e-6);
    EXPECT_NEAR(label->fill.g, want.g, 1e-6);
    EXPECT_NEAR(label->fill.b, want.b, 1e-6);
    EXPECT_TRUE(t.shows("效果：" + o.prop->effect, d.get()));
    EXPECT_TRUE(t.shows(o.prop->name, d.get()));
}

// The pairs differ in both colour and pop-in, and one hex string is in upper case, the other in
// lower case.
INSTANTIATE_TEST_SUITE_P(Screens, RestoreColour,
                         ::testing::Values(ColourCase{"Production", "A0522D", false}, ColourCase{"Affairs", "4b2510", true}),
                         production_test::byName);

// The callback would overwrite used with the chosen number, which is at least one in the knob
// cases above, so a final 0 means that it was not called.
TEST(RestoreDialog, CloseUsesNothing) {
    ProductionWorld t;
    int used = 0;
    client::RestorePropDialogOptions o;
    o.prop = t.prop(72, 6);
    o.max = 4;
    o.onUse = [&used](int n) { used = n; };
    client::createRestorePropDialog(t.w.c(), nullptr, o);
    ASSERT_NE(t.dialog(), nullptr);
    ASSERT_TRUE(t.w.tapName("btnClose", t.dialog()));
    // Gives the tap and the closing time to finish before the dialog is looked up again.
    t.w.advance(400);
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_EQ(used, 0);
}

TEST(RestoreDialog, NoPropNoDialog) {
    ProductionWorld t;
    // The options keep their defaults, so no prop is set and the factory has to return null.
    client::RestorePropDialogOptions o;
    EXPECT_EQ(client::createRestorePropDialog(t.w.c(), nullptr, o), nullptr);
}

}  // namespace
