#pragma once
// The court affairs screen "home.affairsView": the player's top bar with influence, office,
// experience and resources; one affair at a time with its picture, question and answers,
// each answer showing its reward; the answer with its award effect and fades; the
// no-affairs panel with its countdown and prop 21.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/context.hpp"
#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/home/affairs/affairsViewModel.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"

namespace client {

class AffairsView : public ui::Scene {
public:
    static constexpr const char* kName = "home.affairsView";
    static constexpr const char* kModule = "scene.home.affairsView";
    static constexpr const char* kLayout = "assets/json/affairsView.json";
    static constexpr int64_t kTickMs = 1000;
    static constexpr int64_t kFadeOutMs = 200, kFadeInMs = 400;
    static constexpr double kPictureScaleY = 0.951, kPictureLift = 89;

    explicit AffairsView(Context& c);
    void create(engine::SceneEvent& e) override;

    void createMainView();
    // Redraws influence and resources.
    void refreshTopMsg();
    // The experience bar, the picture and the affair or the no-affairs panel.
    void refreshContent();

    AffairsViewModel& model() { return *model_; }
    engine::Group* noAffairsPanel() const;
    // The answer slots of the layout, in order.
    const std::vector<engine::Group*>& answerSlots() const { return slots_; }

    void answer(size_t slot);
    void useProp();

private:
    void buildNoAffairs();
    void countdown();
    void afterAnswer(size_t slot, const nlohmann::json& reward);
    void afterUse();
    void playButton();

    Context& c_;
    std::shared_ptr<AffairsViewModel> model_;
    ui::LayoutPtr layout_;
    engine::Group* gTop_ = nullptr;
    engine::Group* gContent_ = nullptr;
    engine::Group* gResImage_ = nullptr;
    engine::Text* txtInstro_ = nullptr;
    engine::Text* txtAffairs_ = nullptr;
    engine::Text* txtProgress_ = nullptr;
    engine::DisplayObject* imgProgress_ = nullptr;
    ProgressProxyPtr progress_;
    std::vector<engine::Group*> slots_;
    std::weak_ptr<engine::Group> panel_;
    std::weak_ptr<engine::Text> txtCount_;
};

}  // namespace client
