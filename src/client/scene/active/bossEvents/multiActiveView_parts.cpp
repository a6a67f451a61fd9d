/*
 * Supplies small building blocks for the event's pages: layout helpers that add objects to a given
 * parent, and pure functions that turn configuration values into text or numbers. They share no
 * state; what must outlast a call, such as the tab list, is stored on the parent group. Input that
 * can't be used yields a neutral result, such as an empty group or 0.
 */
#include "client/scene/active/bossEvents/multiActiveView_parts.hpp"

#include <algorithm>
#include <cmath>

#include "client/context.hpp"
#include "engine/files.hpp"
#include "client/gamelib/gUI_icons.hpp"
#include "client/util/loose.hpp"

#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/textTab.hpp"

namespace client::multiActive {

using json = nlohmann::json;

void tabs(Context& c, engine::Group& parent, const std::vector<std::string>& names, double x, double y, int open,
          std::function<void(int, bool)> select) {
    constexpr double kGap = 240;
    std::vector<ui::Group*> groups;
    for (size_t i = 0; i < names.size(); ++i) {
        // Half the span is taken off so that the strip stays centred: at x 0, three names land on
        // -240, 0 and 240, two on -120 and 120.
        const double at = x + (static_cast<double>(i) - (static_cast<double>(names.size()) - 1) / 2) * kGap;
        auto g = textTab(&parent, "gTab" + std::to_string(i + 1), at, y, "assets/image/button/btn5.png",
                                   "assets/image/button/btn5_ove.png", names[i]);
        groups.push_back(g.get());
    }
    // Shared with the callback, which outlives this call: checks made before the flag is cleared
    // below count as opening, later ones as taps.
    auto opening = std::make_shared<bool>(true);
    auto made = c.gUI->widgets.pakTabs(groups, [opening, select = std::move(select)](int tab) {
        if (select) select(tab, *opening);
    });
    // Numbers below 2 or past the last tab are not checked here.
    if (open >= 2 && static_cast<size_t>(open) <= made.size() && made[static_cast<size_t>(open - 1)])
        made[static_cast<size_t>(open - 1)]->check();
    *opening = false;
    parent.fields["tabs"] = made;
}

engine::ObjectPtr artImage(Context& c, engine::Group* parent, const std::string& path, const char* name, double x,
                           double y, std::optional<double> w, std::optional<double> h) {
    engine::ObjectPtr obj;
    if (engine::files::exists(c.engine.paths, path, engine::BaseDir::Documents)) {
        obj = engine::newImage(nullptr, path, engine::BaseDir::Documents, w, h);
    } else {
        obj = engine::newGroup(nullptr);
    }
    obj->name = name;
    obj->x = x;
    obj->y = y;
    if (parent) parent->insert(obj);
    return obj;
}

std::string formatOne(const std::string& format, const std::string& value) {
    // "Lv %d/%d" with "5" gives "Lv 5/%d". Writing i + 1 on the left avoids the unsigned wrap of
    // size() - 1 on an empty format.
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] == '%' && (format[i + 1] == 's' || format[i + 1] == 'd'))
            return format.substr(0, i) + value + format.substr(i + 2);
    }
    return format;
}

double bossPercent(double blood, const nlohmann::json& maxBlood) {
    const auto full = loose::toNumber(maxBlood);
    // Written as !(x > 0) so that a NaN full HP also gives 0.
    if (!full || !(*full > 0) || !std::isfinite(blood)) return 0;
    return std::clamp(blood / *full * 100, 0.0, 100.0);
}

int roleOf(double percent) {
    // 25 gives 1, 25.1 gives 2; 0 would give 0 and is raised to 1.
    return static_cast<int>(std::clamp(std::ceil(percent / 25), 1.0, 4.0));
}

void awardIcons(Context& c, engine::Group& parent, const nlohmann::json& list, double top, double cell) {
    const json& awards = loose::list(list);
    const size_t n = awards.size();
    std::vector<IconWithNumPtr> made;
    for (const json& f : awards)
        if (auto icon = c.gUI->icons.createIconWithNum(f)) {
            icon->name = "award";
            parent.insert(icon);
            made.push_back(icon);
        }
    // The layout follows the length of the list, not the number of icons that could be made.
    if (n < 4) {
        double total = 0;
        for (auto& icon : made) total += icon->width();
        // Two icons 100 wide total 250, so their centres fall on -75 and 75.
        total += 50 * (made.empty() ? 0 : static_cast<double>(made.size()) - 1);
        double x = -total / 2;
        for (auto& icon : made) {
            icon->x = x + icon->width() / 2;
            icon->y = top;
            x += icon->width() + 50;
        }
        return;
    }
    for (size_t i = 0; i < made.size(); ++i) {
        // With a cell of 150 the columns are -225, -75, 75 and 225; the sixth icon goes to -75 in
        // the second row.
        made[i]->x = -1.5 * cell + static_cast<double>(i % 4) * cell;
        made[i]->y = top + static_cast<double>(i / 4) * cell;
    }
}

}  // namespace client::multiActive
