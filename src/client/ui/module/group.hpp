#pragma once
// Group: a display group with a name table `childObjs`; `f(name)` finds a
// registered child one level deep, `insertWithTag` inserts and registers.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/display.hpp"

namespace ui {

class Group : public engine::Group {
public:
    Group() { className = "Group"; }

    // Name table: what f looks in. The layout loader fills it (and childObjsTag).
    std::unordered_map<std::string, engine::ObjectPtr> childObjs;
    // ActionTag (as text) to object, filled by the layout loader.
    std::unordered_map<std::string, engine::ObjectPtr> childObjsTag;

    // The object registered under the name, or null; one level deep only.
    engine::DisplayObject* f(const std::string& name) const;
    template <class T>
    T* f(const std::string& name) const {
        return dynamic_cast<T*>(f(name));
    }
    // Inserts the object on top and registers it under the tag.
    void insertWithTag(const std::string& tag, const engine::ObjectPtr& obj);
};
using GroupPtr = std::shared_ptr<Group>;

// A new Group in the parent (null: the stage).
GroupPtr newGroup(engine::Group* parent = nullptr);

}  // namespace ui
