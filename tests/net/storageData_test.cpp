// The save file: first and later starts, the account reset of UserData, the area cache,
// the forms a save may come in, a crash during a save, and the upload body.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "client/data/installKey.hpp"
#include "client/data/saveCodec.hpp"
#include "client/data/storageData.hpp"
#include "client/sdks/model/accountStore.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"
#include "engine/files_testing.hpp"
#include "harness/harness.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// One start of the app on a documents folder that outlives it.
struct Start {
    // The clock is replaced before init(), because init() already uses it for the install time and
    // for the names of files kept aside. The default time is the one spelled out in kKeptName.
    explicit Start(const std::string& documents, std::string now = "2017-03-14 15:28:00") {
        engine::EngineOptions o;
        o.documentsDir = documents;
        te = std::make_unique<testing_harness::TestEngine>(o);
        storage = std::make_unique<client::StorageData>(te->e(), bridge);
        storage->localTimeText = [now] { return now; };
        storage->init();
    }
    // The placeholder makes a missing file distinguishable from an empty one.
    std::string file() const { return engine::files::readFile(path()).value_or("<none>"); }
    std::string path() const { return te->e().paths.documents + "/data.json"; }

    // The storage is built on the engine and the bridge, so it is declared last and destroyed
    // first.
    std::unique_ptr<testing_harness::TestEngine> te;
    client::Liblua bridge;
    std::unique_ptr<client::StorageData> storage;
};

// Decodes the save the way the next start would, but without touching the running storage. Note
// that loadOrCreate makes a key if there is none, so calling this can itself add a key file to the
// folder.
std::optional<json> readSave(const Start& s) {
    auto key = client::installKey::loadOrCreate(s.te->e().paths.documents);
    return client::saveCodec::decode(s.file(), s.bridge, key.value_or(""));
}

TEST(SaveFile, FirstStartCreatesTheFileAndALaterStartKeepsItsValues) {
    TempDir dir;
    {
        // The inner block ends the first run before the folder is opened again, as a real restart
        // would.
        Start s(dir.path());
        EXPECT_TRUE(std::filesystem::exists(s.path()));
        // The whole record is compared, so a field added to the defaults has to be added here too.
        EXPECT_EQ(s.storage->data["Application"],
                  json({{"buildVersion", 23}, {"installTime", "2017-03-14 15:28:00"}, {"soundOpen", true}}));
        EXPECT_EQ(s.storage->data["Account"], json({{"current", json::array()}, {"history", json::array()}}));
        EXPECT_EQ(s.storage->data["UserData"], client::StorageData::userDataDefaults());
        EXPECT_EQ(s.storage->data["CommonConfig"], json::object());
        EXPECT_EQ(s.storage->data["AreaConfig"], json::object());
        s.storage->data["Application"]["soundOpen"] = false;
        ASSERT_TRUE(s.storage->saveStroage());
    }
    // The later clock makes the check below meaningful: had the start stamped the install time
    // again, it would read 2018.
    Start later(dir.path(), "2018-01-01 00:00:00");
    EXPECT_EQ(later.storage->data["Application"]["installTime"], "2017-03-14 15:28:00");
    EXPECT_EQ(later.storage->data["Application"]["buildVersion"], 23);
    EXPECT_EQ(later.storage->data["Application"]["soundOpen"], false);
}

TEST(SaveFile, FileIsEncipheredWithAKeyOfThisInstallation) {
    TempDir dir;
    std::string content;
    {
        Start s(dir.path());
        // The pair is user name and password. It is placed in the table in plain form, and the
        // saved file as a whole hides it.
        s.storage->data["Account"]["current"] = {"user1", "pass-word-1"};
        ASSERT_TRUE(s.storage->saveStroage());
        content = s.file();
        EXPECT_EQ(content.find("pass-word-1"), std::string::npos);
        EXPECT_EQ(content.find("Account"), std::string::npos);
        // Not readable with the key every client shares alone.
        EXPECT_FALSE(s.bridge.unaes(content));
        struct stat st {};
        ASSERT_EQ(::stat((dir.path() + "/" + client::installKey::kFileName).c_str(), &st), 0);
        // The mask keeps the permission bits; 0600 means that the owner alone may read and write
        // the key.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    {
        Start again(dir.path());
        // The plain password was sealed when the file was read.
        const json& account = again.storage->data["Account"];
        // Now the table in memory no longer holds the password as text either. It is recovered
        // through accountStore with the key of this installation.
        EXPECT_EQ(account.dump().find("pass-word-1"), std::string::npos);
        EXPECT_EQ(client::accountStore::current(account, again.storage->installKey()),
                  (client::accountStore::Entry{"user1", "pass-word-1"}));
    }
    // Another installation cannot read it: it starts with the defaults.
    TempDir other;
    // Only the save is copied, not the key file, so the second folder makes a key of its own that
    // does not fit.
    std::filesystem::copy_file(dir.path() + "/data.json", other.path() + "/data.json");
    Start elsewhere(other.path());
    EXPECT_EQ(elsewhere.storage->data["Account"]["current"], json::array());
}

