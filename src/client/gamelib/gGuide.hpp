#pragma once
// gGuide: the tutorial guide. A fixed list of numbered steps (a data document a patch may
// replace), each of dialogue pages and tap-here overlays, shown in the guide's own layer
// above the scenes. Screens show the current step with checkTrigger and route the guided
// control's action through checkRun; steps with a save group are saved ("010103") when
// they end, and the login hands back the last saved step (setHadDoneGuideID).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/guideOverlay.hpp"
#include "client/gamelib/netCaller.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

class GGuide {
public:
    using json = nlohmann::json;

    static constexpr const char* kDocument = "assets/data/guideData.json";
    static constexpr const char* kModule = "data.guideData";
    static constexpr const char* kSaveCmd = "010103";
    static constexpr int64_t kFadeMs = 200;
    static constexpr double kStartAlpha = 0.01;
    static constexpr int64_t kEndReportStep = 14;

    struct Services {
        // The channel layer's role report (2 when the tutorial's last step is saved).
        std::function<void(int)> submitExtraData;
    };

    // steps: the document's list of step records; records without an id are left out.
    // The layer is made in `parent` (the stage when null).
    GGuide(Context& c, NetCaller& net, const json& steps, engine::Group* parent = nullptr);
    ~GGuide();
    GGuide(const GGuide&) = delete;
    GGuide& operator=(const GGuide&) = delete;

    // The built-in document, or its patched replacement.
    static json loadDocument(Context& c);

    Services services;
    engine::GroupPtr group;  // the guide's layer
    int64_t guideID = 0;     // 0 before login, -1 when done
    int guideIndex = 0;      // 1-based position of the current step

    const std::vector<GuideStep>& data() const { return data_; }
    // The step where the saved progress resumes; null before login or when done.
    const GuideStep* serverNextData() const;

    void setHadDoneGuideID(int64_t savedID);
    void checkTrigger(std::initializer_list<int64_t> ids) { checkTrigger(std::vector<int64_t>(ids)); }
    void checkTrigger(const std::vector<int64_t>& ids);
    bool checkRun(std::initializer_list<int64_t> ids, std::function<void(bool)> callback = {}) {
        return checkRun(std::vector<int64_t>(ids), std::move(callback));
    }
    bool checkRun(const std::vector<int64_t>& ids, std::function<void(bool)> callback = {});

    void showGuide();
    void goNext();
    void dialogue(const GuideAction& a, std::function<void()> next, bool isFirst, std::optional<int64_t> sceneID);
    void doAction(const GuideAction& a);
    // Empties the layer (login and server-area scenes, logging out).
    void clear();

private:
    const GuideStep* stepAt(int index1) const;
    int positionOf(int64_t id) const;  // 0 when absent
    void playAction(int stepIndex, size_t action);
    void advance();
    double officeLV() const;
    double adultChild() const;

    Context& c_;
    NetCaller& net_;
    std::vector<GuideStep> data_;
    int serverNext_ = 0;  // position of serverNextData
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
