#pragma once
// The client's own tables and player record, on the development server: the configuration
// tables it serves, mapped as the client maps them, and the figures the client computes
// from a role (its four attributes, which set what production yields), so that a gain the
// server applies is the gain the client shows.
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"

namespace client {
class ServerData;
class ClientData;
class NetCaller;
}  // namespace client

namespace devserver {

class ClientMirror {
public:
    using json = nlohmann::json;

    // configTables: the "020101" record {"info": [[id, version, rows] ...]}; clientDoc: the
    // client's constant tables ("assets/data/clientData.json"), null for none.
    ClientMirror(const json& configTables, const json& clientDoc);
    ~ClientMirror();
    ClientMirror(const ClientMirror&) = delete;
    ClientMirror& operator=(const ClientMirror&) = delete;

    // A mapped configuration table by the client's name; null when absent.
    const client::cfg::Table& table(std::string_view name) const;
    // Row id of a table (1-based position or key), as the client's models read it; null
    // when absent.
    const json& row(std::string_view name, int64_t id) const;

    struct Figures {
        double force = 0, brains = 0, political = 0, charm = 0;
    };
    // The attributes of the role a login reply describes.
    Figures figures(const json& loginReply) const;

private:
    std::unique_ptr<client::NetCaller> net_;
    std::unique_ptr<client::ServerData> server_;
    std::unique_ptr<client::ClientData> client_;
};

}  // namespace devserver
