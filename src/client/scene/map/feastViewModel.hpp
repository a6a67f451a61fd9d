#pragma once
// The banquets' view model ("map.feastView"); for now its gate.
#include "client/scene/map/gateModel.hpp"

namespace client {

class FeastViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // The office level is above 4.
    bool getIsOpen() const;
};

}  // namespace client
