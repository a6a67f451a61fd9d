#pragma once
// The role-creation panel of the server-area scene (`createRole`): a figure picker (ten
// male and ten female heads on two tabs, the chosen one shown large), a name field with
// a random name, and the create button that sends the creation and opens the story.
#include <memory>
#include <string>

#include "client/context.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/scope.hpp"

namespace client {

class RouteViewModel;

class RoleCreatePanel {
public:
    static constexpr const char* kLayout = "assets/json/roleCreateView.json";
    static constexpr const char* kCell = "assets/image/bg/bg166.png";
    static constexpr const char* kCellOver = "assets/image/image9/image84.png";
    static constexpr const char* kFrame = "assets/image/image9/image84.png";
    static constexpr const char* kStoryScene = "default.storyView";
    static constexpr const char* kHolder = "请输入昵称";
    static constexpr int kFigures = 10;
    static constexpr int64_t kFemaleBase = 1000;
    static constexpr double kCellGap = 150;
    static constexpr double kCellWidth = 120, kCellHeight = 140;
    static constexpr double kSlide = 616;
    static constexpr int64_t kSlideMs = 100;
    static constexpr int64_t kFieldMoveMs = 100;
    static constexpr double kBigScale = 1.6;
    // The large figure is cut to the panel's upper part, its head near the top.
    static constexpr double kClipWidth = 700, kClipHeight = 520, kBigY = 286;
    static constexpr int kOfficeLV = 18;

    RoleCreatePanel(Context& c, std::shared_ptr<RouteViewModel> model);
    ~RoleCreatePanel();
    RoleCreatePanel(const RoleCreatePanel&) = delete;
    RoleCreatePanel& operator=(const RoleCreatePanel&) = delete;

    // Builds the panel over the scene, on tab 1.
    void open(engine::Group* parent);
    // Tab 1: the male figures 1 to 10; tab 2: the female 1001 to 1010. Builds the grid and
    // presses one cell at random.
    void showTab(int tab);
    // Presses the cell at that place (0 to 9) of the grid shown.
    void pressCell(int index);
    void randomName();
    void create();

    int tab() const { return tab_; }
    int64_t figureID() const { return figureID_; }
    int selectedCell() const { return selected_; }
    ui::InputField* nameField() const { return field_.lock().get(); }
    engine::GroupPtr group() const { return group_.lock(); }
    // The large figure shown now (null before the first pick).
    engine::GroupPtr bigFigure() const { return big_.lock(); }

    static int64_t figureAt(int tab, int index) { return (tab == 2 ? kFemaleBase : 0) + index + 1; }

private:
    engine::GroupPtr makeFigure(int64_t id, double scale) const;
    void showBig(int64_t id, bool fromRight);
    void moveField(bool up);
    void sound() const;
    void closeKeyboard() const;
    bool alive() const;

    Context& c_;
    std::shared_ptr<RouteViewModel> model_;
    ui::LayoutPtr layout_;
    std::weak_ptr<engine::Group> group_, big_, grid_, frame_, createGroup_;
    std::weak_ptr<ui::InputField> field_;
    std::weak_ptr<ui::Button> tabs_[2];
    int tab_ = 0;
    int selected_ = -1;
    int64_t figureID_ = 0;
    double fieldY_ = 0;
    engine::Scope scope_;  // what the panel hands out ends with it
};

}  // namespace client
