#pragma once
// CheckBox: a toggle with three pictures (default, over, check mark on
// top); a release inside flips "default" (unchecked) and "over" (checked).
#include <memory>
#include <optional>
#include <string>

#include "client/ui/functions.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/scrollTarget.hpp"

namespace ui {

struct CheckBoxOptions {
    ImageSource defaultImage{};  // option "default" (required)
    ImageSource overImage{};     // option "over" (required)
    ImageSource checkImage{};    // option "check" (required)
    engine::Group* parent = nullptr;
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;  // given to the three pictures
    std::optional<TouchArea> bounds{};      // made once; no later change
    std::string status = "default";
    bool isEnabled = true;
    TouchHandler onRelease{};
};

class CheckBox : public Group {
public:
    CheckBox() { className = "CheckBox"; }

    engine::ObjectPtr defaultImage, overImage, checkImage;
    std::shared_ptr<engine::Rect> bounds;

    std::string status;  // "default" unchecked, "over" checked
    bool isEnabled = true;
    bool isFocus = false;
    TouchHandler _onRelease;
    std::weak_ptr<ScrollTarget> view;

    // "default": the default picture; "over": the over picture and the check mark.
    void setStatus(const std::string& s);
    engine::Bounds getBounds() const;
    void setEnabled(bool flag) { isEnabled = flag; }

    bool onTouch(engine::TouchEvent& e);
};
using CheckBoxPtr = std::shared_ptr<CheckBox>;

// Null (and the error logged) when a picture cannot be made.
CheckBoxPtr newCheckBox(const CheckBoxOptions& o);

}  // namespace ui
