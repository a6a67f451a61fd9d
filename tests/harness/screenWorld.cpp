/*
 * Builds a client context over a fake network and lets the test play the server. Scenes and taps
 * leave requests in the fake; reply picks a waiting one by its decoded command and answers it,
 * while sentCmds and sent read the recorded requests back through the same decode.
 */
#include "harness/screenWorld.hpp"

namespace testing_harness {

using json = nlohmann::json;

ScreenWorld::ScreenWorld(client::ContextOptions o, const engine::EngineOptions& eo) : te_(eo) {
    auto fake = std::make_unique<engine::FakeHttp>();
    // Kept as a bare pointer because ownership moves into the options on the next line.
    http_ = fake.get();
    o.http = std::move(fake);
    // The random generator starts from one seed on every run, so what a screen picks at
    // random (a figure, a name, where an icon lands) is the same each time.
    if (!o.clockSeed) o.clockSeed = kClockSeed;
    c_ = client::buildContext(te_.e(), std::move(o));
    applyLogin();
}

ScreenWorld::~ScreenWorld() = default;

// A missing or malformed file gives a discarded value instead of a parse exception; applyLogin's
// value() calls would then throw on it.
json ScreenWorld::fixture(const std::string& file) {
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

void ScreenWorld::open(const std::string& name, json params) {
    engine::SceneOptions o;
    o.params = std::move(params);
    c_->gFunc->gotoScene(name, std::move(o));
    advance(1);
}

// When several requests carry the same command, the first in pendingIds order is answered and the
// others keep waiting. Finding none also fails the running test.
bool ScreenWorld::reply(const std::string& cmd, json answer) {
    if (!answer.contains("stat")) answer["stat"] = 1;
    for (int id : http_->pendingIds()) {
        const engine::FakeRequest* r = http_->find(id);
        if (!r || r->isDownload) continue;
        const json sent = decode(r->body);
        if (sent.is_object() && sent.value("cmd", "") == cmd) {
            const std::string text = answer.dump();
            http_->respond(id, engine::FakeHttp::ok(c_->liblua->isLight ? text : c_->liblua->aes(text)));
            advance(1);
            return true;
        }
    }
    ADD_FAILURE() << "no request of " << cmd << " waits for an answer";
    return false;
}

std::vector<std::string> ScreenWorld::sentCmds() const {
    std::vector<std::string> out;
    for (const auto& r : http_->requests()) {
        if (r.isDownload) continue;
        const json m = decode(r.body);
        out.push_back(m.is_object() ? m.value("cmd", "?") : "?");
    }
    return out;
}

json ScreenWorld::sent(const std::string& cmd) const {
    json last;
    for (const auto& r : http_->requests()) {
        const json m = decode(r.body);
        if (m.is_object() && m.value("cmd", "") == cmd) last = m;
    }
    return last;
}

void ScreenWorld::applyLogin() {
    const json tables = fixture("config_tables.json");
    client::ConfigCache& common = c_->serverData->commonConfigCache();
    for (const json& r : tables.value("info", json::array())) common.put(r[0].get<std::string>(), r);
    c_->serverData->loadAllConfig();
    const json login = fixture("login_reply.json");
    c_->userModel->data.session = login.value("session", "");
    c_->roleData->roleDataMapping(login);
    // Clears what was recorded during setup, so sentCmds starts empty for the test.
    http_->clearRecords();
}

bool ScreenWorld::tapObject(engine::DisplayObject* obj) {
    if (!obj || !te_.tap(obj)) return false;
    advance(client::GFunc::kTapDelayMs + 5);
    return true;
}

// Both prefixes are six characters, so light={"cmd":"x"} parses from its brace on, while a shade=
// body is decrypted first. Other bodies and failed decryption give null, and bad JSON a discarded
// value, so callers check is_object before value(), which throws on non-objects.
json ScreenWorld::decode(const std::string& body) const {
    if (body.rfind("light=", 0) == 0) return json::parse(body.substr(6), nullptr, false);
    if (body.rfind("shade=", 0) != 0) return nullptr;
    auto plain = c_->liblua->unaes(body.substr(6));
    return plain ? json::parse(*plain, nullptr, false) : json();
}

}  // namespace testing_harness
