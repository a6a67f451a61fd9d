#pragma once
// The server-area scene "default.routeView", for now the least one: the shared layout with
// the newest area's name.
#include "client/context.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class RouteView : public ui::Scene {
public:
    static constexpr const char* kModule = "scene.default.routeView";
    explicit RouteView(Context& c) : c_(c) {}
    void create(engine::SceneEvent& e) override;

private:
    Context& c_;
};

}  // namespace client
