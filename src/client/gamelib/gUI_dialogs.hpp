#pragma once
// gUI's question box (showTextOption, and showCusOption around a caller's content) and
// the two builders of the framed, stretchable buttons with a text label.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/module/button.hpp"
#include "client/ui/module/group.hpp"
#include "engine/display.hpp"
#include "engine/scope.hpp"

namespace engine {
class Engine;
}

namespace client {

class Context;

struct TextOptionOptions {
    std::vector<std::string> texts{};        // one display line each
    std::function<void()> okListener{};      // after the dialog is gone
    std::function<void()> cancelListener{};  // after the dialog is gone
    int showType = 1;                      // 1: OK and Cancel; 2: OK alone, centred
    double fontSize = 30;
};

// A line of showMultiTextOption: a plain text (the dialog's colour, size and gap) or
// all four given.
struct MultiTextLine {
    MultiTextLine(const char* t) : text(t ? t : "") {}
    MultiTextLine(std::string t) : text(std::move(t)) {}
    MultiTextLine(std::string t, engine::Color c, double s, double g)
        : text(std::move(t)), color(c), size(s), gap(g) {}
    std::string text;
    std::optional<engine::Color> color{};
    std::optional<double> size{}, gap{};
};

struct MultiTextOptionOptions {
    std::vector<MultiTextLine> texts{};
    std::function<void()> okListener{};
    std::function<void()> cancelListener{};
    int showType = 1;
    double fontSize = 30;
    std::string defaultColor = "lightWhite";  // a palette name
    double height = 15;                       // the gap above each line
};

struct CusOptionOptions {
    engine::ObjectPtr obj{};  // the content (required); removed with the dialog
    std::function<void()> okListener{};
    std::function<void()> cancelListener{};
    int showType = 1;
};

// Absent values take each builder's own default.
struct CommonButtonOptions {
    std::optional<std::string> text{};
    std::optional<double> width{}, height{};  // absent: the image's own
    std::optional<double> size{};             // label size
    ui::TouchHandler onRelease{};
    std::optional<std::string> path{}, pathOver{};
    std::optional<int> btnType{};  // images btn<n>.png and btn<n>_over.png; wins over path
    std::optional<std::string> colorHex{};   // label colour, six hex digits
    std::optional<std::string> colorHex2{};  // createCommonButtonNew: outline colour
    engine::Group* parent = nullptr;
};

// The common button: its origin is the button's centre.
class CommonButton : public ui::Group {
public:
    CommonButton() { className = "CommonButton"; }
    ui::ButtonPtr btn;
    engine::ObjectPtr txtLabel;
};
using CommonButtonPtr = std::shared_ptr<CommonButton>;

class GUIDialogs {
public:
    static constexpr const char* kDialogLayout = "assets/json/common/dialog.json";
    static constexpr const char* kButtonSound = "button";
    static constexpr int64_t kPressDelayMs = 2;

    explicit GUIDialogs(Context& c);

    // The dialog group on top of everything (a 0.2 mask, the layout, the text lines); null,
    // with a log line, when the layout cannot be built.
    ui::GroupPtr showTextOption(const TextOptionOptions& o);
    void showCusOption(const CusOptionOptions& o);
    // The question box with lines of their own colour, size and gap.
    ui::GroupPtr showMultiTextOption(const MultiTextOptionOptions& o);

    // Nine-slice images (edges 15, 40, 40, 40) of btn6 or the type, an outlined label.
    // Null when a picture cannot be made.
    CommonButtonPtr createCommonButton(const CommonButtonOptions& o);
    // The same with a plain label (or outlined with colorHex2) 4 points above the centre.
    CommonButtonPtr createCommonButtonNew(const CommonButtonOptions& o);

    // Plays "button" through gMusic when the context has it.
    void playButton();

private:
    struct Box {
        ui::GroupPtr dialog;
        std::shared_ptr<ui::Group> layout;
        ui::Group* gOk = nullptr;
        ui::Group* gCancel = nullptr;
        engine::DisplayObject* imgBg = nullptr;
    };
    std::optional<Box> openBox(const char* who);
    // Each line anchored at its top centre below the lines before it and its gap.
    ui::GroupPtr lines(const char* who, const MultiTextOptionOptions& o);
    void wire(const Box& box, int showType, double buttonsY, double bgHeight, std::function<void()> ok,
              std::function<void()> cancel, bool delayed);
    CommonButtonPtr commonButton(const CommonButtonOptions& o, bool plainLabel);

    Context& c_;
    engine::Engine& e_;
    // Presses still pending when this module goes do nothing.
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
