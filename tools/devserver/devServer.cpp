#include "devServer.hpp"

#include <httplib.h>
#include <openssl/evp.h>

#include "client/sdks/liblua.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"

namespace devserver {

namespace {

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
        for (auto& item : v) fillBase(item, base);
    }
}

std::string str(const json& v, const char* key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

}  // namespace

std::string passwordHash(const std::string& password, const std::string& saltHex) {
    auto salt = engine::crypto::hexDecode(saltHex).value_or(saltHex);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kHashRounds, EVP_sha256(), sizeof out, out) != 1)
        return {};
    return engine::crypto::hexEncode(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

DevServer::DevServer(Options o)
    : o_(std::move(o)), server_(std::make_unique<httplib::Server>()), cipher_(std::make_unique<client::Liblua>()) {
    state_ = loadState();
    setup();
}

DevServer::~DevServer() { stop(); }

std::string DevServer::base() const { return "http://" + o_.host + ":" + std::to_string(port_); }

bool DevServer::bind() {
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
    for (int i = 0; i < 100000 && !server_->is_running(); ++i) std::this_thread::yield();
    return true;
}

bool DevServer::run() {
    if (!bind()) return false;
    return server_->listen_after_bind();
}

void DevServer::stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

json DevServer::fixture(const std::string& name) const {
    auto text = engine::files::readFile(o_.fixturesDir + "/" + name + ".json");
    if (!text) return nullptr;
    json v = json::parse(*text, nullptr, false);
    return v.is_discarded() ? json() : v;
}

json DevServer::routeData(const std::string& suffix) const {
    json v = suffix.empty() ? json() : fixture("route" + suffix);
    if (v.is_null()) v = fixture("route");
    if (v.is_null()) v = json::object();
    fillBase(v, base());
    return v;
}

DevServer::Body DevServer::readBody(const std::string& body) const {
    Body b;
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

std::string DevServer::answer(const json& reply, bool light) const {
    const std::string text = reply.dump();
    return light ? text : cipher_->aes(client::Liblua::gzip(text));
}

json DevServer::loadState() const {
    json s;
    if (!o_.statePath.empty()) {
        if (auto text = engine::files::readFile(o_.statePath)) s = json::parse(*text, nullptr, false);
    }
    if (!s.is_object()) s = json::object();
    if (!s["accounts"].is_object()) s["accounts"] = json::object();
    if (!s["nextGuid"].is_number_integer()) s["nextGuid"] = 10001;
    return s;
}

void DevServer::saveState(const json& state) const {
    if (o_.statePath.empty()) return;
    engine::files::writeFileAtomic(o_.statePath, state.dump(2));
}

json DevServer::account(const std::string& key) const {
    auto it = state_["accounts"].find(key);
    return it == state_["accounts"].end() ? json() : *it;
}

json DevServer::refusal(const std::string& msg) const { return {{"stat", 0}, {"msg", msg}}; }

json DevServer::success(const std::string& cmd, const json& acc) const {
    json r = fixture(cmd);
    if (!r.is_object()) r = {{"stat", 1}, {"msg", ""}};
    r["stat"] = 1;
    r["info"] = json::array({acc.value("guid", ""), acc.value("uid", "")});
    return r;
}

json DevServer::userCenter(const json& request) {
    const std::string cmd = str(request, "cmd");
    std::lock_guard<std::mutex> lock(mutex_);
    auto make = [this](const std::string& key, const std::string& uid, const std::string& password) {
        const int64_t n = state_["nextGuid"].get<int64_t>();
        state_["nextGuid"] = n + 1;
        json acc = {{"guid", std::to_string(n)}, {"uid", uid.empty() ? "u" + std::to_string(n) : uid}};
        if (!password.empty()) {
            acc["salt"] = engine::crypto::hexEncode(engine::crypto::randomBytes(16));
            acc["hash"] = passwordHash(password, acc["salt"].get<std::string>());
        }
        state_["accounts"][key] = acc;
        saveState(state_);
        return acc;
    };
    if (cmd == "Register") {
        const std::string name = str(request, "userName"), first = str(request, "firstPwd");
        if (name.empty() || first.empty()) return refusal("账号或密码不能为空");
        if (first != str(request, "secondPwd")) return refusal("两次输入的密码不一致");
        if (!account("own:" + name).is_null()) return refusal("该账号已被注册");
        return success(cmd, make("own:" + name, "", first));
    }
    if (cmd == "Login") {
        const json acc = account("own:" + str(request, "userName"));
        const std::string password = str(request, "passWord");
        if (acc.is_null() || password.empty() || passwordHash(password, acc.value("salt", "")) != acc.value("hash", ""))
            return refusal("账号或密码错误");
        return success(cmd, acc);
    }
    if (cmd == "LoginVerify") {
        // A channel login cannot be checked here: any account with a token passes.
        const std::string uid = str(request, "uid");
        if (uid.empty() || str(request, "token").empty()) return refusal("登录验证失败");
        json acc = account("channel:" + uid);
        if (acc.is_null()) acc = make("channel:" + uid, uid, "");
        return success(cmd, acc);
    }
    return refusal("未知命令");
}

void DevServer::setup() {
    auto route = [this](const std::string& suffix) {
        return [this, suffix](const httplib::Request& req, httplib::Response& res) {
            const Body b = readBody(req.body);
            if (observer) observer(req.path, json::parse(b.text, nullptr, false));
            res.set_content(answer(routeData(suffix), !b.ok || b.light), "text/plain");
        };
    };
    const std::string path = kRoutePath;
    server_->Post(path + ".aspx", route(""));
    server_->Post(path + "-1.aspx", route("-1"));
    server_->Post(path + "-10.aspx", route("-10"));
    server_->Post(kTestRoutePath, route("-test"));
    auto game = [this](const httplib::Request& req, httplib::Response& res) {
        const Body b = readBody(req.body);
        json request = b.ok ? json::parse(b.text, nullptr, false) : json();
        if (observer) observer(req.path, request);
        const std::string area = req.matches.size() > 1 ? req.matches[1].str() : std::string("0");
        const json reply = request.is_object() ? this->game(area, request) : refusal("请求格式错误");
        res.set_content(answer(reply, !b.ok || b.light), "text/plain");
    };
    server_->Post(std::string(kGamePath) + R"(/(\d+))", game);
    server_->Post(kGamePath, game);
    server_->Post(kRechargePath, [this](const httplib::Request& req, httplib::Response& res) {
        const Body b = readBody(req.body);
        json request = b.ok ? json::parse(b.text, nullptr, false) : json();
        if (observer) observer(req.path, request);
        const json reply = request.is_object() ? recharge(request) : refusal("请求格式错误");
        res.set_content(answer(reply, !b.ok || b.light), "text/plain");
    });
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
    server_->Post(kUserCenterPath, [this](const httplib::Request& req, httplib::Response& res) {
        const Body b = readBody(req.body);
        json request = b.ok ? json::parse(b.text, nullptr, false) : json();
        if (observer) observer(req.path, request);
        const json reply = request.is_object() ? userCenter(request) : refusal("请求格式错误");
        res.set_content(answer(reply, !b.ok || b.light), "text/plain");
    });
}

}  // namespace devserver
