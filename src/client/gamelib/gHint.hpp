#pragma once
// gHint: the one-time feature-unlock notices of the residence and the city map. A notice
// darkens the screen but for a hole over the feature's building, marks the building with
// a breathing frame and names the feature; it is reported to the server at once
// ("010105") and, once confirmed, never shown again. The building's own tap ends it
// through checkRun.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/guideOverlay.hpp"
#include "client/gamelib/netCaller.hpp"
#include "engine/display.hpp"

namespace client {

class Context;

class GHint {
public:
    using json = nlohmann::json;
    static constexpr const char* kShowCmd = "010105";
    static constexpr int kCount = 10;
    static constexpr int64_t kYamenNotice = 6;
    static constexpr int64_t kFindNotice = 5;

    // The layer is made in `parent` (the stage when null).
    GHint(Context& c, NetCaller& net, engine::Group* parent = nullptr);
    ~GHint();
    GHint(const GHint&) = delete;
    GHint& operator=(const GHint&) = delete;

    engine::GroupPtr group;      // the notice layer
    std::set<int64_t> tIsFinish;  // notices shown in this login

    // The notice record of a number (1 to 10): its hole and its two lines; null otherwise.
    const GuideAction* notice(int64_t n) const;
    // After the role login: tIsFinish from tLockScene, and the first-visit guides.
    void init();
    // Shows the first listed notice not shown yet whose condition holds, then calls back
    // with its number. Nothing when none qualifies.
    void checkTrigger(std::initializer_list<int64_t> numbers, std::function<void(int64_t)> callback = {}) {
        checkTrigger(std::vector<int64_t>(numbers), std::move(callback));
    }
    void checkTrigger(const std::vector<int64_t>& numbers, std::function<void(int64_t)> callback = {});
    // Empties the layer and calls back with true.
    void checkRun(std::function<void(bool)> callback = {});
    // Whether the feature row's condition holds for the player now.
    bool conditionHolds(int64_t n) const;
    void clear();

private:
    const json& row(int64_t n) const;
    void show(int64_t n);

    Context& c_;
    NetCaller& net_;
    std::vector<GuideAction> data_;  // by number - 1
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
