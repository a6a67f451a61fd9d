#pragma once
// The raid's view model ("map.raidView"); for now its day table.
#include <array>

#include "client/scene/map/gateModel.hpp"

namespace client {

class RaidViewModel : public GateModel {
public:
    using GateModel::GateModel;
    // Game times: [0] end of today, [1] one second after its start, [2]..[3] the wave
    // window, [4]..[5] the boss window (raid rows 1 and 2, hours pStart..pEnd).
    std::array<double, 6> getStartOverTimeTable() const;
};

}  // namespace client
