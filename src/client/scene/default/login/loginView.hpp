#pragma once
// The login scene "default.loginView": the game's title over a moving sky and the start
// button. It makes sure the route data is there, starts the channel login (automatically
// when asked to) and, once the channel layer reports a verified account, resets the
// player record for it and opens the server-area scene.
#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class LoginView : public ui::Scene {
public:
    static constexpr const char* kModule = "scene.default.loginView";
    static constexpr const char* kLayout = "assets/json/routeView.json";
    static constexpr const char* kSky = "assets/image/bg/bg192.jpg";
    static constexpr const char* kTitle = "assets/image/title/title1.png";
    static constexpr const char* kStart = "assets/image/button/btn4.png";
    static constexpr const char* kStartOver = "assets/image/button/btn4_over.png";
    static constexpr const char* kStartLabel = "assets/image/title/title169.png";
    static constexpr const char* kRouteScene = "default.routeView";

    explicit LoginView(Context& c) : c_(c) {}

    nlohmann::json params = nlohmann::json::object();
    int opened = 0;

    void create(engine::SceneEvent& e) override;

    // The sky's two images, the upper first.
    engine::ObjectPtr skyTop() const { return skyTop_.lock(); }
    engine::ObjectPtr skyBottom() const { return skyBottom_.lock(); }
    // What the login-complete callback does with the user centre's reply.
    static void onLoginComplete(Context& c, const std::weak_ptr<engine::Group>& view, const nlohmann::json& reply);

private:
    Context& c_;
    void buildScreen(bool autoLogin);
    void moveSky();
    std::weak_ptr<engine::DisplayObject> skyTop_, skyBottom_;
};

}  // namespace client
