// The configuration caches in files of their own: a save file of the older form hands its
// tables over, a settings save leaves the tables alone, a cache file that is missing or
// damaged is an empty cache, and the settings never go with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "client/data/configCache.hpp"
#include "client/data/installKey.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "engine/files.hpp"
#include "engine/files_testing.hpp"
#include "harness/harness.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// Stands for one run of the program over a documents folder: an engine, the bridge, and a storage
// that has loaded what the folder holds. Building a second one on the same folder plays a restart,
// so the tests close the first in an inner block before they open the next.
struct Start {
    explicit Start(const std::string& documents) {
        engine::EngineOptions o;
        o.documentsDir = documents;
        te = std::make_unique<testing_harness::TestEngine>(o);
        storage = std::make_unique<client::StorageData>(te->e(), bridge);
        storage->init();
    }
    std::string path(const std::string& file) const { return te->e().paths.documents + "/" + file; }
    // Decodes data.json from disk instead of looking at storage->data, so the checks see what a
    // save wrote and not what memory holds. A file or key that can't be read counts as an empty
    // string, and a failed decode gives a null json.
    json save() const {
        auto key = client::installKey::loadOrCreate(te->e().paths.documents);
        auto bytes = engine::files::readFile(path("data.json")).value_or("");
        return client::saveCodec::decode(bytes, bridge, key.value_or("")).value_or(json());
    }

    // The order of these three matters. Members are destroyed from last to first, so storage goes
    // before the bridge and the engine it was built on.
    std::unique_ptr<testing_harness::TestEngine> te;
    client::Liblua bridge;
    std::unique_ptr<client::StorageData> storage;
};

// Builds a table in the shape the caches hold: id, version, rows. The inner lists start with
// numbers, so json reads them as arrays: record("9001", 4) is ["9001",4,[[1,"甲"],[2,"乙"]]]. The
// version in second place is what versionSum() adds up.
json record(const std::string& id, int version) { return {id, version, {{1, "甲"}, {2, "乙"}}}; }

TEST(ConfigCacheFile, TablesOfAnOlderSaveFileMoveToTheCachesOnTheNextSave) {
    TempDir dir;
    {
        // Plain JSON, as an older build wrote it, with the tables inside.
        json old = {{"Application", {{"buildVersion", 23}, {"installTime", "2017-01-01 00:00:00"}, {"soundOpen", false}}},
                    {"CommonConfig", {{"9001", record("9001", 4)}}},
                    {"AreaConfig", {{"3", {{"server", {{"9002", record("9002", 6)}}}, {"client", {{"k", 1}}}}}}},
                    {"Account", {{"current", json::array()}, {"history", json::array()}}},
                    {"UserData", json::object()}};
        // Written without saveCodec, so this also checks that init() still reads a plain text
        // save.
        ASSERT_TRUE(engine::files::writeFileAtomic(dir.path() + "/data.json", old.dump()));
        Start s(dir.path());
        // The tables must answer from the caches as soon as init() is done, before any save has
        // made a cache file.
        EXPECT_EQ(s.storage->commonConfig().record("9001"), record("9001", 4));
        EXPECT_EQ(s.storage->areaServerConfig(3).record("9002"), record("9002", 6));
        EXPECT_EQ(s.storage->data["CommonConfig"], json::object());
        ASSERT_TRUE(s.storage->saveStroage());
        const json saved = s.save();
        EXPECT_EQ(saved["CommonConfig"], json::object());
        // Only the server half of an area moves out; the client half beside it stays in the
        // settings file.
        EXPECT_EQ(saved["AreaConfig"]["3"]["server"], json::object());
        EXPECT_EQ(saved["AreaConfig"]["3"]["client"]["k"], 1);
        EXPECT_EQ(saved["Application"]["soundOpen"], false);
        EXPECT_TRUE(std::filesystem::exists(s.path(client::StorageData::kCommonCacheFile)));
        EXPECT_TRUE(std::filesystem::exists(s.path(client::StorageData::areaCacheFile(3))));
    }
    // data.json now holds empty tables, so whatever this second start finds must come from the
    // cache files.
    Start again(dir.path());
    EXPECT_EQ(again.storage->commonConfig().record("9001"), record("9001", 4));
    // The area was given as the number 3 above and is the text "3" here; both must reach the same
    // cache.
    EXPECT_EQ(again.storage->areaServerConfig("3").record("9002"), record("9002", 6));
    // The sum is 4 and not 10, because the area's version 6 is counted in its own cache.
    EXPECT_DOUBLE_EQ(again.storage->commonConfig().versionSum(), 4);
}

