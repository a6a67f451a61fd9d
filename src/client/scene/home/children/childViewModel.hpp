#pragma once
// The child screen's view model ("home.childView"): the child list "150100" on entry, the
// minor list with vitality brought up to date, the entry selection, naming "150101", seat
// purchase "150104", training "150102", restoring "150105", the one-key training and
// restore "150106" and "150107" and the examination "150103".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"
#include "client/scene/viewModel.hpp"

namespace engine {
class DisplayObject;
}

namespace client {

class Context;
class GFunc;
class ChildModel;

class ChildViewModel : public ViewModel, public std::enable_shared_from_this<ChildViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "home.childView";
    static constexpr const char* kNameCmd = "150101";
    static constexpr const char* kTrainCmd = "150102";
    static constexpr const char* kAdultCmd = "150103";
    static constexpr const char* kSeatCmd = "150104";
    static constexpr const char* kRestoreCmd = "150105";
    static constexpr const char* kOneKeyCmd = "150106";
    static constexpr const char* kOneRestoreCmd = "150107";
    static constexpr const char* kSameNameText = "已有孩子叫这个名字！";
    static constexpr int64_t kVitalityProp = 55;

    ChildViewModel(Context& c, NetCaller& net) : c_(c), net_(net) {}

    struct Data {
        double vitalityCoolTime = 10800;
        double miracle = 0;  // a single training's number; a one-key list counts its length
        size_t selectIndex = 0;
    } d;

    // One minor of a one-key training, taken before its row was applied.
    struct OneKeyEntry {
        int64_t addLv = 0;
        int64_t trainTimes = 0;
        int64_t lv = 0;
        std::string nickName;
    };
    using OneKeyResult = std::map<int64_t, OneKeyEntry>;

    bool hasReqEnter() const override { return true; }
    // The child list once after each login ("150100" of gReq), then done.
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json&) override {}

    struct NameArgs {
        int64_t childID = 0;
        std::string nickName;
    };
    // The child's present name: unchanged() alone, nothing sent. Another child's name: a
    // toast, nothing sent. Otherwise the request; on success gold and the child's name are
    // set and done runs.
    void reqChangeName(std::function<void()> done, const NameArgs& args, std::function<void()> unchanged = {});
    // Whether another child of the player bears the name.
    bool isSameName(int64_t childID, const std::string& name) const;
    // On the reply: one seat more, gold set, done.
    void reqExtension(std::function<void()> done);

    // Children walked from id 1 up to the first gap; the minors among them, vitality brought
    // up to date.
    std::vector<ChildModel*> getMinorList();
    // Position from 1; 0 without an id; none (0 too) when the child is no minor.
    size_t getchildIdIndex(int64_t childID);
    size_t getFirstCanTransIndex();
    static void setLight(size_t position, const std::vector<engine::DisplayObject*>& lights);

    void calTrainTime(ChildModel& child) const;
    bool isCanTrain();
    bool isCanRestore();
    size_t getRestoreNeedValue();
    void reqCultivate(std::function<void()> done, int64_t childID);
    void reqRecoverVitality(std::function<void()> done, int64_t childID, int64_t propID = kVitalityProp);
    void reqOneKey(std::function<void(const OneKeyResult&)> done);
    void reqOneRestore(int64_t propID, size_t needValue, std::function<void()> done);
    void reqAdult(std::function<void()> done, int64_t childID);

    static bool atCap(const ChildModel& c);
    double vitalityMax() const;

private:
    json request(const char* cmd) const;
    void toast(const std::string& text) const;

    Context& c_;
    NetCaller& net_;
};

// Each model made sends through `net` (gNet in the program).
void registerChildViewModel(GFunc& f, Context& c, NetCaller& net);

}  // namespace client