TEST(SaveFile, WholeNumbersStayWholeThroughASaveAndALaterStart) {
    TempDir dir;
    {
        Start s(dir.path());
        // Assigned as a float on purpose: the table in memory holds 3.0, and the save has to write
        // it as the integer 3.
        s.storage->data["UserData"]["areaType"] = 3.0;
        s.storage->data["UserData"]["rate"] = 1.5;
        s.storage->data["AreaConfig"]["3"] = {{"ids", {1.0, 2.0}}};
        ASSERT_TRUE(s.storage->saveStroage());
        auto saved = readSave(s);
        ASSERT_TRUE(saved);
        EXPECT_TRUE((*saved)["UserData"]["areaType"].is_number_integer());
        EXPECT_TRUE((*saved)["AreaConfig"]["3"]["ids"][1].is_number_integer());
        // The conversion must leave real fractions alone, otherwise 1.5 would lose its value.
        EXPECT_TRUE((*saved)["UserData"]["rate"].is_number_float());
        EXPECT_TRUE((*saved)["Application"]["buildVersion"].is_number_integer());
    }
    Start later(dir.path());
    const json& user = later.storage->data["UserData"];
    EXPECT_TRUE(user["areaType"].is_number_integer());
    EXPECT_EQ(user["areaType"], 3);
    EXPECT_EQ(user["rate"], 1.5);
    // The area file is written separately from the save and needs the same conversion. It is plain
    // JSON, so its text can be compared directly.
    ASSERT_TRUE(later.storage->saveLastArea(5.0));
    EXPECT_EQ(*engine::files::readFile(dir.path() + "/dataArea.jpg"), R"({"areaType":5})");
}

TEST(SaveFile, KeyFileWithWiderModeIsNarrowedAndABrokenOneReplaced) {
    TempDir dir;
    const std::string keyPath = dir.path() + "/" + client::installKey::kFileName;
    // With no key file in the folder the first call makes one; the calls after it are expected to
    // read that one back.
    auto first = client::installKey::loadOrCreate(dir.path());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 32u);
    ::chmod(keyPath.c_str(), 0644);
    // The key itself must survive. A new one here would make the existing save unreadable, just
    // because the file mode was wrong.
    EXPECT_EQ(client::installKey::loadOrCreate(dir.path()), first);
    struct stat st {};
    ::stat(keyPath.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // This text does not decode to a key, so the file counts as broken and a different key takes
    // its place.
    engine::files::writeFile(keyPath, "short");
    auto fresh = client::installKey::loadOrCreate(dir.path());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
}

// One form the save file may be found in, and whether its accounts can be recovered from it.
struct FormCase {
    const char* name;
    // A function instead of a text, because some forms have to be enciphered with the bridge of
    // the running test. Lambdas without captures convert to this pointer type.
    std::string (*content)(const client::Liblua&);
    bool keepsAccount;
};

// Differs from the defaults where it matters: build 20 against 23 shows which table was loaded,
// and the fields left out, such as soundOpen, show that the defaults are merged in.
const json kOldTable = {{"Application", {{"buildVersion", 20}, {"installTime", "2016-05-01 10:00:00"}}},
                        {"Account", {{"current", {"old", "pw"}}, {"history", json::array()}}},
                        {"UserData", {{"guid", "g1"}, {"fightViewUpDown", 1}}}};

