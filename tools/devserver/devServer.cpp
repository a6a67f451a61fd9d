/*
 * Takes HTTP requests to JSON replies and keeps the accounts those replies depend on. A POST to a
 * command path is read up to its size limit, and handle() decodes it, picks the route list, user
 * centre, recharge, chat or game answer by path, and encodes the reply in the form the request
 * came in. Accounts, sessions and counters share one JSON value, state_, guarded by mutex_;
 * changed() tells the store about edits, and the store gets its text through a callback that takes
 * the same mutex. The constructor loads and repairs the state before it registers handlers, then
 * start() or run() binds and serves, and stop() ends the server before the store.
 */
#include "devServer.hpp"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <httplib.h>
#include <openssl/evp.h>

#include "clientMirror.hpp"
#include "connectionGate.hpp"
#include "client/sdks/liblua.hpp"
#include "engine/bounded_json.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"
#include "requestLog.hpp"
#include "stateStore.hpp"

namespace devserver {

namespace {

// The round count is not saved with an account, so changing it makes the stored hashes stop
// matching their passwords.
constexpr int kHashRounds = 100000;
constexpr const char* kBase = "{base}";

// Every "{base}" in the fixture's texts becomes this server's address.
void fillBase(json& v, const std::string& base) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (size_t pos = s.find(kBase); pos != std::string::npos; pos = s.find(kBase, pos + base.size()))
            s.replace(pos, std::char_traits<char>::length(kBase), base);
        v = s;
    } else if (v.is_structured()) {
        // Iterating an object yields its values, so a "{base}" inside a key stays as it is.
        for (auto& item : v) fillBase(item, base);
    }
}

// Reads a field as text whichever way it was sent: "7" and 7 both give "7". A missing field, a
// bool, a null or a nested value gives "", which the callers treat as not given.
std::string str(const json& v, const char* key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

enum class Read { Whole, TooLarge, Broken };

// The body, read through the handler's reader, of at most limit bytes of any content type.
Read readLimited(const httplib::Request& req, const httplib::ContentReader& reader, size_t limit, std::string& body) {
    // A declared length is only an early way out. More than 15 characters counts as too large
    // without being parsed, and text that is no number parses as 0 and is left to the byte count
    // below.
    if (req.has_header("Content-Length")) {
        const std::string declared = req.get_header_value("Content-Length");
        if (declared.size() > 15 || std::strtoull(declared.c_str(), nullptr, 10) > limit) return Read::TooLarge;
    }
    bool tooLarge = false;
    const bool ok = reader([&](const char* data, size_t n) {
        // Counted before appending, so body never grows past limit; a body of exactly limit bytes
        // still passes. Returning false ends the read.
        if (body.size() + n > limit) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    });
    // Tested before ok, because stopping the reader makes it report failure too, and an oversized
    // body would otherwise look like a broken one.
    if (tooLarge) return Read::TooLarge;
    return ok ? Read::Whole : Read::Broken;
}

void refuseBody(httplib::Response& res, Read why) {
    // Expects TooLarge or Broken; the callers return before this for a whole body.
    res.status = why == Read::TooLarge ? 413 : 400;
    res.set_content("", "text/plain");
}

// The parts of an upload's `info` header ("<file name>;<area>;<player>") that may name a
// file: letters, digits, '_' and '-', each cut short.
std::string namePart(const std::string& s, size_t max = 32) {
    std::string out;
    for (char c : s) {
        // max counts the characters kept, not those read, so dropped ones use up no room: "a/../b"
        // gives "ab". Bytes of non-ASCII letters match none of the ranges and are dropped.
        if (out.size() >= max) break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            out += c;
    }
    // The placeholder keeps every field of the upload's name filled when nothing usable is left.
    return out.empty() ? "x" : out;
}

}  // namespace

