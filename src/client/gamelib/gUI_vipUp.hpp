#pragma once
// gUI's popups of rules and records: the privileges of a newly reached VIP level, the rule
// help of the feature screens with the button that opens it, and the detail popup of an
// alliance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "client/scene/map/alliance/allianceRecord.hpp"
#include "client/ui/module/group.hpp"

namespace client {

class Context;

class VipUpPopup : public ui::Group {
public:
    VipUpPopup() { className = "VipUpPopup"; }
    std::function<void(int64_t oldLV)> refresh;
    int channel = 0;  // of "up_bgm"
};

struct AllianceDetailOptions {
    AllianceBase allianceData{};
    std::vector<AllianceMember> memberData{};
    std::function<void()> onShowFunc{};
};

class GUIVipUp {
public:
    using json = nlohmann::json;
    static constexpr double kBgHeight = 600, kLineGap = 40, kGrowPerLine = 38;
    static constexpr size_t kLinesBeforeGrowing = 8;

    explicit GUIVipUp(Context& c) : c_(c) {}

    std::shared_ptr<VipUpPopup> VIPUp(int64_t oldLV, int64_t newLV);
    // Label and value of each privilege of a VIP level; none without a row.
    std::vector<std::pair<std::string, std::string>> privilegeLines(int64_t vipLV) const;

    ui::GroupPtr systemRules(int64_t id);
    ui::GroupPtr createRuleBtn(int64_t id);

    ui::GroupPtr allianceDetailInfo(const AllianceDetailOptions& o);
    // "<exp>/<next level's exp>", or "<exp>/MAX" at the top level.
    std::string allianceExpText(const AllianceBase& alliance) const;

private:
    void playButton();
    const cfg::Table& allianceLevels() const;  // the alliance table by level
    Context& c_;
};

}  // namespace client
