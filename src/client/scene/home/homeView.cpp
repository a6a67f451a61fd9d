/*
 * Writes the role's nickname in the middle of the home scene, once the base scene's create has
 * run.
 */
#include "client/scene/home/homeView.hpp"

#include "client/model/userModel.hpp"
#include "client/ui/consts.hpp"
#include "engine/engine.hpp"

namespace client {

void HomeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    engine::TextOptions o;
    o.parent = view.get();
    o.text = c_.userModel->data.nickName;
    o.x = ui::_MW;
    o.y = ui::_MH;
    o.fontSize = 30;
    auto name = engine::newText(o);
    name->name = "txtNickName";
}

}  // namespace client
