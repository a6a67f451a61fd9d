// the pure helpers of gFunc.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/gamelib/gFuncHelpers.hpp"
#include "client/tools/timelib.hpp"
#include "harness/harness.hpp"

namespace {
// Pins down the results of the gfunc helpers with small tables and hand-made inputs: regenerating
// points, award lists and their texts, input checks, map names, unlock texts, chat times,
// countdowns and child iteration. Helpers that need game data receive it as arguments, here as
// lambdas or small JSON tables, so no real configuration is loaded. Tests that depend on time use
// the harness engine: the countdown moves on when te.advance is called, and the chat test sets its
// own clock.
std::shared_ptr<engine::Text> textOf(const std::string& t, engine::Group* parent = nullptr) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = t;
    return engine::newText(o);
}
}  // namespace

using json = nlohmann::json;

TEST(GFuncCalPoint, Table) {
    const double now = 1000000;
    struct Case {
        double count, max, last, interval;
        gfunc::Point want;
    };
    // Whole intervals are added to the count and to the time, and the rest is kept for later. In
    // the first row 7300 / 3600 gives 2 intervals: 3 + 2 = 5, and the time becomes now - 7300 +
    // 7200 = now - 100.
    const Case cases[] = {
        // Reaching the maximum: the second result is still a time, not the count 5.
        {3, 5, now - 7300, 3600, {5, now - 100}},
        {1, 5, now - 7300, 3600, {3, now - 100}},
        {1, 5, now - 3599, 3600, {1, now - 3599}},   // less than one interval
        {1, 5, now - 3600, 3600, {2, now}},          // exactly one interval
        {5, 5, now - 99999, 3600, {5, now - 99999}}, // at the maximum: unchanged
        {7, 5, now - 99999, 3600, {7, now - 99999}}, // above the maximum: unchanged
        {0, 90, now - 900 * 100 - 5, 900, {90, now - 5}},
        {2, 5, now + 50, 3600, {2, now + 50}},       // a time in the future
    };
    for (const auto& c : cases) {
        gfunc::Point got = gfunc::calPoint(c.count, c.max, c.last, c.interval, now);
        EXPECT_EQ(got, c.want) << c.count << " " << c.max << " " << (now - c.last);
        // A last time in the future is returned unchanged, so this bound applies to the other
        // rows.
        if (c.last <= now) {
            EXPECT_LE(got.time, now);
        }
    }
}

TEST(GFuncCalPoint, CallersReadATimeAtTheMaximum) {
    // The energy line counts down to time + interval; at the maximum a spent point must
    // not refill at once on the next tick.
    double now = 50000;
    gfunc::Point p = gfunc::calPoint(4, 5, now - 4000, 1800, now);  // two intervals: capped at 5
    EXPECT_EQ(p.count, 5);
    // 4 + 2 is capped at 5, and the time is 50000 - 4000 + 3600 = 49600.
    EXPECT_EQ(p.time, now - 4000 + 3600);
    // Just 401 seconds have passed since 49600, less than one interval of 1800, so the spent point
    // stays spent. Had the time been the count 5, dozens of intervals would seem to have passed.
    gfunc::Point spent = gfunc::calPoint(p.count - 1, 5, p.time, 1800, now + 1);
    EXPECT_EQ(spent.count, 4);
}

TEST(GFuncAwards, ConbineFormat) {
    json in = json::parse("[[1, 4, 2, 100], [1, 4, 0, 50]]");
    json out = gfunc::conbineFormat(in);
    // For kind 1 the third field does not separate entries. It is set to 0, so the two rows merge
    // into 100 + 50 = 150.
    EXPECT_EQ(out, json::parse("[[1, 4, 0, 150]]"));
    EXPECT_EQ(in, json::parse("[[1, 4, 2, 100], [1, 4, 0, 50]]"));  // the argument is not changed
    // Kind 3 keeps its third field, so 9 and 10 stay apart while the two rows with 9 add up to 3.
    // An amount given as the text "2" counts as a number.
    json mixed = json::parse(R"([[2, 71, 0, 1], [3, 5, 9, 1], [2, 71, 0, "2"], [3, 5, 10, 1], [3, 5, 9, 2], [1, 2, 7, 0.5]])");
    json got = gfunc::conbineFormat(mixed);
    // Keyed by the first three fields, so the checks do not depend on the order of the merged
    // rows.
    std::map<std::vector<double>, double> totals;
    for (const auto& e : got) totals[{e[0].get<double>(), e[1].get<double>(), e[2].get<double>()}] = e[3].get<double>();
    EXPECT_EQ(totals.size(), 4u);
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ((totals[{2, 71, 0}]), 3);
    EXPECT_EQ((totals[{3, 5, 9}]), 3);
    EXPECT_EQ((totals[{3, 5, 10}]), 1);
    EXPECT_EQ((totals[{1, 2, 0}]), 0.5);
    // A null list gives an empty array, not null.
    EXPECT_EQ(gfunc::conbineFormat(json()), json::array());
}

