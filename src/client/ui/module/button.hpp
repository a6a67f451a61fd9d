#pragma once
// Button: a two-picture push button with an optional label, following the
// touch conventions of the kit; inside a scroll view (`view`) it hands a touch that
// moves more than 5 points over to the view.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/consts.hpp"
#include "client/ui/functions.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/scrollTarget.hpp"

namespace ui {

using TouchHandler = std::function<void(engine::TouchEvent&)>;

// A touch area: `width` by `height` centred on (`x`, `y`) of the widget.
struct TouchArea {
    double width = 0, height = 0;
    double x = 0, y = 0;
};

// How far (either axis, strictly more than this) a press may travel before the scroll
// view takes it over.
inline constexpr double kScrollHandOver = 5;

struct ButtonOptions {
    ImageSource defaultImage{};  // option "default" (required)
    ImageSource overImage{};     // option "over" (required)
    engine::Group* parent = nullptr;
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;  // given to both pictures
    std::optional<TouchArea> bounds{};
    std::string status = "default";
    bool isEnabled = true;
    std::optional<std::string> text{};  // no text: no label
    std::string font = _DefaultFont;
    double size = 30;
    engine::Color defaultColor{1, 1, 1, 1};
    std::optional<engine::Color> overColor{};  // absent: defaultColor
    TouchHandler onPress{}, onHover{}, outHover{}, onRelease{};
};

class Button : public Group {
public:
    Button() { className = "Button"; }

    engine::ObjectPtr defaultImage;         // shown in status "default"
    engine::ObjectPtr overImage;            // shown in status "over"
    std::shared_ptr<engine::Text> textObj;  // the label, when one was given
    std::shared_ptr<engine::Rect> bounds;   // the touch area, when one was given
    engine::Color defaultColor{1, 1, 1, 1};  // label colours (the label's fields)
    engine::Color overColor{1, 1, 1, 1};

    std::string status;  // "default" or "over"
    bool isEnabled = true;
    bool isFocus = false;
    // Read at every touch event: screens may set or replace them at any time.
    TouchHandler _onPress, _onHover, _outHover, _onRelease;
    std::weak_ptr<ScrollTarget> view;

    void setStatus(const std::string& s);
    // Content bounds of the touch area when there is one, else of the whole button.
    engine::Bounds getBounds() const;
    void setEnabled(bool flag) { isEnabled = flag; }
    void setText(const std::string& text);
    std::optional<std::string> getText() const;
    void setDefaultTextColor(const engine::Color& c);
    void setOverTextColor(const engine::Color& c);
    void setBounds(const TouchArea& area);

    // The touch listener; true when handled.
    bool onTouch(engine::TouchEvent& e);
};
using ButtonPtr = std::shared_ptr<Button>;

// Null (and the error logged) when a picture cannot be made.
ButtonPtr newButton(const ButtonOptions& o);

}  // namespace ui
