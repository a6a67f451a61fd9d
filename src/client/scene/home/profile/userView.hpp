#pragma once
// The profile "home.userView": the player's figure, name, office, number, VIP level,
// influence with its attributes, resources and merit towards the next office; production
// expansion with prop 20; the promotion panel and its celebration.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/home/profile/userViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

// One line of an office's gains: its numbered label and the value shown after it.
struct OfficeGain {
    std::string label;
    std::string value;
    std::string text() const { return label + value; }
};
// The gains of an office row, numbered from 1 without a gap: for the panel (servant, money,
// food, soldiers, affairs, salary) or for the effect (servant, salary, money, food,
// soldiers, affairs). servantName names the row's unlocked servant.
std::vector<OfficeGain> officeGains(const nlohmann::json& row, const std::string& servantName, bool forEffect);

class UserView : public ui::Scene {
public:
    static constexpr const char* kName = "home.userView";
    static constexpr const char* kModule = "scene.home.userView";
    static constexpr const char* kLayout = "assets/json/user/userView.json";
    static constexpr const char* kUpLayout = "assets/json/user/userUpView.json";
    static constexpr const char* kEffectLayout = "assets/json/user/userUpEffect.json";
    static constexpr int64_t kExpandProp = 20;
    static constexpr int64_t kBarMs = 500;
    static constexpr int64_t kEffectFadeMs = 500, kEffectSlideMs = 1000, kFigureFadeMs = 1000;
    static constexpr double kPanelGap = 40, kEffectGap = 37;

    explicit UserView(Context& c);
    void create(engine::SceneEvent& e) override;

    // Redraws the three profile panels from the player record.
    void refreshUserDetail();
    // Opens the promotion panel; refreshUp redraws it for the office held now.
    void createUpView();
    void refreshUp();

    engine::Group* upView() const;
    engine::Group* upEffect() const;

private:
    void refreshTop();
    void refreshCenter();
    void refreshBottom();
    void expand(int attach);
    void promote();
    void afterPromotion(int64_t oldLV);
    void playEffect(int64_t oldLV, std::function<void()> done);
    void drawGains(engine::Group* detail, const nlohmann::json& row, bool forEffect);
    std::string servantName(const nlohmann::json& row) const;
    void playButton();

    Context& c_;
    std::shared_ptr<UserViewModel> model_;
    ui::LayoutPtr layout_;
    std::weak_ptr<engine::Group> up_, upLayout_, effect_;
    std::weak_ptr<engine::DisplayObject> glow_;
};

}  // namespace client
