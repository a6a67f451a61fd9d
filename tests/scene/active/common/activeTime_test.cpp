// The event time rows: each family's open test at the edges of its periods, as the reader
// and the family's own model answer it; missing families, rows and times; the boss events'
// keyed rows and daily window; the date and countdown texts in a pinned zone.
#include "client/util/loose.hpp"
#include "scene/active/common/activeWorld.hpp"

namespace {

using namespace active_test;
using client::ActiveTime;

// iStart < aStart < aEnd < iEnd, on 2017-03-14.
constexpr double kIStart = kMarch14 + 1000, kAStart = kMarch14 + 2000, kAEnd = kMarch14 + 3000,
                 kIEnd = kMarch14 + 4000;

// One instant to ask about; the name appears in the failure message, so a wrong edge can be told
// from its neighbours.
struct Moment {
    const char* name;
    double t;
};
// Each edge is tried one second before, on and after it, which tells an inclusive edge from an
// exclusive one. The edges lie 1000 s apart, so these neighbours never cross into another period.
// The order here is the column order of FamilyCase::open, so a moment added here needs a column in
// every row of kFamilies. There is no iEnd-1 entry.
const Moment kMoments[] = {
    {"iStart-1", kIStart - 1}, {"iStart", kIStart}, {"iStart+1", kIStart + 1}, {"aStart-1", kAStart - 1},
    {"aStart", kAStart},       {"aStart+1", kAStart + 1}, {"aEnd-1", kAEnd - 1}, {"aEnd", kAEnd},
    {"aEnd+1", kAEnd + 1},     {"iEnd", kIEnd},       {"iEnd+1", kIEnd + 1},
};

// The table holds three rules. Families 1, 2, 4, 6 and 7 are open for aStart <= t <= iEnd, both
// ends included. Families 3 and 5 are open for aStart < t < aEnd, both ends excluded, so at aStart
// itself they are still closed. Family 8 is open for iStart <= t <= iEnd.
struct FamilyCase {
    int64_t family;
    // Open at each moment of kMoments, in order.
    std::vector<bool> open;
};
// clang-format off
const FamilyCase kFamilies[] = {
    //                 iS-1   iS     iS+1   aS-1   aS     aS+1   aE-1   aE     aE+1   iE     iE+1
    {1, {false, false, false, false, true,  true,  true,  true,  true,  true,  false}},
    {2, {false, false, false, false, true,  true,  true,  true,  true,  true,  false}},
    {4, {false, false, false, false, true,  true,  true,  true,  true,  true,  false}},
    {6, {false, false, false, false, true,  true,  true,  true,  true,  true,  false}},
    {7, {false, false, false, false, true,  true,  true,  true,  true,  true,  false}},
    {3, {false, false, false, false, false, true,  true,  false, false, false, false}},
    {5, {false, false, false, false, false, true,  true,  false, false, false, false}},
    {8, {false, true,  true,  true,  true,  true,  true,  true,  true,  true,  false}},
};
// clang-format on

// The family's own model's answer, as the strip and the screens ask it.
bool modelSaysOpen(ActiveWorld& t, int64_t family) {
    // Families 3 and 5 share one view model and differ in the check called on it. Family 8 is
    // asked through its list of open events, where a non-empty list counts as open. Families 4, 6
    // and 7 reach the default and pass their own number to a shared model.
    switch (family) {
        case 1: return t.model<client::AtlistRankViewModel>("active.atlistRankView")->getIsOpen();
        case 2: return t.model<client::LimitAwardViewModel>("active.limitAwardView")->getIsOpen();
        case 3: return t.model<client::RechargeAwardViewModel>("active.rechargeAwardView")->checkRechargeRebateOpen();
        case 5: return t.model<client::RechargeAwardViewModel>("active.rechargeAwardView")->checkDayRechargeOpen();
        case 8: return !t.model<client::MultiActiveViewModel>("active.multiActiveView")->getAllOpenActive().empty();
        default: return t.model<client::RecruitingViewModel>("active.recruitingView")->getIsOpen(family);
    }
}

class FamilyOpen : public testing::TestWithParam<FamilyCase> {};

// The row is stored once and only the clock moves, so each answer has to follow from the time. The
// reader and the family's model are asked side by side and must agree at each edge.
TEST_P(FamilyOpen, AtEachEdgeOfThePeriods) {
    const FamilyCase& fc = GetParam();
    ActiveWorld t;
    t.family(fc.family, json::array({timeRow(7, kIStart, kAStart, kAEnd, kIEnd)}));
    // The loop runs over fc.open but indexes kMoments too; a row with too many columns would read
    // past the end of kMoments, so a mismatch stops the test here.
    ASSERT_EQ(fc.open.size(), std::size(kMoments));
    for (size_t i = 0; i < fc.open.size(); ++i) {
        t.setNow(kMoments[i].t);
        EXPECT_EQ(t.time().anyOpen(fc.family), fc.open[i]) << kMoments[i].name;
        // One row is stored, so the open rows number one or none, in step with anyOpen.
        EXPECT_EQ(t.time().openRows(fc.family).size(), fc.open[i] ? 1u : 0u) << kMoments[i].name;
        EXPECT_EQ(modelSaysOpen(t, fc.family), fc.open[i]) << kMoments[i].name;
    }
}

// The family number keeps the case names distinct, which googletest requires within one
// instantiation.
INSTANTIATE_TEST_SUITE_P(Families, FamilyOpen, testing::ValuesIn(kFamilies),
                         [](const auto& i) { return testing_harness::caseName("family", i.param.family); });

class ClosedFamily : public testing::TestWithParam<int64_t> {};

TEST_P(ClosedFamily, WithoutRowsOrWithoutItsEntry) {
    const int64_t family = GetParam();
    ActiveWorld t;
    // At aStart+1 all eight families would be open with a full row, as the aS+1 column of
    // kFamilies shows. A closed answer below therefore comes from the missing rows and not from
    // the clock.
    t.setNow(kAStart + 1);
    // Another family runs; this one is missing.
    t.family(family == 1 ? 2 : 1, json::array({timeRow(1, kIStart, kAStart, kAEnd, kIEnd)}));
    EXPECT_FALSE(t.time().anyOpen(family));
    EXPECT_FALSE(modelSaysOpen(t, family));
    // Its entry is there, without rows, or with rows that are no records.
    for (const json& rows : {json::array(), json(nullptr), json::array({1, "x", json::array()})}) {
        // The first pass adds the family's entry and the later ones replace its rows. The other
        // family's running row stays in the table throughout, so it must not leak into this
        // family's answer.
        t.family(family, rows);
        EXPECT_FALSE(t.time().anyOpen(family)) << rows.dump();
        // In the last pass the list has three elements, a number, a text and an array; none is an
        // object, so rows() drops them all.
        EXPECT_TRUE(t.time().rows(family).empty()) << rows.dump();
        EXPECT_FALSE(modelSaysOpen(t, family)) << rows.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ClosedFamily, testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const auto& i) { return testing_harness::caseName("family", i.param); });

TEST(ActiveTimeRows, NoActiveTimeTableAtAllIsClosedEverywhere) {
    ActiveWorld t;
    // The table is null here, not an empty list. family() must not be called in this test, since
    // it would write a list back.
    t.server().data["activeTime"] = nullptr;
    t.setNow(kAStart + 1);
    for (int64_t f = 1; f <= 8; ++f) {
        EXPECT_FALSE(t.time().anyOpen(f)) << f;
        EXPECT_FALSE(modelSaysOpen(t, f)) << f;
    }
}

// Works on isOpenAt directly, with one family for each of the three rules: 1, 3 and 8.
TEST(ActiveTimeRows, RowsMissingATimeAreClosedAndTimesAsTextAreRead) {
    ActiveWorld t;
    t.setNow(kAStart + 1);
    json full = timeRow(1, kIStart, kAStart, kAEnd, kIEnd);
    for (const char* field : {"iStart", "aStart", "aEnd", "iEnd"}) {
        // A fresh copy for each field, so exactly one time is missing at once.
        json row = full;
        row.erase(field);
        for (int64_t f : {1, 3, 8}) {
            // True when the family's rule reads this field: iStart and iEnd for 8, aStart and aEnd
            // for 3, aStart and iEnd for 1. Without aEnd, for example, family 3 is closed while 1
            // and 8 stay open.
            const bool needs = f == 8 ? (std::string(field) == "iStart" || std::string(field) == "iEnd")
                               : f == 3 ? (std::string(field) == "aStart" || std::string(field) == "aEnd")
                                        : (std::string(field) == "aStart" || std::string(field) == "iEnd");
            EXPECT_EQ(ActiveTime::isOpenAt(f, row, kAStart + 1), !needs) << field << " family " << f;
        }
        // Text that is no number, put where the time was erased.
        row[field] = "soon";
        // Each of the four fields is read by at least one of the three families, so they can't all
        // be open: iStart matters to 8 alone, aEnd to 3 alone. The check doesn't say which family
        // closed.
        EXPECT_FALSE(ActiveTime::isOpenAt(1, row, kAStart + 1) && ActiveTime::isOpenAt(3, row, kAStart + 1) &&
                     ActiveTime::isOpenAt(8, row, kAStart + 1))
            << field;
    }
    json text = full;
    for (const char* field : {"iStart", "aStart", "aEnd", "iEnd"}) text[field] = numText(full[field].get<double>());
    // With all four times as text the answer is the same as with numbers, under each of the three
    // rules.
    for (int64_t f : {1, 3, 8}) EXPECT_TRUE(ActiveTime::isOpenAt(f, text, kAStart + 1)) << f;
    // A row that is null or a list answers closed instead of throwing.
    EXPECT_FALSE(ActiveTime::isOpenAt(1, json(nullptr), kAStart + 1));
    EXPECT_FALSE(ActiveTime::isOpenAt(1, json::array({1, 2, 3}), kAStart + 1));
}

TEST(ActiveTimeRows, OtherFamilyNumbersAreNeverOpen) {
    const json row = timeRow(1, kIStart, kAStart, kAEnd, kIEnd);
    // 0 and 9 sit directly outside the range 1 to 8. The row itself would be open for each known
    // family at this time.
    for (int64_t f : {0, 9, -1, 100}) EXPECT_FALSE(ActiveTime::isOpenAt(f, row, kAStart + 1)) << f;
}

TEST(ActiveTimeRows, FamiliesOneToSevenKeepTheirStoredOrder) {
    ActiveWorld t;
    t.setNow(kAStart + 1);
    // Stored as 4, 1, 3, 2. Row 3 starts at aEnd, so it has not begun at aStart+1 and drops out.
    // The expected 4, 1, 2 is not in numeric order, so sorting the rows would fail the test.
    t.family(1, json::array({timeRow(4, kIStart, kAStart, kAEnd, kIEnd), timeRow(1, kIStart, kAStart, kAEnd, kIEnd),
                             timeRow(3, kIStart, kAEnd, kAEnd, kIEnd), timeRow(2, kIStart, kAStart, kAEnd, kIEnd)}));
    std::vector<int64_t> order;
    for (const json& r : t.model<client::AtlistRankViewModel>("active.atlistRankView")->getOpenAcctive())
        order.push_back(r["smallType"]);
    EXPECT_EQ(order, (std::vector<int64_t>{4, 1, 2}));
}

TEST(ActiveTimeRows, BossRowsAreFoundByTheirActiveIdKeyedOrListed) {
    ActiveWorld t;
    t.setNow(kIStart + 1);
    // Row b ends at iStart-1, two seconds before the clock set above, so it is over while a runs.
    // That separates bossRow, which finds a row whether open or not, from openRows, which filters
    // by time.
    const json a = timeRow(801, kIStart, kAStart, kAEnd, kIEnd), b = timeRow(802, kIStart - 100, kAStart, kAEnd, kIStart - 1);
    // Keyed by activeID, as a boss table is sent.
    t.family(8, {{"801", a}, {"802", b}});
    EXPECT_EQ(t.time().bossRow(801), a);
    EXPECT_EQ(t.time().bossRow(802), b);
    EXPECT_TRUE(t.time().bossRow(803).is_null());
    EXPECT_EQ(t.time().rows(8).size(), 2u);
    // Fatal on a wrong size, because the next line reads element 0.
    ASSERT_EQ(t.time().openRows(8).size(), 1u);
    EXPECT_EQ(t.time().openRows(8)[0]["smallType"], 801);
    // A list that carries activeID.
    t.family(8, json::array({b, a}));
    // The list holds b before a, so a lookup that relied on the order 801, 802 would return the
    // wrong row.
    EXPECT_EQ(t.time().bossRow(801), a);
    EXPECT_EQ(t.time().bossRow(802), b);
    // 1 is a valid position in this list but no row's activeID, so the answer must be null.
    EXPECT_TRUE(t.time().bossRow(1).is_null());
    ASSERT_EQ(t.model<client::MultiActiveViewModel>("active.multiActiveView")->getAllOpenActive().size(), 1u);
}

TEST(ActiveTimeRows, EachTestReadsTheClockAndTheTableAfresh) {
    ActiveWorld t;
    t.family(2, json::array({timeRow(1, kIStart, kAStart, kAEnd, kIEnd)}));
    // The same model object is kept through the whole test; a model that stored its first answer
    // would fail at the second check.
    auto m = t.model<client::LimitAwardViewModel>("active.limitAwardView");
    t.setNow(kAStart - 1);
    EXPECT_FALSE(m->getIsOpen());
    t.setNow(kAStart);
    EXPECT_TRUE(m->getIsOpen());
    t.setNow(kIEnd - 1);
    EXPECT_TRUE(m->getIsOpen());
    // 2000 ms take the game clock from iEnd-1 to iEnd+1, past the last open second.
    t.w.advance(2000);
    EXPECT_FALSE(m->getIsOpen());
    // The new iEnd lies nine seconds ahead of the clock, so the event opens again without a new
    // model.
    t.family(2, json::array({timeRow(1, kIStart, kAStart, kAEnd, kIEnd + 10)}));
    EXPECT_TRUE(m->getIsOpen());
}

// ---- the boss events' daily window

struct WindowCase {
    // Hours of the local day, with 24 allowed as the end. An hour becomes seconds by a factor of
    // 3600: 10 gives 36000 and 22 gives 79200.
    double pStart, pEnd;
    double start, end;  // seconds after 2017-03-14 00:00 local
};

class DailyWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(DailyWindow, FromTheNextLocalMidnight) {
    const WindowCase& wc = GetParam();
    ActiveWorld t;
    json row = timeRow(801, kIStart, kAStart, kAEnd, kIEnd);
    row["pStart"] = wc.pStart;
    row["pEnd"] = wc.pEnd;
    // Midnight itself, the morning, the afternoon and the day's last second. All four must give
    // the same window: it belongs to the calendar day of the clock and doesn't move on once its
    // hours have passed, as at 23:59:59 for 10 to 22.
    for (double at : {0.0, 9 * 3600.0, 15 * 3600.0, kDay - 1}) {
        t.setNow(kMarch14 + at);
        const auto w = t.time().dailyWindow(row);
        // dailyWindow returns an optional, so it has to hold a value before the lines below
        // dereference it.
        ASSERT_TRUE(w) << at;
        EXPECT_EQ(w->start, kMarch14 + wc.start) << at;
        EXPECT_EQ(w->end, kMarch14 + wc.end) << at;
    }
    // Ties the numbers to the calendar: the window's start reads as 14 March in the world's UTC+8
    // zone.
    EXPECT_EQ(t.c().timelib->formatDebugDate(kMarch14 + wc.start).substr(0, 10), "2017-03-14");
}

// An end of 24 gives kDay, which is the following midnight. The pair 0 and 24 covers the whole
// day.
INSTANTIATE_TEST_SUITE_P(Hours, DailyWindow,
                         testing::Values(WindowCase{10, 22, 10 * 3600, 22 * 3600}, WindowCase{10, 24, 10 * 3600, kDay},
                                         WindowCase{0, 24, 0, kDay}, WindowCase{1, 13, 3600, 13 * 3600}),
                         [](const auto& i) { return testing_harness::caseName("from", i.param.pStart, "to", i.param.pEnd); });

TEST(DailyWindowTimes, TenToTwentyTwoOnMarchFourteenthReadsAsThoseHours) {
    ActiveWorld t;
    json row = timeRow(801, kIStart, kAStart, kAEnd, kIEnd);
    row["pStart"] = 10;
    row["pEnd"] = 22;
    t.setNow(kMarch14 + 8 * 3600);
    const auto w = t.time().dailyWindow(row);
    ASSERT_TRUE(w);
    EXPECT_EQ(t.c().timelib->formatDebugDate(w->start), "2017-03-14 10:00:00");
    EXPECT_EQ(t.c().timelib->formatDebugDate(w->end), "2017-03-14 22:00:00");
    row["pEnd"] = 24;
    // Hour 24 is not wrapped to 0 of the same day, which would put the end before the start.
    EXPECT_EQ(t.c().timelib->formatDebugDate(t.time().dailyWindow(row)->end), "2017-03-15 00:00:00");
    row["pStart"] = "10";
    // An hour sent as text gives the same start as the number 10.
    EXPECT_EQ(t.time().dailyWindow(row)->start, w->start);
    row.erase("pStart");
    // Without pStart there is no window at all, rather than one that starts at hour 0.
    EXPECT_FALSE(t.time().dailyWindow(row));
}

// ---- texts

TEST(ActiveTimeTexts, DayHourRangesAndCountdowns) {
    ActiveWorld t;
    const client::ActiveTime at = t.time();
    // The time is 09:30; the minutes are cut off, not rounded.
    EXPECT_EQ(at.formatDayHour(kMarch14 + 9 * 3600 + 30 * 60), "03月14日09点");
    EXPECT_EQ(at.formatDate(kMarch14), "2017年03月14日");
    // 2017-12-30 and 2018-01-02: another year, months and days only.
    const double dec30 = kMarch14 + (17 + 30 + 31 + 30 + 31 + 31 + 30 + 31 + 30 + 30) * kDay;
    // The sum above is 291 days: 17 left in March, the full months April to November, then 30 in
    // December.
    EXPECT_EQ(at.formatDate(dec30), "2017年12月30日");
    EXPECT_EQ(at.monthDayRange(dec30, dec30 + 3 * kDay), "12月30日-01月02日");
    // The end lies one hour into 20 March and names that day; the hour doesn't show.
    EXPECT_EQ(at.monthDayRange(kMarch14, kMarch14 + 6 * kDay + 3600), "03月14日-03月20日");
    struct Count {
        double seconds;
        const char* text;
    };
    // 360000 s are 100 hours, which are not turned into days. A negative rest reads as zero, and
    // 3661 s split into 1 h, 1 min and 1 s.
    for (const Count& c : {Count{360000, "100:00:00"}, Count{-5, "00:00:00"}, Count{0, "00:00:00"},
                           Count{3661, "01:01:01"}, Count{59, "00:00:59"}})
        EXPECT_EQ(ActiveTime::countdown(c.seconds), c.text) << c.seconds;
}

TEST(ActiveTimeTexts, GameTimeReadsAsLocalTimeInAnyZoneAndNothingWithoutAClock) {
    client::ContextOptions o;
    // Offset 0 instead of the UTC+8 of ActiveWorld, which is why this test builds its own
    // ScreenWorld.
    o.zone = std::make_shared<client::FixedTimeZone>(0);
    testing_harness::ScreenWorld w(std::move(o));
    client::ActiveSources s;
    // Only the clock is set; formatDayHour needs neither the server data nor the user.
    s.time = w.c().timelib.get();
    // Game time counts from local midnight in every zone.
    EXPECT_EQ(client::ActiveTime(s).formatDayHour(kMarch14 + 9 * 3600), "03月14日09点");
    // Without a clock the texts come back empty instead of failing.
    EXPECT_EQ(client::ActiveTime(client::ActiveSources{}).formatDayHour(kMarch14), "");
    EXPECT_EQ(client::ActiveTime(client::ActiveSources{}).monthDayRange(kMarch14, kMarch14), "");
}

}  // namespace
