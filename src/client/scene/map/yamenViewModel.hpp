#pragma once
// The court duels' view model ("map.yamenView"); for now its gate.
#include "client/scene/map/gateModel.hpp"

namespace client {

class YamenViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // At least 15 servants of the player record are unlocked.
    bool getIsOpen() const;
};

}  // namespace client
