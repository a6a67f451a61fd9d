#pragma once
// The base of the event scenes that list open events: its own copy of the event model
// (mapped from the enter data at create), the clock, the button sound, and the list frame
// with its one-second timer that ends with the list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/ui/module/scene.hpp"
#include "client/util/loose.hpp"
#include "engine/engine.hpp"

namespace client {

template <class Model>
class ActiveView : public ui::Scene {
public:
    static constexpr int64_t kTickMs = 1000;

    ActiveView(Context& c, const char* name) : c_(c) {
        model_ = std::dynamic_pointer_cast<Model>(c.gFunc->getModel(name));
        if (!model_) model_ = std::make_shared<Model>(ActiveSources{});
    }
    void create(engine::SceneEvent& e) override {
        ui::Scene::create(e);
        const nlohmann::json params = e.params && e.params->is_object() ? *e.params : nlohmann::json::object();
        model_->mappingEnter(loose::get(params, "enterData"));
        createMainView();
    }
    virtual engine::GroupPtr createMainView() = 0;
    Model& model() { return *model_; }

protected:
    double now() const { return model_->src.now(); }
    void playButton() {
        if (c_.gMusic) c_.gMusic->playEffect("button");
    }
    // Every second while the object stands, with the time read once per tick.
    void everySecond(const engine::ObjectPtr& owner, std::function<void(double now)> tick) {
        std::weak_ptr<engine::DisplayObject> weak = owner;
        c_.engine.timers.performWithDelay(
            owner, kTickMs,
            scope.wrap([this, weak, tick = std::move(tick)](engine::TimerEvent&) {
                if (auto o = weak.lock(); o && !o->isDead()) tick(now());
            }),
            0);
    }

    // One card per row, all built at once, in a row list of the list page.
    void cardList(engine::Group& list, const std::vector<nlohmann::json>& rows, RowViewOptions ro,
                  std::function<void(RowGroup& row, const nlohmann::json& timeRow)> make) {
        ro.rowNum = static_cast<int>(rows.size());
        ro.x = ui::_MW;
        ro.createItemFunc = scope.wrap([rows, make = std::move(make)](RowGroup& row) {
            if (row.index >= 1 && static_cast<size_t>(row.index) <= rows.size())
                make(row, rows[static_cast<size_t>(row.index - 1)]);
        });
        if (auto rv = c_.gUI->boxes.createRowView(ro)) {
            rv->name = "cardList";
            list.insert(rv);
        }
    }
    // The back button of a list: the sound, then the hub the player came from.
    void backToHub(engine::Group& list, const std::string& image) {
        activePage::backButton(list, image, [this] {
            playButton();
            c_.gUI->bars.homeORmap();
        });
    }

    Context& c_;
    std::shared_ptr<Model> model_;
};

}  // namespace client
