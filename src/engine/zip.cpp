// Zip extraction with libzip; writes through *at() calls relative to the target folder.
#include "engine/zip.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine::zip {
namespace {

// What the checking pass of extract learns about one entry, kept for the writing pass: `index`
// reopens it, `path` is where it goes, `rawName` is for error messages.
struct Entry {
    zip_uint64_t index = 0;
    std::string rawName;
    std::string path;  // normalised
    bool isDir = false;
    zip_uint64_t size = 0;
};

struct ArchiveClose {
    void operator()(zip_t* z) const { zip_discard(z); }  // read only: nothing to write back
};
struct FileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Sole owner of a descriptor, with -1 for none. Being move-only, it closes each descriptor once,
// on every early return too.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        // Without this test a self-move would close the descriptor and leave -1.
        if (this != &o) {
            reset();
            fd_ = o.fd_;
            o.fd_ = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it; the caller must close it. extract does so to see
    // the result of close.
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::string errnoText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Cuts at each '/': "a/b" gives "a" (start 0, end 1), then "b" (start 2, end 3), and start 4 ends
// the loop. There is at least one part even for an empty path, so parts.back() exists.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Opens (creating when absent) the folder `parts[0..n)` below root, refusing symlinks.
Fd openDirChain(int rootFd, const std::vector<std::string>& parts, size_t n, std::string& error) {
    // A duplicate, so that moving down the chain closes this one and leaves rootFd open for the
    // next entry. With n = 0 the duplicate itself is the result.
    Fd cur(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
    if (!cur.valid()) {
        error = errnoText("dup", errno);
        return Fd();
    }
    for (size_t i = 0; i < n; ++i) {
        const std::string& c = parts[i];
        // EEXIST is the usual case when entries share a folder. Whatever stands there is judged by
        // the openat below: a file or a symlink fails it.
        if (::mkdirat(cur.get(), c.c_str(), 0755) != 0 && errno != EEXIST) {
            error = errnoText("mkdir " + c, errno);
            return Fd();
        }
        // O_NOFOLLOW covers only the last component of a path, which is why the chain is opened
        // one component at a time.
        Fd next(::openat(cur.get(), c.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            error = errnoText("open folder " + c, errno);
            return Fd();
        }
        cur = std::move(next);
    }
    return cur;
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// where it stopped. On false, errno still tells the reason.
bool writeAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

std::string zipErrorText(zip_error_t* e) {
    const char* s = zip_error_strerror(e);
    return s ? s : "zip error";
}

}  // namespace

// Rebuilds the name from its components: "./a//b/" yields ".", "a", "", "b", "", of which "a" and
// "b" stay, giving "a/b".
std::optional<std::string> safeEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // "C:..." drive letters
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // Refused as a whole component only, wherever it stands: "a/../b" is refused though it
        // would stay inside, while "a..b" passes.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out.append(part);
        }
        start = end + 1;
    }
    // "." and "./" end here. A returned path thus has at least one component, which extract needs
    // when it takes the last one as the file name.
    if (out.empty()) return std::nullopt;
    return out;
}

Result extract(const std::string& zipFullPath, const std::string& targetDir, const Options& o) {
    Result r;
    int err = 0;
    std::unique_ptr<zip_t, ArchiveClose> za(zip_open(zipFullPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        r.error = "cannot open " + zipFullPath + ": " + zipErrorText(&ze);
        zip_error_fini(&ze);
        return r;
    }
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) {
        r.error = "cannot read the entries of " + zipFullPath;
        return r;
    }
    // The limits default to 0, so an Options left unset refuses an archive with even one entry.
    if (static_cast<uint64_t>(count) > o.maxEntries) {
        r.error = "too many entries: " + std::to_string(count);
        return r;
    }

    // 1. Check every entry before writing anything.
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The raw flag gives the name's bytes as stored, without a character set conversion.
        if (zip_stat_index(za.get(), i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            r.error = "cannot read entry " + std::to_string(i);
            return r;
        }
        Entry e;
        e.index = i;
        e.rawName = st.name;
        e.isDir = !e.rawName.empty() && e.rawName.back() == '/';
        // An unstated size counts as 0 here; the writing loop counts the real bytes against the
        // same limits.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        auto path = safeEntryPath(e.rawName);
        if (!path) {
            r.error = "refused entry name: " + e.rawName;
            return r;
        }
        e.path = *path;
        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        // For entries made on Unix the high 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF,
        // octal 120777, a symbolic link.
        if (zip_file_get_external_attributes(za.get(), i, 0, &opsys, &attr) == 0 && opsys == ZIP_OPSYS_UNIX) {
            mode_t mode = static_cast<mode_t>(attr >> 16);
            mode_t type = mode & S_IFMT;
            if (S_ISLNK(mode)) {
                r.error = "refused symbolic link: " + e.rawName;
                return r;
            }
            // Type 0 means the archive recorded no file type; such an entry passes as a file, or
            // as a folder by its trailing '/'.
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                r.error = "refused special file: " + e.rawName;
                return r;
            }
            if (type == S_IFDIR) e.isDir = true;
        }
        if (e.size > o.maxEntryBytes) {
            r.error = "entry too large: " + e.rawName;
            return r;
        }
        // Reaching the limit exactly is allowed: with a limit of 100, sizes 60 and 40 pass and one
        // more byte is refused.
        total += e.size;
        if (total > o.maxTotalBytes) {
            r.error = "archive too large";
            return r;
        }
        entries.push_back(std::move(e));
    }