// The first two forms can be read, the others cannot. The last two nest 200000 lists, which code
// that recurses once per level might not survive, so the loader has to refuse them without running
// out of stack.
const FormCase kForms[] = {
    {"plainJson", [](const client::Liblua&) { return kOldTable.dump(); }, true},
    {"sharedCipherOnly", [](const client::Liblua& b) { return b.aes(kOldTable.dump()); }, true},
    {"garbage", [](const client::Liblua&) { return std::string("\x01\x02garbage{"); }, false},
    {"cutOff", [](const client::Liblua& b) { std::string t = b.aes(kOldTable.dump()); return t.substr(0, t.size() / 2); },
     false},
    {"jsonList", [](const client::Liblua&) { return std::string("[1,2,3]"); }, false},
    {"empty", [](const client::Liblua&) { return std::string(); }, false},
    {"nestedDeep",
     [](const client::Liblua&) { return "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}"; }, false},
    {"nestedDeepEnciphered",
     [](const client::Liblua& b) { return b.aes(std::string(200000, '[') + std::string(200000, ']')); }, false},
};

// The suffix is the digits of the default clock of Start: 2017-03-14 15:28:00 becomes
// 20170314152800.
constexpr const char* kKeptName = "data.json.kept-20170314152800";

// Looks for a part of a line, so the tests do not depend on the full wording of a message.
bool logged(const Start& s, const std::string& part) {
    for (const auto& l : s.te->logLines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class SaveForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SaveForms, LoadAndAreWrittenEncipheredByTheNextSave) {
    const FormCase& c = GetParam();
    TempDir dir;
    client::Liblua bridge;
    const std::string original = c.content(bridge);
    // The file is put in place before the first start, so no key exists yet. That is why even the
    // readable forms are expected to be kept aside.
    engine::files::writeFile(dir.path() + "/data.json", original);
    Start s(dir.path());
    if (c.keepsAccount) {
        EXPECT_EQ(client::accountStore::current(s.storage->data["Account"], s.storage->installKey()),
                  (client::accountStore::Entry{"old", "pw"}));
        // The second element of the pair has become an object holding the sealed password instead
        // of the text "pw".
        EXPECT_EQ(s.storage->data["Account"]["current"][1].count("sealed"), 1u) << "sealed once read";
        EXPECT_EQ(s.storage->data["Application"]["buildVersion"], 20);
        EXPECT_EQ(s.storage->data["Application"]["soundOpen"], true);  // a default merged in
        EXPECT_EQ(s.storage->data["UserData"]["fightViewUpDown"], 1);
        EXPECT_EQ(s.storage->data["UserData"]["allianceLV"], 0);
    } else {
        EXPECT_EQ(s.storage->data["Account"]["current"], json::array());
        // Build 23 is the default, so the unreadable table was not used even in part.
        EXPECT_EQ(s.storage->data["Application"]["buildVersion"], 23);
    }
    // Whatever did not decode, or was written before this installation's key was made, is
    // kept beside the new file with the time of this start.
    if (original.empty()) {
        // An empty file holds nothing worth keeping, so no copy is made.
        EXPECT_FALSE(engine::files::readFile(dir.path() + "/" + kKeptName));
    } else {
        EXPECT_EQ(engine::files::readFile(dir.path() + "/" + kKeptName), original);
        EXPECT_TRUE(logged(s, std::string("kept as ") + kKeptName));
    }
    ASSERT_TRUE(s.storage->saveStroage());
    // Whichever form came in, the save that follows must no longer show the record names in plain
    // text.
    EXPECT_EQ(s.file().find("\"Account\""), std::string::npos);
    auto back = readSave(s);
    ASSERT_TRUE(back);
    // A full round trip: decoding the new file gives exactly the table in memory, merged defaults
    // and sealed password included.
    EXPECT_EQ(*back, s.storage->data);
}

// Losing the key makes the save unreadable but must not destroy it. The old bytes move to another
// name, the client starts with defaults, and later saves leave the kept file alone.
TEST(SaveFile, ALostOrDamagedKeyKeepsTheOldFileAsideAndGoesOnWithDefaults) {
    for (const char* damage : {"gone", "damaged"}) {
        TempDir dir;
        const std::string keyPath = dir.path() + "/" + client::installKey::kFileName;
        std::string saved, key;
        {
            Start s(dir.path());
            s.storage->data["Account"]["current"] = {"user1", "pass-word-1"};
            ASSERT_TRUE(s.storage->saveStroage());
            saved = s.file();
            // This is the content of the key file as text; it is turned into the raw key further
            // down.
            key = engine::files::readFile(keyPath).value();
        }
        // Converted to a std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(damage) == "gone") {
            std::filesystem::remove(keyPath);
        } else {
            engine::files::writeFile(keyPath, "not a key");
        }
        Start again(dir.path());
        EXPECT_EQ(again.storage->data["Account"]["current"], json::array()) << damage;
        EXPECT_TRUE(logged(again, "key of this installation was missing or damaged")) << damage;
        EXPECT_TRUE(logged(again, std::string("kept as ") + kKeptName)) << damage;
        // Saving now writes a fresh file under the new key. The kept copy is read afterwards, to
        // show that this save did not overwrite it.
        ASSERT_TRUE(again.storage->saveStroage());
        // The accounts are still there, readable with the old key.
        const auto kept = engine::files::readFile(dir.path() + "/" + kKeptName);
        ASSERT_TRUE(kept) << damage;
        EXPECT_EQ(*kept, saved);
        client::Liblua bridge;
        // The key file stores the key in hexadecimal, while decode() takes the raw bytes.
        auto oldKey = engine::crypto::hexDecode(key);
        ASSERT_TRUE(oldKey);
        auto back = client::saveCodec::decode(*kept, bridge, *oldKey);
        ASSERT_TRUE(back) << damage;
        // The password is still plain inside the old file, because sealing takes place when a save
        // is read and the first run only wrote it.
        EXPECT_EQ((*back)["Account"]["current"], json({"user1", "pass-word-1"}));
    }
}

