#pragma once
// The banquet scene "map.feastView": the street is the scene, and the hall, the search and
// every banquet dialog are groups over it inside the view group, so leaving the scene
// removes them all. feastView.cpp holds the scene head, the dialog frame and the tab
// header; feastView_street.cpp the street; feastView_hall.cpp the hall;
// feastView_search.cpp the search; feastView_ranking.cpp the score ranking;
// feastView_seat.cpp the seat dialog and the arrival popups; feastView_shop.cpp the
// points shop; feastView_travel.cpp the travel card and the thank-you scene;
// feastView_summary.cpp the summary and the seat shake; feastView_host.cpp the hosting
// dialog; feastView_messages.cpp the messages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gUI_boxes.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/map/banquet/feastViewModel.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class FeastView : public ui::Scene {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = FeastViewModel::kName;
    static constexpr const char* kModule = "scene.map.feastView";
    // Street.
    static constexpr double kDoorX = 375, kDoorY = 180;  // where the walkers go
    static constexpr int64_t kWalkMs = 40000, kWalkCycleMs = 1500;
    static constexpr int kWalkers = 5;
    static constexpr double kColumnLeft = 190, kColumnRight = 560, kStreetTop = 690, kRowGap = 255;
    static constexpr double kSlideDistance = 500;
    static constexpr int64_t kSlideDelayMs = 200, kSlideMs = 300;
    // Hall.
    static constexpr double kHallHeight = 1040, kSeatRowHeight = 260, kSeatTop = 250;
    static constexpr double kDanceTop = 475, kDanceGap = 520;
    static constexpr int64_t kDanceMs = 2000;

    // The dialog frame every banquet dialog shares: the group over its 0.7 mask, the box
    // at the screen centre with the title on top.
    struct Frame {
        ui::GroupPtr group, panel;
        CommonBoxPtr box;
    };

    // What a free seat hands the seat dialog.
    struct SeatArgs {
        int64_t deskIndex = 0;
        int64_t userID = 0;  // the host
        double holdTime = 0;
        std::weak_ptr<engine::Group> obj;
        std::weak_ptr<engine::DisplayObject> imgGuide;
    };
    struct HostThanks {
        int64_t figureID = 0, officeLV = 0, honorID = 0;
        std::string name;
        json tAward = json::array();
    };

    explicit FeastView(Context& c);
    void create(engine::SceneEvent& e) override;

    // ---- street
    void createMainView();
    // The house state, the attendance counter, the walkers and the greeters.
    void refOpenFeast();
    // The street's houses from feastList.
    void refreshHouse();
    engine::GroupPtr createGreeter(const std::string& text = "欢迎光临", int role = 1);
    engine::ObjectPtr createWalker();

    // ---- hall and search
    ui::GroupPtr createFeastHall();
    void showFeastSearch(engine::Group* parent);

    // ---- ranking, frame and tab header
    ui::GroupPtr showFeastRanking();
    // Null parts when the box cannot be built; poppedIn runs once the box has popped in.
    Frame openFrame(const char* name, double width, double height, const std::string& titlePath,
                    double maskAlpha = 0.7, std::function<void()> poppedIn = {});
    // Tabs in the box's top band; a press selects: the content group is emptied and the
    // tab's builder draws into it. The first tab is selected now.
    std::vector<std::shared_ptr<Tab>> createTabHeader(const Frame& f, engine::Group& content,
                                                      const std::vector<std::string>& captions,
                                                      std::vector<std::function<void(engine::Group&)>> builders,
                                                      double captionSize = 26);

    // ---- dialogs
    ui::GroupPtr showHostFeastDialog();
    ui::GroupPtr showFeastMessages();
    ui::GroupPtr showFeastShop();
    void showGoingToFeast(const std::string& hostName, std::function<void()> done);
    void showHostThanks(const HostThanks& record, std::function<void()> done);
    void showSeatDialog(const SeatArgs& args, std::function<void()> done);
    // Null when nobody came while the host was away; else the popup with its score.
    ui::GroupPtr showOfflineVisitors(std::function<void()> poppedIn, double* iScore = nullptr);
    ui::GroupPtr showFeastReady(double feastType);
    ui::GroupPtr showFeastSummary(double feastType, std::function<void()> done);
    void shakeSeat(const engine::ObjectPtr& obj, std::function<void()> done = {});

    // What tests read.
    FeastViewModel& model() { return *model_; }
    engine::Group* street() const;
    engine::Group* hall() const;
    engine::Group* search() const;
    // The picture of a kind or way: prefix + the whole number + suffix; the placeholder
    // for anything else.
    static std::string kindPath(const std::string& prefix, double kind, const std::string& suffix);
    // A score as shown: "+" and the score in green from 0 up, the bare score in red below.
    static std::pair<std::string, const char*> signedScore(double score);
    // The way's holdScore; 0 for a way without a row.
    double wayScore(double joinType) const;
    // The discount a shop row is priced and badged by: whole tenths 1 to 10, else 10.
    double shopDiscount(int64_t index) const;

