#pragma once
// The prison's view model ("map.prisonerView"); for now its gate and the map it names.
#include <nlohmann/json.hpp>

#include "client/scene/map/gateModel.hpp"

namespace client {

class PrisonerViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // At least one campaign map before the current one holds a prisoner.
    bool getIsOpen() const;
    // The first campaign map row, in map order, whose prisonerID is not 0; null for none.
    nlohmann::json getFirstPrisonerMap() const;
};

}  // namespace client
