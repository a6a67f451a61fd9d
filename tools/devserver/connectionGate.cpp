/*
 * Puts a gate thread between accepting a connection and serving it, so that slow or idle peers do
 * not occupy workers. The listener thread counts a connection against its address and hands it
 * over through a locked list and a wake-up pipe. The gate polls the waiting sockets, collects each
 * request under size and time limits, and passes complete ones to the thread pool. A worker
 * answers one request, closes the socket and gives the address its slot back.
 */
#include "connectionGate.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// Runs each accepted connection's task at once, on the listener thread: the gate takes the
// socket there and the listener goes back to accepting.
struct InlineQueue : httplib::TaskQueue {
    // Since fn runs on the listener thread, slow work in process_and_close_socket would hold up
    // accepting.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// The key for counting connections per address. The port is left out, so connections from one host
// share a count; peers whose address cannot be read share "?".
std::string peerAddress(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
    else if (addr.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
    return text[0] ? text : "?";
}

void ipAndPort(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int r = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len)
                       : ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // On failure ip and port keep the values the caller gave them.
    if (r != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// Milliseconds left for poll: 0 once the time has passed, which makes poll return at once instead
// of waiting forever as a negative value would. The cap of 60000 keeps the value within an int.
int msUntil(Clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// True also when poll reports an error or hang-up, so the recv or send that follows gets to see
// it. A wait of 0 only looks. After a signal the wait starts again with the full time.
bool waitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

// A request the gate collected, then the rest of the socket.
class GateStream : public httplib::Stream {
public:
    // The read deadline is one point in time for all reads together, so a body arriving in small
    // pieces does not extend it. The write limit applies to each write anew.
    GateStream(int fd, std::string buffered, Clock::time_point readDeadline, std::chrono::milliseconds write)
        : fd_(fd), buf_(std::move(buffered)), deadline_(readDeadline), writeMs_(static_cast<int>(write.count())) {}

    bool is_readable() const override { return pos_ < buf_.size() || waitFor(fd_, POLLIN, 0); }
    bool is_writable() const override { return waitFor(fd_, POLLOUT, writeMs_); }
    ssize_t read(char* ptr, size_t size) override {
        // Bytes the gate already took from the socket come first. A read never mixes them with new
        // ones, so it may return less than size while more is to come.
        if (pos_ < buf_.size()) {
            const size_t n = std::min(size, buf_.size() - pos_);
            std::copy_n(buf_.data() + pos_, n, ptr);
            pos_ += n;
            return static_cast<ssize_t>(n);
        }
        if (!waitFor(fd_, POLLIN, msUntil(deadline_))) return -1;
        for (;;) {
            const ssize_t n = ::recv(fd_, ptr, size, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!waitFor(fd_, POLLOUT, writeMs_)) return -1;
        for (;;) {
            // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise
            // SIGPIPE, which ends the process by default.
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ipAndPort(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { ipAndPort(fd_, false, ip, port); }
    int socket() const override { return fd_; }

private:
    // Not owned: the stream never closes it, serve does.
    int fd_;
    std::string buf_;
    size_t pos_ = 0;
    Clock::time_point deadline_;
    int writeMs_;
};

// The Content-Length of a header, case aside; nothing when absent, malformed or chunked.
std::optional<size_t> contentLength(const std::string& header) {
    std::string lower(header.size(), ' ');
    std::transform(header.begin(), header.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Both searches include the line break before the name, so "X-Content-Length:" does not match.
    // A transfer encoding takes precedence over a length.
    if (lower.find("\r\ntransfer-encoding:") != std::string::npos) return std::nullopt;
    const std::string key = "\r\ncontent-length:";
    const size_t at = lower.find(key);
    if (at == std::string::npos) return std::nullopt;
    size_t i = at + key.size();
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
    // At most 15 digits are read, which keeps n below 10^15.
    size_t n = 0, digits = 0;
    for (; i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])) && digits < 15; ++i, ++digits)
        n = n * 10 + static_cast<size_t>(lower[i] - '0');
    if (digits == 0) return std::nullopt;
    return n;
}

// What is left of the request is read and dropped for a moment, so that closing does not
// reset the connection under an answer the peer has not read yet.
void lingerClose(int fd) {
    ::shutdown(fd, SHUT_WR);
    // Two limits, one second overall and about 16 MB, so a peer that keeps sending cannot hold the
    // worker for long.
    const auto until = Clock::now() + std::chrono::milliseconds(1000);
    char sink[16384];
    size_t dropped = 0;
    while (dropped < 16u * 1024u * 1024u && waitFor(fd, POLLIN, msUntil(until))) {
        const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n <= 0) break;
        dropped += static_cast<size_t>(n);
    }
    ::close(fd);
}

// Wakes the gate from its poll.
void poke(int fd) {
    // Negative when the pipe could not be made.
    if (fd < 0) return;
    // The result can be ignored: the pipe does not block, and if it is full, the bytes already in
    // it wake the gate anyway.
    [[maybe_unused]] const ssize_t n = ::write(fd, "x", 1);
}

}  // namespace

GatedServer::GatedServer(GateLimits limits) : limits_(limits) {
    new_task_queue = [] { return new InlineQueue; };
    // With -1 in place of the pipe, poll skips the entry and the gate notices new connections when
    // its wait of at most a second ends.
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    pool_ = std::make_unique<httplib::ThreadPool>(std::max<size_t>(limits_.workers, 1));
    // Started last, because the loop uses the pipe and the pool at once.
    gate_ = std::thread([this] { gateLoop(); });
}

GatedServer::~GatedServer() {
    // Has to come before the pipe is closed: the gate thread still polls it until it is joined.
    shutdown();
    for (int& fd : wake_)
        if (fd >= 0) ::close(fd);
}

// Counts waiting connections as well as those being served, since a slot is given back only when
// the connection closes.
size_t GatedServer::openConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& [address, count] : perAddress_) n += count;
    return n;
}

// The order matters. Setting stopping_ turns new connections away, the poke makes the gate see it,
// and the gate is joined before the pool goes because it still enqueues work there. A second call
// finds nothing to join and no pool, so the destructor can follow an explicit shutdown.
void GatedServer::shutdown() {
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    poke(wake_[1]);
    if (gate_.joinable()) gate_.join();
    if (pool_) {
        pool_->shutdown();
        pool_.reset();
    }
}

bool GatedServer::process_and_close_socket(int sock) {
    Conn c;
    c.fd = sock;
    c.address = peerAddress(sock);
    c.deadline = Clock::now() + limits_.header;
    std::string refused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Creates the entry at 0 when the address is new; a refusal removes it again below, so
        // refused addresses do not pile up in the map.
        size_t& open = perAddress_[c.address];
        if (stopping_) {
            refused = "stopping";
        } else if (open >= limits_.perAddress) {
            refused = "too many connections";
        } else {
            ++open;
            // The connection now belongs to the gate. Its fields are used below only after a
            // refusal, when it has not been moved.
            incoming_.push_back(std::move(c));
        }
        if (!refused.empty() && open == 0) perAddress_.erase(c.address);
    }
    if (!refused.empty()) {
        ::close(sock);
        // Called without the mutex, so the callback may call openConnections.
        if (onRefused) onRefused(c.address, refused);
        return false;
    }
    poke(wake_[1]);
    return true;
}

// Ends a counted connection and gives its slot back. An empty reason means an ordinary end and is
// not reported. Must be called without the mutex, which it takes itself.
void GatedServer::closeConn(Conn& c, const std::string& reason) {
    // Logged before the socket closes, so a peer that sees the close finds the line.
    if (!reason.empty() && onRefused) onRefused(c.address, reason);
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = perAddress_.find(c.address);
        if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
    }
}

