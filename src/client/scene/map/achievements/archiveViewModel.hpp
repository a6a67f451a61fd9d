#pragma once
// The achievements' view model: the records of "110100" (one per achievement id: not read,
// progress, tiers claimed) over the `achieve` table; the current tier, the tier list order
// and the tier claim "110101".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

struct NetCaller;
class UserModel;
class ServerData;
class Context;

class ArchiveViewModel : public ViewModel, public std::enable_shared_from_this<ArchiveViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "110100";
    static constexpr const char* kClaimCmd = "110101";
    // Its progress and targets are office levels.
    static constexpr int64_t kOfficeAchievement = 2;

    ArchiveViewModel(NetCaller& net, UserModel& user, const ServerData& server)
        : net_(net), user_(user), server_(server) {}
    explicit ArchiveViewModel(Context& c);

    struct Data {
        json archivement = json::array();  // records by id, from 1
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;

    // The number of achievements shown (one per record).
    size_t count() const { return d.archivement.size(); }
    const json& config(int64_t id) const;
    const json& tiers(int64_t id) const;
    double progress(int64_t id) const;
    int64_t claimed(int64_t id) const;

    struct Level {
        size_t index = 0;              // 0: the achievement has no tiers
        std::optional<double> target;  // none without tiers
    };
    Level getArchiveLevel(int64_t id) const;
    bool allClaimed(int64_t id) const;
    // Whether the current tier's target is reached while a tier is left to claim.
    bool canClaim(int64_t id) const;

    struct Entry {
        size_t index = 0;
        json row;
    };
    std::vector<Entry> getArchiveDetailList(int64_t id) const;
    std::string getAwardToStr(const json& awards) const;
    // A progress value or target as shown: office names for achievement 2.
    std::string valueText(int64_t id, double v) const;

    // On the reply the record's progress and claimed count are set, the awards credited,
    // then done(awards).
    void reqArchiveAwards(int64_t achieveID, size_t index, std::function<void(const json& awards)> done);
    // Sets the claimed count of a record.
    void setClaimed(int64_t id, int64_t count);

private:
    // The record of an id held (padded to three slots); null for an id beyond them.
    json* record(int64_t id);
    NetCaller& net_;
    UserModel& user_;
    const ServerData& server_;
};

}  // namespace client
