#pragma once
// The development server's state file (accounts with their password hashes, roles,
// sessions, orders). It is read once at start; a damaged file is kept aside under a name of
// its own instead of being replaced, and temporary files of cut writes are removed. Changes
// are written by a thread of its own, at most once a second, each write atomic (a
// temporary file renamed over the old one) and readable by the owner only.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace devserver {

class StateStore {
public:
    using json = nlohmann::json;
    static constexpr std::chrono::milliseconds kInterval{1000};

    // path empty: nothing is read or written. say: one line for the server's output.
    StateStore(std::string path, std::function<void(const std::string&)> say);
    // A change not yet written is written before the writer stops.
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The state read from the file: an object, empty when there is no file or it was damaged.
    json load();
    // The writer asks snapshot for the text to write (it takes the caller's own lock).
    void start(std::function<std::string()> snapshot);
    // Something changed: the writer writes it within a second.
    void changed();
    // Writes a change not yet written now, on the calling thread.
    void flush();
    void stop();
    // Writes made so far.
    size_t writes() const;

    // Writes bytes to path through a temporary file in the same folder, created 0600.
    static bool writePrivate(const std::string& path, const std::string& bytes);
    // The prefix of the temporary files of writes of path.
    static std::string tempPrefix(const std::string& path);

private:
    void run();
    bool writeNow();
    std::string keepAside() const;

    std::string path_;
    std::function<void(const std::string&)> say_;
    std::function<std::string()> snapshot_;
    mutable std::mutex mutex_;
    std::mutex writeMutex_;  // one write at a time (the thread's or a flush)
    std::condition_variable wake_;
    bool dirty_ = false;
    bool stopping_ = false;
    size_t writes_ = 0;
    std::thread thread_;
};

}  // namespace devserver
