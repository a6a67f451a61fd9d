/*
 * Drives text fields with typed text and key presses, then checks the reported phases, the stored
 * and shown text, and which field holds the keyboard. Each test builds its own FieldFixture, whose
 * make() attaches a listener that appends to one shared log, so events of several fields can be
 * compared in a single order. Keyboard focus decides where input goes: a test focuses a field,
 * sends input through the engine, and reads the log or the field afterwards. Some tests replace
 * the listener to look at whole events or to act inside one.
 */
#include <gtest/gtest.h>

#include "engine/textfield.hpp"
#include "harness/harness.hpp"

using engine::TextFieldPhase;
using testing_harness::TestEngine;

namespace {
// The listeners from make() capture this, so the fixture must stay where it is while its fields
// can still report. Tests declare it before the fields for that reason.
struct FieldFixture {
    TestEngine t;
    std::vector<std::string> log;  // "<name>:<phase>:<text>"

    // Size, position and listener are overwritten here. Other options the caller set, such as
    // isSecure or multiline, stay as given.
    std::shared_ptr<engine::TextField> make(const std::string& name, engine::TextFieldOptions o = {}) {
        o.width = 300;
        o.height = 50;
        o.x = 375;
        o.y = 300;
        o.userInput = [this, name](engine::TextFieldEvent& e) {
            log.push_back(name + ":" + engine::textFieldPhaseName(e.phase) + ":" + e.text);
        };
        return engine::newTextField(o);
    }
    // Hands the string over as one piece of text, so typing "ab" gives one editing event and not
    // two.
    void type(const std::string& s) {
        t->input.text(s);
        t->tick(false);
    }
};
}  // namespace

TEST(TextField, ReportsEveryPhaseWithItsText) {
    FieldFixture f;
    auto a = f.make("a");
    engine::setKeyboardFocus(a.get());
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), a.get());
    f.type("ab");
    f.t.key("backspace");
    f.t.key("return");
    engine::setKeyboardFocus(nullptr);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:began:", "a:editing:ab", "a:editing:a", "a:submitted:a",
                                               "a:ended:a"}));
    EXPECT_FALSE(a->hasFocus());
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
}

TEST(TextField, EditingEventsTellWhatChanged) {
    FieldFixture f;
    auto a = f.make("a");
    std::vector<engine::TextFieldEvent> seen;
    // Replaces the logging listener. The events are copied because the listener gets just a
    // reference.
    a->userInput = [&](engine::TextFieldEvent& e) { seen.push_back(e); };
    engine::setKeyboardFocus(a.get());
    // The Chinese character takes three bytes in UTF-8, so each backspace must remove a whole
    // character: "中a", then "中", then "". With the began event that makes four.
    f.type("中a");
    f.t.key("backspace");
    f.t.key("backspace");
    f.t.key("backspace");  // nothing left: no event
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].newCharacters, "中a");
    EXPECT_EQ(seen[1].oldText, "");
    EXPECT_EQ(seen[2].text, "中");
    EXPECT_EQ(seen[2].numDeleted, 1);
    EXPECT_EQ(seen[3].text, "");
    EXPECT_EQ(seen[3].target, a.get());
}

struct ShownCase {
    const char* name;
    const char* text;
    bool secure;
    const char* shown;
};
class TextFieldShown : public ::testing::TestWithParam<ShownCase> {};

// Stars count characters and not bytes: "中文" is six bytes but shows "**". The mask affects
// shownText() alone, while text() keeps the real value.
TEST_P(TextFieldShown, SecureFieldsShowOneStarPerCharacter) {
    FieldFixture f;
    engine::TextFieldOptions o;
    o.isSecure = GetParam().secure;
    auto a = f.make("a", o);
    a->setText(GetParam().text);
    EXPECT_EQ(a->shownText().text(), GetParam().shown);
    EXPECT_EQ(a->text(), GetParam().text);
    EXPECT_TRUE(f.log.empty());  // a program's assignment is no event
}

