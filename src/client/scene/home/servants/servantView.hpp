#pragma once
// The servant screen "home.servantView": the roster of unlocked servants as cards, and the
// detail view of one servant: the upper panel (figure, level, attributes, the silver bar
// with the level-up or promotion button) and the lower panel with its books, skills and
// halos tabs. Level-up, books, promotion with its result popup, the attribute breakdown,
// skills and halos draw into the detail view and call its refresh operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/home/servants/servantViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class ServantModel;
class BookModel;
class ProgressProxy;

class ServantView : public ui::Scene {
public:
    static constexpr const char* kName = "home.servantView";
    static constexpr const char* kModule = "scene.home.servantView";
    static constexpr const char* kLayout = "assets/json/servant/servantView.json";
    static constexpr const char* kDetailLayout = "assets/json/servant/servantDetailView.json";
    static constexpr const char* kBookLayout = "assets/json/servant/bookUpLv.json";

    // Roster.
    static constexpr double kScrollTop = 195, kScrollWidth = 750, kScrollHeight = 1110, kScrollBottom = 20;
    static constexpr double kCardX[3] = {145, 375, 605};
    static constexpr double kFirstRowY = 130, kRowGap = 260;
    static constexpr int64_t kBlinkShowMs = 500, kBlinkFadeMs = 500, kScrollMs = 500;
    // Level-up.
    static constexpr int64_t kBarStepMs = 350, kMiracleSoundMs = 350;
    static constexpr int64_t kLightInMs = 500, kTipDelayMs = 100, kTipRiseMs = 500, kLightOutMs = 500;
    static constexpr int64_t kParticleMs = 1000;
    static constexpr double kTipRise = 120;
    // Books.
    static constexpr int64_t kBookBlockMs = 1300, kBookBlockPerStarMs = 200, kBookImageGapMs = 300;
    static constexpr int64_t kBookImageInMs = 300, kBookImageRiseMs = 1500, kBookImageOutMs = 500;
    static constexpr int64_t kBookButtonMs = 200, kFailRiseMs = 1500, kFailOutDelayMs = 1000;
    static constexpr int64_t kBookImageOutDelayMs = 500, kGrowMs = 150;
    // Promotion.
    static constexpr int64_t kResultDelayMs = 100, kStampDelayMs = 100, kOldBadgeFadeMs = 1000;
    static constexpr int64_t kResultListenMs = 500, kResultFadeMs = 100;
    static constexpr double kCellGap = 150;
    // Halos.
    static constexpr int64_t kHaloLightInMs = 500, kHaloLightOutDelayMs = 600;
    // Tab rows.
    static constexpr double kRowWidth = 670, kRowHeight = 185, kRowGapY = 10, kLineGap = 40;

    explicit ServantView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Roster.
    void createView();
    // Detail view of a servant; onClose runs when it closes.
    void createServantDetail(ServantModel& s, std::function<void()> onClose);
    void refreshServantDetail();
    void refreshServantTopDetail();
    void refreshMoney();
    std::function<void()> refreshBottom;
    void refreshServantBook();
    void refreshSkill();
    void refreshHalo();
    void createBookUpLv(const BookModel& book);

    // What tests and the tutorial read.
    ServantViewModel& model() { return *model_; }
    engine::ScrollView* roster() const;
    engine::Group* detail() const;
    engine::Group* bookDialog() const;
    ServantModel* detailServant() const;

private:
    struct Card;
    void buildCards(bool first);
    void closeDetail();
    // A group in the parent over a mask of that alpha, holding the layout; slot keeps the group.
    ui::LayoutPtr openLayer(engine::Group* parent, const char* name, double alpha, const char* path,
                            std::weak_ptr<engine::Group>& slot);
    engine::Group* part(const char* path) const;
    ProgressProxy* bar() const;
    void buildUpperPanel();
    void buildTabs();
    void selectTab(int tab, bool sound);
    void refreshTabRed();
    void openTab(const char* title, const std::string& value);
    std::shared_ptr<engine::ScrollView> tabScroll(double width);

    // Level-up.
    void levelUp();
    void afterLevelUp(int64_t oldLV);
    void barStep(int64_t o, int64_t n);
    void levelUpEffect();
    void showWarmHint();

    // Books.
    void refreshBookDialog();
    void bookPropTry();
    void bookExpUp();
    void bookEffect(bool success, int64_t star);

    // Promotion and breakdown.
    void createPromote();
    void openResult(int64_t servantID);
    void createBreakdown();

    // Skills and halos.
    engine::GroupPtr rowFrame(engine::Group* parent, double y);
    void upSkill(int64_t skillID);
    void upHalo(int64_t haloID);
    void haloEffect(int64_t servantID, int64_t haloLV);

    void playButton();
    void play(const char* sound);

    Context& c_;
    std::shared_ptr<ServantViewModel> model_;
    ui::LayoutPtr layout_;
    std::shared_ptr<engine::ScrollView> roster_;
    std::weak_ptr<engine::Group> detail_, detailMask_;
    std::weak_ptr<ui::LayoutGroup> detailLayout_;
    std::weak_ptr<engine::ScrollView> tabScroll_;
    std::weak_ptr<engine::Group> bookDialog_;
    std::weak_ptr<ui::LayoutGroup> bookLayout_;
    int64_t servantID_ = 0;
    int64_t bookID_ = 0;
    size_t bookIndex_ = 0;
    int tab_ = 1;
    std::optional<int> voice_;
    std::function<void()> onDetailClose_;
    bool firstDetailBuild_ = true;
};

}  // namespace client
