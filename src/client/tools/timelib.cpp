/*
 * Turns the engine's uptime into game time and renders game times, durations and ages as text. The
 * current time is a stored server offset plus whole uptime seconds, so setting the clock only
 * rewrites the offset. Calendar work goes through one base instant, recomputed whenever the zone
 * is set, and through that zone's offsets, so parsing and formatting share the same zone.
 */
#include "client/tools/timelib.hpp"

#include <cmath>
#include <ctime>
#include <regex>

#include "client/util/loose.hpp"
#include "client/util/slots.hpp"

namespace client {

bool Timelib::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "dropRouteData", dropRouteData);
}

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // year's end. For 2016-01-01 this gives y 2015, era 5, yoe 15, doy 306 and doe 5784, so the
    // result is 730485 + 5784 - 719468 = 16801.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

int64_t SystemTimeZone::offsetAt(int64_t utc) const {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

Timelib::Timelib(engine::Engine& e, std::shared_ptr<const TimeZone> zone) : e_(e) { setTimeZone(std::move(zone)); }

void Timelib::setTimeZone(std::shared_ptr<const TimeZone> zone) {
    zone_ = zone ? std::move(zone) : std::make_shared<SystemTimeZone>();
    // Must follow the zone assignment, since localToUtc asks zone_. With a fixed offset of 28800
    // the base is 1451606400 - 28800 = 1451577600.
    baseTime_ = localToUtc(2016, 1, 1, 0, 0, 0);
}

int64_t Timelib::localToUtc(int y, int mo, int d, int h, int mi, int s) const {
    const int64_t wall = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    int64_t utc = wall - zone_->offsetAt(wall);
    return wall - zone_->offsetAt(utc);  // second pass: the offset at the instant itself
}

int64_t Timelib::uptimeSeconds() const {
    int64_t ms = e_.now();
    // Rounds down for negative uptimes too: -1 ms gives -1, where plain division would give 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

double Timelib::getCurTime() const { return serverTime_ + static_cast<double>(uptimeSeconds()); }

void Timelib::setCurTime(double t) { serverTime_ = t - static_cast<double>(uptimeSeconds()); }

// The next multiple of 86400 strictly after now: at exactly 86400 the result is 172800.
double Timelib::get24Sec() const { return (std::floor(getCurTime() / 86400) + 1) * 86400; }

std::string Timelib::format(double s) {
    // Written as a negated test so that NaN also gives the zero text. Hours are not wrapped at a
    // day: 90061 gives 25:01:01.
    if (!(s > 0)) return "00:00:00";
    const double h = std::floor(s / 3600);
    const double m = std::floor((s - 3600 * h) / 60);
    const double sec = std::floor(s - 3600 * h - 60 * m);
    auto part = [](double v) { return v < 10 ? "0" + numText(v) : numText(v); };
    return part(h) + ":" + part(m) + ":" + part(sec);
}

std::string Timelib::strftimeUtc(const char* fmt, int64_t utc) const {
    // Adding the offset first lets gmtime_r yield wall time in the injected zone; localtime_r
    // would use the process zone instead.
    std::time_t local = static_cast<std::time_t>(utc + zone_->offsetAt(utc));
    std::tm tm{};
    if (!gmtime_r(&local, &tm)) return {};
    char buf[128];
    size_t n = std::strftime(buf, sizeof buf, fmt, &tm);
    return std::string(buf, n);
}

std::string Timelib::strftime(const char* fmt, double gameTime) const {
    // Casting NaN or an infinity to an integer is undefined, so such times fall back to the base
    // instant.
    if (!std::isfinite(gameTime)) gameTime = 0;
    return strftimeUtc(fmt, baseTime_ + static_cast<int64_t>(std::floor(gameTime)));
}

std::optional<double> Timelib::stringToNum(std::string_view text) const {
    static const std::regex pattern(R"((\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+))");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(text.begin(), text.end(), m, pattern)) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        const std::string part = m[i + 1].str();
        // Nine digits at most keeps std::stoi inside the int range.
        if (part.size() > 9) return std::nullopt;
        v[i] = std::stoi(part);
    }
    return static_cast<double>(localToUtc(v[0], v[1], v[2], v[3], v[4], v[5]) - baseTime_);
}

std::string Timelib::getTimePass(double t) const {
    // Counts days back from the next day boundary, today being 1. With the clock at 100000 that
    // boundary is 172800: t = 90000 gives 1 and a clock time, t = 80000 gives ceil(1.07) = 2 and
    // the first kAgo entry.
    double d = std::ceil((get24Sec() - t) / 86400);
    if (d > 8) d = 8;
    if (!(d > 0)) return "NIL";
    if (d == 1) return formatTime(t);
    static const char* const kAgo[] = {"一天前", "二天前", "三天前", "四天前", "五天前", "六天前", "一周前"};
    return kAgo[static_cast<int>(d) - 2];
}

std::string Timelib::parseToCn(double s) {
    if (std::isnan(s)) s = 0;
    if (s < 60) return numText(s < 0 ? 0 : s) + "秒";
    if (s < 3600) return numText(std::floor(s / 60)) + "分钟";
    if (s < 86400) return numText(std::floor(s / 3600)) + "小时";
    if (s < 604800) return numText(std::floor(s / 86400)) + "天";
    return numText(std::floor(s / 604800)) + "周";
}

std::string Timelib::allianceParseToCn(double s) {
    if (std::isnan(s)) s = 0;
    // Minutes are the smallest unit here, so 59 seconds reads as 0; a month is 30 days.
    if (s < 3600) return numText(s < 0 ? 0 : std::floor(s / 60)) + "分钟";
    if (s < 86400) return numText(std::floor(s / 3600)) + "小时";
    if (s < 2592000) return numText(std::floor(s / 86400)) + "天";
    return numText(std::floor(s / 2592000)) + "个月";
}

void Timelib::pause(const engine::TimerHandle& h) {
    if (h) e_.timers.pause(h);
}
void Timelib::resume(const engine::TimerHandle& h) {
    if (h) e_.timers.resume(h);
}
void Timelib::cancel(const engine::TimerHandle& h) {
    if (h) e_.timers.cancel(h);
}

void Timelib::reloginAfterDrift() {
    if (hooks.dropRouteData) hooks.dropRouteData();
    engine::SceneOptions o;
    o.params = {{"isAutoLogin", true}, {"noGetRoute", false}};
    // Directly, without the login scene's view model step.
    e_.scenes->gotoScene("scene.default.loginView", o);
}

}  // namespace client
