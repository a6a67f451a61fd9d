#pragma once
// The trade's view model ("map.tradeView"); for now its gate.
#include "client/scene/map/gateModel.hpp"

namespace client {

class TradeViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // The office level is above 9.
    bool getIsOpen() const;
};

}  // namespace client