// The name of a kept file has a resolution of one second, and both starts use the same pinned
// time. The second must notice that the name is taken and add "-2" instead of replacing the first
// file.
TEST(SaveFile, KeepingAsideTwiceInOneSecondKeepsBoth) {
    TempDir dir;
    engine::files::writeFile(dir.path() + "/data.json", "first broken");
    { Start s(dir.path()); }
    engine::files::writeFile(dir.path() + "/data.json", "second broken");
    Start s(dir.path());
    EXPECT_EQ(engine::files::readFile(dir.path() + "/" + kKeptName), "first broken");
    EXPECT_EQ(engine::files::readFile(dir.path() + "/" + kKeptName + std::string("-2")), "second broken");
}

TEST(SaveFile, TheLogHookHearsWhatLoadingFinds) {
    TempDir dir;
    engine::files::writeFile(dir.path() + "/data.json", "broken");
    engine::EngineOptions o;
    o.documentsDir = dir.path();
    testing_harness::TestEngine te(o);
    client::Liblua bridge;
    client::StorageData storage(te.e(), bridge);
    std::vector<std::string> lines;
    // Set before init(), since the messages about the old file are produced while it loads.
    storage.log = [&](const std::string& l) { lines.push_back(l); };
    storage.init();
    // At least two lines are expected: the finding about the broken file comes first, and the line
    // that closes the initialisation comes last.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("cannot be decoded"), std::string::npos);
    EXPECT_EQ(lines.back(), "-------------------初始化存档--------------------------");
}

