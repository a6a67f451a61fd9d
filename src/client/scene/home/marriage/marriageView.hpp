#pragma once
// The marriage hall "home.marriageView": the unmarried and married tabs of the adult
// children with the selected child's top panel, renaming, the action chooser and the
// withdrawal; the success popup and the proposal dialog (marriageView_popups.cpp); the
// offers list, the incoming proposals, the child picker and the cost chooser
// (marriageView_offers.cpp). Every dialog lives in one content group, so that a rebuild
// of the main view removes them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/scene/home/marriage/marriageViewModel.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/loop.hpp"
#include "engine/scrollview.hpp"


namespace client {

class ChildModel;

class MarriageView : public ui::Scene {
public:
    static constexpr const char* kName = "home.marriageView";
    static constexpr const char* kModule = "scene.home.marriageView";
    static constexpr int64_t kNoticeMs = 1200;
    static constexpr int64_t kSuccessFadeMs = 1500, kSuccessAwardMs = 100;
    static constexpr double kOfferHour = 3600;
    static constexpr double kMaxUserID = 2147483648.0;

    explicit MarriageView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Clears the content group and builds the hall on tab 1 (unmarried) or 2 (married).
    void createMainView(int tab = 1);
    // The top panel for the child (none: the first of the tab's list).
    void refreshTop(ChildModel* child = nullptr);
    // Redraws the selected row of the unmarried list.
    void refreshSelect();

    MarriageViewModel& model() { return *model_; }
    int tab() const { return tab_; }
    size_t selected() const { return select_; }
    const std::vector<ChildModel*>& shownList() const { return tab_ == 2 ? married_ : unmarried_; }
    engine::Group* content() const;

private:
    struct Dialog {
        ui::GroupPtr group, panel;
    };
    void playButton();
    CommonButtonPtr button(engine::Group* parent, const std::string& text, const char* name, double x, double y,
                           std::function<void()> fn, int type = 117);
    // A named dialog in the content group over a dim mask; its panel pops in and its close
    // button pops it out, removes it and then runs onClose.
    Dialog dialog(const char* name, double width, double height, std::function<void()> onClose = {});
    void closeDialog(const std::weak_ptr<ui::Group>& group, const std::weak_ptr<ui::Group>& panel,
                     std::function<void()> after);

    void buildTabs(int tab);
    void showTab(int tab);
    void buildBadge();
    void buildBadgeCount();
    void buildUnmarried(engine::Group* area);
    void buildMarried(engine::Group* area);
    // The top panel for the first child and the list below it.
    std::shared_ptr<engine::ScrollView> topAndList(engine::Group* area, ChildModel* first);
    void drawRow(size_t position);
    void selectRow(size_t position);
    void topUnmarried(engine::Group* top, ChildModel& c);
    void topMarried(engine::Group* top, ChildModel& c);
    void tickCountdown(const std::shared_ptr<engine::TimerHandle>& handle, int64_t childID,
                       const std::weak_ptr<engine::Text>& text, const std::weak_ptr<engine::Text>& statusLine);
    void openNaming(ChildModel& c);
    void openChooser(int64_t childID);
    void withdraw(int64_t childID);
    void afterWithdrawal(int64_t childID, int64_t code, const std::string& refund);

    // marriageView_popups.cpp
    void showNotices(size_t number);
    void openSuccess(int64_t childID, size_t playNumber, std::function<void()> onComplete);
    void openProposal(int64_t childID, std::function<void()> onProposed);
    void drawModes(engine::Group* panel, int64_t childID);
    void choose(int64_t childID, const nlohmann::json& cost, int64_t useType, std::function<void()> onProposed,
                std::weak_ptr<ui::Group> dialogGroup);
    void proposalNotice(const ChildModel& c, int64_t marryType);
    // The cost rows of a child from y downwards, each with its "选择".
    void costRows(engine::Group* panel, int64_t childID, double y,
                  std::function<void(const nlohmann::json& cost, int64_t useType)> onChoose);

    // marriageView_offers.cpp
    void openOffers(int64_t childID);
    void drawOffers(int64_t childID);
    void tickOffers(const std::shared_ptr<engine::TimerHandle>& handle);
    void refreshOffers(int64_t childID);
    void openIncoming(std::function<void()> onClose);
    void drawIncoming();
    void rejectAll();
    void openPicker(int64_t sex, int64_t identityID, int64_t requestID, std::function<void()> onDone);
    void drawPicker();
    void openCostChooser(int64_t childID, int64_t requestID, size_t index, std::function<void()> onDone);
    void goldLine(engine::Group* panel, double x, double y);

    Context& c_;
    std::shared_ptr<MarriageViewModel> model_;
    std::weak_ptr<ui::Group> content_, tabArea_, top_, badge_, incomingHolder_;
    std::vector<ChildModel*> married_, unmarried_;
    std::vector<std::weak_ptr<engine::Group>> rows_;
    std::vector<std::weak_ptr<engine::DisplayObject>> lights_;
    int tab_ = 1;
    size_t select_ = 1;

    // The proposal dialog's mode and field.
    int64_t marryType_ = MarriageViewModel::kToOne;
    std::weak_ptr<engine::DisplayObject> numberField_;

    // The offers list: its rows' group, the countdown strip and whether refreshing is free.
    std::weak_ptr<ui::Group> offers_, offerRows_;
    std::weak_ptr<engine::Text> offerCountdown_, offerGold_;
    std::shared_ptr<engine::TimerHandle> offerTimer_;
    bool freeRefresh_ = false;

    // The incoming proposals dialog and the child picker.
    std::weak_ptr<ui::Group> incoming_, incomingList_, picker_, pickerList_;
    struct {
        int64_t sex = 0, identityID = 0, requestID = 0;
        int order = 0;
        std::function<void()> onDone;
    } pick_;
};

}  // namespace client
