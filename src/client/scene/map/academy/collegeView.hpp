#pragma once
// The academy "map.collegeView": the seats in a scrolling hall, each empty, studying (a
// countdown driven by the hall's one 1000 ms timer) or done; the seat counter and the buy
// button, the one-key collection, the collection effect with the miracle's repeated
// floats, and the servant picker (collegeView_picker.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/context.hpp"
#include "client/scene/map/academy/collegeViewModel.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class CollegeView : public ui::Scene {
public:
    static constexpr const char* kName = CollegeViewModel::kName;
    static constexpr const char* kModule = "scene.map.collegeView";
    static constexpr double kHallW = 750, kHallH = 1699;
    static constexpr double kSeatLeft = 200, kSeatRight = 538, kSeatTop = 550, kSeatRow = 250;
    static constexpr int64_t kTickMs = 1000, kMiracleStepMs = 1500, kOneKeyStaggerMs = 100;
    static constexpr double kPickerW = 706, kPickerH = 1000, kTableW = 670, kTableH = 790, kPickerRow = 180;

    explicit CollegeView(Context& c);
    void create(engine::SceneEvent& e) override;

    CollegeViewModel& model() { return *model_; }
    ui::CusScrollView* hall() const;
    // Seat i (from 1) of the hall while it exists.
    engine::Group* seatGroup(size_t i) const;
    engine::Group* picker() const;
    // The countdown steps running now: seat position -> seconds left.
    const std::map<size_t, double>& steps() const { return steps_; }

    void openPicker(size_t seat);
    void buySeat();
    void oneKey();

private:
    void buildTop();
    void buildHall();
    void buildSeat(size_t i);
    void refreshCounter();
    void layoutBuyButton();
    void refreshOneKey();
    void tick();
    void collect(size_t i, const nlohmann::json& awards, const nlohmann::json& miracle);
    void pickerRow(engine::Group& row, ServantModel& s, size_t seat, bool seated);
    void closePicker(bool animated);
    void playButton();

    Context& c_;
    std::shared_ptr<CollegeViewModel> model_;
    std::shared_ptr<ui::CusScrollView> hall_;
    std::vector<std::weak_ptr<engine::Group>> seats_;
    std::map<size_t, double> steps_;
    std::weak_ptr<engine::Text> counter_;
    std::weak_ptr<engine::DisplayObject> buy_, oneKeyBtn_, picker_, pickerBox_;
    std::weak_ptr<engine::Text> oneKeyHint_;
};

}  // namespace client
