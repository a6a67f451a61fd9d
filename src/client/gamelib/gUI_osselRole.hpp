#pragma once
// gUI's animated skeletal figure: a skeleton and its atlas from "assets/bone/<name>/",
// shown posed in "idle" and advanced every frame while it is on the display.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/skeleton.hpp"

namespace client {

struct OsselRoleOptions {
    std::string osselName;
    double x = 0, y = 0;
    double scale = 1;
    std::optional<std::string> skin{};
};

class OsselRole : public engine::Group {
public:
    static constexpr double kMixSeconds = 0.2;
    static constexpr double kPreRollSeconds = 1;
    using UpdateListener = std::function<void(int64_t now)>;

    OsselRole() { className = "OsselRole"; }
    ~OsselRole() override;

    engine::SkeletonFigurePtr figure;
    std::shared_ptr<engine::Skeleton> skeleton;
    std::shared_ptr<engine::AnimationState> state;
    bool isAnimation = true;  // false pauses it

    bool setAnimationByName(int track, const std::string& name, bool loop);
    // The id removeUpdateListener takes.
    int addUpdateListener(UpdateListener fn);
    // Removes the listener, searching from the most recently added.
    void removeUpdateListener(int id);
    size_t updateListenerCount() const { return listeners_.size(); }
    bool frameHandlerActive() const { return frameId_ != 0; }

private:
    friend std::shared_ptr<OsselRole> newOsselRole(engine::Engine& e, engine::Group* parent, const OsselRoleOptions& o);
    void onFrame(int64_t now);
    bool onDisplay() const;

    engine::Engine* e_ = nullptr;
    int frameId_ = 0;
    int64_t last_ = 0;
    int nextId_ = 1;
    std::vector<std::pair<int, UpdateListener>> listeners_;
};
using OsselRolePtr = std::shared_ptr<OsselRole>;

// In the parent (the stage when null).
OsselRolePtr newOsselRole(engine::Engine& e, engine::Group* parent, const OsselRoleOptions& o);

}  // namespace client
