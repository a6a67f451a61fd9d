#pragma once
// The visits' view model ("map.findView"); for now its gate.
#include "client/scene/map/gateModel.hpp"

namespace client {

class FindViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // The office level has reached findOpenOfficeLV of the player record.
    bool getIsOpen() const;
};

}  // namespace client
