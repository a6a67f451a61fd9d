#pragma once
// Parts the boss event's pages and popups share: the strip of text tabs on the event's tab
// buttons, pictures of the event's downloaded art, the one-placeholder format texts of the
// event's configuration, the boss's share of HP and its figure, and rows of award icons.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace client {
class Context;
class Tab;
}  // namespace client

namespace client::multiActive {

// Tabs named "gTab1", "gTab2" ... side by side, centred on (x, y) of the parent, labelled with
// the names. The tab `open` is checked at once; select gets the tab's number from 1 and
// whether the check is the opening one. The tabs live as long as the parent.
void tabs(Context& c, engine::Group& parent, const std::vector<std::string>& names, double x, double y, int open,
          std::function<void(int tab, bool opening)> select);

// A picture of the art folder (documents folder) named `name` at (x, y), at w x h when
// given; a file that is not there draws nothing: an empty group stands in its place.
engine::ObjectPtr artImage(Context& c, engine::Group* parent, const std::string& path, const char* name, double x,
                           double y, std::optional<double> w = std::nullopt, std::optional<double> h = std::nullopt);

// The format text with its first "%s" or "%d" replaced by the value; every other "%" stays
// as it is (the text comes from the server, so it never reaches a printf-family call).
std::string formatOne(const std::string& format, const std::string& value);

// The boss's remaining HP in percent: 0 without a full HP above 0, else blood / maxBlood
// x 100 clamped to 0..100.
double bossPercent(double blood, const nlohmann::json& maxBlood);
// The figure by quarter of the percentage: 1 up to 25, 2 up to 50, 3 up to 75, else 4.
int roleOf(double percent);

// The award icons (with counts, tapping opens the detail) of the list into parent, named
// "award": four to a row `cell` apart from the top, rows `cell` apart; fewer than four
// make one row centred on x 0 with 50 px between the icons.
void awardIcons(Context& c, engine::Group& parent, const nlohmann::json& list, double top, double cell);

}  // namespace client::multiActive
