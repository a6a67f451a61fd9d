/*
 * Builds archives with libzip, unpacks them with engine::zip::extract, and checks the reported
 * result against what is really on disk. makeZip takes entry names unchecked, so a test can make
 * archives that ordinary tools would not. Each ZipTest case works in its own TempDir and also
 * looks around the target folder, where an escaping entry would land. The last case generates its
 * large entry through a libzip callback and uses the limits that the client classes pass to the
 * extractor.
 */
#include "engine/zip.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "client/gamelib/gFileCache.hpp"
#include "client/hotModel/hotMod.hpp"
#include "engine/files.hpp"
#include "services/temp_dir.hpp"

using services_test::TempDir;
namespace fs = std::filesystem;

namespace {

// Limits no test archive comes near.
constexpr engine::zip::Options kRoomy{1u << 30, 1000, 1u << 30};

// Tests fill this by position, so the order of the fields matters: {"p.txt", payload, false,
// false, true} is a stored file, neither folder nor link.
struct ZipEntry {
    std::string name;
    std::string data;
    bool dir = false;
    bool symlink = false;  // data is the link target
    bool store = false;    // no compression
};

// Builds a zip with libzip. Names go in as given, unchecked.
void makeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    // ZIP_TRUNCATE drops what an earlier archive at this path held, so a test can build several in
    // turn under one name.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    // A failure ends makeZip alone; the calling test goes on.
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        zip_int64_t idx;
        if (e.dir) {
            idx = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 means libzip neither copies nor frees the data. It reads the
            // buffer at zip_close, so the entries must stay alive and unchanged until then.
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            ASSERT_NE(src, nullptr);
            idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        if (e.symlink) {
            // For Unix entries the file mode sits in the upper 16 bits of the external attributes.
            // S_IFLNK | 0777 is 0xA1FF, so the stored value is 0xA1FF0000.
            ASSERT_EQ(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16),
                      0);
        }
        if (e.store) {
            ASSERT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0), 0);
        }
    }
    // libzip does the real writing here, so a problem with a source or with the disk shows up in
    // this call.
    ASSERT_EQ(zip_close(za), 0);
}

