#pragma once
// Building parts the event screens share: the full-screen page frame with its title, the
// back button at the top right, a grey disabled button, the claimed stamp and a row of
// award icons with their light.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/gUI_dialogs.hpp"
#include "client/ui/module/button.hpp"
#include "engine/display.hpp"

namespace client {
class Context;
}

namespace client::activePage {

// A touch blocker, the background and the top frame with the title image; returns the
// background (the page's "is it still there" object).
engine::ObjectPtr frame(engine::Group& parent, const std::string& title,
                        const std::string& background = "assets/image/bg/bg1.jpg");
// The image button at the top right, named "btnBack".
void backButton(engine::Group& parent, const std::string& image, std::function<void()> fn);
// A common button of that text; disabled and grey when not enabled.
std::shared_ptr<CommonButton> button(Context& c, engine::Group& parent, const std::string& text, const char* name,
                                     double x, double y, bool enabled, std::function<void()> fn = {});
void disable(CommonButton& btn);
// The "btn36" image button with its label, named `name`.
ui::ButtonPtr imageTextButton(engine::Group& parent, const std::string& text, const char* name, double x, double y,
                              ui::TouchHandler fn);
// The award icons of the formats, `perRow` to a row from (left, top), `cell` apart, with
// empty frames up to full rows; real rewards carry the looping "box_light". Returns the
// number of rows (at least one).
int awardRows(Context& c, engine::Group& parent, const nlohmann::json& formats, int perRow, double left, double top,
              double cellW, double cellH, double scale = 1, bool light = true);
// Rows of `perRow` needed for n items; one for none.
int rowsOf(size_t n, int perRow);

// A ranking popup over a dim layer of its own, in the standard box: the header row, one row
// per entry (medals for places 1-3 with their colours, the plain mark with the number from
// 4 on) and the own panel. Its close button plays "button", calls onClose, pops it out and
// removes it. Pops itself in.
struct RankEntry {
    std::string name, value;
};
struct RankPopupOptions {
    double dim = 0.5;
    std::string title;
    std::string nameColumn, valueColumn;
    std::vector<RankEntry> rows;
    std::string ownName, ownRank, ownValue;
    double ownValueX = 40;  // panel x of the own value line, from the panel's centre
    std::function<void()> onClose;
    double boxWidth = 706, boxHeight = 1090;
    std::string separator = "assets/image/other/rule.png";
    bool outlinedPlace = false;   // places from 4 on in outlined text, not number images
    bool callAfterClose = false;  // onClose once the popup is gone, not before it pops out
};
engine::GroupPtr rankPopup(Context& c, engine::Group& parent, const RankPopupOptions& o);

}  // namespace client::activePage
