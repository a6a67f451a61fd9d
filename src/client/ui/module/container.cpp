/*
 * Builds a clipping container and gives it its size before it joins the parent.
 */
#include "client/ui/module/container.hpp"

namespace ui {

ContainerPtr newContainer(double width, double height, engine::Group* parent) {
    auto c = std::make_shared<Container>();
    c->setWidth(width);
    c->setHeight(height);
    engine::insertInto(parent, c);
    return c;
}

}  // namespace ui