TEST(ConfigCacheFile, ASettingsSaveWritesNoTablesAndTheFileStaysSmall) {
    TempDir dir;
    Start s(dir.path());
    json rows = json::array();
    // Each row takes at least 14 bytes as JSON, so the table is over 28,000 bytes of text, far
    // above the 1024 allowed for data.json below.
    for (int i = 0; i < 2000; ++i) rows.push_back({i, "名称", i * 3});
    s.storage->commonConfig().put("9001", {"9001", 1, rows});
    ASSERT_TRUE(s.storage->saveConfigCaches());
    const auto cacheFile = s.path(client::StorageData::kCommonCacheFile);
    // With the file gone, its return would show that the settings save had written the cache
    // again.
    std::filesystem::remove(cacheFile);  // an unchanged cache is not written again
    s.storage->data["Application"]["soundOpen"] = false;
    ASSERT_TRUE(s.storage->saveStroage());
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    EXPECT_LT(std::filesystem::file_size(s.path("data.json")), 1024u);
    // Erasing changes the cache, so the next save has to deal with it, unlike the save before.
    s.storage->commonConfig().erase("9001");
    ASSERT_TRUE(s.storage->saveStroage());
    EXPECT_FALSE(std::filesystem::exists(cacheFile));  // an empty cache has no file
}

// The parameter is either an instruction, "missing" or "cut short", or else the literal text to
// put in place of the cache file.
class DamagedCache : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedCache, IsAnEmptyCacheAndTheSettingsStay) {
    TempDir dir;
    {
        Start s(dir.path());
        s.storage->commonConfig().put("9001", record("9001", 2));
        s.storage->data["Application"]["soundOpen"] = false;
        ASSERT_TRUE(s.storage->saveStroage());
    }
    const std::string file = dir.path() + "/" + client::StorageData::kCommonCacheFile;
    if (GetParam() == "missing") {
        std::filesystem::remove(file);
    } else if (GetParam() == "cut short") {
        auto bytes = engine::files::readFile(file).value_or("");
        // Half of a good file keeps a valid beginning, so the damage shows only in what is absent
        // at the end.
        ASSERT_TRUE(engine::files::writeFileAtomic(file, bytes.substr(0, bytes.size() / 2)));
    } else {
        ASSERT_TRUE(engine::files::writeFileAtomic(file, GetParam()));
    }
    Start s(dir.path());
    EXPECT_TRUE(s.storage->commonConfig().empty());
    EXPECT_DOUBLE_EQ(s.storage->commonConfig().versionSum(), 0);
    EXPECT_EQ(s.storage->data["Application"]["soundOpen"], false);
}

// The last form looks like a cache body with its header and tab-separated line, but it is stored
// as plain text, and a cache file holding that must load as empty too.
INSTANTIATE_TEST_SUITE_P(Forms, DamagedCache,
                         ::testing::Values("missing", "cut short", "", "not a cipher text",
                                           "configCache 1\n\"9001\"\t2\t[\"9001\",2,[]]\n"));

