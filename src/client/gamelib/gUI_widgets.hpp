#pragma once
// gUI's small pieces: the toast, numbers drawn from character images, the on/off slide
// switch, tabs made from prepared groups and progress bars made from bar images.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "client/ui/module/button.hpp"
#include "client/ui/module/group.hpp"
#include "engine/display.hpp"

namespace engine {
class Engine;
}

namespace client {

class Context;

// A number or a text, drawn as its text (numbers in their shortest text: 5, 2.5).
struct NumText {
    NumText(const char* t) : text(t ? t : "") {}
    NumText(std::string t) : text(std::move(t)) {}
    NumText(int n) : text(std::to_string(n)) {}
    NumText(long long n) : text(std::to_string(n)) {}
    NumText(double n);
    std::string text;
};

struct NumImgOptions {
    NumText num = 0;
    int imgType = 1;
    double xSpan = 0, ySpan = 0;
    engine::Group* parent = nullptr;  // none: the stage
    double x = 0, y = 0;
    std::string diret = "horizontal";  // "vertical" stacks; anything else puts all at 0
};

class Switch;
struct SwitchEvent {
    Switch* target = nullptr;
};

struct SwitchOptions {
    bool isON = true;
    std::function<void(const SwitchEvent&)> listener{};
};

// The slide switch: the on background, the off background (masked, the mask following the
// knob) and the knob, all centred on the switch's origin.
class Switch : public ui::Group {
public:
    static constexpr const char* kOnPath = "assets/image/other/on.png";
    static constexpr const char* kOffPath = "assets/image/other/off.png";
    static constexpr const char* kMaskPath = "assets/image/other/mask.jpg";
    static constexpr const char* kFlagPath = "assets/image/other/flag.png";
    static constexpr int64_t kSlideMs = 50;

    Switch() { className = "Switch"; }

    bool isON = true;
    std::function<void(const SwitchEvent&)> listener;
    std::shared_ptr<engine::Image> imgOn, imgOff, flag;

    // Puts knob and mask on the side at once; no listener.
    void setIsON(bool on);
    // How far the knob stands from the centre: (switch width - knob width) / 2.
    double range() const;

    bool onTouch(engine::TouchEvent& e);

private:
    void place(double knobX);
    bool focused_ = false;
    bool dragged_ = false;
    double offset_ = 0;  // knob x minus finger x, in the switch's coordinates
};
using SwitchPtr = std::shared_ptr<Switch>;

struct TabOptions {
    std::function<void()> listener{};  // after check()
    std::string defaultColor = "color1";
    std::string defaultStrokeColor = "color2";
    std::string overColor = "lightWhite";
    std::string overStrokeColor = "black";
    double defaultNameY = 6;
    double overNameY = 2;
    std::function<void()> onLoseCheck{}, onHover{}, outHover{};
};

// What pakTab gives a tab group: it lives as long as the group (kept in its fields).
class Tab {
public:
    static constexpr const char* kField = "gUI.tab";

    // true: the button disabled, shown pressed, the over look; false: enabled, normal, the
    // default look, then onLoseCheck.
    void setChecked(bool checked);
    // setChecked(true), then the listener.
    void check();
    bool imageMode() const { return imageMode_; }

private:
    friend class GUIWidgets;
    void overLook();
    void defaultLook();
    TabOptions o_;
    bool imageMode_ = false;
    std::weak_ptr<ui::Button> btn_;
    std::weak_ptr<engine::DisplayObject> name_, imgDefault_, imgOver_;
};

// The progress proxy of a bar image: `value` 0..100 through setValue; every other property
// is read from and written to the image.
class ProgressProxy : public engine::DisplayObject {
public:
    static constexpr const char* kField = "gUI.packProgress";

    ProgressProxy() : engine::DisplayObject(engine::Kind::Custom) {}

    // Nothing once the image is gone; else clamps to 0..100, stores it (also in the
    // image's field "value") and sets the mask's offset to width x v / 100.
    void setValue(double v);
    double value() const { return value_; }
    std::shared_ptr<engine::DisplayObject> image() const { return image_.lock(); }
    // The mask's horizontal offset from its empty place (0 until the first assignment).
    double maskOffset() const;

    bool setProperty(std::string_view key, double v) override;
    std::optional<double> getProperty(std::string_view key) const override;

private:
    friend class GUIWidgets;
    std::weak_ptr<engine::DisplayObject> image_;
    double value_ = 0;
};
using ProgressProxyPtr = std::shared_ptr<ProgressProxy>;

class GUIWidgets {
public:
    static constexpr const char* kToastPanel = "assets/image/image9/image41.png";

    explicit GUIWidgets(Context& c);

    // A panel with the text at the screen centre, on top of everything; fades in over
    // 100 ms, and `ms` after the call fades out over 100 ms and is removed.
    ui::GroupPtr toast(const std::string& text, int64_t ms = 1000);
    // One image per character from "assets/image/num/<imgType>/<name>.png".
    ui::GroupPtr createNumImg(const NumImgOptions& o);
    // The image name of a character: itself, but for the ten symbols of their own.
    static std::string numImageName(std::string_view character);
    static std::string numImagePath(int imgType, std::string_view character);

    SwitchPtr createSwitch(const SwitchOptions& o = {});
    // The group's parts by tag: `btn` and either `btnName` (colour mode) or `imgDefault` and
    // `imgOver` (image mode, which wins). Null when the group has no `btn` button.
    std::shared_ptr<Tab> pakTab(ui::Group& tab, TabOptions o);
    // A strip of tabs over the groups (a null group gives a null tab): checking one
    // unchecks the others and calls select with its number from 1; the first is checked now.
    std::vector<std::shared_ptr<Tab>> pakTabs(const std::vector<ui::Group*>& groups, std::function<void(int)> select);
    // Null for no image.
    ProgressProxyPtr pakProgress(const engine::ObjectPtr& bar, std::optional<double> value = std::nullopt);

private:
    engine::Engine& e_;
};

}  // namespace client
