#pragma once
// The alliance's view model ("map.allianceView"); for now its gate.
#include "client/scene/map/gateModel.hpp"

namespace client {

class AllianceViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // The office level is above 5.
    bool getIsOpen() const;
};

}  // namespace client
