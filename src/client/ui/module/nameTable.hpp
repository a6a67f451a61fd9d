#pragma once
// The name tables that Group and Container share, and their one-level lookup `f`.
#include <string>
#include <unordered_map>

#include "engine/display.hpp"

namespace ui {

struct NameTable {
    // Name to object: what f looks in. The layout loader fills it (and childObjsTag).
    std::unordered_map<std::string, engine::ObjectPtr> childObjs;
    // ActionTag (as text) to object, filled by the layout loader.
    std::unordered_map<std::string, engine::ObjectPtr> childObjsTag;

    // The object registered under the name, or null; one level deep only.
    engine::DisplayObject* f(const std::string& name) const {
        auto it = childObjs.find(name);
        return it == childObjs.end() ? nullptr : it->second.get();
    }
    template <class T>
    T* f(const std::string& name) const {
        return dynamic_cast<T*>(f(name));
    }
};

}  // namespace ui
