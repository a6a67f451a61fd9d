// Game time: the clock on uptime, the day boundary and the time texts, in a pinned zone.
#include <gtest/gtest.h>

#include "client/tools/timelib.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// Checks how game time is built from a fixed base instant, a server time and engine uptime, and
// how counts of seconds become text and back. Clock pairs a test engine with a Timelib in a UTC+8
// zone, so a test moves time by te.advance and reads the result through t. The engine must stay
// declared before t, since t is constructed from it.
struct Clock {
    testing_harness::TestEngine te;
    client::Timelib t{te.e(), std::make_shared<client::FixedTimeZone>(kChinaOffset)};
};

TEST(Timelib, GameTimeCountsFromLocalMidnightOfTheFirstDayOf2016) {
    Clock c;
    // Midnight comes 8 hours earlier at UTC+8 than at UTC, so this is 1451606400 - 28800.
    EXPECT_EQ(c.t.baseTime(), 1451577600);  // 2016-01-01 00:00 at UTC+8
    c.t.setTimeZone(std::make_shared<client::FixedTimeZone>(0));
    EXPECT_EQ(c.t.baseTime(), 1451606400);
    EXPECT_EQ(c.t.formatDebugDate(0), "2016-01-01 00:00:00");  // local in any zone
}

TEST(Timelib, ClockIsServerTimePlusWholeSecondsOfUptime) {
    Clock c;
    c.t.setServerTime(1000);
    EXPECT_EQ(c.t.getCurTime(), 1000);
    // Uptime is in milliseconds and only whole seconds count: 2999 ms adds 2.
    c.te.advance(2999);
    EXPECT_EQ(c.t.getCurTime(), 1002);
    c.t.setCurTime(5000);
    EXPECT_EQ(c.t.getCurTime(), 5000);
    // Setting the current time stores it less the uptime already counted, 5000 - 2. One more
    // millisecond completes the third second, hence 4998 + 3 = 5001 below.
    EXPECT_EQ(c.t.serverTime(), 4998);
    c.te.advance(1);
    EXPECT_EQ(c.t.getCurTime(), 5001);
    c.t.setCurTime(86400 * 10 + 5);
    // The result is the end of the current day: 5 s into day 10 gives the start of day 11.
    EXPECT_EQ(c.t.get24Sec(), 86400 * 11);
}

TEST(Timelib, FormatOfDurations) {
    // Fractions are cut, negatives become zero, and hours run on past 24 rather than turning into
    // days.
    const std::pair<double, const char*> cases[] = {
        {59.7, "00:00:59"}, {3600, "01:00:00"}, {-5, "00:00:00"},   {0, "00:00:00"},
        {3661, "01:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"}, {45296, "12:34:56"},
    };
    for (auto [s, text] : cases) EXPECT_EQ(client::Timelib::format(s), text) << s;
}

TEST(Timelib, TimePassByCalendarDay) {
    Clock c;
    const double day = 500 * 86400.0;
    c.t.setCurTime(day + 36000);  // 10:00 of a day
    // Past days are counted from midnight to midnight, not in spans of 24 hours: day - 1 is
    // already yesterday, and day - 86401 is two days back. Beyond six days the text stays at one
    // week, and a later day gives NIL.
    const std::pair<double, const char*> cases[] = {
        {day, "00:00"},          {day + 35999, "09:59"},       {day - 1, "一天前"},
        {day - 86400, "一天前"}, {day - 86401, "二天前"},       {day - 3 * 86400, "三天前"},
        {day - 5 * 86400, "五天前"}, {day - 6 * 86400, "六天前"}, {day - 6 * 86400 - 1, "一周前"},
        {day - 30 * 86400, "一周前"}, {day + 86400, "NIL"},       {day + 86399, "23:59"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(c.t.getTimePass(t), text) << t - day;
}

TEST(Timelib, DurationsInOneChineseUnit) {
    const std::pair<double, const char*> cn[] = {
        {59, "59秒"}, {-3, "0秒"}, {60, "1分钟"}, {3599, "59分钟"}, {3600, "1小时"},
        {86399, "23小时"}, {86400, "1天"}, {604799, "6天"}, {604800, "1周"}, {1814400, "3周"},
    };
    for (auto [s, text] : cn) EXPECT_EQ(client::Timelib::parseToCn(s), text) << s;
    // This variant has no seconds or weeks, and its month is 30 days: 2592000 / 86400.
    const std::pair<double, const char*> alliance[] = {
        {59, "0分钟"}, {-3, "0分钟"}, {3599, "59分钟"}, {3600, "1小时"}, {86400, "1天"},
        {2591999, "29天"}, {2592000, "1个月"}, {7776000, "3个月"},
    };
    for (auto [s, text] : alliance) EXPECT_EQ(client::Timelib::allianceParseToCn(s), text) << s;
}

TEST(Timelib, DateTextsInTheZone) {
    Clock c;
    const double t = 86400 + 3661;  // 2016-01-02 01:01:01
    EXPECT_EQ(c.t.formatTime(t), "01:01");
    EXPECT_EQ(c.t.formatDate(t), "2016年01月02日");
    EXPECT_EQ(c.t.formatDayHour(t), "01月02日01点");
    EXPECT_EQ(c.t.formatMonthDay(t), "01月02日");
    EXPECT_EQ(c.t.formatHour(t), "01点");
    EXPECT_EQ(c.t.formatDebugDate(t), "2016-01-02 01:01:01");
    EXPECT_EQ(c.t.formatDebugDate(366 * 86400), "2017-01-01 00:00:00");  // 2016 is a leap year
}

TEST(Timelib, StringToNumReadsALocalDateAndTime) {
    Clock c;
    EXPECT_EQ(c.t.stringToNum("2016-01-02 01:01:01"), 90061);
    EXPECT_EQ(c.t.stringToNum("2016-01-02 01:01:01:250"), 90061);  // chat times
    EXPECT_EQ(c.t.stringToNum("at 2016-1-1 0:0:5 or so"), 5);
    // A date before the base gives a negative count, so -1 is an answer, not the sign of a failed
    // parse.
    EXPECT_EQ(c.t.stringToNum("2015-12-31 23:59:59"), -1);
    EXPECT_FALSE(c.t.stringToNum("2016-01-02"));
    EXPECT_FALSE(c.t.stringToNum(""));
    EXPECT_FALSE(c.t.stringToNum("99999999999-1-1 0:0:0"));
}

TEST(Timelib, TimerWrappersAcceptNoHandle) {
    Clock c;
    c.t.pause(nullptr);
    c.t.resume(nullptr);
    c.t.cancel(nullptr);
    int fired = 0;
    auto h = c.te->timers.performWithDelay(100, [&](engine::TimerEvent&) { ++fired; });
    c.t.pause(h);
    c.te.advance(200);
    // The timer was paused before any of its delay had run, so after the resume it still needs the
    // full 100 ms.
    EXPECT_EQ(fired, 0);
    c.t.resume(h);
    c.te.advance(100);
    EXPECT_EQ(fired, 1);
    auto h2 = c.te->timers.performWithDelay(10, [&](engine::TimerEvent&) { ++fired; });
    c.t.cancel(h2);
    c.te.advance(20);
    EXPECT_EQ(fired, 1);
}

}  // namespace
