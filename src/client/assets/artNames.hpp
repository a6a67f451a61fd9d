#pragma once
// Names of pictures that are named by an id, for the stand-ins of absent art: a prop's
// icon reads as the prop's name, a servant's or wife's figure as her name, an office plate
// as the office, each from the configuration tables. The engine asks through the resolver
// that `wireArtNames` hands it (placeholder_art.hpp).
#include <string>

namespace client {

class Context;
class ServerData;

// The name of the thing the picture at `path` shows; "" when the path is not one of
// those or the tables have no such row.
std::string artName(const ServerData& tables, const std::string& path);

// Hands the engine the resolver over the context's tables.
void wireArtNames(Context& c);

}  // namespace client
