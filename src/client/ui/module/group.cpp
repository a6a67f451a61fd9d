/*
 * Inserts children on top and files them by tag; a repeated tag replaces the earlier table entry.
 */
#include "client/ui/module/group.hpp"

namespace ui {

void Group::insertWithTag(const std::string& tag, const engine::ObjectPtr& obj) {
    if (!obj) return;
    insert(obj);
    childObjs[tag] = obj;
}

GroupPtr newGroup(engine::Group* parent) {
    auto g = std::make_shared<Group>();
    engine::insertInto(parent, g);
    return g;
}

}  // namespace ui
