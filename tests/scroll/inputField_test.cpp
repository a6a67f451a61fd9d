/*
 * Exercises a text input that shows its content as ordinary text objects and swaps in a native
 * text field only while it is being edited. A touch that ends inside the field opens the editor
 * one millisecond later; typed text then flows into the field and out through inputListener until
 * a submit or the loss of the keyboard ends the edit and the texts come back. InputFixture places
 * one field, logs each phase with the native text, and offers open and type as the steps that the
 * editing tests share. Parameterised tests cover masking, touch paths and alignment.
 */
#include <gtest/gtest.h>

#include "client/ui/module/inputField.hpp"
#include "harness/harness.hpp"

using engine::TextFieldPhase;
using testing_harness::TestEngine;

namespace {
// A 400 x 60 field centred at (375, 300).
struct InputFixture {
    TestEngine t;
    std::shared_ptr<ui::InputField> field;
    std::vector<std::string> phases;  // "<phase>:<native text>"

    // The options are taken by value, and size and position are overwritten, so a caller's own
    // width, height, x or y has no effect.
    explicit InputFixture(ui::InputFieldOptions o = {}) {
        o.width = 400;
        o.height = 60;
        o.x = 375;
        o.y = 300;
        field = ui::newInputField(o);
        // The listener keeps the fixture's address, so the fixture must not be moved or copied
        // while the field can still send events.
        field->inputListener = [this](engine::TextFieldEvent& e) {
            phases.push_back(std::string(engine::textFieldPhaseName(e.phase)) + ":" + e.text);
        };
    }
    void open() {
        t.tapAt(375, 300);
        // The editor opens 1 ms after the tap; without this step tempInput could not be used yet.
        t.advance(1);
    }
    // The text goes to whichever field holds the keyboard, not necessarily to this fixture's own
    // field. With no keyboard focus it is lost.
    void type(const std::string& s) {
        t->input.text(s);
        t->tick(false);
    }
};
}  // namespace

