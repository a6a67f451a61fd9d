#pragma once
// The wives screen's view model ("home.wifeView"): the enter request "060100", the summons
// energy and its three actions ("060103", "060104", "060106"), favour visits and gifts
// ("060101", "060102"), skill level-ups ("060105") and the queries the screen, the visit
// result, the detail panel and the skill dialog share.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/model/wifeModel.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

class Context;

class WifeViewModel : public ViewModel, public std::enable_shared_from_this<WifeViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "home.wifeView";
    static constexpr const char* kEnterCmd = "060100";
    static constexpr const char* kVisitCmd = "060101";
    static constexpr const char* kGiftCmd = "060102";
    static constexpr const char* kSummonCmd = "060103";
    static constexpr const char* kRestoreCmd = "060104";
    static constexpr const char* kSkillCmd = "060105";
    static constexpr const char* kOneKeyCmd = "060106";
    static constexpr int64_t kEnergyProp = 53;
    static constexpr double kEnergyInterval = 1800;
    static constexpr int64_t kMiracleKind = 6;
    static constexpr double kVisitCostCap = 1000;

    // [1] points, [2] the game time from which the next point counts; absent reads 0.
    struct Energy {
        double count = 0;
        double time = 0;
    };
    struct Data {
        std::vector<int64_t> grandRewardProps{22, 29, 47, 48};
        struct {
            int64_t wifeID = 1;
            Energy energy;
        } randomSubpoena;
        json childinfo = json::array();
        double miracle = 0;
        json expInfo = json::array();
    } d;

    // What a summons or a visit brought; sex and childID are those of the last child row.
    struct Outcome {
        double expGain = 0;
        double favorGain = 0;
        std::optional<int64_t> sex, childID;
    };
    struct Lists {
        std::vector<int64_t> married, unmarried;
    };

    explicit WifeViewModel(Context& c) : c_(c) {}

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    void reqRandomSubpoena(int64_t imageID, std::function<void(const Outcome&)> done);
    void reqRecoverEnergy(int64_t propID, std::function<void(const json&)> done);
    void reqOnekeySubpoena(std::function<void()> done);
    void reqSexualBeauty(int64_t wifeID, int64_t imageID, std::function<void(const Outcome&)> done);
    // Calls back with (favour gain, charm gain).
    void reqGrantRewardBeauty(int64_t wifeID, int64_t propID, std::function<void(double, double)> done);
    // `favor` is the caller's and not sent; index is the skill's position from 1.
    void reqUpSkill(int64_t wifeID, double favor, size_t index, double needExp, std::function<void()> done);

    Lists getDeblockBeauty() const;
    // Position from 1 of the last summoned wife in the married list; 0 when she is not in it.
    size_t getIndex() const;
    std::string getWifeText(int64_t wifeID) const;
    bool getAwardRed() const;
    void addWifeExp();
    bool isAddSkillLv(int64_t wifeID) const;
    static const std::vector<std::string>& getAddArrt();

    // Energy brought up to date in place; the maximum is getEnergy of the player.
    Energy tickEnergy();
    double energyMax() const;
    static double visitCost(double favor);
    // The experience that takes a skill of that type to `level`; none without its entry.
    std::optional<double> skillCost(int64_t skillType, int64_t level) const;
    // "<servant name><set text>增加<amount x level>[%]".
    std::string skillEffect(const WifeModel::Skill& s, int64_t level) const;
    // `multiple` of the miracle row of wife visits (1 without one).
    double miracleMultiple() const;

private:
    json request(const char* cmd) const;
    // Child rows become records given to the mother; the last row's sex and id.
    void bear(WifeModel* mother, const json& rows, Outcome& out);
    static Energy readEnergy(const json& pair);

    Context& c_;
};

}  // namespace client
