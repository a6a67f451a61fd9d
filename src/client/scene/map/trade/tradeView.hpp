#pragma once
// The trade screen "map.tradeView": the river route of the current block with its city
// markers and the boat under a frame with the brains and silver, the ranking, rules, back
// and one-key buttons; the city trade dialog and the trade flow. The route layer lives in
// tradeView_route.cpp, the battle show and its result popup in tradeView_battle.cpp, the
// one-key and ranking dialogs in tradeView_dialogs.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/scene/map/trade/tradeViewModel.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/scene.hpp"
#include "engine/sprite.hpp"

namespace client {

namespace tradeview {
// The object while it is still on screen; null once it is gone.
template <class T>
T* alive(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && common::isExist(p.get()) ? p.get() : nullptr;
}
inline void setText(engine::DisplayObject* obj, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(s);
}
}  // namespace tradeview

// The trade result popup: a win, a loss or a one-key run.
struct TradeResultOptions {
    enum Form : int { kWin = 1, kLoss = 2, kOneKey = 3 };
    int form = kWin;
    int64_t levelNum = 0;
    std::string levelName;
    int64_t advanced = 0;  // cities of a one-key run
    nlohmann::json awards = nlohmann::json::array();
    std::function<void()> onClose{};
};

class TradeView : public ui::Scene {
public:
    static constexpr const char* kName = "map.tradeView";
    static constexpr const char* kModule = "scene.map.tradeView";
    static constexpr const char* kNoMoney = "银两不足！";
    static constexpr const char* kRefreshing = "通商刷新中！";
    static constexpr const char* kAllPassed = "已通关所有通商城市，请明日再来";
    static constexpr int64_t kRedrawAfterBlockMs = 3700, kClimbMs = 1000;
    static constexpr int64_t kRuleID = 9;

    explicit TradeView(Context& c);
    void create(engine::SceneEvent& e) override;

    TradeViewModel& model() { return *model_; }
    int64_t screenCity() const { return screenCity_; }

    // The main view and the functions the flows call on it.
    void createMainView();
    void refreshTop();
    void refreshHouse();
    void refreshBoatState();
    // Sails a leg from its segment (1-based); onMoveMap runs after a segment that climbs.
    void moveBoat(size_t leg, size_t segment, std::function<void()> onMoveMap = {});
    // The view placement of the current city: offset, background copies, harbour.
    void placeView();
    // The climb after winning city w.
    void climb(int64_t w);

    // Runs the action unless the day has turned; then the refresh notice shows instead.
    bool refreshCheck();

    void openCityDialog(int64_t n);
    void trade(int64_t n);
    // Run when a battle's result is closed.
    void completeTrade();

    // The battle show over the reply of a battle with that city.
    void showBattle(const nlohmann::json& reply, const nlohmann::json& cityRow, double silverBefore,
                    std::function<void()> onComplete);
    ui::GroupPtr showResult(TradeResultOptions o);

    void openOneKey();
    void openRank(const nlohmann::json& reply);

    // What tests read.
    engine::Group* route() const;
    engine::Group* houses() const;
    engine::Sprite* boat() const;
    engine::Group* battleShow() const;
    engine::DisplayObject* beam() const;
    engine::Group* pan(int side) const;
    engine::Group* cityDialog() const;
    engine::Group* oneKeyDialog() const;
    int64_t oneKeyChoice() const { return oneKeyChoice_; }
    engine::DisplayObject* moveMask() const;

private:
    // A dialog over a mask with a common box whose close button pops it out; null parts
    // when the box cannot be built.
    struct Box {
        ui::GroupPtr dialog;
        CommonBoxPtr box;
    };
    Box openBox(const char* name, double alpha, double width, double height);
    void buildFrame();
    void drawHouse(int64_t n, int64_t current);
    void showMoveMask();
    void hideMoveMask();
    void moveScales(int side, int64_t time, double angle, bool end, double lOffset, double rOffset,
                    std::function<void()> next);
    void rock(int count, int firstSide, std::function<void()> then);
    void coin(int side, const TradeViewModel::CoinPlace& place, int n, int64_t start, int64_t step, bool startsRocking,
              std::function<void()> rocking);
    void showOneKeyChoice(int64_t n);
    void completeOneKey();
    void playButton();

    Context& c_;
    std::shared_ptr<TradeViewModel> model_;
    int64_t screenCity_ = 1;
    bool hintHidden_ = false;
    std::weak_ptr<engine::Group> route_, houses_, show_, panL_, panR_, cityDialog_, oneKey_;
    std::weak_ptr<engine::DisplayObject> beam_;
    std::weak_ptr<engine::Image> bg_[2], harbour_;
    std::weak_ptr<engine::Sprite> boat_;
    std::weak_ptr<engine::DisplayObject> moveMask_, oneKeyBtn_, hint_, brains_, silver_;
    std::weak_ptr<engine::DisplayObject> showBg_;
    // The show's inputs kept for its end.
    nlohmann::json showReply_, showCity_;
    std::function<void()> showDone_;
    int showStatus_ = 0;
    // The one-key dialog's choice and its parts.
    int64_t oneKeyChoice_ = 0;
    std::weak_ptr<engine::DisplayObject> oneKeySlider_, oneKeyLabel_, oneKeyCost_, oneKeyCostLine_;
};

}  // namespace client
