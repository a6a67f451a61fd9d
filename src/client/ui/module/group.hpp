#pragma once
// Group: a display group with a name table `childObjs`; `f(name)` finds a
// registered child one level deep, `insertWithTag` inserts and registers.
#include <memory>
#include <string>
#include <unordered_map>

#include "client/ui/module/nameTable.hpp"
#include "engine/display.hpp"

namespace ui {

class Group : public engine::Group, public NameTable {
public:
    Group() { className = "Group"; }

    // Inserts the object on top and registers it under the tag.
    void insertWithTag(const std::string& tag, const engine::ObjectPtr& obj);
};
using GroupPtr = std::shared_ptr<Group>;

// A new Group in the parent (null: the stage).
GroupPtr newGroup(engine::Group* parent = nullptr);

}  // namespace ui