// Gives 64 hex characters, or an empty string when the derivation fails. A salt that does not
// decode as hex is used as its raw text, so the same stored salt leads to the same hash either
// way.
std::string passwordHash(const std::string& password, const std::string& saltHex) {
    auto salt = engine::crypto::hexDecode(saltHex).value_or(saltHex);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kHashRounds, EVP_sha256(), sizeof out, out) != 1)
        return {};
    return engine::crypto::hexEncode(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

// The members are built in the order the header declares them: o_ comes first because the limits
// and the state path are read from it, and because the store's callback reaches say(), which uses
// it.
DevServer::DevServer(Options o)
    : o_(std::move(o)),
      server_(std::make_unique<GatedServer>(o_.limits)),
      cipher_(std::make_unique<client::Liblua>()),
      store_(std::make_unique<StateStore>(o_.statePath, [this](const std::string& line) { say(line); })) {
    // Loading and repairing come before the store is started and before any handler exists. The
    // repairs matter later: account() looks up "accounts" on a const value, where the key has to
    // exist, and makeAccount() reads "nextGuid" as an integer.
    state_ = store_->load();
    if (!state_["accounts"].is_object()) state_["accounts"] = json::object();
    if (!state_["nextGuid"].is_number_integer()) state_["nextGuid"] = 10001;
    // Sessions of older servers carry no time: they count from now.
    if (auto sessions = state_.find("sessions"); sessions != state_.end() && sessions->is_object())
        for (auto& [token, s] : sessions->items())
            if (s.is_object() && !s["at"].is_number_integer()) s["at"] = now();
    // The snapshot is taken under mutex_, so the text never shows a half-made change. The mutex is
    // not recursive and makeAccount() calls changed() while it is held, so changed() must not take
    // the snapshot on the calling thread.
    store_->start([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_.dump(1);
    });
    setup();
}

DevServer::~DevServer() { stop(); }

// Meaningful only after bind(): until then port_ is 0, and with port 0 in the options the real
// number is known only once the socket is bound.
std::string DevServer::base() const { return "http://" + o_.host + ":" + std::to_string(port_); }

void DevServer::say(const std::string& line) const {
    if (o_.say) {
        o_.say(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Session times and upload names follow the clock from the options; gameTime() reads the system
// clock and does not.
int64_t DevServer::now() const { return o_.clock ? o_.clock() : static_cast<int64_t>(std::time(nullptr)); }

void DevServer::changed() { store_->changed(); }

void DevServer::flushState() { store_->flush(); }

size_t DevServer::stateWrites() const { return store_->writes(); }

size_t DevServer::openConnections() const { return server_->openConnections(); }

bool DevServer::bind() {
    // Port 0 lets the system choose, and port_ takes the number it chose; a result that is not
    // positive means the bind failed.
    if (o_.port == 0) {
        port_ = server_->bind_to_any_port(o_.host);
        return port_ > 0;
    }
    port_ = o_.port;
    return server_->bind_to_port(o_.host, o_.port);
}

bool DevServer::start() {
    if (!bind()) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Gives the listener thread time to come up before the caller goes on. The wait is bounded, so
    // a true result says that the address was bound, not that the loop was seen running.
    for (int i = 0; i < 100000 && !server_->is_running(); ++i) std::this_thread::yield();
    return true;
}

bool DevServer::run() {
    if (!bind()) return false;
    return server_->listen_after_bind();
}

// The order matters: requests being answered finish first, then the listener thread is joined, and
// the store stops last so that changes made by those requests can still be written. The destructor
// runs this again after an explicit stop(), so each step has to bear repeating.
void DevServer::stop() {
    if (server_) server_->shutdown();
    if (thread_.joinable()) thread_.join();
    if (store_) store_->stop();
}

// Null stands for a missing file as well as for one that does not parse. The name goes into the
// path as given, so callers must pass only fixed names or ones they have checked, as game() does
// with its six-digit codes.
json DevServer::fixture(const std::string& name) const {
    auto text = engine::files::readFile(o_.fixturesDir + "/" + name + ".json");
    if (!text) return nullptr;
    json v = json::parse(*text, nullptr, false);
    return v.is_discarded() ? json() : v;
}

json DevServer::routeData(const std::string& suffix) const {
    // Suffix "-1" tries route-1.json, then route.json, then settles for an empty object. The
    // address is filled in on each call, since the port is not known when the server is
    // constructed.
    json v = suffix.empty() ? json() : fixture("route" + suffix);
    if (v.is_null()) v = fixture("route");
    if (v.is_null()) v = json::object();
    fillBase(v, base());
    return v;
}

DevServer::Body DevServer::readBody(const std::string& body) const {
    Body b;
    // Both prefixes are six characters long and count only at the very start. For "shade=" the
    // rest is decrypted and then unzipped; if decryption fails, ok stays false and the body is
    // treated like one of neither form.
    if (body.rfind("light=", 0) == 0) {
        b.ok = true;
        b.light = true;
        b.text = body.substr(6);
    } else if (body.rfind("shade=", 0) == 0) {
        auto plain = cipher_->unaes(body.substr(6));
        if (!plain) return b;
        b.ok = true;
        b.text = client::Liblua::ungzip(std::move(*plain));
    }
    return b;
}

json DevServer::requestOf(const std::string& text) {
    json v = engine::boundedJson::parse(text);
    return v.is_object() ? v : json();
}

std::string DevServer::answer(const json& reply, bool light) const {
    const std::string text = reply.dump();
    // The reverse of readBody(): zip first, then encrypt. No "shade=" prefix is put before the
    // reply.
    return light ? text : cipher_->aes(client::Liblua::gzip(text));
}

// Call with mutex_ held. The result is a copy, so Login can go on using it after letting go of the
// lock. Keys carry "own:" or "channel:", which keeps a registered name apart from an equal channel
// uid.
json DevServer::account(const std::string& key) const {
    auto it = state_["accounts"].find(key);
    return it == state_["accounts"].end() ? json() : *it;
}

json DevServer::refusal(const std::string& msg) const { return {{"stat", 0}, {"msg", msg}}; }

json DevServer::success(const std::string& cmd, const json& acc) const {
    // The fixture supplies whatever else the client expects; stat and info are overwritten, so a
    // canned file cannot carry another account's ids. Without a fixture the reply has just stat,
    // msg and info.
    json r = fixture(cmd);
    if (!r.is_object()) r = {{"stat", 1}, {"msg", ""}};
    r["stat"] = 1;
    r["info"] = json::array({acc.value("guid", ""), acc.value("uid", "")});
    return r;
}

// Under the lock; the password's hash is made before it is taken.
json DevServer::makeAccount(const std::string& key, const std::string& uid, const std::string& hashed) {
    // The counter moves on with each account, so numbers are not reused: the first gets guid
    // "10001" and the next is 10002. With an empty uid the account is given "u10001".
    const int64_t n = state_["nextGuid"].get<int64_t>();
    state_["nextGuid"] = n + 1;
    json acc = {{"guid", std::to_string(n)}, {"uid", uid.empty() ? "u" + std::to_string(n) : uid}};
    if (!hashed.empty()) {
        // hashed has the form "salt:hash". The salt is hex and holds no colon, so the first colon
        // is the border. Channel accounts pass an empty string and get neither field.
        const size_t colon = hashed.find(':');
        acc["salt"] = hashed.substr(0, colon);
        acc["hash"] = hashed.substr(colon + 1);
    }
    state_["accounts"][key] = acc;
    changed();
    return acc;
}

json DevServer::userCenter(const json& request) {
    const std::string cmd = str(request, "cmd");
    // The hash takes a tenth of a second: it is made outside the lock.
    auto hash = [this](const std::string& password, const std::string& salt) {
        return o_.hash ? o_.hash(password, salt) : passwordHash(password, salt);
    };
    if (cmd == "Register") {
        const std::string name = str(request, "userName"), first = str(request, "firstPwd");
        if (name.empty() || first.empty()) return refusal("账号或密码不能为空");
        if (first != str(request, "secondPwd")) return refusal("两次输入的密码不一致");
        {
            // This early look spares the slow hash for a name already taken. It decides nothing
            // for good, because the lock is released while hashing.
            std::lock_guard<std::mutex> lock(mutex_);
            if (!account("own:" + name).is_null()) return refusal("该账号已被注册");
        }
        const std::string salt = engine::crypto::hexEncode(engine::crypto::randomBytes(16));
        const std::string hashed = salt + ":" + hash(first, salt);
        std::lock_guard<std::mutex> lock(mutex_);
        // Another registration of the name may have come first.
        if (!account("own:" + name).is_null()) return refusal("该账号已被注册");
        return success(cmd, makeAccount("own:" + name, "", hashed));
    }
    if (cmd == "Login") {
        json acc;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            acc = account("own:" + str(request, "userName"));
        }
        const std::string password = str(request, "passWord");
        // An unknown name and a wrong password get the same message. The null test comes first, so
        // nothing is hashed for an account that does not exist.
        if (acc.is_null() || password.empty() || hash(password, acc.value("salt", "")) != acc.value("hash", ""))
            return refusal("账号或密码错误");
        return success(cmd, acc);
    }
    if (cmd == "LoginVerify") {
        // A channel login cannot be checked here: any account with a token passes.
        const std::string uid = str(request, "uid");
        if (uid.empty() || str(request, "token").empty()) return refusal("登录验证失败");
        // Lookup and creation share one lock, so two first logins with the same uid cannot both
        // create an account.
        std::lock_guard<std::mutex> lock(mutex_);
        json acc = account("channel:" + uid);
        if (acc.is_null()) acc = makeAccount("channel:" + uid, uid, "");
        return success(cmd, acc);
    }
    return refusal("未知命令");
}

bool DevServer::keepUpload(const std::string& info, const std::string& bytes, std::string* kept) {
    // Uploads are placed relative to the state file, so without one there is nowhere to keep them
    // and the handler answers 500.
    if (o_.statePath.empty()) return false;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(o_.statePath).parent_path() / kUploadFolder;
    std::error_code ec;
    // An error here is not reported on its own; a folder that could not be made shows when the
    // file is written.
    fs::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    // "<file name>;<area>;<player>", as the client names it.
    std::string parts[3];
    // For "log;3;77" from goes 0, 4, 6 and the parts are "log", "3" and "77". For plain "log" from
    // becomes 4, past the size of 3; the check then skips substr, which would throw, and the other
    // parts stay empty. Anything after a third semicolon is dropped.
    size_t from = 0;
    for (std::string& part : parts) {
        const size_t semi = std::min(info.find(';', from), info.size());
        if (from <= info.size()) part = info.substr(from, semi - from);
        from = semi + 1;
    }
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    // The reentrant form, because several workers may handle uploads at once and localtime shares
    // one buffer.
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = std::string(stamp) + "-" + namePart(parts[0]) + "-" + namePart(parts[1], 12) + "-" +
                             namePart(parts[2], 20);
    fs::path name = folder / (base + ".txt");
    // A name already taken gets "-2", then "-3" and so on, as in "20240102-030405-log-3-77-2.txt".
    // If the check itself fails, exists() gives false and the loop ends.
    for (int n = 2; fs::exists(name, ec); ++n) name = folder / (base + "-" + std::to_string(n) + ".txt");
    if (!StateStore::writePrivate(name.string(), bytes)) return false;
    if (kept) *kept = name.string();
    return true;
}

std::optional<std::string> DevServer::handle(const std::string& path, const std::string& body) {
    // An unreadable body leaves request null, and the observer and the log still see it. The mutex
    // must not be held here: userCenter() and game() lock it themselves.
    const Body b = readBody(body);
    const json request = b.ok ? requestOf(b.text) : json();
    if (observer) observer(path, request);
    requestLog::current().cmd = requestLog::commandOf(request);
    json reply;
    if (path.rfind(kRoutePath, 0) == 0 || path == kTestRoutePath) {
        // Route paths come before the check for an object, so the list is answered even to an
        // empty or unreadable body. The plain ".aspx" path has no suffix and gets the general
        // list.
        const std::string suffix = path == kTestRoutePath             ? "-test"
                                   : path == std::string(kRoutePath) + "-1.aspx"  ? "-1"
                                   : path == std::string(kRoutePath) + "-10.aspx" ? "-10"
                                                                                   : "";
        reply = routeData(suffix);
    } else if (!request.is_object()) {
        reply = refusal("请求格式错误");
    } else if (path == kUserCenterPath) {
        reply = userCenter(request);
    } else if (path == kRechargePath) {
        reply = recharge(request);
    } else if (path == kChatPath) {
        reply = chat(request);
    } else if (path.rfind(std::string(kGamePath) + "/", 0) == 0 || path == kGamePath) {
        // "/game/12" gives area "12"; "/game" and "/game/" both give "0".
        const std::string area = path.size() > std::char_traits<char>::length(kGamePath) + 1
                                     ? path.substr(std::char_traits<char>::length(kGamePath) + 1)
                                     : std::string("0");
        reply = game(area, request);
    } else {
        return std::nullopt;
    }
    if (reply.is_object() && reply.contains("stat") && reply["stat"].is_number_integer())
        requestLog::current().stat = reply["stat"].get<int>();
    // The reply mirrors the request's form. A body of neither form shows none to mirror and is
    // answered in plain JSON.
    return answer(reply, !b.ok || b.light);
}

void DevServer::setup() {
    // The server-wide limit has to admit the largest body of all, a log upload; commands get their
    // smaller limit from readLimited().
    server_->set_payload_max_length(kMaxUploadBytes);
    server_->onRequestStart = [] { requestLog::begin(); };
    if (o_.log) {
        server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            o_.log(requestLog::line(req.method, req.path, res.status));
        });
        // A refused connection never becomes a request, so the logger above does not see it and it
        // needs a line of its own.
        server_->onRefused = [this](const std::string& address, const std::string& reason) {
            o_.log(requestLog::refusedLine(address, reason));
        };
    }
    // Every command path takes a record in the request-body form, of any content type.
    auto command = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        std::string body;
        if (const Read r = readLimited(req, reader, kMaxBodyBytes, body); r != Read::Whole) return refuseBody(res, r);
        auto text = handle(req.path, body);
        if (!text) {
            res.status = 404;
            return;
        }
        res.set_content(*text, "text/plain");
    };
    const std::string path = kRoutePath;
    for (const std::string& p : {path + ".aspx", path + "-1.aspx", path + "-10.aspx", std::string(kTestRoutePath),
                                 std::string(kUserCenterPath), std::string(kRechargePath), std::string(kChatPath),
                                 std::string(kGamePath)})
        server_->Post(p, command);
    // Only areas made of digits reach game() over HTTP; handle() itself takes whatever follows the
    // slash.
    server_->Post(std::string(kGamePath) + R"(/\d+)", command);
    // Event art packages from the zip folder beside the canned replies; the pattern lets no
    // path through.
    server_->Get(std::string(kZipPath) + R"(/([A-Za-z0-9_]+\.zip))", [this](const httplib::Request& req,
                                                                        httplib::Response& res) {
        const auto bytes = engine::files::readFile(o_.fixturesDir + "/../zip/" + req.matches[1].str());
        if (!bytes) {
            res.status = 404;
            return;
        }
        res.set_content(*bytes, "application/zip");
    });
    // The client's logs, kept beside the state file; the client reads only the status.
    server_->Post(kUploadPath, [this](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
        std::string body;
        if (const Read r = readLimited(req, reader, kMaxUploadBytes, body); r != Read::Whole) return refuseBody(res, r);
        const std::string info = req.get_header_value("info");
        // An upload carries no command record and does not pass through handle(), so its log name
        // is set by hand.
        requestLog::current().cmd = "upload";
        std::string kept;
        if (!keepUpload(info, body, &kept)) {
            res.status = 500;
            res.set_content("", "text/plain");
            return;
        }
        res.set_content("ok", "text/plain");
    });
}

}  // namespace devserver
