#include "client/ui/module/group.hpp"

namespace ui {

engine::DisplayObject* Group::f(const std::string& name) const {
    auto it = childObjs.find(name);
    return it == childObjs.end() ? nullptr : it->second.get();
}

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
