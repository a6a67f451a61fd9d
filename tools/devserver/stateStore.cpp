/*
 * Keeps a server's JSON state in one file and writes it back from a background thread. load reads
 * and checks the file, and has to run before start because it may clear the path, which turns
 * saving off. After that, changed only marks the state dirty and wakes the thread, which calls
 * writeNow to take a snapshot and replace the file through a synced temporary and a rename. flush
 * and stop go through the same writeNow, so writes never overlap.
 */
#include "stateStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "engine/bounded_json.hpp"
#include "engine/files.hpp"

namespace devserver {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivate = 0600;
// The state is our own file; only its size may grow large.
constexpr size_t kMaxStateBytes = 512u * 1024u * 1024u;

// Together with the process id this gives each write in the process its own temporary name, even
// for two stores on the same path.
std::atomic<unsigned> g_tempCounter{0};

// write may take only part of the buffer: if 4 of 10 bytes go out, done becomes 4 and the next
// call offers the remaining 6. A signal that interrupts the call just repeats it.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A bare file name has an empty parent, which open would reject, so the current folder stands in
// for it.
std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// The members the server reads, each of the type it needs; anything else is damage.
bool usable(const nlohmann::json& s) {
    // Members that are absent or null pass; a present one of the wrong type, such as "orders"
    // holding an array, rejects the whole state.
    if (!s.is_object()) return false;
    for (const char* key : {"accounts", "roles", "sessions", "orders"})
        if (s.contains(key) && !s[key].is_object() && !s[key].is_null()) return false;
    for (const char* key : {"nextGuid", "nextUserID"})
        if (s.contains(key) && !s[key].is_number_integer() && !s[key].is_null()) return false;
    return true;
}

}  // namespace

StateStore::StateStore(std::string path, std::function<void(const std::string&)> say)
    : path_(std::move(path)), say_(std::move(say)) {}

StateStore::~StateStore() { stop(); }

// For "/srv/state.json" this gives "/srv/.state.json.tmp-". Staying in the target's folder keeps
// the rename within one file system, and load matches the same prefix when it cleans up.
std::string StateStore::tempPrefix(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".tmp-")).string();
}

bool StateStore::writePrivate(const std::string& path, const std::string& bytes) {
    const std::string temp = tempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivate);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename lasts only once the folder entry is on disk.
    return fsyncFolder(folderOf(path));
}

std::string StateStore::keepAside() const {
    const std::string base = path_ + ".kept-" + stamp();
    std::string name = base;
    std::error_code ec;
    // The stamp counts whole seconds, so a second file kept within the same second gets "-2", the
    // next "-3".
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    fs::rename(path_, name, ec);
    if (ec) return {};
    ::chmod(name.c_str(), kPrivate);
    return name;
}

StateStore::json StateStore::load() {
    if (path_.empty()) return json::object();
    // Writes cut off before their rename leave their temporary files behind.
    const fs::path p(path_);
    const std::string prefix = "." + p.filename().string() + ".tmp-";
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(path_), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(kind)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0 && say_)
        say_("devserver: removed " + std::to_string(removed) + " unfinished temporary file(s) of " + path_);

    std::error_code exists;
    if (!fs::exists(path_, exists)) return json::object();
    const auto text = engine::files::readFile(path_);
    // An unreadable file becomes a null value, which usable rejects, so it is moved aside just
    // like a damaged one.
    json s = text ? engine::boundedJson::parse(*text, {engine::boundedJson::kMaxDepth, kMaxStateBytes}) : json();
    if (!usable(s)) {
        const std::string kept = keepAside();
        if (say_)
            say_(kept.empty() ? "devserver: the state file " + path_ + " is damaged and cannot be moved aside"
                              : "devserver: the state file " + path_ + " is damaged; kept as " + kept +
                                    "; starting without its accounts");
        // A file that cannot be moved aside is not overwritten either.
        if (kept.empty()) path_.clear();
        return json::object();
    }
    // Older servers wrote it readable by everyone.
    ::chmod(path_.c_str(), kPrivate);
    return s;
}

void StateStore::start(std::function<std::string()> snapshot) {
    snapshot_ = std::move(snapshot);
    if (path_.empty() || thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
}

void StateStore::changed() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_ = true;
    }
    wake_.notify_all();
}

size_t StateStore::writes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
}

// Returns true only if a file was written. writeMutex_ is taken before mutex_; keep that order to
// avoid deadlock.
bool StateStore::writeNow() {
    std::lock_guard<std::mutex> one(writeMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dirty_ || path_.empty() || !snapshot_) return false;
        // Cleared before the snapshot, so a change arriving while it is taken or written sets the
        // flag again and gets its own write.
        dirty_ = false;
    }
    const std::string text = snapshot_();
    if (!writePrivate(path_, text)) {
        if (say_) say_("devserver: cannot write the state file " + path_);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ++writes_;
    return true;
}

void StateStore::flush() { writeNow(); }

void StateStore::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return dirty_ || stopping_; });
        if (stopping_) break;
        // writeNow locks mutex_ itself, so holding it here would deadlock.
        lock.unlock();
        writeNow();
        lock.lock();
        // At most one write a second; a stop ends the pause at once.
        wake_.wait_for(lock, kInterval, [this] { return stopping_; });
    }
}

void StateStore::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread leaves without writing once stopping_ is set, so the last changes are saved by
    // the call after the join.
    if (thread_.joinable()) thread_.join();
    writeNow();
    // Whatever owns the state may go now.
    std::lock_guard<std::mutex> one(writeMutex_);
    snapshot_ = nullptr;
}

}  // namespace devserver