private:
    // feastView_street.cpp
    void buildHouse(engine::Group& slot, const FeastViewModel::Entry& entry, int64_t slotID, const char* name);
    void slideHouses(engine::Group& slot, int64_t slotID, bool hasCurrent);
    void startWalkers(engine::Group& layer);
    void walk(const std::weak_ptr<engine::DisplayObject>& walker, double startY);
    void tapHouse(const FeastViewModel::Entry& entry, int64_t slotID);
    // feastView_hall.cpp
    struct Hall;
    void refresh(const std::shared_ptr<Hall>& h, int pulse);
    void refTop(const std::shared_ptr<Hall>& h, int pulse);
    void refDown(const std::shared_ptr<Hall>& h);
    void refDesk(const std::shared_ptr<Hall>& h);
    void drawSeat(const std::shared_ptr<Hall>& h, engine::Group& row, int64_t seat);
    void openingOrder(const std::shared_ptr<Hall>& h);
    void closeHall(const std::shared_ptr<Hall>& h);
    void pulseScore(const std::shared_ptr<Hall>& h, double total);
    // feastView_search.cpp
    struct Search;
    void query(const std::shared_ptr<Search>& s);
    void showResult(const std::shared_ptr<Search>& s);
    void goToFound(const std::shared_ptr<Search>& s);

    // feastView_seat.cpp
    void joinBy(const SeatArgs& a, int64_t place, const std::weak_ptr<engine::DisplayObject>& panel,
                const std::weak_ptr<engine::DisplayObject>& group, std::function<void()> done);
    // feastView_shop.cpp
    struct Shop;
    void drawGoods(const std::shared_ptr<Shop>& s);
    void exchange(const std::shared_ptr<Shop>& s, int64_t index);
    void askRefresh(const std::shared_ptr<Shop>& s);
    // feastView_messages.cpp
    void drawMyFeasts(engine::Group& content);
    void drawEnemies(engine::Group& content, const std::weak_ptr<engine::DisplayObject>& group);

    // Texts side by side from x (centred on x when centred), each in its palette colour
    // (none: the default); the texts in order.
    std::vector<std::shared_ptr<engine::Text>> textRun(engine::Group* parent,
                                                       const std::vector<std::pair<std::string, const char*>>& parts,
                                                       double size, double x, double y, bool centred = false);
    // A black full-screen rectangle that swallows touches and calls onTap on a tap.
    engine::ObjectPtr tapShield(engine::Group* parent, double alpha, const char* name, std::function<void()> onTap);

    static engine::Group* live(const std::weak_ptr<engine::Group>& g);
    void playButton();
    double now() const;

    Context& c_;
    std::shared_ptr<FeastViewModel> model_;
    std::weak_ptr<engine::Group> street_, houses_, walkers_, greeters_, hall_, search_;
    std::weak_ptr<engine::Text> caption_, subNum_;
    std::weak_ptr<engine::DisplayObject> doorDecoration_;
};

}  // namespace client
