#pragma once
// The wives screen "home.wifeView": the married and not-yet-won tabs, the summons energy
// with random summons, restoring and one-key summons; the visit result, the birth popup and
// the one-key summary (wifeView_result.cpp); the wife detail panel with favour visits, gifts
// and skills (wifeView_detail.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_dialogs.hpp"
#include "client/scene/home/wives/wifeViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class WifeView : public ui::Scene {
public:
    static constexpr const char* kName = "home.wifeView";
    static constexpr const char* kModule = "scene.home.wifeView";
    static constexpr const char* kLayout = "assets/json/wife/wifeView.json";
    static constexpr double kRowHeight = 300, kListWidth = 750, kListHeight = 970, kScrollStep = 310;
    static constexpr int64_t kBlinkMs = 500, kBlinkSpanMs = 2000, kPulseMs = 500, kPresentMs = 1000;
    static constexpr int64_t kFigureFadeMs = 1000, kStripDelayMs = 1000, kStripFadeMs = 1500;
    static constexpr int64_t kFloatGapMs = 200, kFavorFloatMs = 500, kTapAfterMs = 100, kBirthFadeMs = 1000;
    static constexpr int64_t kSummaryMiracleMs = 400, kSummaryTapMs = 500;
    static constexpr int kExpNumStyle = 25;

    // What the visit result shows; favorGain only for favour visits.
    struct Result {
        int64_t wifeID = 0;
        double expGain = 0;
        std::optional<double> favorGain;
        std::optional<int64_t> sex, childID;
        double miracle = 0;
        std::function<void()> done;
    };

    explicit WifeView(Context& c);
    void create(engine::SceneEvent& e) override;

    void createMainView(int64_t isLight);
    // Married tab, rebuilt from scratch; not-yet-won tab.
    void createWife();
    void createFriend();

    void showResult(Result r);
    void showBirth(int64_t sex, int64_t childID);
    void showSummary();

    void openDetail(int64_t wifeID, std::function<void()> onClose);
    void openGifts(int64_t wifeID);
    void openSkills(int64_t wifeID);
    // Shows the skills button's red dot of the open detail panel when a level-up is possible.
    std::function<void()> isAddRed;

    WifeViewModel& model() { return *model_; }
    // The open presentations; null when none is.
    engine::Group* result() const { return alive(result_); }
    engine::Group* birth() const { return alive(birth_); }
    engine::Group* summary() const { return alive(summary_); }
    engine::Group* detail() const { return alive(detail_); }
    engine::Group* gifts() const { return alive(gifts_); }
    engine::Group* skills() const { return alive(skills_); }

private:
    static engine::Group* alive(const std::weak_ptr<engine::Group>& g);
    CommonButtonPtr button(engine::Group* parent, const std::string& text, const char* name, double x, double y,
                           std::function<void()> fn);
    // Rows of 300, built four at a time, one a wife.
    RowViewPtr wifeList(engine::Group& parent, const char* name, const std::vector<int64_t>& ids,
                        std::function<void(RowGroup&, int64_t)> build);
    void buildRow(RowGroup& row, int64_t wifeID);
    void buildFriendRow(RowGroup& row, int64_t wifeID);
    void blink(const engine::ObjectPtr& frame, int legs);
    void tickEnergy();
    void showButtons();
    void randomSummon();
    void present(const WifeViewModel::Outcome& out);
    void openSummonResult(const WifeViewModel::Outcome& out);
    void restoreEnergy();
    void recover();
    void oneKeySummon();
    void clearTab();
    void playButton();
    void stopSound();

    // Detail panel parts.
    void refreshBase();
    void visit(int64_t wifeID);
    void fillSkills(engine::Group& list, int64_t wifeID);
    void floatText(engine::Group* parent, const std::string& text);
    // A framed box over an 80% backdrop, kept in slot; its close button pops it out.
    ui::GroupPtr popupBox(const char* name, const char* maskName, double width, double height,
                          std::weak_ptr<engine::Group>& slot, std::function<void()> afterClose);

    Context& c_;
    std::shared_ptr<WifeViewModel> model_;
    WifeViewModel::Lists lists_;
    int64_t isLight_ = 0;
    std::optional<int> sound_, voice_;
    std::weak_ptr<engine::Group> content_;
    RowViewPtr list_;
    std::map<int64_t, std::weak_ptr<RowGroup>> rows_;
    std::weak_ptr<engine::Text> energyValue_;
    std::weak_ptr<engine::DisplayObject> btnSummon_, btnOneKey_, btnRestore_, tick_;
    double energyMax_ = 0;
    std::weak_ptr<engine::Group> blocker_, result_, birth_, summary_, detail_, gifts_, skills_;
    std::weak_ptr<engine::DisplayObject> banner_;
    int64_t detailWife_ = 0;
    ui::LayoutPtr detailLayout_;
};

}  // namespace client
