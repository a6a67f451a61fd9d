#pragma once
// Registers the view models the shared interface asks through getModel: the residence's
// (home.homeView) and the event models of the icon strip (active.*View).
namespace client {

class Context;
struct NetCaller;

// net: the transport the models send with; none: the context's gNet.
void registerSharedViewModels(Context& c, NetCaller* net = nullptr);

}  // namespace client
