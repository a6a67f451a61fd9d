/*
 * Reads the installation key from its file or, when the file yields none, makes a new one.
 * loadOrCreate decodes the hex text and accepts it if it has the length of an AES key; otherwise
 * it draws random bytes and passes them as hex to writePrivate, which puts them in place through a
 * synced temporary file. A new key is returned only after that write has succeeded.
 */
#include "client/data/installKey.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/crypto.hpp"
#include "engine/files.hpp"

namespace client::installKey {

namespace {

bool syncFd(int fd) {
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// Written under a temporary name with mode 0600 from the start, then renamed: the key is
// never readable by others, not even for a moment, and never half written.
bool writePrivate(const std::string& dir, const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The umask can take bits away from the mode given to open; this sets exactly 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && syncFd(fd);
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. A failure here is passed over, as the
    // key file is already in place.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        syncFd(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

std::optional<std::string> loadOrCreate(const std::string& documentsDir, bool* made) {
    if (made) *made = false;
    const std::string dir = documentsDir.empty() ? "." : documentsDir;
    const std::string path = dir + "/" + kFileName;
    if (auto text = engine::files::readFile(path)) {
        auto key = engine::crypto::hexDecode(*text);
        if (key && key->size() == engine::crypto::kAesKeySize) {
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
            return key;
        }
    }
    std::string key = engine::crypto::randomBytes(engine::crypto::kAesKeySize);
    if (key.size() != engine::crypto::kAesKeySize) return std::nullopt;
    if (!writePrivate(dir, path, engine::crypto::hexEncode(key))) return std::nullopt;
    if (made) *made = true;
    return key;
}

}  // namespace client::installKey
