/*
 * Builds a centred row of text tab groups, hands them to pakTabs and checks the wanted tab,
 * telling the listener which checks belong to this setup.
 */
#include "client/scene/active/multiActiveView_parts.hpp"

#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/modules.hpp"
#include "client/scene/textTab.hpp"

namespace client::multiActive {

void tabs(Context& c, engine::Group& parent, const std::vector<std::string>& names, double x, double y, int open,
          std::function<void(int, bool)> select) {
    constexpr double kGap = 240;
    std::vector<ui::Group*> groups;
    for (size_t i = 0; i < names.size(); ++i) {
        // The row is centred on x: with x 0, three names land on -240, 0 and 240, two names on
        // -120 and 120.
        const double at = x + (static_cast<double>(i) - (static_cast<double>(names.size()) - 1) / 2) * kGap;
        auto g = textTab(&parent, "gTab" + std::to_string(i + 1), at, y, "assets/image/button/btn5.png",
                                   "assets/image/button/btn5_ove.png", names[i]);
        groups.push_back(g.get());
    }
    // Shared with the callback and cleared at the end, so checks made during setup report opening
    // and later ones do not.
    auto opening = std::make_shared<bool>(true);
    auto made = c.gUI->widgets.pakTabs(groups, [opening, select = std::move(select)](int tab) {
        if (select) select(tab, *opening);
    });
    if (open >= 2 && static_cast<size_t>(open) <= made.size() && made[static_cast<size_t>(open - 1)])
        made[static_cast<size_t>(open - 1)]->check();
    *opening = false;
    parent.fields["tabs"] = made;
}

}  // namespace client::multiActive
