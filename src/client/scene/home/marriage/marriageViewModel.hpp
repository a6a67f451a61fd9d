#pragma once
// The marriage hall's view model ("home.marriageView"): the enter reply "150200" (after the
// child list), the lists of adult children, the cost choices of an identity, and the
// proposal, offers, acceptance, withdrawal and rejection commands "150201" to "150207".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace engine {
class DisplayObject;
}

namespace client {

class Context;
class ChildModel;

class MarriageViewModel : public ViewModel, public std::enable_shared_from_this<MarriageViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "home.marriageView";
    static constexpr const char* kEnterCmd = "150200";
    static constexpr const char* kMarryCmd = "150201";
    static constexpr const char* kLookCmd = "150202";
    static constexpr const char* kRefreshCmd = "150203";
    static constexpr const char* kConsentCmd = "150204";
    static constexpr const char* kStopCmd = "150205";
    static constexpr const char* kTurnDownCmd = "150206";
    static constexpr const char* kLookMarryCmd = "150207";
    static constexpr double kRefreshGold = 100;
    static constexpr int64_t kGoldUse = 2, kItemUse = 1;
    static constexpr int64_t kToAll = 1, kToOne = 2;
    static constexpr int64_t kMarried = 4;  // result code of "150204"

    // Another player's child proposing: a positional row of the server, read loosely.
    struct ProposalRow {
        std::string fatherName;  // slot 2
        std::string nickName;    // slot 4
        int64_t sex = 0;         // slot 5
        int64_t identityID = 0;  // slot 6
        double total = 0;        // slot 7
        int64_t imageID = 0;     // slot 8
        int64_t requestID = 0;   // slot 9
        static ProposalRow from(const json& row);
    };
    struct Notice {
        int64_t childID = 0;
        json spouse;
    };

    struct Data {
        std::vector<Notice> tInformMarryChild;
        // [1] proposals waiting for the player, [2] lifetime of a proposal in days.
        struct {
            std::optional<double> waiting, days;
        } tMarryNum;
        struct {
            double downTime = 0;
            std::vector<ProposalRow> sideInfo;
        } lookMarryChildInfo;
        std::vector<ProposalRow> tMarryInfo;
        struct {
            int64_t code = 0;
            json awards = json::array();
        } tMarryResult;
    } d;

    explicit MarriageViewModel(Context& c) : c_(c) {}

    bool hasReqEnter() const override { return true; }
    // The child list once per run ("150100" of gReq), then "150200".
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // (married, unmarried): married newest first; unmarried the children with a proposal
    // ahead of the idle ones, each by total attribute highest first.
    std::pair<std::vector<ChildModel*>, std::vector<ChildModel*>> getadultChildList() const;
    // Idle unmarried adults of the other sex and the identity; order 0 highest first.
    std::vector<ChildModel*> getNoMarry(int order, int64_t sex, int64_t identityID) const;
    // The gold choice, then each item of the identity's `marryFormat`; none without a row.
    json getChildMarryCost(int64_t childID) const;
    // "<marryGold>/<name of the first item>"; "" without a row.
    std::string getCostStr(int64_t identityID) const;
    static void setLight(size_t index, const std::vector<engine::DisplayObject*>& entries);
    // The identity's marriage reward; an empty list without a row.
    json rewardOf(int64_t identityID) const;

    struct MarryArgs {
        int64_t childID = 0, useType = kGoldUse, marryType = kToOne, goalUserID = 0;
        json costFormat;
    };
    struct ConsentArgs {
        int64_t childID = 0, requestID = 0, useType = kGoldUse;
        size_t index = 0;  // position in the offers list from 1; 0 an incoming proposal
        json costFormat;
    };
    // False, with the refusal shown, when checked locally; otherwise sent.
    bool reqMarry(const MarryArgs& a, std::function<void(const json&)> done);
    void reqLookMarryObject(int64_t childID, std::function<void(const json&)> done);
    void reqRefreshMarryObject(int64_t childID, std::function<void(const json&)> done);
    bool reqConsentMarry(const ConsentArgs& a, std::function<void(const json&)> done);
    void reqStopMarry(int64_t childID, int64_t requestID, std::function<void(int64_t code, const json& refund)> done);
    void reqTurnDownMarry(int64_t requestID, std::function<void(const json&)> done);
    void reqLookMarry(std::function<void(const json&)> done);

    // Whether the player holds the cost; else the top-up dialog (gold) or the toast.
    bool isCostCovered(const json& format, int64_t useType) const;

private:
    json request(const char* cmd) const;
    void toast(const std::string& text) const;
    void applyChildRow(int64_t childID, const json& row) const;
    void storeOffers(const json& reply);
    // The offers list for the child; price is the gold the answer takes.
    void lookOffers(const char* cmd, int64_t childID, double price, std::function<void(const json&)> done);

    Context& c_;
};

}  // namespace client
