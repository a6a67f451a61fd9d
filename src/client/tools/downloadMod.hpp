#pragma once
// downloadMod: file downloads into the documents folder, one at a time; requests for an
// address already pending join its task. Every listener hears the end of its download,
// a failed one included, so callers can show a fallback and try again.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scope.hpp"

namespace client {

class DownloadMod {
public:
    using Listener = std::function<void(const engine::DownloadEvent&)>;

    explicit DownloadMod(engine::Engine& e);
    ~DownloadMod();
    DownloadMod(const DownloadMod&) = delete;
    DownloadMod& operator=(const DownloadMod&) = delete;

    // Creates the target's folders below the documents folder and queues the download
    // of url into it. A target that would leave the documents folder (absolute, "..")
    // is refused: the listener hears a failed end on the next tick.
    void addDownloadTask(const std::string& url, const std::string& targetPath, Listener listener,
                         bool wantProgress = false);

    // A relative path that stays inside its folder: no leading "/", no "." or ".."
    // component, no backslash or NUL.
    static bool isSafeRelativePath(const std::string& path);

    size_t pendingCount() const { return tasks_.size(); }
    bool isRunning() const { return running_ != nullptr; }

private:
    struct Task {
        std::string url;
        std::string path;
        std::vector<Listener> listeners;
        bool wantProgress = false;
        int httpId = 0;
    };
    using TaskPtr = std::shared_ptr<Task>;

    void start(const TaskPtr& t);
    void onEvent(const TaskPtr& t, const engine::DownloadEvent& ev);
    void finish(const TaskPtr& t, const engine::DownloadEvent& ev);
    void failLater(Listener listener, const std::string& file);

    engine::Engine& e_;
    std::deque<TaskPtr> tasks_;  // registration order; the running one included
    TaskPtr running_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
