#include "client/scene/textTab.hpp"

#include "client/gamelib/gUI_parts.hpp"
#include "client/ui/module/button.hpp"

namespace client {

ui::GroupPtr textTab(engine::Group* parent, const std::string& name, double x, double y, const std::string& normal,
                     const std::string& over, const std::string& label) {
    auto g = ui::newGroup(parent);
    g->name = name;
    g->x = x;
    g->y = y;
    ui::ButtonOptions bo;
    bo.defaultImage = normal;
    bo.overImage = over;
    auto btn = ui::newButton(bo);
    btn->name = "btn";
    g->insertWithTag("btn", btn);
    auto txt = guiparts::text(nullptr, label, 26);
    txt->name = "btnName";
    g->insertWithTag("btnName", txt);
    return g;
}

}  // namespace client