TEST(GFuncAwards, Texts) {
    // Stands in for the item tables: it names an award by kind and id, and returns an empty text
    // for an unknown id of kind 1.
    auto name = [](const json& f) -> std::string {
        static const std::map<int, std::string> res = {{2, "银两"}, {4, "元宝"}};
        int kind = f[0].get<int>(), id = f[1].get<int>();
        if (kind == 1) return res.count(id) ? res.at(id) : "";
        if (kind == 3) return "等级";
        if (kind == 4) return "亲密度";
        return "道具" + std::to_string(id);
    };
    json awards = json::parse("[[1, 2, 0, 100], [2, 71, 0, 1], [1, 4, 0, 2.5]]");
    // Entries are joined without a trailing separator, and amounts print without needless
    // decimals: 100 but 2.5.
    EXPECT_EQ(gfunc::getAwardToStr(awards, name), "银两+100、道具71+1、元宝+2.5");
    EXPECT_EQ(gfunc::getAwardToStr(awards, name, "x"), "银两x100、道具71x1、元宝x2.5");
    EXPECT_EQ(gfunc::getAwardToStr(json::array(), name), "");
    json full = json::parse("[[3, 5, 9, 1], [4, 2, 1, 10], [1, 2, 0, 3]]");
    auto servant = [](double id) { return id == 5 ? std::string("张三") : std::string(); };
    auto wife = [](double id) { return id == 2 ? std::string("貂蝉") : std::string(); };
    // Kind 3 gets the name from servant in front and kind 4 the name from wife, both looked up by
    // the second field. Other kinds read as in the short form.
    EXPECT_EQ(gfunc::getAwardToFullStr(full, name, servant, wife), "张三等级+1、貂蝉亲密度+10、银两+3");
}

TEST(GFuncPlat, ServerNumbers) {
    // The offset is subtracted from the server number: 1005 - 1000 = 5.
    EXPECT_EQ(gfunc::getPlat(1005, 1000), 5);
    EXPECT_EQ(gfunc::getPlatString(1005, 1000), "5区");
    EXPECT_EQ(gfunc::getPlatString(12, 0), "12区");
}