    // 2. Write.
    std::error_code ec;
    // The error code is not looked at, because opening the folder next fails if it could not be
    // made.
    std::filesystem::create_directories(targetDir, ec);
    Fd root(::open(targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid()) {
        r.error = errnoText("cannot open target folder " + targetDir, errno);
        return r;
    }
    uint64_t written = 0;
    std::vector<char> buf(64 * 1024);
    for (const Entry& e : entries) {
        auto parts = split(e.path);
        if (e.isDir) {
            Fd d = openDirChain(root.get(), parts, parts.size(), r.error);
            if (!d.valid()) return r;
            continue;
        }
        // All parts but the last are folders: for "a/b/c.txt" it opens "a" and "b" and leaves
        // "c.txt" as the leaf.
        Fd dir = openDirChain(root.get(), parts, parts.size() - 1, r.error);
        if (!dir.valid()) return r;
        const std::string& leaf = parts.back();
        // Removes a file or a link itself, never its target. A folder of that name makes it fail.
        // ENOENT only means there was nothing to replace.
        if (::unlinkat(dir.get(), leaf.c_str(), 0) != 0 && errno != ENOENT) {
            r.error = errnoText("cannot replace " + e.path, errno);
            return r;
        }
        // O_EXCL insists on a new file, so nothing that appeared since the unlink is written into.
        Fd out(::openat(dir.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out.valid()) {
            r.error = errnoText("cannot create " + e.path, errno);
            return r;
        }
        // Lives for one turn of the loop, so it is closed before the archive it reads from.
        std::unique_ptr<zip_file_t, FileClose> zf(zip_fopen_index(za.get(), e.index, 0));
        if (!zf) {
            r.error = "cannot read entry " + e.rawName + ": " + zipErrorText(zip_get_error(za.get()));
            return r;
        }
        uint64_t entryBytes = 0;
        for (;;) {
            zip_int64_t n = zip_fread(zf.get(), buf.data(), buf.size());
            if (n < 0) {
                r.error = "damaged entry " + e.rawName + ": " + zipErrorText(zip_file_get_error(zf.get()));
                return r;
            }
            if (n == 0) break;
            written += static_cast<uint64_t>(n);
            entryBytes += static_cast<uint64_t>(n);
            // Checked before the chunk is written, so bytes past a limit never reach the disk.
            if (written > o.maxTotalBytes || entryBytes > o.maxEntryBytes) {
                r.error = "archive too large";
                return r;
            }
            if (!writeAll(out.get(), buf.data(), static_cast<size_t>(n))) {
                r.error = errnoText("cannot write " + e.path, errno);
                return r;
            }
        }
        // close can report a write error that came late. release() comes first so that the
        // destructor does not close the same number again.
        if (::close(out.release()) != 0) {
            r.error = errnoText("cannot write " + e.path, errno);
            return r;
        }
        // Listed only once closed without error; a file cut short by a failure stays on disk but
        // not in names.
        r.names.push_back(e.path);
    }
    r.ok = true;
    return r;
}

}  // namespace engine::zip
