/*
 * Runs the client's own data classes inside the server to get its view of tables and roles. The
 * constructor loads the served configuration once, and lookups then read those tables. Figures are
 * computed by mapping a login reply into a fresh player model. The network object behind it all
 * discards requests and errors.
 */
#include "clientMirror.hpp"

#include "client/data/clientData.hpp"
#include "client/data/configCache.hpp"
#include "client/data/roleData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/model/modelEnv.hpp"
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace devserver {

namespace {

// The mirror sends nothing and shows nothing.
struct NoNet : client::NetCaller {
    void call(client::NetRequest) override {}
    void showError(const std::string&, const nlohmann::json&) override {}
};

}  // namespace

ClientMirror::ClientMirror(const json& configTables, const json& clientDoc)
    : net_(std::make_unique<NoNet>()),
      server_(std::make_unique<client::ServerData>(*net_)),
      client_(std::make_unique<client::ClientData>()) {
    auto cache = std::make_shared<client::ConfigCache>();
    for (const json& record : loose::list(loose::get(configTables, "info"))) {
        // Positions are 1-based here, so 1 is the record's id; a record without one is skipped.
        const std::string id = loose::textAt(record, 1);
        if (!id.empty()) cache->put(id, record);
    }
    // The lambda holds the cache by shared pointer, so it lives on after the constructor returns.
    // It has to be set before loadAllConfig, which reads the records through it.
    server_->commonConfigCache = [cache]() -> client::ConfigCache& { return *cache; };
    server_->loadAllConfig();
    client_->load(clientDoc.is_object() ? clientDoc : json::object());
}

// Defined here because the header only forward-declares the client classes, and unique_ptr needs
// their complete types to delete them.
ClientMirror::~ClientMirror() = default;

const client::cfg::Table& ClientMirror::table(std::string_view name) const { return server_->table(name); }

const ClientMirror::json& ClientMirror::row(std::string_view name, int64_t id) const {
    // Static, because the method returns a reference that has to outlive the call. Ids of 0 or
    // less end here as well; cast to size_t, a negative one would become a huge index.
    static const json none;
    return id > 0 ? loose::at(server_->table(name), static_cast<size_t>(id)) : none;
}

ClientMirror::Figures ClientMirror::figures(const json& loginReply) const {
    // New models for each call, so values of one role do not carry over into the next.
    client::UserModel user(*server_, *client_, *net_);
    client::RoleData role(*net_, user, *server_, *client_);
    role.roleDataMapping(loginReply);
    Figures f;
    f.force = user.getForce();
    f.brains = user.getBrains();
    f.political = user.getPolitical();
    f.charm = user.getCharm();
    return f;
}

}  // namespace devserver
