/*
 * Runs the files functions against real folders in a temporary directory, addressed by a Paths and
 * a BaseDir or by full path. Plain writes, listing, removal and renaming come first, then the
 * atomic write, which fills a temporary file beside the target and renames it into place. A hook
 * that runs just before that rename lets a test break off the write at that point, and the
 * leftover functions then find and remove what stayed behind. The hook is shared state outside the
 * fixture, so it has to be cleared after use.
 */
#include "engine/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/files_testing.hpp"
#include "services/temp_dir.hpp"

using namespace engine;
using services_test::TempDir;
namespace fs = std::filesystem;

namespace {

// googletest builds a new fixture object for each test, so every test starts with its own three
// empty folders and nothing carries over between tests.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.resource = tmp / "res";
        p.documents = tmp / "docs";
        p.temporary = tmp / "tmp";
        fs::create_directories(p.resource);
        fs::create_directories(p.documents);
        fs::create_directories(p.temporary);
    }
    // Runs even when an ASSERT has ended the test early, so a hook that breaks off writes cannot
    // leak into the next test.
    void TearDown() override { files::testing::setBeforeRenameHook(nullptr); }
    TempDir tmp;
    Paths p;
};

}  // namespace

// Only strings are joined here; none of the folders has to exist. The slash that ends "/d/" is not
// doubled, and an empty name gives the folder itself without a slash at the end.
TEST(PathsTest, ResolveJoinsTheFolder) {
    Paths p;
    p.resource = "/r";
    p.documents = "/d/";
    p.temporary = "/t";
    EXPECT_EQ(p.resolve("a/b.png", BaseDir::Resource), "/r/a/b.png");
    EXPECT_EQ(p.resolve("x.json", BaseDir::Documents), "/d/x.json");
    EXPECT_EQ(p.resolve("y", BaseDir::Temporary), "/t/y");
    EXPECT_EQ(p.resolve("", BaseDir::Temporary), "/t");
}

TEST_F(FilesTest, WriteReadAppendInEachFolder) {
    for (BaseDir d : {BaseDir::Resource, BaseDir::Documents, BaseDir::Temporary}) {
        // The same name is used in all three folders, so on the second and third pass this also
        // shows that a file in one folder is not seen through another.
        EXPECT_FALSE(files::exists(p, "f.txt", d));
        EXPECT_FALSE(files::read(p, "f.txt", d));
        // The explicit length keeps the NUL and the c after it. Four bytes here and two appended
        // make the six that are read back.
        ASSERT_TRUE(files::write(p, "f.txt", d, std::string("ab\0c", 4)));
        EXPECT_TRUE(files::exists(p, "f.txt", d));
        EXPECT_FALSE(files::isDir(p, "f.txt", d));
        ASSERT_TRUE(files::append(p, "f.txt", d, "de"));
        EXPECT_EQ(files::read(p, "f.txt", d).value(), std::string("ab\0cde", 6));
        ASSERT_TRUE(files::write(p, "f.txt", d, "z"));  // truncates
        EXPECT_EQ(files::read(p, "f.txt", d).value(), "z");
    }
    EXPECT_EQ(files::readFile(p.resolve("f.txt", BaseDir::Documents)).value(), "z");
}

TEST_F(FilesTest, AppendCreatesAndEmptyFilesRead) {
    ASSERT_TRUE(files::append(p, "log.txt", BaseDir::Documents, "1"));
    ASSERT_TRUE(files::append(p, "log.txt", BaseDir::Documents, "2"));
    EXPECT_EQ(files::read(p, "log.txt", BaseDir::Documents).value(), "12");
    ASSERT_TRUE(files::write(p, "empty", BaseDir::Documents, ""));
    // value() throws on an empty optional, so this tells an empty file, which reads as "", from a
    // missing one, which gives no value.
    EXPECT_EQ(files::read(p, "empty", BaseDir::Documents).value(), "");
}

