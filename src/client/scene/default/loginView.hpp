#pragma once
// The login scene "default.loginView": for now it keeps the parameters it was opened
// with and, unless told to keep it, drops the channel layer's route data.
#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class LoginView : public ui::Scene {
public:
    static constexpr const char* kModule = "scene.default.loginView";

    explicit LoginView(Context& c) : c_(c) {}

    nlohmann::json params = nlohmann::json::object();
    int opened = 0;

    void create(engine::SceneEvent& e) override;

private:
    Context& c_;
};

}  // namespace client
