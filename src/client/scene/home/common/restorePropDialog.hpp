#pragma once
// The dialog that restores a stock with its prop (prop 72 for production, prop 21 for
// court affairs): the prop's icon, name and effect, a number n from 1 to M chosen with a
// slider, minus and plus, and "使用", which hands n on and removes the dialog at once.
#include <functional>
#include <memory>
#include <string>

#include "client/gamelib/gUI_slider.hpp"
#include "client/ui/module/group.hpp"

namespace client {

class Context;
class PropModel;

struct RestorePropDialogOptions {
    const PropModel* prop = nullptr;
    int max = 1;                      // M: the most that may be used
    bool popIn = false;               // production shows the box at once
    std::string useColor = "A0522D";  // label colour of "使用"
    std::function<void(int n)> onUse{};
};

class RestorePropDialog : public ui::Group {
public:
    static constexpr const char* kTitle = "assets/image/title/title129.png";
    static constexpr double kWidth = 700, kHeight = 520;

    RestorePropDialog() { className = "RestorePropDialog"; }

    int n = 1;
    int max = 1;
    SliderPtr slider;
    std::weak_ptr<engine::Text> txtNum;

    // n from a knob position: max(1, ceil(value x M)), never above M.
    static int numberAt(double value, int max);
    // Sets n (held between 1 and M), its text and the knob at n / M.
    void setNum(int value);
};
using RestorePropDialogPtr = std::shared_ptr<RestorePropDialog>;

// Made in parent (the stage when null); null without a prop.
RestorePropDialogPtr createRestorePropDialog(Context& c, engine::Group* parent, const RestorePropDialogOptions& o);

}  // namespace client
