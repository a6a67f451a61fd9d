/*
 * Scans the campaign map table for rows with a prisoner, to decide whether the prison is open.
 */
#include "client/scene/map/prisonerViewModel.hpp"

#include "client/modules.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

bool PrisonerViewModel::getIsOpen() const {
    const double current = loose::numAt(c_.userModel->data.map, 2, 0);
    for (const json& row : loose::list(c_.serverData->table("map"))) {
        // Relies on rows in ascending mapID: with current 5, rows 1 to 4 are checked and row 5
        // ends the scan.
        if (!(loose::num(row, "mapID", 0) < current)) break;
        if (loose::integer(loose::get(row, "prisonerID")) != 0) return true;
    }
    return false;
}

json PrisonerViewModel::getFirstPrisonerMap() const {
    for (const json& row : loose::list(c_.serverData->table("map")))
        if (loose::integer(loose::get(row, "prisonerID")) != 0) return row;
    return nullptr;
}

}  // namespace client
