#pragma once
// The event time rows of `activeTime`: one entry per event family ({activeType, activeDetail}),
// each row an event with its shown (iStart..iEnd), running (aStart..aEnd) and claim periods.
// Every event model reads its rows, its open test and its date texts here. Nothing is
// cached: each test reads the table and the game clock when it is asked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

struct NetCaller;
class UserModel;
class ServerData;
class Timelib;

// The event families the client reads (activeType).
enum ActiveFamily : int64_t {
    kRankGrowthFamily = 1,
    kGoalTierFamily = 2,
    kRebateFamily = 3,
    kDayRechargeFamily = 5,
    kBossFamily = 8,
};

// What the event models read and send with: the configuration tables, the player record,
// the transport and the game clock. Any of them may be missing; the answers are then empty.
struct ActiveSources {
    const ServerData* server = nullptr;
    UserModel* user = nullptr;
    NetCaller* net = nullptr;
    const Timelib* time = nullptr;

    // Game time now: the clock's, else the player record's hook; 0 without either.
    double now() const;
    // The player's account id sent with every event command.
    std::string guid() const;
};

class ActiveTime {
public:
    using json = nlohmann::json;
    explicit ActiveTime(const ActiveSources& s) : s_(s) {}

    // The rows of a family: families 1 to 7 in stored order, family 8 over all its keys.
    // A missing family, or one without rows, gives none.
    std::vector<json> rows(int64_t family) const;
    // The boss event row of an activeID, whether the rows are keyed by it or listed with it;
    // null when there is none.
    json bossRow(int64_t activeID) const;

    // The family's open test on one row at a moment: families 1, 2, 4, 6, 7 aStart <= t <= iEnd;
    // 3 and 5 aStart < t < aEnd; 8 iStart <= t <= iEnd. A row missing a bound is closed, and
    // so is every other family.
    static bool isOpenAt(int64_t family, const json& row, double t);
    bool isOpen(int64_t family, const json& row) const { return isOpenAt(family, row, s_.now()); }
    // The open rows of a family, in the order of rows().
    std::vector<json> openRows(int64_t family) const;
    bool anyOpen(int64_t family) const;

    // Today's daily window of a boss row, from the next local midnight M:
    // [M - (24 - pStart) * 3600, M - (24 - pEnd) * 3600]. None without the clock or the hours.
    struct Window {
        double start = 0, end = 0;
    };
    std::optional<Window> dailyWindow(const json& row) const;

    // Texts in local time; empty without the clock.
    std::string formatDayHour(double t) const;  // "03月14日09点"
    std::string formatDate(double t) const;     // "2017年03月14日"
    // The two dates without their year part, joined by "-": "12月30日-01月02日".
    std::string monthDayRange(double start, double end) const;
    // Hours (uncapped), minutes and seconds: "100:00:00"; nothing left gives "00:00:00".
    static std::string countdown(double seconds);

    // A time field of a row; none when absent or not a number.
    static std::optional<double> timeOf(const json& row, const char* field);

private:
    ActiveSources s_;
};

}  // namespace client
