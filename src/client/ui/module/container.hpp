#pragma once
// Container: the platform's clipping container with the lookup `f` of a
// Group. Its name table stays empty until the layout loader fills it.
#include <memory>
#include <string>
#include <unordered_map>

#include "client/ui/module/nameTable.hpp"
#include "engine/display.hpp"

namespace ui {

// Its name table stays empty (f finds nothing) until a layout fills it.
class Container : public engine::Container, public NameTable {
public:
    Container() { className = "Container"; }
};
using ContainerPtr = std::shared_ptr<Container>;

// A clipping container of that size (children drawn only inside its rectangle, centred
// on its position), in the parent (null: the stage).
ContainerPtr newContainer(double width, double height, engine::Group* parent = nullptr);

}  // namespace ui
