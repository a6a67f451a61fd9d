#pragma once
// The expedition's view model ("map.taofaView"); for now its gate.
#include <cstdint>
#include <utility>

#include "client/scene/map/gateModel.hpp"

namespace client {

class TaofaViewModel : public GateModel {
public:
    using GateModel::GateModel;
    static constexpr int64_t kOpenMapID = 80;
    // Whether the campaign has passed map 80, and that map's id.
    std::pair<bool, int64_t> getIsOpen() const;
};

}  // namespace client
