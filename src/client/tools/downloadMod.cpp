/*
 * Queues file downloads and hands them to the engine's HTTP object one at a time. addDownloadTask
 * checks the target, then joins a pending task with the same URL or appends a new one; HTTP events
 * return through onEvent to finish, which drops the task, tells its listeners and starts the next.
 * The running task stays in tasks_ until finish, so later requests can still join it.
 */
#include "client/tools/downloadMod.hpp"

#include <algorithm>

#include "client/util/filelib.hpp"
#include "engine/files.hpp"

namespace client {

DownloadMod::DownloadMod(engine::Engine& e) : e_(e) {}

DownloadMod::~DownloadMod() {
    // The wrapped callbacks capture this, so they are ended before the cancel and before the
    // members are destroyed.
    scope_.close();
    if (running_ && running_->httpId > 0 && e_.http) e_.http->cancel(running_->httpId);
}

bool DownloadMod::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    // Only whole components are compared: "a/../b" is refused, while "a..b/c" passes.
    for (const std::string& part : filelib::split(path, "/")) {
        if (part == "." || part == "..") return false;
    }
    return true;
}

void DownloadMod::failLater(Listener listener, const std::string& file) {
    if (!listener) return;
    e_.timers.performWithDelay(0, scope_.wrap([listener, file](engine::TimerEvent&) {
        engine::DownloadEvent ev;
        ev.phase = engine::DownloadPhase::Ended;
        ev.isError = true;
        ev.file = file;
        listener(ev);
    }));
}

void DownloadMod::addDownloadTask(const std::string& url, const std::string& targetPath, Listener listener,
                                  bool wantProgress) {
    // An empty path fails the first test, so back() is not reached on an empty string. A trailing
    // "/" would name a folder, not a file.
    if (!isSafeRelativePath(targetPath) || targetPath.back() == '/') {
        e_.log.line("downloadMod: refused target path " + targetPath);
        failLater(std::move(listener), targetPath);
        return;
    }
    // Every folder level of the target below the documents folder.
    const auto slash = targetPath.rfind('/');
    if (slash != std::string::npos) engine::files::mkdirs(e_.paths, targetPath.substr(0, slash), engine::BaseDir::Documents);

    for (const TaskPtr& t : tasks_) {
        if (t->url == url) {
            // The first target path and progress wish stay.
            t->listeners.push_back(std::move(listener));
            return;
        }
    }
    auto t = std::make_shared<Task>();
    t->url = url;
    t->path = targetPath;
    t->listeners.push_back(std::move(listener));
    t->wantProgress = wantProgress;
    tasks_.push_back(t);
    if (!running_) start(t);
}

void DownloadMod::start(const TaskPtr& t) {
    running_ = t;
    const std::string file = e_.paths.resolve(t->path, engine::BaseDir::Documents);
    if (!e_.http) {
        engine::DownloadEvent ev;
        ev.phase = engine::DownloadPhase::Ended;
        ev.isError = true;
        ev.file = file;
        // running_ is already set, so requests made before this timer fires queue up behind the
        // task; finish then fails them one by one.
        e_.timers.performWithDelay(0, scope_.wrap([this, t, ev](engine::TimerEvent&) { finish(t, ev); }));
        return;
    }
    t->httpId = e_.http->download(t->url, file, scope_.wrap([this, t](const engine::DownloadEvent& ev) {
        onEvent(t, ev);
    }));
}

void DownloadMod::onEvent(const TaskPtr& t, const engine::DownloadEvent& ev) {
    if (ev.phase == engine::DownloadPhase::Ended) {
        finish(t, ev);
        return;
    }
    if (!t->wantProgress) return;
    // Listeners added by a listener hear the next event.
    const auto listeners = t->listeners;
    // The loop walks a copy because a listener that requests the same URL appends to t->listeners,
    // which could invalidate the iterators.
    for (const Listener& l : listeners) {
        if (l) l(ev);
    }
}

void DownloadMod::finish(const TaskPtr& t, const engine::DownloadEvent& ev) {
    // Forgotten first: a listener may ask for the same address again (a retry).
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), t), tasks_.end());
    // Cleared before the listeners run, so a retry from one of them starts at once, ahead of the
    // waiting tasks. The check at the end then finds running_ set and starts no second download.
    if (running_ == t) running_.reset();
    if (ev.isError) e_.log.line("downloadMod: download failed " + t->url);
    for (const Listener& l : t->listeners) {
        if (l) l(ev);
    }
    if (!running_ && !tasks_.empty()) start(tasks_.front());
}

}  // namespace client