TEST_F(FilesTest, NoImplicitFoldersAndFoldersDoNotRead) {
    EXPECT_FALSE(files::write(p, "no/such/dir/f", BaseDir::Documents, "x"));
    EXPECT_FALSE(files::writeAtomic(p, "no/such/f", BaseDir::Documents, "x"));
    ASSERT_TRUE(files::mkdirs(p, "sub", BaseDir::Documents));
    // Reading a folder gives no value, not an empty string.
    EXPECT_FALSE(files::read(p, "sub", BaseDir::Documents));
}

TEST_F(FilesTest, MkdirsListRemove) {
    ASSERT_TRUE(files::mkdirs(p, "a/b/c", BaseDir::Documents));
    EXPECT_TRUE(files::isDir(p, "a/b/c", BaseDir::Documents));
    EXPECT_TRUE(files::mkdirs(p, "a/b/c", BaseDir::Documents));  // already there
    ASSERT_TRUE(files::write(p, "a/z.txt", BaseDir::Documents, "1"));
    ASSERT_TRUE(files::write(p, "a/m.txt", BaseDir::Documents, "2"));
    // Names come back sorted, folders included: z.txt was written before m.txt but is listed after
    // it.
    EXPECT_EQ(files::list(p, "a", BaseDir::Documents), (std::vector<std::string>{"b", "m.txt", "z.txt"}));
    // An absent folder lists as empty, so a caller who must tell the two apart needs isDir or
    // exists.
    EXPECT_TRUE(files::list(p, "absent", BaseDir::Documents).empty());

    ASSERT_TRUE(files::write(p, "a/f", BaseDir::Documents, "x"));
    EXPECT_FALSE(files::mkdirs(p, "a/f", BaseDir::Documents));  // a file is in the way

    EXPECT_TRUE(files::remove(p, "a/m.txt", BaseDir::Documents));
    EXPECT_FALSE(files::remove(p, "a/m.txt", BaseDir::Documents));  // absent
    EXPECT_FALSE(files::remove(p, "a", BaseDir::Documents));        // not empty
    EXPECT_TRUE(files::exists(p, "a/z.txt", BaseDir::Documents));
    EXPECT_TRUE(files::removeAll(p, "a", BaseDir::Documents));
    EXPECT_FALSE(files::exists(p, "a", BaseDir::Documents));
    EXPECT_TRUE(files::removeAll(p, "a", BaseDir::Documents));  // nothing left: still fine
}

TEST_F(FilesTest, RenameReplacesTheTarget) {
    ASSERT_TRUE(files::write(p, "old", BaseDir::Temporary, "old"));
    ASSERT_TRUE(files::write(p, "new", BaseDir::Temporary, "new"));
    ASSERT_TRUE(files::rename(p, "new", "old", BaseDir::Temporary));
    EXPECT_EQ(files::read(p, "old", BaseDir::Temporary).value(), "new");
    EXPECT_FALSE(files::exists(p, "new", BaseDir::Temporary));
    EXPECT_FALSE(files::rename(p, "new", "other", BaseDir::Temporary));  // source gone
    ASSERT_TRUE(files::mkdirs(p, "d", BaseDir::Temporary));
    // Renaming works on folders as well as files.
    ASSERT_TRUE(files::rename(p, "d", "e", BaseDir::Temporary));
    EXPECT_TRUE(files::isDir(p, "e", BaseDir::Temporary));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    ASSERT_TRUE(files::write(p, "save.json", BaseDir::Documents, "old"));
    ASSERT_TRUE(files::writeAtomic(p, "save.json", BaseDir::Documents, "new content"));
    EXPECT_EQ(files::read(p, "save.json", BaseDir::Documents).value(), "new content");
    ASSERT_TRUE(files::writeAtomic(p, "fresh.json", BaseDir::Documents, "first"));
    EXPECT_EQ(files::read(p, "fresh.json", BaseDir::Documents).value(), "first");
    // No temporary file stays behind (list shows hidden names too).
    EXPECT_EQ(files::list(p, "", BaseDir::Documents), (std::vector<std::string>{"fresh.json", "save.json"}));
}

