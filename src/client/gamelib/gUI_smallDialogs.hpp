#pragma once
// gUI's small shared dialogs: the prompt when gold runs short, the translucent framed box,
// the collapsible record panel of the alliance screens, the hint that sends a player to
// production and the server-area badge.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/gUI_dialogs.hpp"
#include "client/ui/module/group.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/sprite9Image.hpp"

namespace client {

class Context;

struct AlphaBoxOptions {
    double width = 0, height = 0;
    std::string titlePath;
    std::function<void()> closeFunc{};
    ui::Edges edge{20, 20, 20, 20};
};

// What createItem gives for one record: its display, and optionally the button and the
// paragraph the panel adjusts.
struct RecordItem {
    engine::ObjectPtr display;
    CommonButtonPtr btn;
    ui::MultiTextPtr txtMultiInfo;
};

struct RecordOptions {
    nlohmann::json initData = nlohmann::json::array();  // newest first
    // width and expanded are given only for the one-line view.
    std::function<RecordItem(const nlohmann::json& record, std::optional<double> width, std::optional<bool> expanded)>
        createItem{};
    std::function<void(std::function<void(const nlohmann::json& list)> done)> checkMoreFunc{};
    double contentSpanY = 0;
};

class RecordPanel : public ui::Group {
public:
    RecordPanel() { className = "RecordPanel"; }
    std::function<void()> checkMore;
    std::function<void()> refreshAllMsg;
    std::function<void(const nlohmann::json& record, bool expanded)> refreshTopMsg;
    bool isShow = false;
    nlohmann::json records = nlohmann::json::array();
    engine::ObjectPtr mask, sheet, panel, arrow, btnMore, gTop, blocker;
};
using RecordPanelPtr = std::shared_ptr<RecordPanel>;

class GUISmallDialogs {
public:
    static constexpr const char* kNoGold = "元宝不足,是否前往充值";
    static constexpr int64_t kSlideMs = 100, kRowMs = 10;

    explicit GUISmallDialogs(Context& c);

    ui::GroupPtr gotoRecharge();
    ui::GroupPtr createAlphaBox(const AlphaBoxOptions& o);
    RecordPanelPtr createRecord(const RecordOptions& o);
    ui::GroupPtr createWarmHint(const std::vector<std::string>& lines, std::function<void()> go);
    ui::GroupPtr newAreaImage(double areaNumber);

    // A record's time: item 3, or item 6 when it has more than three items.
    static std::string recordTime(const nlohmann::json& record);

private:
    void playButton();
    Context& c_;
};

}  // namespace client
