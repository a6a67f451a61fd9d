// Files in the app's three folders: std::filesystem with error codes (nothing throws) and
// POSIX descriptors where durability matters (fsync of the file and of its folder).
#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/files_testing.hpp"

namespace fs = std::filesystem;

namespace engine {

// Joins relative paths to one of three base folders and does the file work on the result. The
// functions taking Paths resolve the name and then either call std::filesystem or hand over to the
// descriptor-based readFile, writeFile and writeFileAtomic. An atomic write goes through a
// temporary file beside the target, and the two leftover functions find such files again by the
// same naming scheme, so that scheme must change in all of them together. The state shared between
// calls is the rename hook, guarded by a mutex, and an atomic counter for temporary names.
std::string Paths::resolve(const std::string& path, BaseDir dir) const {
    const std::string& base = dir == BaseDir::Resource    ? resource
                              : dir == BaseDir::Documents ? documents
                                                          : temporary;
    if (path.empty()) return base;
    if (base.empty()) return path;
    // Avoids a doubled slash: "/data/" and "/data" both turn "a.txt" into "/data/a.txt".
    if (base.back() == '/') return base + path;
    return base + "/" + path;
}

namespace files {
namespace {

std::mutex g_hookMutex;
testing::BeforeRenameHook g_beforeRename;
std::atomic<unsigned> g_tempCounter{0};

// A write may take fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes went out, the next call offers the other 6. An interrupted call is repeated; empty input
// succeeds without writing.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeWithFlags(const std::string& full, const std::string& bytes, int flags) {
    int fd = ::open(full.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Syncs the folder itself, which is what holds the names of its files; syncing a file does not
// cover its directory entry.
bool fsyncDir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    ::close(fd);
    return r == 0;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
std::string parentOf(const std::string& full) {
    auto pos = full.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return full.substr(0, pos);
}

}  // namespace

namespace testing {

void setBeforeRenameHook(BeforeRenameHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_beforeRename = std::move(hook);
}

// "/d/save.json" gives "/d/.save.json.tmp-". Staying in the target's folder keeps both names on
// one file system, which rename needs.
std::string atomicTempPrefix(const std::string& target) {
    auto pos = target.find_last_of('/');
    std::string dir = pos == std::string::npos ? std::string() : target.substr(0, pos + 1);
    std::string name = pos == std::string::npos ? target : target.substr(pos + 1);
    return dir + "." + name + ".tmp-";
}

}  // namespace testing

std::optional<std::string> readFile(const std::string& full) {
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // A folder can be opened read-only as well, so anything but a regular file is turned away
    // here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // changes length meanwhile is still read to its end. An empty file gives an empty string, not
    // nullopt.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// Truncates in place, so a failure part way leaves the old content gone; writeFileAtomic keeps it
// until the new bytes are complete.
bool writeFile(const std::string& full, const std::string& bytes) {
    return writeWithFlags(full, bytes, O_TRUNC);
}

// Readers of the target see either the old content or the new. False does not prove the target
// unchanged: when only the final folder sync fails, the rename has already happened.
bool writeFileAtomic(const std::string& full, const std::string& bytes) {
    if (full.empty() || full.back() == '/') return false;
    // The process id and the counter keep concurrent writers apart, and O_EXCL below fails rather
    // than reuse a file that already has the name.
    std::string temp = testing::atomicTempPrefix(full) + std::to_string(::getpid()) + "-" +
                       std::to_string(g_tempCounter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    if (ok) {
        int r;
        do {
            // The data must reach the disk before the rename, or a power loss could leave the
            // target's name on an incomplete file.
            r = ::fsync(fd);
        } while (r != 0 && errno == EINTR);
        ok = r == 0;
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    testing::BeforeRenameHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        // The hook is copied and called after the lock is released, so a hook that calls
        // setBeforeRenameHook does not deadlock.
        hook = g_beforeRename;
    }
    if (hook && !hook(temp, full)) return false;  // a simulated crash: the temp file stays
    if (::rename(temp.c_str(), full.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder entry is on disk.
    return fsyncDir(parentOf(full));
}

std::optional<std::string> read(const Paths& p, const std::string& rel, BaseDir dir) {
    return readFile(p.resolve(rel, dir));
}

bool write(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes) {
    return writeFile(p.resolve(rel, dir), bytes);
}

bool append(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes) {
    return writeWithFlags(p.resolve(rel, dir), bytes, O_APPEND);
}

bool writeAtomic(const Paths& p, const std::string& rel, BaseDir dir, const std::string& bytes) {
    return writeFileAtomic(p.resolve(rel, dir), bytes);
}

bool exists(const Paths& p, const std::string& rel, BaseDir dir) {
    std::error_code ec;
    return fs::exists(p.resolve(rel, dir), ec);
}

bool isDir(const Paths& p, const std::string& rel, BaseDir dir) {
    std::error_code ec;
    return fs::is_directory(p.resolve(rel, dir), ec);
}

bool mkdirs(const Paths& p, const std::string& rel, BaseDir dir) {
    std::error_code ec;
    fs::path full = p.resolve(rel, dir);
    fs::create_directories(full, ec);
    std::error_code ec2;
    // The outcome is judged by whether the folder is there, because create_directories also
    // returns false when it existed already.
    return fs::is_directory(full, ec2);
}

// Gives bare names, subfolders and dot files included. A folder that cannot be opened gives an
// empty list, and sorting is needed because directory order is unspecified.
std::vector<std::string> list(const Paths& p, const std::string& rel, BaseDir dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(p.resolve(rel, dir), ec);
    if (ec) return names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// False also when there was nothing to remove, unlike removeAll, which counts a missing path as
// success.
bool remove(const Paths& p, const std::string& rel, BaseDir dir) {
    std::error_code ec;
    return fs::remove(p.resolve(rel, dir), ec) && !ec;
}

bool removeAll(const Paths& p, const std::string& rel, BaseDir dir) {
    std::error_code ec;
    fs::remove_all(p.resolve(rel, dir), ec);
    return !ec;
}

// Matches the temporary files of this one target whatever their process id, so it must not run
// while a writeFileAtomic to the same target is under way.
size_t removeAtomicLeftovers(const Paths& p, const std::string& rel, BaseDir dir) {
    const std::string prefix = testing::atomicTempPrefix(p.resolve(rel, dir));
    const auto slash = prefix.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : prefix.substr(0, slash);
    const std::string namePrefix = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, namePrefix.size(), namePrefix) != 0 || !it->is_regular_file(ec)) continue;
        // A separate error code keeps one failed deletion from ending the loop, which stops on ec.
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

// Returns the names whose atomic write left a temporary file behind, each once and without the
// folder.
std::vector<std::string> atomicLeftoverTargets(const Paths& p, const std::string& rel, BaseDir dir) {
    // ".<name>.tmp-<pid>-<n>", as writeFileAtomic names them.
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::vector<std::string> targets;
    for (const std::string& name : list(p, rel, dir)) {
        // Searching from the end copes with a target whose own name contains ".tmp-". A mark below
        // 2 would leave no name between the leading dot and the mark.
        const size_t mark = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) continue;
        const std::string_view tail = std::string_view(name).substr(mark + 5);
        const size_t dash = tail.find('-');
        if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) continue;
        // For ".save.json.tmp-412-3" the mark is 10 and the tail "412-3" passes the digit checks,
        // so the 9 characters after the dot give "save.json".
        targets.push_back(name.substr(1, mark - 1));
    }
    std::sort(targets.begin(), targets.end());
    // unique merges only neighbours, hence the sort before it; several leftovers of one target
    // become one entry.
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    return targets;
}

bool rename(const Paths& p, const std::string& from, const std::string& to, BaseDir dir) {
    std::error_code ec;
    fs::rename(p.resolve(from, dir), p.resolve(to, dir), ec);
    return !ec;
}

}  // namespace files
}  // namespace engine
