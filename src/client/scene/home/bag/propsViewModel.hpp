#pragma once
// The item bag's view model: the enter request "050102" (once a run; its reply is kept as
// `propSceneEnterData` with `decl` turned into a map), the expiry of timed props, the kind
// of result window an award list needs, the servants a servant item can go to, and the
// recipes of the crafting tab with the craft "050101" and the title declaration "050103".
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
class PropModel;
class ServantModel;

class PropsViewModel : public ViewModel, public std::enable_shared_from_this<PropsViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "050102";
    static constexpr const char* kCompoundCmd = "050101";
    static constexpr const char* kDeclareCmd = "050103";
    static constexpr size_t kDeclareMax = 40;

    explicit PropsViewModel(Context& c) : c_(c) {}

    bool hasReqEnter() const override { return true; }
    // With the record kept: done(null) at once, nothing sent. Else "050102"; the reply's
    // `decl` pairs become a map, the reply is kept and handed to done.
    void reqEnter(std::function<void(const json&)> done) override;
    // Keeps an object reply as the record (a `mix` that is not a list becomes []).
    void mappingEnter(const json& reply) override;

    // The kept record's `mix` list itself, [mixID, times] pairs; an own empty list while
    // there is no record.
    json& mix();

    // Seconds until a held prop expires (negative: expired); -1 when none is held.
    double isPast(const PropModel& prop) const;
    // 3 when the first award is a servant or wife gain, 2 for two or more, else 1; none
    // for an empty list.
    static std::optional<int> getWindomType(const json& awards);
    // The unlocked servants in id order, by book attributes, the highest first.
    std::vector<ServantModel*> getUnLockServantsBySort() const;

    // Crafting.
    // The area recipes open now (or never closing), then every general recipe; both
    // tables sorted in place by `sort`, highest first.
    std::vector<json> getCompoundConfig();
    bool isOpenLimit(const json& recipe) const;
    int64_t getHadCompoundTimes(int64_t mixID);
    bool isMaterialEnough(const json& materials) const;
    bool isCanCompound(const json& recipe);
    bool isHadCanCompound();
    // The product's description: a prop's effect, else the `centent` of its `baseAttr` row.
    std::string itemExplain(const json& format) const;
    // A recipe's product format (a list of formats counts its first).
    static json productOf(const json& recipe);
    // Refuses a closed window or short materials with a toast; else "050101". On the
    // reply: the product is gained, each material taken `mixTimes` times, a capped
    // recipe counted, then onSuccess.
    void reqCompound(const json& recipe, std::function<void(const json&)> onSuccess, int64_t mixTimes = 1);

    // Declarations: checks the text (toasts why not), sends "050103" and keeps the text.
    void reqEditDeclare(int64_t propID, const std::string& attach, std::function<void(const json&)> onSuccess);
    // The kept declaration of a title; "" when none.
    std::string declaration(int64_t propID) const;

private:
    // Keeps the model alive until a reply it waits for has been applied.
    std::shared_ptr<PropsViewModel> keep();
    double now() const;
    void toast(const std::string& text) const;
    Context& c_;
    json ownMix_ = json::array();
};

}  // namespace client