// A cache write cut off before its rename leaves a temporary file as large as the tables;
// the next start removes those of every cache and leaves other files alone.
TEST(ConfigCacheFile, TemporaryFilesOfCutWritesGoAtTheNextStart) {
    TempDir dir;
    // One numeric area and one text area whose space has to be escaped in the file name, so the
    // clearing must recognise both kinds of name.
    const json areas[] = {3, "a b"};
    // Lists the targets of the temporary files by cutting each name at ".tmp-". Directory order is
    // unspecified, hence the sort before comparing.
    auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names.push_back(name.substr(0, name.find(".tmp-")));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        Start s(dir.path());
        s.storage->commonConfig().put("9001", record("9001", 1));
        for (const json& a : areas) s.storage->areaServerConfig(a).put("9002", record("9002", 1));
        // Puts version 1 of each table on disk. The version 2 tables put next reach only the
        // temporary files.
        ASSERT_TRUE(s.storage->saveStroage());
        s.storage->commonConfig().put("9001", record("9001", 2));
        for (const json& a : areas) s.storage->areaServerConfig(a).put("9002", record("9002", 2));
        s.storage->data["Application"]["soundOpen"] = false;
        // Every cache write is cut off before its rename; the settings go through.
        engine::files::testing::setBeforeRenameHook(
            [](const std::string&, const std::string& target) { return target.find("/config") == std::string::npos; });
        // The result is not asserted, since the cache writes inside this save are made to fail.
        s.storage->saveStroage();
        // The hook lives outside the storage object, so it has to be taken off before later writes
        // and the next start.
        engine::files::testing::setBeforeRenameHook({});
    }
    // Has the same temporary form but belongs to no cache, so the start must leave it.
    engine::files::writeFile(dir.path() + "/.notes.txt.tmp-1-2", "not a cache");
    ASSERT_EQ(leftovers(), (std::vector<std::string>{".configArea_3.dat", ".configArea_a%20b.dat", ".configCommon.dat",
                                                     ".notes.txt"}));
    Start s(dir.path());
    EXPECT_EQ(leftovers(), (std::vector<std::string>{".notes.txt"}));
    for (const char* file : {"configCommon.dat", "configArea_3.dat", "configArea_a%20b.dat"}) {
        const std::string line = std::string("config cache: removed 1 unfinished temporary file(s) of ") + file;
        EXPECT_NE(std::find(s.te->logLines.begin(), s.te->logLines.end(), line), s.te->logLines.end()) << line;
    }
    // What the caches held before the cut writes.
    EXPECT_EQ(s.storage->data["Application"]["soundOpen"], false);
    EXPECT_EQ(s.storage->commonConfig().record("9001"), record("9001", 1));
    for (const json& a : areas) EXPECT_EQ(s.storage->areaServerConfig(a).record("9002"), record("9002", 1)) << a;
}

TEST(ConfigCacheFile, CacheFileNamesAreTold) {
    // Names made from odd ids, even an empty one or one with a path in it, must still be
    // recognised, or their leftovers would never be removed.
    for (const json& a : {json(3), json("a b"), json("../x"), json("")})
        EXPECT_TRUE(client::StorageData::isCacheFile(client::StorageData::areaCacheFile(a))) << a;
    EXPECT_TRUE(client::StorageData::isCacheFile(client::StorageData::kCommonCacheFile));
    // Near misses: a longer ending, an unescaped slash, a prefix, a shortened extension.
    for (const char* other : {"data.json", "dataArea.jpg", "configArea_3.dat.kept", "configArea_a/b.dat", "xconfigArea_3.dat",
                              "configArea_3.da"})
        EXPECT_FALSE(client::StorageData::isCacheFile(other)) << other;
}

TEST(ConfigCacheFile, AreaFileNamesKeepToTheDocumentsFolder) {
    EXPECT_EQ(client::StorageData::areaCacheFile(3), "configArea_3.dat");
    // Dots and slashes of the id are percent-encoded, so the name can't climb out of the folder;
    // the one plain dot left is that of the extension.
    EXPECT_EQ(client::StorageData::areaCacheFile("../x/y"), "configArea_%2E%2E%2Fx%2Fy.dat");
}

TEST(ConfigCacheText, RoundTripsAndRefusesWhatIsNotACacheBody) {
    client::ConfigCache c;
    c.put("9001", record("9001", 3));
    // A quote and a line break in the id would split a line-based body if they were not escaped,
    // and the version is a number given as text. It counts as 2.5, so the sum below is 3 + 2.5 =
    // 5.5.
    c.put("90\"02\n", json::array({"x", "2.5", json::array()}));
    auto back = client::ConfigCache::fromFileText(c.fileText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->record("9001"), record("9001", 3));
    EXPECT_DOUBLE_EQ(back->versionSum(), 5.5);
    // The final line break marks a complete record; without it the body counts as cut off and is
    // refused whole.
    EXPECT_FALSE(client::ConfigCache::fromFileText("configCache 1\n\"9001\"\t3\t[]"));  // no line end
    EXPECT_FALSE(client::ConfigCache::fromFileText("configCache 1\n\"9001\"\tthree\t[]\n"));
    EXPECT_FALSE(client::ConfigCache::fromFileText("other\n"));
}

}  // namespace
