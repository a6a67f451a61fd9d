#pragma once
// The item bag "home.propsView": three tabs over one screen. Items: the grid of held props,
// the detail panel with its countdown and the action the prop's status allows, item use one
// at a time or by amount, and the result windows; the props with dialogs of their own
// (rename, figure change, servant items, recruit props). Crafting: the recipe cards and the
// craft dialog. Outfits: costumes and titles put on and off, their reveal and a title's
// declaration.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/scene/home/bag/propsViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"
#include "engine/scrollview.hpp"

namespace client {

class PropModel;
class ServantModel;
class Tab;

class PropsView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "home.propsView";
    static constexpr const char* kModule = "scene.home.propsView";
    static constexpr const char* kLayout = "assets/json/propsView.json";
    static constexpr const char* kRenameLayout = "assets/json/default/renameBox.json";
    static constexpr const char* kRoleLayout = "assets/json/roleCreateView.json";
    static constexpr const char* kRedDot = "assets/image/other/red.png";
    static constexpr int kItems = 1, kCrafting = 2, kOutfits = 3;
    static constexpr int kColumns = 5, kMinCells = 25;
    static constexpr double kColumnGap = 139, kRowGap = 140, kClothRowGap = 151;
    // The recipe list's top and foot; on the crafting tab the top background, lengthened
    // over the detail's place, reaches down to the foot, under every row of cards.
    static constexpr double kCraftTop = 190, kCraftBottom = 1330;
    static constexpr int64_t kRenameProp = 25, kFigureProp = 86, kSelkProp = 99;
    static constexpr int64_t kSkillExpProp = 27, kBookExpProp = 28;
    static constexpr int64_t kTickMs = 1000, kSlideMs = 100, kFigureTapMs = 50;
    static constexpr double kResultBase = 320, kResultRow = 150;
    static constexpr double kAmountFrom = 5;  // held this many, a use asks for the amount
    static constexpr double kGridWidth = 700, kGridHeight = 730, kGridTop = 600;
    static constexpr double kCellLeft = 72, kCellTop = 67, kCellHalf = 58, kGridPad = 10;
    static constexpr double kRedDotX = 72, kRedDotY = -26;

    explicit PropsView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Loads the layout and opens a tab (1 items, 2 crafting, 3 outfits).
    void createMain(int tab = kItems);
    // Switches to a tab: plays "button", empties the content and builds the tab.
    void refreshContent(int tab);
    // One prop in the detail panel; the empty state for none.
    void showDetail(PropModel* prop);
    // Appends the props new to the bag to the current grid tab's list and redraws it.
    void refreshAndAddProps(const json& newProps);

    // The figure picker over the screen; onConfirm gets the chosen figure id.
    engine::GroupPtr createRole(std::function<void(int64_t)> onConfirm);

    int tab() const { return tab_; }
    const std::vector<PropModel*>& list() const { return list_; }
    PropModel* shown() const;
    ui::LayoutGroup* layout() const { return layout_.get(); }
    PropsViewModel& model() { return *model_; }
    // The grid tab's scroll view and its cell count (null and 0 on the crafting tab).
    engine::ScrollView* grid() const;
    int cells() const { return cells_; }

private:
    // Layout parts kept while the layout lives.
    engine::DisplayObject* part(const std::string& dotted) const;
    void setText(const std::string& dotted, const std::string& text) const;

    // Items and outfits grids.
    void buildGridTab(bool cloth);
    void drawGrid();
    bool isGreyed(const PropModel& p) const;

    // Detail panel.
    void detailCommon(PropModel& p);
    void tick();
    void detailItem(PropModel& p);
    void detailCloth(PropModel& p);

    // Use.
    void onUse(int64_t propID);
    void useStep(int64_t propID, double num, const json& attach, std::function<void(const json&)> done);
    void genericUse(PropModel& p);
    void openAmount(PropModel& p, std::function<void(int64_t)> done);
    void showResult(const std::string& name, int64_t amount, const json& awards);
    void showIconWindow(const std::string& title, const json& awards);
    void showFigureWindow(const std::string& title, const json& awards);
    bool opensAmount(const PropModel& p) const;

    // Special items.
    void openRename(PropModel& p);
    void confirmRename(const std::string& name);
    void openFigure();
    void confirmFigure(int64_t figureID);
    void buildFigureGrid(int tab);
    void pressFigure(int index);
    void openServantPicker(PropModel& p);
    void servantUse(int64_t propID, int64_t servantID, int row, int64_t amount);
    std::string servantValue(int64_t propID, ServantModel& s);
    void redrawServantHeader(int64_t propID);
    bool isRecruitDone(const PropModel& p) const;

    // Crafting.
    void buildCompound();
    void refreshGlows();
    void refreshRedDot();
    void openCraft(const json& recipe);
    void drawCraftParts(const json& recipe);
    void craft(const json& recipe);

    // Outfits.
    void wear(int64_t propID);
    void showReveal(PropModel& p, int64_t oldHonor);
    void openDeclare(int64_t propID);
    void closeKeyboard();

    // A full-screen dark layer that takes every touch; a tap on it runs onTap.
    std::shared_ptr<engine::Rect> backdrop(engine::Group* parent, double alpha, std::function<bool()> onTap);
    // A labelled button in the bag's brown ink, of an image and its "_over" image.
    static CommonButtonOptions brownButton(const std::string& text, const std::string& path, engine::Group* parent);
    // A vertical list across the screen, from top down to height.
    static engine::ScrollViewOptions listOptions(engine::Group* parent, double top, double height);
    void playButton();

    Context& c_;
    std::shared_ptr<PropsViewModel> model_;
    ui::LayoutPtr layout_;
    int tab_ = 0;
    std::shared_ptr<Tab> tabs_[3];
    std::vector<PropModel*> list_;
    std::function<void(const json&)> addProps_;
    std::shared_ptr<engine::ScrollView> grid_;
    int cells_ = 0;
    double topBgHeight_ = 0;
    double useX_ = 0;
    engine::Color timeColor_{1, 1, 1, 1};
    int64_t shownID_ = 0;
    std::weak_ptr<engine::DisplayObject> shownIcon_;
    engine::TimerHandle tick_;

    // Crafting tab and dialog.
    struct Card {
        json recipe;
        std::weak_ptr<engine::DisplayObject> glow;
    };
    std::vector<Card> cards_;
    std::weak_ptr<engine::DisplayObject> redDot_;
    std::weak_ptr<engine::Group> craft_, craftParts_;

    // Figure picker.
    struct Picker {
        std::weak_ptr<engine::Group> group, grid, big;
        ui::LayoutPtr layout;
        std::function<void(int64_t)> onConfirm;
        std::vector<std::weak_ptr<engine::DisplayObject>> frames;
        std::shared_ptr<Tab> tabs[2];
        int tab = 0;
        int selected = -1;
    } picker_;

    // Servant picker rows: the value shown before the next use.
    struct ServantRow {
        int64_t servantID = 0;
        double value = 0;
        std::weak_ptr<engine::Group> row;
        std::weak_ptr<engine::DisplayObject> valueText;
    };
    std::vector<ServantRow> servantRows_;
    std::weak_ptr<engine::Group> servantPicker_;
    std::weak_ptr<engine::DisplayObject> servantHeader_;
};

}  // namespace client