TEST(GFuncInput, IsCheck) {
    struct Case {
        json v;
        bool want;
    };
    // Accepted are numbers, or texts that are numbers as a whole, above 0 and below 2147483648.
    // Spaces around the digits are allowed and fractions pass, but booleans and null do not count
    // as numbers.
    const Case cases[] = {
        {"2147483647", true}, {"2147483648", false}, {"0", false}, {"1", true},  {"-3", false},
        {"abc", false},       {"", false},           {12, true},   {0.5, true},  {json(), false},
        {true, false},        {" 7 ", true},         {"7a", false}, {2147483648.0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(gfunc::isCheck(c.v), c.want) << c.v.dump();
}

TEST(GFuncInput, IsStringMatch) {
    EXPECT_TRUE(gfunc::isStringMatch("13800138000", "%d*"));
    EXPECT_FALSE(gfunc::isStringMatch("138-0013", "%d*"));
    // The whole text has to match. A search for "%d*" would already succeed with an empty match
    // before the "a".
    EXPECT_FALSE(gfunc::isStringMatch("a123", "%d*"));
    EXPECT_TRUE(gfunc::isStringMatch("", "%d*"));
    EXPECT_TRUE(gfunc::isStringMatch("", "%w*"));
    EXPECT_TRUE(gfunc::isStringMatch("abc123XYZ", "%w*"));
    EXPECT_FALSE(gfunc::isStringMatch("abc_123", "%w*"));
    // The bytes of a Chinese character in UTF-8 are not letters or digits for "%w".
    EXPECT_FALSE(gfunc::isStringMatch("密码1", "%w*"));
    EXPECT_FALSE(gfunc::isStringMatch("", "%w+"));
    EXPECT_TRUE(gfunc::isStringMatch("ABC", "%u*"));
    EXPECT_FALSE(gfunc::isStringMatch("abc", "abc"));  // not supported: false
}

TEST(GFuncMap, SplitAndPointName) {
    // The id is cut into 3, 2 and 2 characters: "012", "03" and "05" give 12, 3 and 5. A missing
    // or non-numeric piece becomes 0.
    EXPECT_EQ(gfunc::splitMapDetailID("0120305"), (gfunc::MapDetail{12, 3, 5}));
    EXPECT_EQ(gfunc::splitMapDetailID("1011010"), (gfunc::MapDetail{101, 10, 10}));
    EXPECT_EQ(gfunc::splitMapDetailID("01"), (gfunc::MapDetail{1, 0, 0}));
    EXPECT_EQ(gfunc::splitMapDetailID(""), (gfunc::MapDetail{0, 0, 0}));
    // The literal is split because c, d and e are hex digits and would otherwise be read as part
    // of the \xFE escape.
    EXPECT_EQ(gfunc::splitMapDetailID("ab\xFF\xFE" "cde"), (gfunc::MapDetail{0, 0, 0}));
    const client::cfg::Table maps(json::parse(R"([{"mapID":1,"name":"京郊"},{"mapID":2,"name":"洛阳"}])"));
    const client::cfg::Table strongholds(json::parse(R"([{"mapID":1,"strongholdID":1,"maxProgress":5},
        {"mapID":2,"strongholdID":1,"maxProgress":6},{"mapID":2,"strongholdID":2,"maxProgress":8}])"));
    EXPECT_EQ(gfunc::getPointName("0010305", maps, strongholds), "1.京郊(三)");
    EXPECT_EQ(gfunc::getPointName("0021001", maps, strongholds), "2.洛阳(十)");
    // Beyond the last map: the last map with its maxProgress as number.
    EXPECT_EQ(gfunc::getPointName("0030101", maps, strongholds), "2.洛阳(八)");
    EXPECT_EQ(gfunc::getPointName("0011101", maps, strongholds), "1.京郊()");  // no numeral above 10
    // With absent tables the name is left out, but the map number and the numeral still appear.
    EXPECT_EQ(gfunc::getPointName("0010101", client::cfg::Table::absent(), client::cfg::Table::absent()), "1.(一)");
}

TEST(GFuncUnlock, ConditionTexts) {
    json table = json::parse(R"([
        {"id":1,"name":"红颜系统","condition":{"cType":1,"cNum":2}},
        {"id":2,"name":"子嗣系统","condition":{"cType":5,"cNum":1}},
        {"id":3,"name":"联姻系统","condition":{"cType":4,"cNum":1}},
        {"id":4,"name":"牢房系统","condition":{"cType":2,"cNum":2}},
        {"id":5,"name":"x","condition":{"cType":3,"cNum":9}},
        {"id":5,"name":"寻访系统","condition":{"cType":3,"cNum":12}},
        {"id":6,"name":"y","condition":{"cType":8,"cNum":1}}])");
    // The lookups are optional: with an empty source, as in the last check, the sentence simply
    // ends without the name.
    gfunc::UnlockSources src;
    src.officeName = [](double lv) { return lv == 2 ? std::string("从九品") : std::string("无"); };
    src.mapConfig = [](double id) { return json{{"mapID", id}, {"name", "洛阳"}}; };
    EXPECT_EQ(gfunc::getSceneUnlockStr(1, table, src), "官品达从九品");
    EXPECT_EQ(gfunc::getSceneUnlockStr(2, table, src), "拥有1个子嗣");
    EXPECT_EQ(gfunc::getSceneUnlockStr(3, table, src), "子嗣科举次数达1次");
    EXPECT_EQ(gfunc::getSceneUnlockStr(4, table, src), "通关 2.洛阳");
    EXPECT_EQ(gfunc::getSceneUnlockStr(5, table, src), "解锁12名门客");  // the last row with the id
    EXPECT_EQ(gfunc::getSceneUnlockStr(6, table, src), "");
    // An id without a row and an unknown cType both give an empty text.
    EXPECT_EQ(gfunc::getSceneUnlockStr(77, table, src), "");
    EXPECT_EQ(gfunc::getSceneUnlockStr(1, table, {}), "官品达");
}

TEST(GFuncChat, ChatTimeByCalendarDay) {
    testing_harness::TestEngine te;
    client::Timelib timelib(te.e(), std::make_shared<client::FixedTimeZone>(8 * 3600));
    // The clock counts from local midnight on 2016-01-01: ten days and 36000 seconds later it is
    // 10:00 on the 11th.
    timelib.setCurTime(86400 * 10 + 36000);  // 2016-01-11 10:00 local
    EXPECT_EQ(gfunc::getChatTime(timelib, "2016-01-11 08:05:00.123"), "08:05");
    EXPECT_EQ(gfunc::getChatTime(timelib, "2016-01-11 00:00:00"), "00:00");
    // Just over ten hours ago, yet already "one day ago", because the calendar date decides and
    // not the elapsed time.
    EXPECT_EQ(gfunc::getChatTime(timelib, "2016-01-10 23:59:59"), "一天前");
    EXPECT_EQ(gfunc::getChatTime(timelib, "2015-12-01 00:00:00"), "一周前");
    EXPECT_EQ(gfunc::getChatTime(timelib, "garbage"), "");
}

TEST(GFuncCountdown, DisplayCountdownFromTwo) {
    testing_harness::TestEngine te;
    auto txt = textOf("");
    int completed = 0;
    gfunc::CountdownOptions o;
    o.txtObj = txt;
    o.iCountSeconds = 2;
    o.onComplete = [&] { ++completed; };
    auto h = gfunc::displayCountdown(te->timers, o);
    ASSERT_TRUE(h);
    // The starting value is written at once, before the first tick.
    EXPECT_EQ(txt->text(), "00:00:02");
    te.advance(999);
    EXPECT_EQ(txt->text(), "00:00:02");
    te.advance(1);
    EXPECT_EQ(txt->text(), "00:00:01");
    te.advance(1000);
    EXPECT_EQ(txt->text(), "00:00:00");
    // Zero is shown for a full second before onComplete runs, so a countdown from 2 completes
    // after 3000 ms.
    EXPECT_EQ(completed, 0);
    te.advance(1000);
    EXPECT_EQ(completed, 1);
    // After completion the timer must be finished: more time may neither call back again nor go
    // below zero.
    te.advance(5000);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(txt->text(), "00:00:00");
}

TEST(GFuncCountdown, StopsSilentlyWhenTextIsGone) {
    testing_harness::TestEngine te;
    auto txt = textOf("");
    int completed = 0;
    gfunc::CountdownOptions o;
    o.txtObj = txt;
    o.iCountSeconds = 3;
    o.onComplete = [&] { ++completed; };
    gfunc::displayCountdown(te->timers, o);
    te.advance(1000);
    // txt still owns the object here, so the countdown has to notice the removal itself, not a
    // dead pointer. The text stays at its last value.
    txt->removeSelf();
    te.advance(10000);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(txt->text(), "00:00:02");
}

TEST(GFuncCountdown, ZeroSecondsCallsBackOnlyWhenAsked) {
    testing_harness::TestEngine te;
    auto txt = textOf("");
    int completed = 0;
    gfunc::CountdownOptions o;
    o.txtObj = txt;
    o.iCountSeconds = 0;
    o.onComplete = [&] { ++completed; };
    // With nothing to count there is no timer and so no handle. A caller that keeps the handle has
    // to expect null.
    EXPECT_EQ(gfunc::displayCountdown(te->timers, o), nullptr);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(txt->text(), "00:00:00");
    // A negative start is shown as zero.
    o.iCountSeconds = -4;
    gfunc::displayCountdown(te->timers, o);
    EXPECT_EQ(txt->text(), "00:00:00");
    o.iCountSeconds = 0;
    // isCallback matters when the start is zero: onComplete then runs at once, without any tick.
    o.isCallback = true;
    gfunc::displayCountdown(te->timers, o);
    EXPECT_EQ(completed, 1);
    o.format = [](double s) { return std::to_string(static_cast<int>(s)) + "s"; };
    o.iCountSeconds = 1;
    // With a positive start onComplete runs even though isCallback is off, which is why the
    // counter reaches 2 below.
    o.isCallback = false;
    gfunc::displayCountdown(te->timers, o);
    EXPECT_EQ(txt->text(), "1s");
    te.advance(2000);
    EXPECT_EQ(completed, 2);
}

TEST(GFuncForEach, ChildrenInOrder) {
    testing_harness::TestEngine te;
    auto g = engine::newGroup();
    for (const char* n : {"a", "b", "c"}) engine::newRect(g.get(), 0, 0, 1, 1)->name = n;
    std::vector<std::string> seen;
    // The index passed to the callback starts at 1, not 0.
    gfunc::forEach(g.get(), [&](int i, engine::DisplayObject& o) { seen.push_back(std::to_string(i) + o.name); });
    EXPECT_EQ(seen, (std::vector<std::string>{"1a", "2b", "3c"}));
    g->removeSelf();
    gfunc::forEach(g.get(), [&](int, engine::DisplayObject&) { seen.push_back("x"); });
    gfunc::forEach(nullptr, [&](int, engine::DisplayObject&) { seen.push_back("x"); });
    EXPECT_EQ(seen.size(), 3u);
}
