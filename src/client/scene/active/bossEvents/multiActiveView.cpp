// The boss event scene: its state and its create.
#include "client/scene/active/bossEvents/multiActiveView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/util/loose.hpp"

namespace client {

// Uses the registered model, so state is shared with its other users. A missing model or one of
// another type makes the cast null, and a private model with empty sources then keeps model_
// non-null.
MultiActiveView::MultiActiveView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<MultiActiveViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<MultiActiveViewModel>(ActiveSources{});
}

void MultiActiveView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // Absent or non-object params were replaced by an empty object, so the lookups below need no
    // check.
    activeID_ = loose::integer(loose::get(params, "activeID"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("multiActive");
    folder_ = "assets/image/active/active" + std::to_string(activeID_) + "/";
    // Points, chest flag and counts must be in the model, and folder_ set, before the main page is
    // built from them.
    model_->mappingEnter(loose::get(params, "enterData"));
    createMainView(activeID_);
}

void MultiActiveView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void MultiActiveView::toast(const std::string& text) {
    if (c_.gUI) c_.gUI->toast(text);
}

}  // namespace client
