#pragma once
// The visits' view model ("map.findView"): luck and energy with their regeneration, the
// relief prices and settings, the tests before a visit, the five visit commands and what
// their replies change in the player record, the greetings and the place of a meeting.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/common/gateModel.hpp"

namespace client {

class FindViewModel : public GateModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.findView";
    static constexpr const char* kEnterCmd = "160100";
    static constexpr const char* kRewardCmd = "160101";
    static constexpr const char* kPropCmd = "160102";
    static constexpr const char* kRelieveCmd = "160103";
    static constexpr const char* kOneRewardCmd = "160104";
    static constexpr int64_t kEnergyProp = 54;
    static constexpr double kLuckMax = 90, kLuckTop = 100;
    static constexpr double kReliefStep = 20000;
    // Meeting kinds.
    enum Kind : int64_t { kWife = 1, kGain = 2, kLoss = 3, kNothing = 4 };
    // Relief kinds.
    enum Relief : int64_t { kMoney = 2, kFood = 3, kGold = 4 };
    // Codes of the one-key unlock list.
    enum Unlock : int64_t { kGaveHerself = 0, kLiking = 1, kIntimacy = 2 };

    using GateModel::GateModel;

    struct Pair {
        double points = 0;
        double time = 0;  // game time of the last regenerated point
    };
    struct Data {
        Pair luck, power;
        int64_t fType = 0;
        json award = json::array();
        double dTimes = 0, lTimes = 0;
        double luckCoolTime = 900, physicsCoolTime = 1800;
        std::vector<std::pair<int64_t, int64_t>> findWife;  // wifeID, meeting count
        int64_t autoType = 0;
        double autoLuck = 80;
    } d;

    struct UnlockEntry {
        int64_t code = 0;
        int64_t wifeID = 0;
    };
    using UnlockList = std::vector<UnlockEntry>;

    // Place, person (a wifeID or a role code) and the two lines of a meeting; place 0 when
    // the tables have no row for it.
    struct Build {
        int64_t place = 0;
        json person = nullptr;
        std::string bMarry, aMarry;
    };

    // The office level has reached findOpenOfficeLV of the player record.
    bool getIsOpen() const;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;
    void mappintBaseInfo(const json& info);

    // Luck up to 90 a point per luckCoolTime, energy up to the VIP cap a point per
    // physicsCoolTime, on the game clock.
    void regenerate();
    double physicalMax() const;
    // When the next energy point falls due.
    double nextPowerTime() const { return d.power.time + d.physicsCoolTime; }

    // The price of one relief; none for a gold relief when no band holds the luck.
    std::optional<double> getNeedValue(std::optional<int64_t> reliefType = std::nullopt);
    double getNeedValueOne() const;
    bool checkCanLook() const;
    void setAutoType(bool money, bool food);
    void setAutoLuck(double value);
    // Free gold reliefs left today by the VIP row.
    double freeLuck() const;

    void reqReward(std::function<void(const json& reply)> done);
    void reqOneReward(std::function<void(const json& reward, const UnlockList& unlock)> done);
    void reqRelieve(int64_t reliefType, std::function<void(double delta)> done);
    void reqProp(int64_t propID, std::function<void(const json& reply)> done);

    // The greeting after the wife's name; refreshFlag 0 counts a meeting.
    std::string getChat(int refreshFlag, int64_t wifeID);
    static std::string greeting(int64_t count);
    Build getFindbuild(std::optional<int64_t> fType = std::nullopt, std::optional<int64_t> wifeID = std::nullopt) const;
    // When the closing popup showed the last visit's willing, still locked wife: her reveal
    // and her unlock.
    void marryAnimation(int64_t place, const json& wifeID);
    // The wifeID and flag of a wife meeting's payload.
    static int64_t wifeOf(const json& payload) { return payload.is_array() && !payload.empty() ? payloadInt(payload, 1) : 0; }
    static int64_t flagOf(const json& payload) { return payloadInt(payload, 2); }

private:
    static int64_t payloadInt(const json& payload, size_t i);
    // The refusal of the automatic relief's means, or none when they cover the price.
    std::optional<std::string> reliefRefusal(double price) const;
    void toast(const std::string& text) const;
    void resetFindData();
    double now() const;
    // Replies that come after the model is gone change nothing of it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
