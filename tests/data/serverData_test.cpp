/*
 * Runs the table sync of ServerData against a scripted connection: a check compares the version
 * sum of the cached tables with a wanted total, a mismatch sends "020100" for the listing and then
 * "020101" for the stale ids. Tests seed the area and common caches of a World with records of the
 * form id, version, rows, start a check or a load, and feed the replies in the order the requests
 * went out. The later groups follow the cached rows into named fields, which happens per table at
 * its first read and is undone by the next load.
 */
#include <algorithm>

#include "data/dataWorld.hpp"

namespace data_test {
namespace {

// Keeps the listing's order, which the request comparison below depends on.
std::vector<std::string> idsOf(const json& listing) {
    std::vector<std::string> out;
    for (const json& p : listing) out.push_back(p[0].get<std::string>());
    return out;
}

// Caches as a previous login left them: area and common tables of the fixture.
void fillCaches(World& w) {
    const json& f = configFixture();
    std::vector<std::string> area = idsOf(f["info_Area"]);
    // A record goes to the area cache when the area listing names its id and to the common one
    // otherwise, so the two caches together sum to the fixture's "ver".
    for (const json& r : f["info"]) {
        const std::string id = r[0];
        (std::find(area.begin(), area.end(), id) != area.end() ? w.area : w.common).put(id, r);
    }
}

TEST(ServerDataSync, EmptyCacheAsksForEveryTableThenMaps) {
    World w;
    w.user.data.guid = "acc-1";
    w.server.guid = [&] { return w.user.data.guid; };
    const json& f = configFixture();
    int called = 0;
    w.server.checkConfigTotalVer(f["ver"], [&] { ++called; });

    // Fatal, because the lines after it read the last request and need one to exist.
    ASSERT_EQ(w.net.sent.size(), 1u);
    EXPECT_EQ(w.net.last(), (json{{"cmd", "020100"}, {"guid", "acc-1"}}));
    w.net.answer({{"info_Area", f["info_Area"]}, {"info_Common", f["info_Common"]}});

    ASSERT_EQ(w.net.sent.size(), 2u);
    EXPECT_EQ(w.net.last()["cmd"], "020101");
    EXPECT_EQ(w.net.last()["guid"], "acc-1");
    // Vectors compare by position, so the order is part of the contract: area ids first, then
    // common ids, each in listing order.
    std::vector<std::string> expected = idsOf(f["info_Area"]);
    for (const std::string& id : idsOf(f["info_Common"])) expected.push_back(id);
    EXPECT_EQ(w.net.last()["action"].get<std::vector<std::string>>(), expected);
    EXPECT_EQ(called, 0);

    w.net.answer({{"info", f["info"]}, {"ver", f["ver"]}});
    EXPECT_EQ(called, 1);
    // Still two requests: the sum now equals the reply's "ver", so no further round begins.
    EXPECT_EQ(w.net.sent.size(), 2u);
    EXPECT_TRUE(w.server.loaded());
    EXPECT_EQ(w.server.getCurtTotalVersion(), f["ver"].get<double>());
    EXPECT_EQ(w.area.size(), f["info_Area"].size());
    EXPECT_EQ(w.common.size(), f["info_Common"].size());
    EXPECT_EQ(w.server.data.size(), client::ServerData::schema().size());
    EXPECT_EQ(loose::str(w.server.row("office", 1), "name"), "九品");
    EXPECT_EQ(loose::size(w.server.table("mapStronghold")), 4800u);
    EXPECT_FALSE(w.server.data.contains("config"));
}

TEST(ServerDataSync, MatchingCacheSendsNothing) {
    World w;
    fillCaches(w);
    int called = 0;
    w.server.checkConfigTotalVer(configFixture()["ver"], [&] { ++called; });
    EXPECT_TRUE(w.net.sent.empty());
    // The callback runs inside the check itself when the sums agree; no reply is needed.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(loose::size(w.server.table("servants")), 80u);
}

TEST(ServerDataSync, ChangedVersionFetchesExactlyThatTable) {
    World w;
    fillCaches(w);
    const json& f = configFixture();
    // A copy taken before the sync, to show at the end that a table with an unchanged version was
    // left alone.
    const json before9001 = w.common.record("9001");
    json listingCommon = f["info_Common"];
    for (json& p : listingCommon)
        if (p[0] == "9009") p[1] = p[1].get<int>() + 1;
    // One table goes up by one version, so the total must go up by one too, or the sum would not
    // match after the reply.
    const double ver = f["ver"].get<double>() + 1;

    int called = 0;
    w.server.checkConfigTotalVer(ver, [&] { ++called; });
    w.net.answer({{"info_Area", f["info_Area"]}, {"info_Common", listingCommon}});
    EXPECT_EQ(w.net.last()["action"], json::array({"9009"}));

    json props = w.common.record("9009");
    props[1] = props[1].get<int>() + 1;
    // Element 2 of a record holds its rows, so this is the second column of the first row, read
    // back below as the name of row 1.
    props[2][0][1] = "新道具";
    w.net.answer({{"info", json::array({props})}, {"ver", ver}});
    EXPECT_EQ(called, 1);
    EXPECT_EQ(loose::str(w.server.row("props", 1), "name"), "新道具");
    EXPECT_EQ(w.common.record("9001"), before9001);
}

TEST(ServerDataSync, TableNoLongerListedIsDropped) {
    World w;
    fillCaches(w);
    const json& f = configFixture();
    json listingCommon = json::array();
    // Must end up above zero: with 0 the wanted total would equal the cached sum and the check
    // would finish without a request.
    double dropped = 0;
    for (const json& p : f["info_Common"]) {
        if (p[0] == "9067") dropped = p[1];
        else listingCommon.push_back(p);
    }
    // The total shrinks by the version of the dropped table. With a total of 100 and 9067 at
    // version 3, the check would ask for 97.
    const double ver = f["ver"].get<double>() - dropped;
    int called = 0;
    w.server.checkConfigTotalVer(ver, [&] { ++called; });
    w.net.answer({{"info_Area", f["info_Area"]}, {"info_Common", listingCommon}});
    // The listing reply alone removes the record, before any table arrives. The sum is right from
    // here on, yet the callback still waits for the answer to the empty request.
    EXPECT_FALSE(w.common.contains("9067"));
    EXPECT_EQ(w.server.getCurtTotalVersion(), ver);
    EXPECT_EQ(w.net.last()["action"], json::array());  // sent also when nothing is wanted
    w.net.answer({{"info", json::array()}, {"ver", ver}});
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(w.server.data.contains("yamenCombo_reward"));
    EXPECT_TRUE(w.server.data.contains("yamenCombo"));
}

TEST(ServerDataSync, TableMovedToTheOtherCacheIsRefetchedThere) {
    World w;
    // Version 3 in the area cache is the whole sum, so a check for 3 matches at once and the later
    // check for 4 does not.
    w.area.put("9005", table("9005", 3, json::array({{1, "武力"}})));
    int called = 0;
    w.server.checkConfigTotalVer(3, [&] { ++called; });
    EXPECT_EQ(called, 1);  // the sum matched

    w.server.checkConfigTotalVer(4, [&] { ++called; });
    // json::array keeps this a list of pairs; bare braces around a pair that starts with text
    // would build an object instead.
    w.net.answer({{"info_Area", json::array()}, {"info_Common", json::array({{"9005", 4}})}});
    // The old copy has to go when the listing moves the id. If it stayed, the sum would be 3 + 4 =
    // 7 and could not match 4.
    EXPECT_FALSE(w.area.contains("9005"));
    EXPECT_EQ(w.net.last()["action"], json::array({"9005"}));
    w.net.answer({{"info", json::array({table("9005", 4, json::array({{1, "力"}}))})}, {"ver", 4}});
    EXPECT_EQ(called, 2);
    EXPECT_EQ(w.common.record("9005")[1], 4);
}

// The id is requested once per listing and so appears twice, but the single record that comes back
// is stored once. The sum is then 1, as the reply announces; a second copy in the area cache would
// make it 2.
TEST(ServerDataSync, IdListedForBothCachesIsStoredInTheCommonOneOnly) {
    World w;
    // The empty callback is deliberate input: the match at the end must cope with having nothing
    // to call.
    w.server.checkConfigTotalVer(2, {});
    w.net.answer({{"info_Area", json::array({{"9005", 1}})}, {"info_Common", json::array({{"9005", 1}})}});
    EXPECT_EQ(w.net.last()["action"], json::array({"9005", "9005"}));
    w.net.answer({{"info", json::array({table("9005", 1, json::array())})}, {"ver", 1}});
    EXPECT_FALSE(w.area.contains("9005"));
    EXPECT_TRUE(w.common.contains("9005"));
}

TEST(ServerDataSync, ASumThatNeverMatchesStopsAfterThreeSyncsWithTheRestartBox) {
    World w;
    int called = 0;
    w.server.checkConfigTotalVer(999, [&] { ++called; });
    // Each round takes two replies, the listing and the tables. From the second round on 9005 is
    // already held at version 1, so the sum stays 1 against 999.
    for (int round = 0; round < client::ServerData::kMaxSyncRounds; ++round) {
        w.net.answer({{"info_Area", json::array()}, {"info_Common", json::array({{"9005", 1}})}});
        w.net.answer({{"info", json::array({table("9005", 1, json::array())})}, {"ver", 999}});
    }
    // Two requests for each of three rounds; this literal has to follow any change to
    // kMaxSyncRounds.
    EXPECT_EQ(w.net.sent.size(), 6u);
    EXPECT_TRUE(w.net.waiting.empty());
    EXPECT_EQ(called, 0);
    ASSERT_EQ(w.net.errors.size(), 1u);
    EXPECT_EQ(w.net.errors[0].first, "服务器连接失败，请重启游戏！");
    EXPECT_EQ(w.net.errors[0].second["stat"], -5);  // OK leads to the server-area scene

    // A fresh check starts counting again.
    w.server.checkConfigTotalVer(1, [&] { ++called; });
    // The rounds above left 9005 at version 1 in the cache, so a wanted total of 1 matches without
    // a request.
    EXPECT_EQ(called, 1);
}

TEST(ServerDataSync, ASecondRoundThatMatchesRunsTheCallback) {
    World w;
    int called = 0;
    w.server.checkConfigTotalVer(5, [&] { ++called; });
    w.net.answer({{"info_Area", json::array()}, {"info_Common", json::array({{"9005", 1}})}});
    // The total in the reply replaces the one the check began with. The sum is 1 against 2 here,
    // and the second round brings it to 2; held to the original 5, it would not match.
    w.net.answer({{"info", json::array({table("9005", 1, json::array())})}, {"ver", 2}});
    // The server now announces 2; the cache sums 1: one more sync.
    w.net.answer({{"info_Area", json::array()}, {"info_Common", json::array({{"9005", 2}})}});
    w.net.answer({{"info", json::array({table("9005", 2, json::array())})}, {"ver", 2}});
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(w.net.errors.empty());
}

TEST(ServerDataSync, RecordNotAskedForIsIgnoredWithALogLine) {
    World w;
    w.server.checkConfigTotalVer(1, {});
    w.net.answer({{"info_Area", json::array()}, {"info_Common", json::array({{"9005", 1}})}});
    // Storing the extra 9004 would make the sum 1 + 7 = 8 instead of 1 and start another round.
    w.net.answer({{"info", json::array({table("9005", 1, json::array()), table("9004", 7, json::array())})},
                  {"ver", 1}});
    EXPECT_FALSE(w.common.contains("9004"));
    // Only the id has to appear in some log line; the wording is free.
    EXPECT_NE(std::find_if(w.logs.begin(), w.logs.end(),
                           [](const std::string& l) { return l.find("9004") != std::string::npos; }),
              w.logs.end());
}

TEST(ServerDataSync, MalformedRepliesNeverCrash) {
    const json replies[] = {
        json::object(),
        {{"info_Area", "x"}, {"info_Common", 5}},
        {{"info_Area", json::array({json::array(), 3, "9001", json::array({nullptr, 2})})}},
        {{"info", json::array({5, "x", json::array(), json::array({"9001"}), json::object({{"a", 1}})})}, {"ver", "x"}},
    };
    for (const json& reply : replies) {
        World w;
        // The wanted total is text here, so the check itself also gets a loosely typed value.
        w.server.checkConfigTotalVer("7", {});
        w.net.answer(reply);
        // The same reply goes to the follow-up request, which puts the bad shapes through the
        // second handler as well. A reply may also leave nothing waiting, hence the guard.
        if (!w.net.waiting.empty()) w.net.answer(reply);
        // Getting here is the result: an exception thrown on the way would fail the test.
        SUCCEED();
    }
}

TEST(ServerDataTotal, SumCountsRecordsWithoutASchemaEntryAndTextVersions) {
    World w;
    w.area.put("9001", table("9001", 2, json::array()));
    w.common.put("7777", table("7777", 5, json::array()));
    w.common.put("9002", json::array({"9002", "3"}));
    w.common.put("9003", "garbage");
    // 2 + 5 from the two full records, 3 from the version given as text, and nothing from the
    // record that is no list.
    EXPECT_EQ(w.server.getCurtTotalVersion(), 10);
}

TEST(ServerDataLoad, AreaCacheWinsOverTheCommonCache) {
    World w;
    w.area.put("9005", table("9005", 1, json::array({{1, "区武力"}})));
    w.common.put("9005", table("9005", 1, json::array({{1, "通用武力"}})));
    // Held by the common cache alone, which shows that the choice between the caches is made per
    // table.
    w.common.put("9004", table("9004", 1, json::array({{1, 10}})));
    w.server.loadAllConfig();
    EXPECT_EQ(loose::str(w.server.row("specialty", 1), "name"), "区武力");
    EXPECT_EQ(loose::num(w.server.row("servantLV", 1), "exp", 0), 10);
    EXPECT_FALSE(w.server.data.contains("office"));  // neither cache holds it
}

// Counting from zero, 8 sits at index 7, "t" at 8 and the final 5 at 11. The numbers in the row
// all differ, so a shifted column shows up as a wrong value.
TEST(ServerDataLoad, MapTableTakesImageIDFromColumnEight) {
    const json rec = client::ServerData::mapConfig(table("9006", 1, json::array({{1, "第一章", 3, 4, "b", "s", "y", 8, "t", 2, 10, 5}})));
    EXPECT_EQ(loose::at(rec, 1)["imageID"], 8);
    EXPECT_EQ(loose::at(rec, 1)["title"], "t");
    EXPECT_EQ(loose::at(rec, 1)["prisonerID"], 5);
}

TEST(ServerDataLoad, VipIsKeyedByLevelWhateverTheRowOrder) {
    World w;
    w.loadFixtureTables();
    const client::cfg::Table& vip = w.server.table("vip");
    ASSERT_TRUE(vip.is_object());
    // In a keyed table the number is looked up as a key, so this is level 3 and not the third row;
    // level 0 exists as well.
    EXPECT_EQ(loose::at(vip, 3)["vipLV"], 3);
    EXPECT_EQ(loose::at(vip, 3)["minRMB"], 900);
    EXPECT_EQ(vip["0"]["vipLV"], 0);
    EXPECT_EQ(vip.size(), 16u);
}

TEST(ServerDataLoad, NestedFieldsMapIntoListsOfRecords) {
    World w;
    w.loadFixtureTables();
    const json& wife = w.server.row("wife", 2);
    ASSERT_TRUE(wife["skill"].is_array());
    EXPECT_EQ(wife["skill"].size(), 5u);
    // Plain brackets count from zero, so this is the second skill, whereas row() above takes the
    // table's own number.
    EXPECT_EQ(wife["skill"][1]["favor"], 10);
    const json& affairs = w.server.row("affairs", 7);
    EXPECT_EQ(affairs["question"][2]["answer"][0]["answerID"], 1);
    // This table has no named fields: a row comes back as the bare value.
    EXPECT_EQ(w.server.row("childSeat", 3), 1500);  // raw rows
    EXPECT_EQ(loose::size(w.server.table("activeTime")), 9u);
    EXPECT_EQ(w.server.row("activeTime", 8)["activeDetail"][0]["activeID"], 801);
}

// One input for mapConfig: the rows are wrapped into a record of table 9005, expected is the whole
// mapped table, and what labels a failure.
struct MapCase {
    const char* what;
    json rows;
    json expected;
};

// A missing column becomes a null field, text stays text, and a row that is no list still gives a
// record of nulls, so the rows after it keep their positions.
TEST(ServerDataLoad, LooseRowsMapWithoutCrashing) {
    const MapCase cases[] = {
        {"short row", json::array({{1}}), json::array({{{"specialtyID", 1}, {"name", nullptr}}})},
        {"numbers as text", json::array({{"2", "智力"}}), json::array({{{"specialtyID", "2"}, {"name", "智力"}}})},
        {"row not a list", json::array({7}), json::array({{{"specialtyID", nullptr}, {"name", nullptr}}})},
        {"rows not a list", "rows", json::array()},
        {"rows absent", nullptr, json::array()},
        {"rows as a map keep their keys", {{"4", {4, "魅力"}}}, {{"4", {{"specialtyID", 4}, {"name", "魅力"}}}}},
    };
    for (const MapCase& c : cases)
        EXPECT_EQ(client::ServerData::mapConfig(table("9005", 1, c.rows)), c.expected) << c.what;
    // Null means there is no table at all, unlike the empty list that a known id gives for
    // unusable rows.
    EXPECT_EQ(client::ServerData::mapConfig(json::array({"9999", 1, json::array({{1}})})), nullptr);
    EXPECT_EQ(client::ServerData::mapConfig("nonsense"), nullptr);
}

TEST(ServerDataLoad, IndexedRowsWithTheSameKeyKeepTheLaterAndSkipKeyless) {
    // Key 2 comes twice and 200 replaces 100, the empty row has no key and is skipped, and the
    // text "5" is found by the number 5. That leaves two entries.
    const json vip = client::ServerData::mapConfig(table("9011", 1, json::array({{2, 100}, {2, 200}, json::array(), {"5", 1}})));
    EXPECT_EQ(vip.size(), 2u);
    EXPECT_EQ(vip["2"]["minRMB"], 200);
    EXPECT_EQ(loose::at(vip, 5)["minRMB"], 1);
}

TEST(ServerDataLoad, MappedTablesShareNothingWithTheCaches) {
    World w;
    w.common.put("9005", table("9005", 1, json::array({{1, "武力"}})));
    w.server.loadAllConfig();
    // This read is needed: mapping waits for the first read, so without it the changed record
    // would be the one mapped below.
    EXPECT_EQ(loose::str(w.server.row("specialty", 1), "name"), "武力");
    w.common.put("9005", table("9005", 1, json::array({{1, "changed"}})));
    EXPECT_EQ(loose::str(w.server.row("specialty", 1), "name"), "武力");
}

TEST(ServerDataLazy, ATableIsMappedWhenFirstAskedForAndOnlyOnce) {
    World w;
    fillCaches(w);
    int called = 0;
    w.server.checkConfigTotalVer(configFixture()["ver"], [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(w.server.data.mapped(), 0u);  // login maps nothing

    const client::cfg::Table& office = w.server.table("office");
    EXPECT_EQ(loose::str(loose::at(office, 1), "name"), "九品");
    EXPECT_EQ(w.server.data.mapped(), 1u);
    // Changed behind the sync's back: the mapped table is not mapped again.
    w.common.put("9001", table("9001", 1, json::array({{1, "changed"}})));
    // Comparing addresses shows that the very same table is returned, not an equal one built
    // again.
    EXPECT_EQ(&w.server.table("office"), &office);
    EXPECT_EQ(loose::str(w.server.row("office", 1), "name"), "九品");
    EXPECT_EQ(w.server.data.mapped(), 1u);
    EXPECT_EQ(loose::size(w.server.table("servants")), 80u);
    EXPECT_EQ(w.server.data.mapped(), 2u);

    // The load discards what was mapped, so the office reference must not be relied on past this
    // point.
    w.server.loadAllConfig();  // a later login
    EXPECT_EQ(w.server.data.mapped(), 0u);
    EXPECT_EQ(loose::str(w.server.row("office", 1), "name"), "changed");
}

TEST(ServerDataLazy, AReplyWithANewVersionMapsTheTableAgain) {
    World w;
    fillCaches(w);
    const json& f = configFixture();
    // Both tables are read now so that mapped copies exist; otherwise the reads after the reply
    // would prove nothing about replacing them.
    const std::string before = loose::str(w.server.row("props", 1), "name");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(w.server.table("yamenCombo_reward").is_null());

    json listingCommon = json::array();
    double dropped = 0;
    for (json p : f["info_Common"]) {
        if (p[0] == "9067") {
            dropped = p[1];
            continue;
        }
        if (p[0] == "9009") p[1] = p[1].get<int>() + 1;
        listingCommon.push_back(p);
    }
    // Plus one for the raised 9009, minus the version of the 9067 that is no longer listed.
    const double ver = f["ver"].get<double>() + 1 - dropped;
    // The reply's sum does not match yet, so a further sync is pending and the login's
    // reload has not run: what is read meanwhile comes from the tables the reply changed.
    w.server.checkConfigTotalVer(ver, {});
    w.net.answer({{"info_Area", f["info_Area"]}, {"info_Common", listingCommon}});
    json props = w.common.record("9009");
    props[1] = props[1].get<int>() + 1;
    props[2][0][1] = "新道具";
    // Announcing 100 more than the caches sum to keeps the sync unfinished, which the "020100"
    // checked next confirms.
    w.net.answer({{"info", json::array({props})}, {"ver", ver + 100}});
    ASSERT_EQ(w.net.last()["cmd"], "020100");
    EXPECT_NE(before, "新道具");
    EXPECT_EQ(loose::str(w.server.row("props", 1), "name"), "新道具");
    EXPECT_TRUE(w.server.table("yamenCombo_reward").is_null());  // no longer listed
    EXPECT_EQ(loose::size(w.server.table("servants")), 80u);
}

TEST(ServerDataLazy, AnAbsentOrUnreadableTableReadsAsNull) {
    struct Case {
        const char* what;
        const char* id;  // the record put in the common cache
        json record;
        const char* name;  // the table asked for
    };
    std::string deep = "[\"9005\", 1, [";
    // Four levels past the limit; the closing brackets added in the table below must match this
    // count, or the text would not parse.
    for (int k = 0; k < client::cfg::kMaxRecordDepth + 4; ++k) deep += "[";
    const Case cases[] = {
        {"in neither cache", "9004", table("9004", 1, json::array({{1, 10}})), "specialty"},
        {"record not a list", "9005", "garbage", "specialty"},
        {"record a number", "9005", 5, "specialty"},
        {"nesting too deep", "9005", json::parse(deep + std::string(client::cfg::kMaxRecordDepth + 4, ']') + "]]"),
         "specialty"},
        {"no schema entry", "7777", table("7777", 1, json::array({{1}})), "nosuchTable"},
        {"empty name", "9005", table("9005", 1, json::array({{1, "武力"}})), ""},
    };
    for (const Case& c : cases) {
        World w;
        w.common.put(c.id, c.record);
        w.server.loadAllConfig();
        // The second pass asks again after the failure has been remembered and must get the same
        // answers.
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(w.server.table(c.name).is_null()) << c.what;
            EXPECT_TRUE(w.server.row(c.name, 1).is_null()) << c.what;
            EXPECT_FALSE(w.server.data.contains(c.name)) << c.what;
        }
        // A failed attempt counts as mapped although contains() says no, which is how a repeated
        // read avoids another try.
        EXPECT_EQ(w.server.data.mapped(), 1u) << c.what;  // tried once
    }
}

TEST(ServerDataLazy, AChangeInPlaceStartsFromTheMappedTable) {
    World w;
    w.common.put("9005", table("9005", 1, json::array({{1, "武力"}, {2, "智力"}})));
    w.server.loadAllConfig();
    // Writing access maps the cached rows first, so the append gives 2 + 1 = 3 rows. Starting from
    // an empty table would give 1.
    w.server.data["specialty"].push_back({{"specialtyID", 9}, {"name", "新"}});
    EXPECT_EQ(loose::size(w.server.table("specialty")), 3u);
    EXPECT_EQ(loose::str(w.server.row("specialty", 1), "name"), "武力");
    w.server.data["office"] = json::array({{{"name", "九品"}}});  // absent until set
    EXPECT_EQ(loose::str(w.server.row("office", 1), "name"), "九品");
}

}  // namespace
}  // namespace data_test
