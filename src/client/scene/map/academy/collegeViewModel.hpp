#pragma once
// The academy's view model ("map.collegeView"): the study seats of "040200", seating a
// servant ("040201"), buying a seat ("040202"), collecting one study ("040203") or every
// finished one ("040204"), the picker's servant order and the study-time text.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;
class ServantModel;

// One owned seat: [1] its number, [2] the studying servant (0: empty), [3] the finish time
// in game time (0: empty).
struct CollegeSeat {
    int64_t seatID = 0;
    int64_t servantID = 0;
    double finishTime = 0;
};

class CollegeViewModel : public ViewModel, public std::enable_shared_from_this<CollegeViewModel> {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.collegeView";
    static constexpr const char* kEnterCmd = "040200";
    static constexpr const char* kSetCmd = "040201";
    static constexpr const char* kAddSeatCmd = "040202";
    static constexpr const char* kRewardCmd = "040203";
    static constexpr const char* kOneKeyCmd = "040204";
    static constexpr int64_t kMiracleKind = 2;
    static constexpr int64_t kOneKeyLimit = 6;  // checkLimit kind: seats owned
    static constexpr const char* kNoneDone = "暂无门客完成学习！";

    enum class SeatState { Empty, Studying, Done };

    explicit CollegeViewModel(Context& c) : c_(c) {}

    struct Data {
        std::vector<CollegeSeat> seatStatus;
        json miracle = json::array();  // info of the last single collection
    } d;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    void mappingEnter(const json& reply) override;
    // Seats the servant; the finish time is now + the seat's study time.
    void reqSetServant(int64_t servantID, int64_t seatID, std::function<void()> done);
    // Buys the next seat; the player's gold becomes the reply's figure.
    void reqAddSeat(std::function<void(const json& reply)> done);
    // Collects one seat; done gets the reward list, already applied.
    void reqGetReward(int64_t seatID, std::function<void(const json& reward)> done);
    // Collects every finished seat; done gets the reply's elements [seatID, awards, miracle].
    // Without a seat finished strictly before now: the toast and nothing sent.
    void reqOneGetReward(std::function<void(const json& info)> done);

    // The collegeSeat row of that number; null for none.
    const json& getSeatConfig(int64_t seatID) const;
    // The row of the next seat to buy; null when every seat is owned.
    const json& getNextSeatConfig() const;
    std::set<int64_t> getHadSetServant() const;
    size_t getSecNumState() const;
    // The picker's order: by book total, higher first, as the stated exchange order sorts
    // them; the servants not seated first.
    std::vector<ServantModel*> getServantWithSort() const;
    // Above 3600 s the hours rounded up + "小时", above 60 the minutes + "分", else "秒".
    static std::string getSecToUp(double seconds);

    CollegeSeat* seat(int64_t seatID);
    SeatState stateOf(const CollegeSeat& s) const;
    // The academy's lucky multiple (miracle row 2); below 1 counts as 1.
    double multiple() const;
    // One showing of a miracle's awards: a copy with every count divided by the multiple
    // (below 1 counted as 1), rounded down.
    static json shares(const json& awards, double multiple);

private:
    Context& c_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
