#pragma once
// The home scene "home.homeView", for now the least one: the role's name.
#include "client/context.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class HomeView : public ui::Scene {
public:
    explicit HomeView(Context& c) : c_(c) {}
    void create(engine::SceneEvent& e) override;

private:
    Context& c_;
};

}  // namespace client
