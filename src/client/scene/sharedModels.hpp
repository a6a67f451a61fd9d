#pragma once
// The view models the shared interface asks through getModel before their screens exist:
// the residence's (home.homeView) and the event models of the icon strip (active.*View).
// Each scene group's registration file calls its part.
namespace client {

class Context;
struct NetCaller;

// net: the transport the models send with; none: the context's gNet.
void registerHomeModels(Context& c, NetCaller* net = nullptr);
void registerActiveModels(Context& c, NetCaller* net = nullptr);

}  // namespace client