// Lists everything below dir as relative paths, with a slash after folders. A missing dir sets ec
// and gives an end iterator, so the result is empty instead of an exception. Sorting is needed
// because directory order is unspecified.
std::vector<std::string> treeOf(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        out.push_back(fs::relative(it->path(), dir).string() + (it->is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

class ZipTest : public ::testing::Test {
protected:
    TempDir tmp;
    std::string zipPath() const { return tmp / "archive.zip"; }
    // The target sits two levels down so that escapes have somewhere to land that we watch.
    std::string target() const { return tmp / "out/target"; }
};

}  // namespace

TEST_F(ZipTest, ExtractsFilesAndFolders) {
    std::string bin(70000, '\0');
    // 31 is odd, so i * 31 runs through all 256 byte values, zero included, before it repeats.
    // Text handling anywhere on the way would damage such data.
    for (size_t i = 0; i < bin.size(); ++i) bin[i] = static_cast<char>(i * 31);
    makeZip(zipPath(), {{"a.txt", "alpha"},
                        {"sub/", "", true},
                        {"sub/b.txt", "beta"},
                        {"sub/deeper/c.bin", bin},
                        {"empty/", "", true},
                        {"./d//e.txt", "norm"}});
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    ASSERT_TRUE(r.ok) << r.error;
    // The names follow archive order and list files only, in their cleaned form: "./d//e.txt"
    // becomes "d/e.txt". The empty folder is created but not listed.
    EXPECT_EQ(r.names, (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.bin", "d/e.txt"}));
    EXPECT_EQ(engine::files::readFile(target() + "/a.txt").value(), "alpha");
    EXPECT_EQ(engine::files::readFile(target() + "/sub/b.txt").value(), "beta");
    EXPECT_EQ(engine::files::readFile(target() + "/sub/deeper/c.bin").value(), bin);
    EXPECT_EQ(engine::files::readFile(target() + "/d/e.txt").value(), "norm");
    EXPECT_TRUE(fs::is_directory(target() + "/empty"));
}

TEST_F(ZipTest, ReplacesExistingFiles) {
    fs::create_directories(target());
    ASSERT_TRUE(engine::files::writeFile(target() + "/a.txt", "old"));
    makeZip(zipPath(), {{"a.txt", "new"}});
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(engine::files::readFile(target() + "/a.txt").value(), "new");
}

TEST_F(ZipTest, RefusesEscapingNamesAndWritesNothing) {
    // Backslashes and drive letters are refused on every platform, even where they are ordinary
    // characters. "sub/.." would stay inside the target but is refused as well, since any ".."
    // part is.
    for (const char* bad : {"../evil", "/abs", "a/../../b", "ok/../../evil", "..", "sub/..", "..\\evil", "C:evil"}) {
        SCOPED_TRACE(bad);
        // Cleared in each round, so that leftovers from one name cannot be taken for the work of
        // the next.
        fs::remove_all(tmp / "out");
        // The bad entry sits between two good ones. If names were checked only as each entry was
        // written, first.txt would already be on disk.
        makeZip(zipPath(), {{"first.txt", "written?"}, {bad, "pwned"}, {"last.txt", "x"}});
        auto r = engine::zip::extract(zipPath(), target(), kRoomy);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
        EXPECT_TRUE(r.names.empty());
        // Nothing at all was written: not the good entries, not the escaping one.
        EXPECT_TRUE(treeOf(tmp / "out").empty()) << testing::PrintToString(treeOf(tmp / "out"));
        EXPECT_FALSE(fs::exists(tmp / "evil"));
        // From out/target, "../evil" would land here; the check above covers one level further up.
        EXPECT_FALSE(fs::exists(tmp / "out/evil"));
        EXPECT_FALSE(fs::exists("/abs"));
    }
}

TEST_F(ZipTest, RefusesSymlinkEntries) {
    // If the link were created, the second entry would be written through it, outside the target.
    makeZip(zipPath(), {{"link", "/etc/passwd", false, true}, {"link/x", "y"}});
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(target() + "/link"));
}

TEST_F(ZipTest, DoesNotFollowSymlinksAlreadyInTheTarget) {
    fs::create_directories(target());
    fs::create_directories(tmp / "outside");
    fs::create_symlink(tmp / "outside", target() + "/dirlink");
    // file.txt does not exist, so a write that followed this link would create it, and the check
    // below would find it.
    fs::create_symlink(tmp / "outside/file.txt", target() + "/filelink");
    // The entry's name is harmless in itself; only the dirlink folder already on disk would lead
    // it outside. Checking names is therefore not enough, and the extractor must look at the
    // existing path too.
    makeZip(zipPath(), {{"dirlink/x.txt", "escape"}});
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(fs::exists(tmp / "outside/x.txt"));

    // A file entry over a symlink replaces the link itself, never its target.
    makeZip(zipPath(), {{"filelink", "replaced"}});
    r = engine::zip::extract(zipPath(), target(), kRoomy);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(fs::exists(tmp / "outside/file.txt"));
    EXPECT_FALSE(fs::is_symlink(target() + "/filelink"));
    EXPECT_EQ(engine::files::readFile(target() + "/filelink").value(), "replaced");
}

TEST_F(ZipTest, NotAZipIsAnError) {
    ASSERT_TRUE(engine::files::writeFile(zipPath(), "this is not a zip archive, just text"));
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // An empty file must fail as well, not count as an archive without entries.
    ASSERT_TRUE(engine::files::writeFile(zipPath(), ""));
    EXPECT_FALSE(engine::zip::extract(zipPath(), target(), kRoomy).ok);
    r = engine::zip::extract(tmp / "absent.zip", target(), kRoomy);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(ZipTest, DamagedDataIsAnError) {
    std::string payload = "0123456789 recognisable payload 0123456789";
    // Stored without compression, so the payload appears byte for byte in the archive and can be
    // found and changed.
    makeZip(zipPath(), {{"p.txt", payload, false, false, true}});
    std::string bytes = engine::files::readFile(zipPath()).value();
    size_t at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // Turns the first '5' into 'X'. The length and the headers still agree, so only the entry's
    // checksum can reveal the change.
    bytes[at + 5] = 'X';
    ASSERT_TRUE(engine::files::writeFile(zipPath(), bytes));
    auto r = engine::zip::extract(zipPath(), target(), kRoomy);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(ZipTest, SizeLimit) {
    // 10,000 equal letters compress to far less than 5,000 bytes, so the refusal below shows that
    // unpacked bytes are counted.
    makeZip(zipPath(), {{"big", std::string(10000, 'a')}});
    engine::zip::Options o = kRoomy;
    o.maxTotalBytes = 5000;
    auto r = engine::zip::extract(zipPath(), target(), o);
    EXPECT_FALSE(r.ok);
    // The limit is inclusive: exactly 10,000 bytes under a limit of 10,000 still unpack.
    o.maxTotalBytes = 10000;
    EXPECT_TRUE(engine::zip::extract(zipPath(), target(), o).ok);
}

// The function returns a cleaned relative path, or nothing if the name is refused. Empty and "."
// parts are dropped, so "./a//b/" gives "a/b".
TEST(ZipNames, SafeEntryPath) {
    using engine::zip::safeEntryPath;
    EXPECT_EQ(safeEntryPath("a/b.txt").value(), "a/b.txt");
    EXPECT_EQ(safeEntryPath("./a//b/").value(), "a/b");
    // Only a part that is exactly ".." is refused; dots within a longer name are fine.
    EXPECT_EQ(safeEntryPath("a..b/c..").value(), "a..b/c..");
    // "." and "./" are refused because nothing is left of them after cleaning.
    for (const char* bad : {"", "/", "/abs", "..", "../x", "a/..", "a/../b", "a\\b", "C:/x", ".", "./"})
        EXPECT_FALSE(safeEntryPath(bad)) << bad;
    // The explicit length keeps the zero byte in the view. Passed as a plain C string the name
    // would end at "a" and be accepted.
    EXPECT_FALSE(safeEntryPath(std::string_view("a\0b", 3)));
}

namespace {

// An entry of n zero bytes made as libzip asks for them: a small archive that expands far.
struct Zeros {
    // done counts the bytes handed out since the last open, so size - done is what is left to
    // read.
    zip_uint64_t size = 0, done = 0;
};

// libzip calls this with one command at a time; user is the Zeros object given to
// zip_source_function.
zip_int64_t zerosSource(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* z = static_cast<Zeros*>(user);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Starting over on each open lets libzip read the source more than once.
        z->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // The final block is cut to what is left, and the read after it returns 0, which libzip
        // takes as the end of the data.
        const zip_uint64_t n = std::min(len, z->size - z->done);
        std::memset(data, 0, n);
        z->done += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = z->size;
        // libzip uses only the stat fields whose bits are set in valid, so a size without this
        // flag would be ignored.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        // Nothing to free: the Zeros object belongs to the caller.
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list of commands has a variable length and ends at -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

}  // namespace

// Archives that would write far more than their callers allow are refused before anything
// is written: one small file expanding to 256 MB, and one of 20,000 entries.
TEST_F(ZipTest, CallersLimitsRefuseBombsBeforeWriting) {
    const std::string bomb = tmp / "bomb.zip";
    {
        int err = 0;
        zip_t* za = zip_open(bomb.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        // Must outlive zip_close, which is when libzip pulls the data through the callback.
        Zeros zeros;
        zeros.size = 256u * 1024u * 1024u;
        zip_source_t* src = zip_source_function(za, zerosSource, &zeros);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(za, "zeros.bin", src, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    // Confirms that the archive really is small: 256 MB from under 300 KB is an expansion of more
    // than 870 times.
    EXPECT_LT(fs::file_size(bomb), 300u * 1024u);
    const std::string many = tmp / "many.zip";
    {
        std::vector<ZipEntry> entries;
        // These files are empty, so a limit on unpacked bytes alone could not refuse them; the
        // number of entries has to count.
        for (int i = 0; i < 20000; ++i) entries.push_back({"f" + std::to_string(i), ""});
        makeZip(many, entries);
    }
    // Taken from the client classes themselves, so raising a limit there too far makes this test
    // fail.
    const engine::zip::Options limits[] = {client::HotMod::kArchiveLimits, client::GFileCache::kPackageLimits};
    for (const auto& o : limits) {
        for (const std::string& zip : {bomb, many}) {
            // The target is not cleared between rounds, which works because each refused archive
            // must leave nothing behind.
            auto r = engine::zip::extract(zip, target(), o);
            EXPECT_FALSE(r.ok) << zip;
            EXPECT_TRUE(r.names.empty());
            EXPECT_TRUE(treeOf(tmp / "out").empty()) << zip;
        }
    }
}