INSTANTIATE_TEST_SUITE_P(Forms, SaveForms, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// A readable plain-JSON save under this installation's key whose records the defaults
// would replace: kept aside before anything overwrites it, the well-typed rest still read.
struct FieldTypeCase {
    const char* name;
    const char* content;
    const char* wrong;  // the fields reported; "" for a save that is taken as it is
    const char* survivor;  // a JSON pointer whose value is read from the file all the same
};

// The names in the third column are joined in the order in which the loader reports them, as in
// "Application, UserData". In the well-typed row a null record counts as absent, and an account
// entry may hold either a text password or a sealed object.
const FieldTypeCase kFieldTypeCases[] = {
    {"applicationText", R"({"Application":"x","UserData":{"guid":"g1"}})", "Application", "/UserData/guid"},
    {"accountList", R"({"Account":[1,2],"UserData":{"guid":"g1"}})", "Account", "/UserData/guid"},
    {"userDataNumber", R"({"UserData":5,"Application":{"installTime":"2016-05-01 10:00:00"}})", "UserData",
     "/Application/installTime"},
    {"commonConfigList", R"({"CommonConfig":[1],"UserData":{"guid":"g1"}})", "CommonConfig", "/UserData/guid"},
    {"areaConfigText", R"({"AreaConfig":"x","UserData":{"guid":"g1"}})", "AreaConfig", "/UserData/guid"},
    {"twoRecords", R"({"Application":[1],"UserData":"u","AreaConfig":{"3":{"client":{"k":1}}}})",
     "Application, UserData", "/AreaConfig/3/client/k"},
    {"currentNotAList", R"({"Account":{"current":"u1","history":[]},"UserData":{"guid":"g1"}})", "Account.current",
     "/UserData/guid"},
    {"currentOfNumbers", R"({"Account":{"current":[1,2]},"UserData":{"guid":"g1"}})", "Account.current",
     "/UserData/guid"},
    {"historyNotAList", R"({"Account":{"history":{"a":1}},"UserData":{"guid":"g1"}})", "Account.history",
     "/UserData/guid"},
    {"historyEntryOfNumbers", R"({"Account":{"history":[["a","p"],[5,"q"]]},"UserData":{"guid":"g1"}})",
     "Account.history", "/UserData/guid"},
    {"wellTyped",
     R"({"Application":null,"Account":{"current":["a","p"],"history":[["a","p"],["b",{"sealed":""}]]},"UserData":{"guid":"g1","fightViewUpDown":"1"}})",
     "", "/UserData/guid"},
    // Empty tables of the other kind hold nothing to lose.
    {"emptyTablesOfTheOtherKind",
     R"({"Application":[],"CommonConfig":[],"AreaConfig":[],"Account":{"current":{},"history":{}},"UserData":{"guid":"g1"}})",
     "", "/UserData/guid"},
};

class SaveFieldTypes : public ::testing::TestWithParam<FieldTypeCase> {};

TEST_P(SaveFieldTypes, WrongTypesKeepTheFileAsideAndTheRestIsRead) {
    const FieldTypeCase& c = GetParam();
    TempDir dir;
    // Without this key the start would keep any save aside as older than the installation, and the
    // test could not tell whether the types were the reason.
    ASSERT_TRUE(client::installKey::loadOrCreate(dir.path()));  // not a first start
    engine::files::writeFile(dir.path() + "/data.json", c.content);
    const json original = json::parse(c.content);
    {
        Start s(dir.path());
        const auto kept = engine::files::readFile(dir.path() + "/" + kKeptName);
        // Tests the first character: it is zero for an empty text, which marks a save that is
        // taken as it is.
        if (*c.wrong) {
            EXPECT_EQ(kept, c.content);
            // The names appear twice in the message, once as the finding and once as the records
            // that start with defaults.
            EXPECT_TRUE(logged(s, std::string("was read, but ") + c.wrong + " had the wrong type; kept as " + kKeptName +
                                      "; " + c.wrong + " start with defaults"));
        } else {
            EXPECT_FALSE(kept);
            EXPECT_FALSE(logged(s, "kept as"));
        }
        const json::json_pointer survivor(c.survivor);
        // The value must come from the file. On this writable table a missing path yields null,
        // which would not equal the original.
        EXPECT_EQ(s.storage->data[survivor], original[survivor]);
        // The defaults stand where the types were wrong.
        for (const char* k : {"Application", "CommonConfig", "AreaConfig", "Account", "UserData"})
            EXPECT_TRUE(s.storage->data[k].is_object()) << k;
        // Checked one level down as well, because a table with a valid Account record may still
        // have a wrong list inside it.
        EXPECT_TRUE(s.storage->data["Account"]["current"].is_array());
        EXPECT_TRUE(s.storage->data["Account"]["history"].is_array());
        // Saved within the block so that the start after it reads a repaired file and not the
        // original content.
        ASSERT_TRUE(s.storage->saveStroage());
    }
    // The next start reads what was saved and keeps nothing more aside.
    Start again(dir.path(), "2017-03-15 09:00:00");
    // Had the wrong types been written back, this start would report them again and put a second
    // file aside.
    EXPECT_FALSE(logged(again, "kept as"));
    EXPECT_EQ(again.storage->data[json::json_pointer(c.survivor)], original[json::json_pointer(c.survivor)]);
}

INSTANTIATE_TEST_SUITE_P(Forms, SaveFieldTypes, ::testing::ValuesIn(kFieldTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// When the key's place is taken by a folder, no key can be read or made: nothing is saved,
// no empty save file is left in place of one, and a save that cannot be read goes aside.
struct KeyFolderCase {
    const char* name;
    // What data.json holds before the start: nothing, a save under the key that was lost,
    // or plain JSON that reads without a key.
    enum { None, Enciphered, Plain } before;
};

class KeyFolder : public ::testing::TestWithParam<KeyFolderCase> {};

// Puts a folder where the key file belongs and follows the save through a start, a refused save
// and a recovery. The aim is that accounts under a lost key are not replaced by an empty file.
TEST_P(KeyFolder, LeavesNoEmptySaveAndKeepsAnUnreadableOneAside) {
    const KeyFolderCase& c = GetParam();
    TempDir dir;
    const std::string keyPath = dir.path() + "/" + client::installKey::kFileName;
    std::string before;
    // A complete earlier run makes both the key and a save under it. Its Start ends with the
    // branch, before the key is removed.
    if (c.before == KeyFolderCase::Enciphered) {
        Start s(dir.path());
        s.storage->data["Account"]["current"] = {"user1", "pass-word-1"};
        ASSERT_TRUE(s.storage->saveStroage());
        before = s.file();
    } else if (c.before == KeyFolderCase::Plain) {
        before = kOldTable.dump();
        engine::files::writeFile(dir.path() + "/data.json", before);
    }
    // Removing a path that does not exist is no error for this function, so the two cases without
    // an earlier key can share the line.
    std::filesystem::remove(keyPath);
    // A folder of this name can neither be read as a key nor be overwritten by a new one, so both
    // ways to get a key fail.
    std::filesystem::create_directory(keyPath);

    Start s(dir.path());
    EXPECT_FALSE(s.storage->installKey());
    EXPECT_TRUE(logged(s, "no key of this installation; the save file will not be written"));
    // The refusal must show in the return value; the files are read only after it, to catch
    // anything the attempt left behind.
    EXPECT_FALSE(s.storage->saveStroage());
    const auto save = engine::files::readFile(s.path());
    const auto kept = engine::files::readFile(dir.path() + "/" + kKeptName);
    switch (c.before) {
        case KeyFolderCase::None:
            EXPECT_FALSE(save);
            EXPECT_FALSE(kept);
            break;
        case KeyFolderCase::Enciphered:
            // The unreadable save was moved, not copied, so nothing is left under the original
            // name.
            EXPECT_FALSE(save) << "no empty file in its place";
            EXPECT_EQ(kept, before);
            EXPECT_TRUE(logged(s, std::string("cannot be decoded (no key of this installation could be read or made); kept as ") +
                                      kKeptName));
            break;
        case KeyFolderCase::Plain:
            // A plain save needs no key to be read, so it stays in place and its values are used,
            // even though nothing can be written back.
            EXPECT_EQ(save, before) << "read, and left as it was";
            EXPECT_FALSE(kept);
            EXPECT_EQ(s.storage->data["UserData"]["guid"], "g1");
            break;
    }

    // With the folder gone a key is made and saving works again.
    std::filesystem::remove(keyPath);
    // A different time from the earlier start, so anything this start kept aside would get another
    // name and could not replace the first copy.
    Start after(dir.path(), "2017-03-15 09:00:00");
    ASSERT_TRUE(after.storage->installKey());
    ASSERT_TRUE(after.storage->saveStroage());
    EXPECT_TRUE(readSave(after));
    // The recovery makes a new key, which does not open the old save, so the kept copy must
    // outlast this start and its save.
    if (c.before == KeyFolderCase::Enciphered) {
        EXPECT_EQ(engine::files::readFile(dir.path() + "/" + kKeptName), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KeyFolder,
                         ::testing::Values(KeyFolderCase{"noSave", KeyFolderCase::None},
                                           KeyFolderCase{"encipheredSave", KeyFolderCase::Enciphered},
                                           KeyFolderCase{"plainSave", KeyFolderCase::Plain}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, CrashBeforeTheRenameLeavesThePreviousFileWhole) {
    TempDir dir;
    Start s(dir.path());
    s.storage->data["UserData"]["allianceLV"] = 4;
    // Puts the value 4 on disk as the state that has to survive; the interrupted save below tries
    // to replace it with 5.
    ASSERT_TRUE(s.storage->saveStroage());
    const std::string before = s.file();
    s.storage->data["UserData"]["allianceLV"] = 5;
    // Returning false stops the write after the temporary file is complete but before it takes the
    // name of the save, which is where a crash would hurt most.
    engine::files::testing::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    EXPECT_FALSE(s.storage->saveStroage());
    // The hook is not tied to this storage object, so it is cleared at once; otherwise later saves
    // would be cut off as well.
    engine::files::testing::setBeforeRenameHook({});
    EXPECT_EQ(s.file(), before);
    // Counts the files whose names start with the temporary prefix; each comparison adds 0 or 1.
    auto leftovers = [&] {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            n += entry.path().filename().string().rfind(".data.json.tmp-", 0) == 0;
        return n;
    };
    EXPECT_EQ(leftovers(), 1u);  // what the cut-off save left
    Start after(dir.path());
    // The start reads the last complete save, so the value is 4 and not the 5 that was being
    // written.
    EXPECT_EQ(after.storage->data["UserData"]["allianceLV"], 4);
    EXPECT_EQ(leftovers(), 0u);  // removed at the next start
    EXPECT_TRUE(logged(after, "removed 1 unfinished temporary file(s) of data.json"));
}

TEST(SaveFile, SuspendAndExitSaveTheTable) {
    TempDir dir;
    Start s(dir.path());
    for (auto ev : {engine::SystemEvent::Suspend, engine::SystemEvent::Exit}) {
        // The two events write different values, 1 and then 0, so the second check cannot pass on
        // what the first event saved.
        s.storage->data["UserData"]["raidViewUpDown"] = ev == engine::SystemEvent::Suspend ? 1 : 0;
        s.te->e().input.system(ev);
        // Gives the loop a step in which to handle the event before the file is read.
        s.te->advance(1);
        EXPECT_EQ((*readSave(s))["UserData"]["raidViewUpDown"], s.storage->data["UserData"]["raidViewUpDown"]);
    }
    // This change stays in memory: Resume is not a reason to save, so the file must still hold the
    // earlier value.
    s.storage->data["UserData"]["raidViewUpDown"] = 7;
    s.te->e().input.system(engine::SystemEvent::Resume);
    s.te->advance(1);
    EXPECT_NE((*readSave(s))["UserData"]["raidViewUpDown"], 7);
}

// Sealing draws a fresh nonce: a file that was written again never has the same bytes.
TEST(SaveFile, ASaveOfWhatTheFileHoldsWritesNothingAChangeOrALostFileWrites) {
    TempDir dir;
    { Start first(dir.path()); ASSERT_TRUE(first.storage->saveStroage()); }
    // A second start, so the table compared with the file was loaded from it and not just written
    // by the same object.
    Start s(dir.path());
    const std::string read = s.file();
    // The save reports success although there is nothing to write, so callers need not treat the
    // skipped case specially.
    ASSERT_TRUE(s.storage->saveStroage());
    EXPECT_EQ(s.file(), read) << "the same table again";
    s.storage->data["Application"]["soundOpen"] = false;
    ASSERT_TRUE(s.storage->saveStroage());
    const std::string changed = s.file();
    EXPECT_NE(changed, read);
    EXPECT_EQ((*readSave(s))["Application"]["soundOpen"], false);
    ASSERT_TRUE(s.storage->saveStroage());
    EXPECT_EQ(s.file(), changed) << "the same as last written";
    // Remembering what was last written is not enough: the save also has to notice that the file
    // is gone, or it would report success with nothing on disk.
    std::filesystem::remove(s.path());
    ASSERT_TRUE(s.storage->saveStroage());
    ASSERT_TRUE(readSave(s));
    EXPECT_EQ(*readSave(s), s.storage->data);
}

// A file of an older form under this installation's key is written in the present form by
// the next save, though the table did not change.
TEST(SaveFile, AnOlderFormIsWrittenAgainWithoutAChange) {
    TempDir dir;
    json table;
    { Start first(dir.path()); ASSERT_TRUE(first.storage->saveStroage()); table = *readSave(first); }
    // The same table as plain JSON. The key file exists by now, so the form of the file is the
    // only thing that is old.
    engine::files::writeFile(dir.path() + "/data.json", table.dump());
    Start s(dir.path());
    EXPECT_EQ(s.storage->data, table);
    // The shortcut for an unchanged table must not apply here, or the accounts would stay on disk
    // in plain JSON.
    ASSERT_TRUE(s.storage->saveStroage());
    EXPECT_EQ(s.file().find("\"Application\""), std::string::npos);
    EXPECT_EQ(*readSave(s), table);
}

TEST(SaveFile, AreaConfigIsFoundUnderItsNumberAfterARestart) {
    TempDir dir;
    {
        Start s(dir.path());
        // The call adds the missing area with two empty tables and returns a reference into the
        // storage table, so the change below goes straight into what is saved.
        json& area = s.storage->getAreaConfig(3);
        EXPECT_EQ(area, json({{"server", json::object()}, {"client", json::object()}}));
        area["client"]["k"] = 5;
        s.storage->saveStroage();
    }
    Start s(dir.path());
    EXPECT_EQ(s.storage->getAreaConfig(3)["client"]["k"], 5);
    // Comparing addresses shows that the number and the text lead to one and the same entry, not
    // to two equal ones.
    EXPECT_EQ(&s.storage->getAreaConfig("3"), &s.storage->getAreaConfig(3));
    EXPECT_EQ(s.storage->getAreaConfig(8)["server"], json::object());
}

TEST(SaveFile, LastAreaFileAndItsFallback) {
    TempDir dir;
    Start s(dir.path());
    // Neither the area file nor the user data names an area yet, so the answer is null.
    EXPECT_TRUE(s.storage->getLastArea().is_null());
    s.storage->data["UserData"]["areaType"] = 2;
    // With no area file the value in the user data is used.
    EXPECT_EQ(s.storage->getLastArea(), 2);
    ASSERT_TRUE(s.storage->saveLastArea(5));
    EXPECT_EQ(json::parse(*engine::files::readFile(dir.path() + "/dataArea.jpg")), json({{"areaType", 5}}));
    // From now on the area file wins: the answer is 5 although the user data still says 2.
    EXPECT_EQ(s.storage->getLastArea(), 5);
    engine::files::writeFile(dir.path() + "/dataArea.jpg", "{not json");
    // A file that exists but cannot be parsed gives null. The fallback to the user data applies to
    // a missing file and not to a damaged one.
    EXPECT_TRUE(s.storage->getLastArea().is_null());
}

// The upload is built from a copy of the table without the account record, since it is enciphered
// with the key all clients share and not with the one of this installation.
TEST(SaveFile, UploadBodyLeavesTheAccountsOut) {
    TempDir dir;
    Start s(dir.path());
    s.storage->data["Account"]["current"] = {"user1", "pw1"};
    s.storage->data["Account"]["history"] = {{"user1", "pw1"}};
    s.storage->data["UserData"]["guid"] = "g9";
    const std::string body = s.storage->uploadBody();
    auto plain = s.bridge.unaes(body);  // the log server reads it with the shared cipher
    ASSERT_TRUE(plain);
    json table = json::parse(*plain);
    EXPECT_FALSE(table.contains("Account"));
    EXPECT_EQ(table["UserData"]["guid"], "g9");
    // Searches the whole text, so a password copied into any other record would be found too.
    EXPECT_EQ(plain->find("pw1"), std::string::npos);
    EXPECT_TRUE(s.storage->data.contains("Account"));  // the table itself is untouched
}

TEST(SaveFile, MergeKeepsPresentValuesAndFillsMissingOnes) {
    json target = {{"a", 1}, {"t", {{"x", 5}}}, {"n", nullptr}, {"s", "text"}};
    // Follows the rules one by one: "a" keeps 1, "b" is added, "t" is merged inside so x stays 5
    // and y becomes 7, and null "n" counts as missing and becomes 4. Where the default is a table
    // and the present value is text, as with "s", the default replaces it.
    client::StorageData::merge(target, {{"a", 2}, {"b", 3}, {"t", {{"x", 6}, {"y", 7}}}, {"n", 4}, {"s", {{"k", 1}}}});
    EXPECT_EQ(target, json({{"a", 1}, {"b", 3}, {"t", {{"x", 5}, {"y", 7}}}, {"n", 4}, {"s", {{"k", 1}}}}));
}

}  // namespace
