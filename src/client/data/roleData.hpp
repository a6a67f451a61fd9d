#pragma once
// Role entry requests and the login mapping: "010100" (role query), "010101" (role
// creation) and "010102" (role login); the creation and login replies are mapped into the
// player record once the configuration tables are current.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"
#include "engine/scope.hpp"

namespace client {

class UserModel;
class ServerData;
class ClientData;

class RoleData {
public:
    using json = nlohmann::json;
    using ReplyCallback = std::function<void(const json& reply)>;

    // What the entry uses of modules not built here; a hook left empty does nothing.
    struct Services {
        std::function<double()> uptimeSeconds;                 // whole seconds since start
        std::function<void(double)> setServerTime;             // timelib: game time at uptime zero
        std::function<json()> areaType;                        // the chosen server area
        std::function<void(const json&)> setAreaType;          // runtimeData.setAreaType
        std::function<void(const json&)> saveLastArea;         // storageData.saveLastArea
        std::function<void()> saveStorage;                     // storageData.saveStroage
        std::function<void()> setInGame;                       // runtimeData: isInGame = true
        std::function<void(int64_t)> setHadDoneGuideID;        // gGuide
        std::function<void()> initActiveZipPathCache;          // gFileCache
        std::function<void(bool created)> reportRole;          // sdk: role report after entry
        std::function<void()> initHint;                        // gHint.init
        std::function<void(const std::string&)> log;           // debug output

        // Appends the names of the empty slots; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    RoleData(NetCaller& net, UserModel& user, ServerData& server, ClientData& client);
    ~RoleData();
    RoleData(const RoleData&) = delete;
    RoleData& operator=(const RoleData&) = delete;

    Services services;

    // `command` holds the command's own keys; "cmd" is set here. errFunc as the transport's.
    void reqRole(json command, ReplyCallback callback, ReplyCallback errFunc = {});
    void reqRoleReg(json command, ReplyCallback callback, ReplyCallback errFunc = {});
    void reqRoleLogin(json command, ReplyCallback callback, ReplyCallback errFunc = {});

    // Maps a role creation or login reply into the player record.
    void roleDataMapping(const json& reply);

private:
    void enter(const char* cmd, bool created, json command, ReplyCallback callback, ReplyCallback errFunc);
    void writeLog(const std::string& line) const;

    NetCaller& net_;
    UserModel& user_;
    ServerData& server_;
    ClientData& client_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