TEST_F(FilesTest, AtomicWriteCrashBeforeRenameKeepsTheOldContent) {
    ASSERT_TRUE(files::write(p, "save.json", BaseDir::Documents, "old"));
    std::string seenTemp;
    // The hook gets the temporary path and the target path. Returning false stops the write before
    // the rename, so writeAtomic reports failure and leaves the temporary file on disk, much as a
    // process that died there would.
    files::testing::setBeforeRenameHook([&](const std::string& temp, const std::string& target) {
        seenTemp = temp;
        EXPECT_EQ(target, p.resolve("save.json", BaseDir::Documents));
        return false;  // "crash" here
    });
    EXPECT_FALSE(files::writeAtomic(p, "save.json", BaseDir::Documents, "new"));
    EXPECT_EQ(files::read(p, "save.json", BaseDir::Documents).value(), "old");
    // The interrupted temporary file sits in the same folder, fully written.
    ASSERT_FALSE(seenTemp.empty());
    // The temporary file has to share the target's folder because a rename is atomic only within
    // one file system.
    EXPECT_EQ(fs::path(seenTemp).parent_path(), fs::path(p.documents));
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(seenTemp.rfind(files::testing::atomicTempPrefix(p.resolve("save.json", BaseDir::Documents)), 0), 0u);
    EXPECT_EQ(files::readFile(seenTemp).value(), "new");

    // The next write after the "restart" goes through.
    files::testing::setBeforeRenameHook(nullptr);
    ASSERT_TRUE(files::writeAtomic(p, "save.json", BaseDir::Documents, "newer"));
    EXPECT_EQ(files::read(p, "save.json", BaseDir::Documents).value(), "newer");
}

TEST_F(FilesTest, LeftoverTargetsAreTheFilesWhoseWritesWereCutOff) {
    files::testing::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    // a.dat is cut off twice on purpose. Each attempt leaves its own temporary file, so there are
    // four leftovers for three targets.
    for (const char* target : {"a.dat", "a.dat", "b c.json", ".hidden"})
        EXPECT_FALSE(files::writeAtomic(p, target, BaseDir::Documents, "cut"));
    files::testing::setBeforeRenameHook(nullptr);
    // Names that only look alike, and the targets' own files, are no leftovers.
    for (const char* other : {"a.dat", ".tmp-1-2", "plain.tmp-1-2", ".y.tmp-12", ".z.tmp-1-2x", ".w.tmp--1", ".v.tmp-a-1"})
        ASSERT_TRUE(files::write(p, other, BaseDir::Documents, "x"));
    // Each target is named once, in sorted order, however many leftovers it has. The look-alikes
    // are skipped because each breaks the pattern somewhere: no target name, no leading dot, one
    // number instead of two, or something other than digits in a number's place.
    EXPECT_EQ(files::atomicLeftoverTargets(p, "", BaseDir::Documents),
              (std::vector<std::string>{".hidden", "a.dat", "b c.json"}));
    // The return value counts the files removed, here the two from a.dat. Leftovers of the other
    // targets stay.
    EXPECT_EQ(files::removeAtomicLeftovers(p, "a.dat", BaseDir::Documents), 2u);
    EXPECT_EQ(files::atomicLeftoverTargets(p, "", BaseDir::Documents), (std::vector<std::string>{".hidden", "b c.json"}));
    EXPECT_TRUE(files::atomicLeftoverTargets(p, "absent", BaseDir::Documents).empty());
}

TEST_F(FilesTest, AtomicWriteFullPathAndPermissions) {
    std::string full = p.resolve("x.bin", BaseDir::Temporary);
    std::string bytes(100000, '\0');
    // The cast keeps the low byte of i * 7, so i = 37 gives 259 and is stored as 3. As 7 is odd,
    // the pattern runs through all 256 byte values, NUL and line ends included, and would show up
    // any text conversion.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(files::writeFileAtomic(full, bytes));
    EXPECT_EQ(files::readFile(full).value(), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // An empty path is refused with false.
    EXPECT_FALSE(files::writeFileAtomic("", "x"));
}
