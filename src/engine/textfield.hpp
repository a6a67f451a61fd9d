#pragma once
// The platform text field: our own edit box on the window's text input. One field at a
// time has the keyboard focus (kept in the engine); typed text arrives through
// Input::textSink, "backspace" and "return" as key events. Editing appends at the end.
// Headless, Input::text(...) types into the focused field.
#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace engine {

class Engine;
class TextField;

enum class TextFieldPhase { Began, Editing, Submitted, Ended };
const char* textFieldPhaseName(TextFieldPhase p);

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;  // the field's text after the event
    // Editing only: what the event changed.
    std::string oldText;
    std::string newCharacters;
    int numDeleted = 0;
    TextField* target = nullptr;
};

struct TextFieldOptions {
    Group* parent = nullptr;
    double x = 0, y = 0;  // centre
    double width = 0, height = 0;
    bool multiline = false;  // a text box: "return" starts a new line instead of submitting
    std::string text;
    std::string font;
    double fontSize = 24;
    TextAlign align = TextAlign::Left;
    Color textColor{0, 0, 0, 1};
    bool isSecure = false;
    bool hasBackground = true;
    std::string returnKey = "done";
    // Kept for the platforms that have them; the desktop edit box neither corrects nor checks.
    std::string autocorrectionType;
    std::string spellCheckingType;
    std::function<void(TextFieldEvent&)> userInput;
};

class TextField : public Container {
public:
    static constexpr double kPadding = 4;

    explicit TextField(const TextFieldOptions& o);

    // Receives every event of the field.
    std::function<void(TextFieldEvent&)> userInput;
    std::string returnKey;
    std::string autocorrectionType;
    std::string spellCheckingType;

    const std::string& text() const { return text_; }
    // Sets the text without an event, as a program's assignment does on the platform.
    void setText(std::string t);
    bool isSecure() const { return secure_; }
    void setSecure(bool on);
    bool isMultiline() const { return multiline_; }
    bool hasBackground() const;
    bool hasFocus() const { return focused_; }
    // What the field shows: the text, or one star per character when secure.
    const Text& shownText() const { return *shown_; }

protected:
    void markDead() override;

private:
    friend std::shared_ptr<TextField> newTextField(const TextFieldOptions& o);
    friend void setKeyboardFocus(Engine& e, TextField* f);
    void gainFocus();
    void loseFocus();
    void type(const std::string& utf8);
    bool key(const std::string& name, bool down);
    void fire(TextFieldPhase p, const std::string& oldText = {}, const std::string& added = {}, int deleted = 0);
    void relayout();

    Engine* engine_;
    std::string text_;
    bool secure_, multiline_;
    TextAlign align_;
    bool focused_ = false;
    int keyListener_ = 0;
    std::shared_ptr<Rect> background_;
    std::shared_ptr<Text> shown_;
    std::shared_ptr<Rect> caret_;
};

std::shared_ptr<TextField> newTextField(const TextFieldOptions& o);

// Gives the keyboard focus to a field (null: to none). The field that loses it gets
// "ended", the one that gains it "began".
void setKeyboardFocus(Engine& e, TextField* f);
void setKeyboardFocus(TextField* f);  // on the bound engine
TextField* keyboardFocus(Engine& e);

}  // namespace engine
