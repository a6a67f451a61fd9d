/*
 * Turns the raid rows' opening hours into game times, counted back from the end of the day.
 */
#include "client/scene/map/raidViewModel.hpp"

#include "client/modules.hpp"
#include "client/util/loose.hpp"

namespace client {

std::array<double, 6> RaidViewModel::getStartOverTimeTable() const {
    const double end = c_.timelib->get24Sec();
    const nlohmann::json& raid = c_.serverData->table("raid");
    // Hour 20 gives end - 14400, four hours before the end.
    auto at = [&](size_t row, const char* key) { return end - (24 - loose::num(loose::at(raid, row), key, 0)) * 3600; };
    return {end, end - 86399, at(1, "pStart"), at(1, "pEnd"), at(2, "pStart"), at(2, "pEnd")};
}

}  // namespace client
