#include "client/ui/module/container.hpp"

namespace ui {

engine::DisplayObject* Container::f(const std::string& name) const {
    auto it = childObjs.find(name);
    return it == childObjs.end() ? nullptr : it->second.get();
}

ContainerPtr newContainer(double width, double height, engine::Group* parent) {
    auto c = std::make_shared<Container>();
    c->setWidth(width);
    c->setHeight(height);
    engine::insertInto(parent, c);
    return c;
}

}  // namespace ui
