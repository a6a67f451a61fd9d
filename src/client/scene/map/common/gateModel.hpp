#pragma once
// The least of a building's view model the city map asks before the building's own screen
// exists: its gate. Each feature's model module extends its class.
#include "client/scene/viewModel.hpp"

namespace client {

class Context;

class GateModel : public ViewModel {
public:
    explicit GateModel(Context& c) : c_(c) {}

protected:
    Context& c_;
};

}  // namespace client
