#pragma once
// What the boss raid's sources share: the dialogs' and the fight screen's parts, held
// weakly so that a rebuild of the hall takes them with it, and small readers of the boss
// rows and configuration rows that answer defaults on short or mistyped input.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/gamelib/gUI_widgets.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"
#include "engine/display.hpp"
#include "engine/loop.hpp"

namespace client {

struct AllianceView::BossRaid {
    using Weak = std::weak_ptr<engine::DisplayObject>;
    // The list dialog, its row view and the dialog's countdown text (`time`).
    Weak list, rows, time;
    // The fight screen and its parts while the boss is open.
    Weak fight, slot, info, bossGroup, bossImage, topBar, percent, record, attack, body;
    ProgressProxyPtr bar, trail;
    int64_t level = 0;
    int64_t servantID = 0;
    std::unique_ptr<ServantPicker> picker;
};

namespace bossraid {

using json = nlohmann::json;

inline constexpr int kClosed = 0, kOpen = 1, kKilled = 2, kEscaped = 3;
// The fight window closes 30 minutes before midnight.
inline constexpr double kFightCloseBeforeMidnight = 1800;
inline constexpr int64_t kTickMs = 1000;

template <class T = engine::DisplayObject>
T* alive(const std::weak_ptr<engine::DisplayObject>& w) {
    auto p = w.lock();
    return p && common::isExist(p.get()) ? dynamic_cast<T*>(p.get()) : nullptr;
}

// Boss row fields: [1] level, [2] state, [3] remaining blood, [6] the killer.
inline int64_t state(const json& row) { return loose::intAt(row, 2); }
inline double blood(const json& row) { return loose::numAt(row, 3); }
inline std::string killer(const json& row) { return loose::textAt(row, 6); }

// The configuration row of a level; null when the table has none.
const json& config(Context& c, int64_t bossLV);
// The number of an image path: a whole number only.
std::optional<int64_t> imageNumber(const json& config);
// "24.68%", "100%".
std::string percentText(double percent);

}  // namespace bossraid
}  // namespace client
