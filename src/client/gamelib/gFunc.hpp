#pragma once
// gFunc: opening screens by name and loading their view models; the press behaviour of
// tappable objects, staggered building of lists and scrolling a list to an item.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/scene/viewModel.hpp"
#include "client/ui/scrollTarget.hpp"
#include "engine/display.hpp"
#include "engine/scene.hpp"

namespace engine {
class ScrollView;
}

namespace client {

class GFunc {
public:
    explicit GFunc(engine::Engine& e) : e_(e) {}

    // "home.mailView" -> module "scene.home.mailView".
    static std::string moduleName(const std::string& sceneName) { return "scene." + sceneName; }

    // Registers a view model module for a scene name ("home.mailView").
    void registerModel(const std::string& sceneName, ViewModelFactory f);
    // A fresh instance of the model of that scene, or of the current scene when the
    // name is empty; null when it has none or its factory fails (the error is printed).
    ViewModelPtr getModel(const std::string& sceneName = "");
    // Loads the model afresh; with reqEnter the screen opens only once the enter request
    // has called back, with the value as params.enterData; isPop opens it as an overlay.
    void gotoScene(const std::string& sceneName, engine::SceneOptions options = {});

    // ---- press behaviour

    // How far (either axis, strictly more) a press may travel before the view takes it.
    static constexpr double kDragHandOver = 10;
    // The tap runs this long after the release; a second press meanwhile is ignored.
    static constexpr int64_t kTapDelayMs = 10;
    static constexpr const char* kTapField = "gFunc.setTap";
    static constexpr const char* kReleaseField = "gFunc.touchRelease";
    // Fields of plain objects read by the press behaviour: "isEnabled" (bool), "view" (a
    // std::weak_ptr<ui::ScrollTarget>, the scroll or table view the object sits in) and
    // "_mask" (an engine::ObjectPtr removed by touchRelease).
    static constexpr const char* kEnabledField = "isEnabled";
    static constexpr const char* kViewField = "view";
    static constexpr const char* kMaskField = "_mask";

    // Makes any display object behave as a button: pressed at pressScale (default
    // normalScale - 0.2), normalScale defaulting to its x scale now. Once per object.
    void setTap(const engine::ObjectPtr& obj, std::function<void()> onTap, std::optional<double> pressScale = {},
                std::optional<double> normalScale = {});
    // The same without scaling, enabled test or tap swallowing; a release inside calls
    // onRelease 10 ms later and then removes the object's `_mask`, one outside only removes it.
    void touchRelease(const engine::ObjectPtr& obj, std::function<void()> onRelease);

    // The object's `view` (Button and CheckBox members, else the field); null when none.
    static std::shared_ptr<ui::ScrollTarget> viewOf(engine::DisplayObject& obj);
    static void setView(engine::DisplayObject& obj, const std::shared_ptr<ui::ScrollTarget>& view);
    // `isEnabled` of the object (Button and CheckBox members, else the field; absent: true).
    static bool isEnabled(engine::DisplayObject& obj);
    static void setEnabled(engine::DisplayObject& obj, bool enabled);

    // ---- lists

    struct DelayToFuncOptions {
        std::weak_ptr<engine::DisplayObject> group{};  // everything stops once it is gone
        std::function<void(int index)> delayFunc{};
        int totalTimes = 0;
        int doTimes = 1;
        int64_t time = 1;  // ms between steps
        std::function<void()> onComplete{};
    };
    // Each step calls delayFunc with the next index (1 to totalTimes) up to doTimes times,
    // then waits `time` ms; the step that finds the indexes used up calls onComplete. The
    // first step runs at once.
    void delayToFunc(DelayToFuncOptions o);

    struct ScrollToItemOptions {
        std::shared_ptr<engine::ScrollView> view{};
        engine::ObjectPtr item{};  // in the view's content; none: nothing happens
        int64_t time = 500;
        int64_t delay = 0;
        bool isToTop = false;
        bool isNoScroll = false;
        std::function<void()> onComplete{};
    };
    // The content offset that brings the item's bottom to the view's bottom (its top to the
    // view's top with isToTop), held within the content.
    static double scrollTarget(const engine::ScrollView& view, const engine::DisplayObject& item, bool isToTop);
    void scrollToItem(ScrollToItemOptions o);

private:
    void open(const std::string& module, bool asOverlay, const engine::SceneOptions& o);
    engine::Engine& e_;
    std::map<std::string, ViewModelFactory> models_;
};

}  // namespace client