TEST(InputField, PlaceholderShowsWhileTheTextIsEmpty) {
    ui::InputFieldOptions o;
    o.holder = "请输入联盟ID";
    InputFixture f(o);
    // Outside editing just one of the two text objects shows: the placeholder for an empty text,
    // objText otherwise. The checks below go from empty to filled and back.
    EXPECT_TRUE(f.field->objHolder->isVisible);
    EXPECT_EQ(f.field->objHolder->text(), "请输入联盟ID");
    EXPECT_EQ(f.field->objHolder->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_FALSE(f.field->objText->isVisible);
    f.field->setText("12345");
    EXPECT_FALSE(f.field->objHolder->isVisible);
    EXPECT_TRUE(f.field->objText->isVisible);
    EXPECT_EQ(f.field->objText->text(), "12345");
    EXPECT_EQ(f.field->objText->fill, (engine::Color{0, 0, 0, 1}));
    f.field->setText("");
    EXPECT_TRUE(f.field->objHolder->isVisible);
    EXPECT_FALSE(f.field->objText->isVisible);
    EXPECT_EQ(f.field->className, "InputField");
}

TEST(InputField, StartingTextIsShown) {
    ui::InputFieldOptions o;
    o.text = "张三";
    o.holder = "名字";
    InputFixture f(o);
    EXPECT_EQ(f.field->text(), "张三");
    EXPECT_EQ(f.field->objText->text(), "张三");
    EXPECT_FALSE(f.field->objHolder->isVisible);
}

struct SecureCase {
    const char* name;
    const char* text;
    const char* shown;
};
class InputFieldSecure : public ::testing::TestWithParam<SecureCase> {};

// Stars are counted in UTF-8 bytes, not characters: "中" takes three bytes and gives three stars,
// and "a中" gives 1 + 3 = 4.
TEST_P(InputFieldSecure, ShowsOneStarPerByteAndKeepsTheRealText) {
    ui::InputFieldOptions o;
    o.isSecure = true;
    InputFixture f(o);
    f.field->setText(GetParam().text);
    EXPECT_EQ(f.field->objText->text(), GetParam().shown);
    // Masking touches only what objText displays; callers of text() still read the real value.
    EXPECT_EQ(f.field->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(InputField, InputFieldSecure,
                         ::testing::Values(SecureCase{"six_letters", "secret", "******"},
                                           SecureCase{"one_chinese_character", "中", "***"},
                                           SecureCase{"mixed", "a中", "****"}, SecureCase{"empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GestureCase {
    const char* name;
    std::vector<std::pair<char, engine::Point>> steps;  // 'd'own, 'm'ove, 'u'p, 'c'ancel
    bool opens;
};
class InputFieldGesture : public ::testing::TestWithParam<GestureCase> {};

// The place where the touch ends decides, not the path it took. The field covers x 175 to 575 and
// y 270 to 330, so lifting at y 500 is outside, while coming back to (380, 310) opens the editor.
// The corner (175, 270) counts as inside, and a touch cancelled inside opens it too.
TEST_P(InputFieldGesture, OnlyATouchEndingInsideOpensTheEditor) {
    InputFixture f;
    for (auto [kind, p] : GetParam().steps) {
        switch (kind) {
            case 'd': f.t.down(p.x, p.y); break;
            case 'm': f.t.move(p.x, p.y); break;
            case 'u': f.t.up(p.x, p.y); break;
            // Covers 'c', whose point is a dummy that is not read.
            default: f.t.cancel(); break;
        }
    }
    // The touch focus has to be given back however the gesture ends, or later touches would keep
    // going to the sensor.
    EXPECT_EQ(f.t.stage().focus(), nullptr);
    EXPECT_FALSE(f.field->isEditing());  // 1 ms later, not at once
    f.t.advance(1);
    EXPECT_EQ(f.field->isEditing(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    InputField, InputFieldGesture,
    ::testing::Values(GestureCase{"tap_inside", {{'d', {375, 300}}, {'u', {375, 300}}}, true},
                      GestureCase{"lifted_outside", {{'d', {375, 300}}, {'m', {375, 500}}, {'u', {375, 500}}}, false},
                      GestureCase{"out_and_back", {{'d', {375, 300}}, {'m', {375, 500}}, {'u', {380, 310}}}, true},
                      GestureCase{"cancelled_inside", {{'d', {375, 300}}, {'c', {}}}, true},
                      GestureCase{"edge_inside", {{'d', {175, 300}}, {'u', {175, 270}}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputField, TheSensorAnswersTouchesAndTaps) {
    InputFixture f;
    int below = 0;
    auto under = engine::newRect(nullptr, 375, 300, 600, 200);
    // Made after the field, the rectangle would lie on top of it and take the touches first; moved
    // to the back it sees only what the field lets through.
    under->toBack();
    under->addEventListener("touch", engine::TouchListener([&](engine::TouchEvent&) { return ++below, true; }));
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) { return ++below, true; }));
    f.t.tapAt(375, 300);
    EXPECT_EQ(below, 0);
}

TEST(InputField, TheEditorTakesThePlaceOfTheTexts) {
    ui::InputFieldOptions o;
    o.text = "abc";
    o.isSecure = true;
    o.size = 30;
    o.textColor = {1, 1, 1, 1};
    InputFixture f(o);
    f.open();
    ASSERT_TRUE(f.field->isEditing());
    auto& native = *f.field->tempInput;
    EXPECT_EQ(native.parent(), f.field.get());
    // The native field gets the real text, not the stars; hiding it is left to its own secure
    // mode.
    EXPECT_EQ(native.text(), "abc");
    EXPECT_TRUE(native.isSecure());
    EXPECT_FALSE(native.hasBackground());
    EXPECT_EQ(native.returnKey, "done");
    EXPECT_EQ(native.autocorrectionType, "UITextAutocorrectionTypeNo");
    EXPECT_EQ(native.spellCheckingType, "UITextSpellCheckingTypeNo");
    EXPECT_EQ(native.shownText().fontSize, 30);
    EXPECT_EQ(native.width(), 400);
    EXPECT_EQ(native.height(), 60);
    // The sensor and both texts are hidden together for the whole edit.
    EXPECT_FALSE(f.field->sensor->isVisible);
    EXPECT_FALSE(f.field->objText->isVisible);
    EXPECT_FALSE(f.field->objHolder->isVisible);
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), &native);
    EXPECT_EQ(f.phases, std::vector<std::string>{"began:abc"});
}

TEST(InputField, TypingChangesTheTextAtOnceAndSubmitShowsItAgain) {
    ui::InputFieldOptions o;
    o.holder = "请输入";
    InputFixture f(o);
    f.open();
    f.type("盟");
    EXPECT_EQ(f.field->text(), "盟");
    f.type("ab");
    EXPECT_EQ(f.field->text(), "盟ab");
    f.t.key("backspace");
    EXPECT_EQ(f.field->text(), "盟a");
    // A second owner keeps the native object readable after the edit has ended, so that isDead can
    // still be asked.
    auto native = f.field->tempInput;
    f.t.key("return");
    // One event per change, each with the full text so far. The submit is the last event: no
    // "ended" follows it.
    EXPECT_EQ(f.phases, (std::vector<std::string>{"began:", "editing:盟", "editing:盟ab", "editing:盟a",
                                                  "submitted:盟a"}));
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_TRUE(native->isDead());
    EXPECT_TRUE(f.field->sensor->isVisible);
    EXPECT_TRUE(f.field->objText->isVisible);
    EXPECT_EQ(f.field->objText->text(), "盟a");
    EXPECT_FALSE(f.field->objHolder->isVisible);
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
    // Typing after the end goes nowhere.
    f.type("x");
    EXPECT_EQ(f.field->text(), "盟a");
}

// While the editor is open, setText has to reach the native field as well; otherwise the next key
// would build on the old "abc" and overwrite the new text. Here "!" lands after "xyz".
TEST(InputField, AssigningTheTextWhileEditingChangesTheNativeField) {
    InputFixture f;
    f.open();
    f.type("abc");
    f.field->setText("xyz");
    EXPECT_EQ(f.field->tempInput->text(), "xyz");
    EXPECT_FALSE(f.field->objText->isVisible);  // still editing
    f.type("!");
    EXPECT_EQ(f.field->text(), "xyz!");
}

TEST(InputField, EditingEndsWhenAnotherFieldTakesTheKeyboard) {
    InputFixture f;
    ui::InputFieldOptions o2;
    o2.width = 400;
    o2.height = 60;
    o2.x = 375;
    o2.y = 600;
    auto second = ui::newInputField(o2);
    f.open();
    f.type("first");
    // The second field covers y 570 to 630, clear of the first. Its editor takes the keyboard when
    // it opens 1 ms later, and that ends the first edit with "ended" instead of "submitted".
    f.t.tapAt(375, 600);
    f.t.advance(1);
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(f.phases.back(), "ended:first");
    EXPECT_EQ(f.field->objText->text(), "first");
    f.type("2");
    EXPECT_EQ(second->text(), "2");
    EXPECT_EQ(f.field->text(), "first");
}

TEST(InputField, AListenerMayRemoveTheFieldWhileEditing) {
    InputFixture f;
    // Replaces the fixture's recorder, so phases stays empty here. The field is removed from
    // inside its own event, and whatever it does after the listener returns has to cope with being
    // dead.
    f.field->inputListener = [&](engine::TextFieldEvent& e) {
        if (e.phase == TextFieldPhase::Submitted) f.field->removeSelf();
    };
    f.open();
    f.type("go");
    f.t.key("return");
    EXPECT_TRUE(f.field->isDead());
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
    f.type("more");
    // Gives any delayed work the field left behind the time to run against the removed object.
    f.t.advance(100);
}

TEST(InputField, AFieldRemovedBeforeTheEditorOpensStaysClosed) {
    InputFixture f;
    f.t.tapAt(375, 300);
    // Falls into the millisecond between the tap and the opening, so the pending opening must find
    // the field gone and do nothing.
    f.field->removeSelf();
    f.t.advance(10);
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
}

struct AlignCase {
    const char* name;
    const char* align;
    bool multi;
    // Measured from the centre of the 400 wide field: -200 is its left edge and 200 its right
    // edge.
    double anchorX, x;
    engine::TextAlign textAlign;
};
class InputFieldAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(InputFieldAlign, TextsArePlacedByTheAlignment) {
    const auto& c = GetParam();
    ui::InputFieldOptions o;
    o.align = c.align;
    o.isMultiText = c.multi;
    o.holder = "holder";
    InputFixture f(o);
    for (auto* t : {f.field->objText.get(), f.field->objHolder.get()}) {
        EXPECT_EQ(t->anchorX, c.anchorX);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->anchorY, 0);
        EXPECT_EQ(t->y, -30 + 10);  // top 10 below the field's top
        EXPECT_EQ(t->align, c.textAlign);
        // A single line has no box and is placed by its anchor alone: "right" anchors the text's
        // right end at 200. Several lines need a box as wide as the field to wrap in, which starts
        // at -200 for either alignment; the alignment then works inside the box.
        EXPECT_EQ(t->boxWidth, c.multi ? 400 : 0);
        EXPECT_EQ(t->fontSize, 22);
        EXPECT_EQ(t->font, ui::_DefaultFont);
    }
}

INSTANTIATE_TEST_SUITE_P(
    InputField, InputFieldAlign,
    ::testing::Values(AlignCase{"left", "left", false, 0, -200, engine::TextAlign::Left},
                      AlignCase{"right", "right", false, 1, 200, engine::TextAlign::Right},
                      AlignCase{"center", "center", false, 0.5, 0, engine::TextAlign::Center},
                      AlignCase{"any_other_centres", "middle", false, 0.5, 0, engine::TextAlign::Center},
                      AlignCase{"multi_line", "left", true, 0, -200, engine::TextAlign::Left},
                      AlignCase{"multi_line_right", "right", true, 0, -200, engine::TextAlign::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputField, AMultiLineFieldEditsInATextBox) {
    ui::InputFieldOptions o;
    o.isMultiText = true;
    InputFixture f(o);
    f.open();
    ASSERT_TRUE(f.field->isEditing());
    EXPECT_TRUE(f.field->tempInput->isMultiline());
    f.type("a");
    // In a text box return adds a line break and the edit goes on, whereas in a one-line field the
    // same key submits.
    f.t.key("return");
    f.type("b");
    EXPECT_EQ(f.field->text(), "a\nb");
    EXPECT_TRUE(f.field->isEditing());
}
