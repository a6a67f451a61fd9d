#pragma once
// timelib: the game's clock and its time texts. Game time is whole seconds since
// 2016-01-01 00:00:00 local time; the clock is serverTime (the game
// time at uptime zero) plus the whole seconds of the engine's uptime. The clock owns that
// offset; the role entry and the resync set it here. The time zone is injectable so that
// tests pin it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace client {

class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Seconds east of UTC at an instant (seconds since the Unix epoch).
    virtual int64_t offsetAt(int64_t utc) const = 0;
};

class FixedTimeZone : public TimeZone {
public:
    explicit FixedTimeZone(int64_t offsetSeconds) : offset_(offsetSeconds) {}
    int64_t offsetAt(int64_t) const override { return offset_; }

private:
    int64_t offset_;
};

// The zone of the process (TZ, /etc/localtime).
class SystemTimeZone : public TimeZone {
public:
    int64_t offsetAt(int64_t utc) const override;
};

class Timelib {
public:
    struct Hooks {
        // The channel layer's route data is dropped (the next login fetches it again).
        std::function<void()> dropRouteData;

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    explicit Timelib(engine::Engine& e, std::shared_ptr<const TimeZone> zone = std::make_shared<SystemTimeZone>());

    Hooks hooks;

    void setTimeZone(std::shared_ptr<const TimeZone> zone);
    const TimeZone& zone() const { return *zone_; }
    // 2016-01-01 00:00:00 local time, in seconds since the Unix epoch.
    int64_t baseTime() const { return baseTime_; }

    // serverTime: the game time at which the uptime counter was zero.
    double serverTime() const { return serverTime_; }
    void setServerTime(double t) { serverTime_ = t; }
    double getCurTime() const;
    void setCurTime(double t);
    double get24Sec() const;

    static std::string format(double seconds);
    std::string formatTime(double t) const { return strftime("%H:%M", t); }
    std::string formatDate(double t) const { return strftime("%Y年%m月%d日", t); }
    std::string formatDayHour(double t) const { return strftime("%m月%d日%H点", t); }
    std::string formatMonthDay(double t) const { return strftime("%m月%d日", t); }
    std::string formatHour(double t) const { return strftime("%H点", t); }
    std::string formatDebugDate(double t) const { return strftime("%Y-%m-%d %H:%M:%S", t); }
    // The game time of a "Y-M-D h:m:s" text (anything after the seconds is ignored).
    std::optional<double> stringToNum(std::string_view text) const;
    std::string getTimePass(double t) const;
    static std::string parseToCn(double seconds);
    static std::string allianceParseToCn(double seconds);

    // Timer handles that may be absent.
    void pause(const engine::TimerHandle& h);
    void resume(const engine::TimerHandle& h);
    void cancel(const engine::TimerHandle& h);

    // The resync found the server 600 seconds or more ahead: the player logs in again.
    static constexpr double kResyncLimit = 600;
    void reloginAfterDrift();

    // Format of an instant (seconds since the Unix epoch) in the zone.
    std::string strftimeUtc(const char* fmt, int64_t utc) const;

private:
    std::string strftime(const char* fmt, double gameTime) const;
    int64_t localToUtc(int y, int mo, int d, int h, int mi, int s) const;
    int64_t uptimeSeconds() const;

    engine::Engine& e_;
    std::shared_ptr<const TimeZone> zone_;
    int64_t baseTime_ = 0;
    double serverTime_ = 0;
};

}  // namespace client
