#pragma once
// The recruiting screen "active.recruitingView": one card per open row of a recruiting
// family (4, 6 or 7) offering its servant for the family's recruiting item, with the
// event dates and countdown, the servant's figure, aptitude and books, and the recruit
// with its stamp and reveal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/active/recruiting/recruitingViewModel.hpp"
#include "client/ui/module/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class RecruitingView : public ui::Scene {
public:
    static constexpr const char* kName = "active.recruitingView";
    static constexpr const char* kModule = "scene.active.recruitingView";
    static constexpr double kListW = 750, kListH = 1175, kCardGap = 20, kCardW = 720, kCardBaseH = 580;
    static constexpr double kBookGapX = 230, kBookGapY = 55;
    static constexpr int64_t kHoldMs = 10;

    // The look and the recruiting item of a family.
    struct Look {
        const char* top;
        const char* title;
        const char* bottom;
        const char* picture;
        const char* frame;
        const char* button;
        int64_t item;
        const char* back;
        engine::Color backdrop;
    };
    static const Look* lookOf(int64_t openType);
    // The card's height for a servant with that many books.
    static double cardHeight(size_t books);

    explicit RecruitingView(Context& c);
    void create(engine::SceneEvent& e) override;

    engine::ScrollView* list() const { return list_.lock().get(); }
    void refreshCards();

private:
    engine::GroupPtr createMainView();
    void createRecruitCard(engine::Group& entry, const nlohmann::json& row, size_t position);
    void createBookEntry(engine::Group& card, const std::string& name, int64_t star, double x, double y);
    void recruit(const nlohmann::json& row, double held, double needed, std::weak_ptr<engine::Group> card);
    void tick();
    void playButton();

    Context& c_;
    std::shared_ptr<RecruitingViewModel> model_;
    const Look* look_ = nullptr;
    std::vector<nlohmann::json> rows_;
    std::weak_ptr<engine::ScrollView> list_;
    struct Countdown {
        std::weak_ptr<engine::DisplayObject> label, time;
        double aEnd = 0;
    };
    std::vector<Countdown> countdowns_;
};

}  // namespace client
