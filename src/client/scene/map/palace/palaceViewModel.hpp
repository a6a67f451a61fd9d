#pragma once
// The palace's view model: the title holders and the salary of "091200", the daily salary
// claim "030101", and the page helpers of the palace screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;

// One title's holder; an untaken title has an empty row.
struct PalaceHolder {
    nlohmann::json titleID, userID, headID;  // ids as the reply gives them
    std::string nickName, line;
    static PalaceHolder from(const nlohmann::json& row);
};

class PalaceViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.palaceView";
    static constexpr const char* kEnterCmd = "091200";
    static constexpr const char* kSalaryCmd = "030101";
    static constexpr size_t kPages = 5;
    // The title props, the page order when the reply names fewer than five.
    static constexpr int64_t kTitles[kPages] = {62, 63, 64, 65, 66};

    explicit PalaceViewModel(Context& c) : c_(c) {}

    struct Data {
        std::vector<json> palaceInfo;      // the reply's rows; empty ones for untaken titles
        std::vector<int64_t> palaceSort;   // always five title ids
        json palaceSly = json::array();    // the salary award
        json playerInfo;                   // the last player card
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // Claims the salary: on the reply the flag drops, the salary is applied, then done.
    void reqGetSalary(std::function<void()> done);
    // The player card of a holder, kept in playerInfo; done gets it.
    void reqUserInfo(const json& userID, std::function<void(const json& info)> done);

    // The holder row of the title; nothing when the title is untaken.
    std::optional<PalaceHolder> chooseRole(int64_t titleID) const;
    // The title's page (from 1); 1 when absent.
    size_t getIndex(std::optional<int64_t> titleID) const;
    // A taken title drawn at random; nothing when none is taken.
    std::optional<int64_t> getHonorID() const;
    // The page the palace opens on.
    size_t startPage() const;
    double salary() const;

private:
    Context& c_;
    // A card reply that comes after the model is gone is not kept.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
