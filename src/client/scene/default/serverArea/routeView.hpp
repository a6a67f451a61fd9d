#pragma once
// The server-area scene "default.routeView": the chosen area and the enter button over the
// shared entry layout, the server list, the contact panel, the account and test-route
// switches, a notice page once per run and the code-update check once per run. Entering
// runs the role query: the role-creation panel without a role, the role login with one.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class RouteViewModel;
class RoleCreatePanel;

class RouteView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kModule = "scene.default.routeView";
    static constexpr const char* kName = "default.routeView";
    static constexpr const char* kContactLayout = "assets/json/default/contentUs.json";
    static constexpr const char* kSky = "assets/image/bg/bg192.jpg";
    static constexpr const char* kTestRouteBg = "assets/image/bg/bg4.png";
    static constexpr const char* kTestRouteLabel = "assets/image/btnName/11.png";
    static constexpr const char* kNoticeBg = "assets/image/bg/bg159.png";
    static constexpr const char* kNoticeTitle = "assets/image/title/title97.png";
    static constexpr const char* kNoticeClose = "assets/image/button/btn7.png";
    static constexpr const char* kPageButton = "assets/image/button/btn108.png";
    static constexpr const char* kPageButtonOver = "assets/image/button/btn108_over.png";
    static constexpr const char* kListClose = "assets/image/button/btn118.png";
    static constexpr const char* kNewBadge = "assets/image/other/new.png";
    static constexpr const char* kHomeScene = "home.homeView";
    static constexpr const char* kLoginScene = "default.loginView";
    static constexpr const char* kMaintenance = "当前区服正在维护中....";
    static constexpr const char* kPickArea = "请选择一个区服";
    static constexpr int kEnterEvent = 310;
    static constexpr int64_t kEnterBlockMs = 2000;
    static constexpr double kWebWidth = 609, kWebHeight = 601;
    static constexpr double kRowHeight = 70;

    explicit RouteView(Context& c);
    ~RouteView() override;

    void create(engine::SceneEvent& e) override;
    void destroy(engine::SceneEvent& e) override;

    // Chooses the area the enter button enters and shows it.
    void refreshRoute();
    // The server list dialog, the contact panel and the role-creation panel.
    void createRouteView();
    void createContentUs();
    void createRole();

    // The chosen area's id (null: none) and the model of this opening.
    const json& chosenArea() const { return chosen_; }
    RouteViewModel* model() const { return model_.get(); }
    RoleCreatePanel* rolePanel() const { return rolePanel_.get(); }
    // The server list's page shown (1-based; 0: the dialog is closed).
    int shownPage() const { return shownPage_; }

    // The label and palette colour of an area state; none for a state outside 1 to 4.
    struct StateLook {
        std::string label;
        std::string colour;
    };
    static StateLook stateLook(int state);
    // An area's state: its own, else the route settings'.
    int stateOf(const json& area) const;

private:
    void pressEnter();
    void enter();
    void showPage(int page);
    void closeRouteView(bool animated);
    void popOutAndRemove(const engine::ObjectPtr& panel, const std::weak_ptr<engine::Group>& group);
    void showNotice();
    void checkCodeUpdate();
    void wireRoute(ui::LayoutGroup& layout);
    void tint(engine::DisplayObject* obj, int state) const;
    void sound() const;
    json areas() const;
    const json& other() const;
    bool alive() const;

    Context& c_;
    std::shared_ptr<RouteViewModel> model_;
    std::unique_ptr<RoleCreatePanel> rolePanel_;
    ui::LayoutPtr layout_;
    json chosen_;
    int shownPage_ = 0;
    std::weak_ptr<engine::Group> routeList_, routePanel_, pageList_;
    std::weak_ptr<engine::DisplayObject> areaName_;
};

}  // namespace client
