#pragma once
// Container: the platform's clipping container with the lookup `f` of a
// Group. Its name table stays empty until the layout loader fills it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display.hpp"

namespace ui {

class Container : public engine::Container {
public:
    Container() { className = "Container"; }
    std::unordered_map<std::string, engine::ObjectPtr> childObjs;
    // ActionTag (as text) to object, filled by the layout loader.
    std::unordered_map<std::string, engine::ObjectPtr> childObjsTag;
    // The object registered under the name, or null (always null until a layout fills
    // the table).
    engine::DisplayObject* f(const std::string& name) const;
    template <class T>
    T* f(const std::string& name) const {
        return dynamic_cast<T*>(f(name));
    }
};
using ContainerPtr = std::shared_ptr<Container>;

// A clipping container of that size (children drawn only inside its rectangle, centred
// on its position), in the parent (null: the stage).
ContainerPtr newContainer(double width, double height, engine::Group* parent = nullptr);

}  // namespace ui