// Tells whether the request is still incomplete. False with an empty refusal means ready for a
// worker; false with a text means close. need is 0 until the header has ended, then the total size
// to collect: a header of 100 bytes with its blank line and a length of 20 give 120.
bool GatedServer::needsMore(Conn& c, std::string* refusal) const {
    if (c.need == 0) {
        const size_t end = c.buffer.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (c.buffer.size() > limits_.maxHeaderBytes) *refusal = "header too long";
            return refusal->empty();
        }
        // Checked again once the end is found, since a single read can bring the end together with
        // too many bytes before it.
        if (end + 4 > limits_.maxHeaderBytes) {
            *refusal = "header too long";
            return false;
        }
        c.need = end + 4;
        const auto length = contentLength(c.buffer.substr(0, end + 2));
        // A body the gate does not keep (chunked, or larger than it buffers) is read by the
        // worker, under the same time limit.
        if (length && *length <= limits_.maxBufferedBody) c.need += *length;
        // Reached once per request, so the body gets its own time from the end of the header and
        // later pieces do not renew it.
        c.deadline = Clock::now() + limits_.body;
    }
    return c.buffer.size() < c.need;
}

void GatedServer::gateLoop() {
    // Used by this thread alone and so without the lock; only incoming_ is shared with the
    // listener.
    std::vector<Conn> waiting;
    std::vector<pollfd> fds;
    char chunk[16384];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Conn& c : incoming_) waiting.push_back(std::move(c));
            incoming_.clear();
            if (stopping_) break;
        }
        fds.clear();
        fds.push_back({wake_[0], POLLIN, 0});
        // Waits until the nearest deadline, at most a second.
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        for (const Conn& c : waiting) {
            // Socket i of waiting stands at fds[i + 1], behind the pipe, so waiting must not
            // change until the results have been read.
            fds.push_back({c.fd, POLLIN, 0});
            next = std::min(next, c.deadline);
        }
        const int r = ::poll(fds.data(), fds.size(), msUntil(next));
        if (r < 0 && errno != EINTR) break;
        // Empties the pipe; bytes left in it would make the next poll return at once.
        if (fds[0].revents & POLLIN)
            while (::read(wake_[0], chunk, sizeof chunk) > 0) {
            }
        const auto now = Clock::now();
        std::vector<Conn> kept;
        kept.reserve(waiting.size());
        for (size_t i = 0; i < waiting.size(); ++i) {
            Conn& c = waiting[i];
            if (fds[i + 1].revents != 0) {
                // One read per connection and round, so a fast sender does not keep the others
                // waiting, and MSG_DONTWAIT so that the gate never blocks on one socket.
                const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    closeConn(c, "");
                    continue;
                }
                if (n > 0) c.buffer.append(chunk, static_cast<size_t>(n));
                std::string refusal;
                if (!needsMore(c, &refusal)) {
                    if (refusal.empty()) {
                        dispatch(std::move(c));
                    } else {
                        closeConn(c, refusal);
                    }
                    continue;
                }
            }
            // Applies to connections that just sent something too, so a trickle of bytes does not
            // keep one open.
            if (now >= c.deadline) {
                closeConn(c, c.need == 0 ? "header timeout" : "body timeout");
                continue;
            }
            kept.push_back(std::move(c));
        }
        waiting.swap(kept);
    }
    for (Conn& c : waiting) closeConn(c, "");
    // Connections handed over after the last pick-up. Their slots are given back by hand, because
    // closeConn would lock the mutex already held here.
    std::lock_guard<std::mutex> lock(mutex_);
    for (Conn& c : incoming_) {
        ::close(c.fd);
        auto it = perAddress_.find(c.address);
        if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
    }
    incoming_.clear();
}

void GatedServer::dispatch(Conn c) {
    // std::function requires a callable that can be copied; the shared pointer makes that possible
    // without copying the connection's buffer.
    auto shared = std::make_shared<Conn>(std::move(c));
    pool_->enqueue([this, shared] { serve(std::move(*shared)); });
}

void GatedServer::serve(Conn c) {
    // The time for reading the rest of a body starts here, so waiting in the pool's queue does not
    // use it up.
    GateStream stream(c.fd, std::move(c.buffer), Clock::now() + limits_.body, limits_.write);
    if (onRequestStart) onRequestStart();
    bool closed = false;
    // One request a connection: the answer says so and the connection closes after it.
    process_request(stream, true, closed, nullptr);
    lingerClose(c.fd);
    // lingerClose has closed the socket, and its number may already belong to a new connection.
    // With -1, closeConn only gives the slot back.
    c.fd = -1;
    closeConn(c, "");
}

}  // namespace devserver