// The lambda turns each case's name into a test name suffix, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TextField, TextFieldShown,
                         ::testing::Values(ShownCase{"plain", "abc", false, "abc"},
                                           ShownCase{"secure", "abc", true, "***"},
                                           ShownCase{"secure_chinese", "中文", true, "**"},
                                           ShownCase{"secure_empty", "", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, OneFieldHasTheKeyboardAtATime) {
    FieldFixture f;
    auto a = f.make("a");
    auto b = f.make("b");
    engine::setKeyboardFocus(a.get());
    f.type("x");
    engine::setKeyboardFocus(b.get());
    f.type("y");
    // The field losing the keyboard reports ended before the new one reports began.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:began:", "a:editing:x", "a:ended:x", "b:began:", "b:editing:y"}));
    EXPECT_EQ(a->text(), "x");
    EXPECT_EQ(b->text(), "y");
    engine::setKeyboardFocus(b.get());  // already focused: nothing
    EXPECT_EQ(f.log.size(), 5u);
}

TEST(TextField, ReturnStartsALineInATextBoxAndLineBreaksStayOutOfAField) {
    FieldFixture f;
    engine::TextFieldOptions box;
    box.multiline = true;
    auto multi = f.make("m", box);
    engine::setKeyboardFocus(multi.get());
    f.type("a");
    f.t.key("return");
    f.type("b");
    EXPECT_EQ(multi->text(), "a\nb");
    EXPECT_EQ(multi->shownText().lines().size(), 2u);

    auto single = f.make("s");
    engine::setKeyboardFocus(single.get());
    // Both kinds of line break are dropped and the letters around them are kept.
    f.type("a\nb\r");
    EXPECT_EQ(single->text(), "ab");
}

TEST(TextField, KeysReachOthersOnlyWhileNoFieldIsFocused) {
    FieldFixture f;
    int appReturns = 0;
    f.t->input.addKeyListener([&](const engine::KeyEvent& k) {
        if (k.keyName == "return") ++appReturns;
        return false;
    });
    auto a = f.make("a");
    f.t.key("return");
    engine::setKeyboardFocus(a.get());
    f.t.key("return");
    engine::setKeyboardFocus(nullptr);
    f.t.key("return");
    // Of three presses, the second went to the focused field, which leaves the first and third.
    EXPECT_EQ(appReturns, 2);
}

TEST(TextField, ARemovedFieldLetsGoOfTheKeyboard) {
    FieldFixture f;
    auto a = f.make("a");
    engine::setKeyboardFocus(a.get());
    a->removeSelf();
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
    EXPECT_FALSE(static_cast<bool>(f.t->input.textSink));
    f.type("lost");
    f.t.key("return");
    // Removal reports no ended event, and neither the later text nor the return key reaches the
    // listener.
    EXPECT_EQ(f.log, std::vector<std::string>{"a:began:"});
    engine::setKeyboardFocus(a.get());  // dead: nobody gets it
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
}

TEST(TextField, AListenerMayRemoveItsFieldOnSubmit) {
    FieldFixture f;
    auto a = f.make("a");
    a->userInput = [&](engine::TextFieldEvent& e) {
        // The field is removed while its own event is still being handled. The test's shared
        // pointer keeps the object alive, so its state can be read afterwards.
        if (e.phase == TextFieldPhase::Submitted) e.target->removeSelf();
    };
    engine::setKeyboardFocus(a.get());
    f.type("ok");
    f.t.key("return");
    EXPECT_TRUE(a->isDead());
    EXPECT_EQ(engine::keyboardFocus(f.t.e()), nullptr);
    f.type("more");
    EXPECT_EQ(a->text(), "ok");
}

TEST(TextField, CaretShowsOnlyWithFocusAndLongTextKeepsItsEndInSight) {
    FieldFixture f;
    auto a = f.make("a");
    a->setText(std::string(200, 'w'));
    const auto& shown = a->shownText();
    EXPECT_EQ(shown.anchorX, 1);  // right end at the right edge
    // The reference taken above is kept across this call, so the next check also shows that the
    // same text object is re-anchored once the text fits again.
    a->setText("w");
    EXPECT_EQ(shown.anchorX, 0);
    engine::setKeyboardFocus(a.get());
    int visibleRects = 0;
    // The caret is recognised by its shape, a visible Rect stored 2 wide. Another visible child
    // like that would break the count.
    for (const auto& c : a->children())
        if (c->kind == engine::Kind::Rect && c->isVisible && c->storedWidth() == 2) ++visibleRects;
    EXPECT_EQ(visibleRects, 1);
}
