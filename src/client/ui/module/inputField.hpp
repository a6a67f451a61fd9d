#pragma once
// The kit's text entry: shows its text (or a grey placeholder) as an ordinary text, and
// only while the player edits puts a native text field in its place.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/consts.hpp"
#include "engine/display.hpp"
#include "engine/textfield.hpp"

namespace ui {

struct InputFieldOptions {
    double width = 0, height = 0;
    double x = 0, y = 0;
    std::string text;
    engine::Color textColor{0, 0, 0, 1};
    std::string holder;
    engine::Color holderColor{0.5, 0.5, 0.5, 1};
    std::string align = "left";  // "left", "right", anything else centres
    std::string font = _DefaultFont;
    double size = 22;
    bool isSecure = false;
    bool isMultiText = false;
    bool hasBackground = false;
    std::string autocorrectionType = "UITextAutocorrectionTypeNo";
    std::string spellCheckingType = "UITextSpellCheckingTypeNo";
    std::function<void(engine::TextFieldEvent&)> inputListener;
};

class InputField : public engine::Container {
public:
    static constexpr double kTextTop = 10;  // the texts' top below the field's top

    explicit InputField(const InputFieldOptions& o);

    std::shared_ptr<engine::Rect> sensor;
    std::shared_ptr<engine::Text> objText;
    std::shared_ptr<engine::Text> objHolder;
    std::shared_ptr<engine::TextField> tempInput;  // only while editing
    // Sees every native event while editing, before the field handles it.
    std::function<void(engine::TextFieldEvent&)> inputListener;

    // Always the real text, never the stars of a secure field; follows the native field
    // while editing.
    const std::string& text() const { return text_; }
    // What assigning `text` runs.
    void setText(const std::string& text);
    bool isEditing() const { return tempInput != nullptr; }

protected:
    void markDead() override;

private:
    friend std::shared_ptr<InputField> newInputField(const InputFieldOptions& o);
    bool onSensorTouch(engine::TouchEvent& e);
    void openEditor();
    void onNative(engine::TextFieldEvent& e);

    std::string text_;
    InputFieldOptions options_;
    bool focused_ = false;
};

// Made on the stage; callers insert it.
std::shared_ptr<InputField> newInputField(const InputFieldOptions& o);

}  // namespace ui
