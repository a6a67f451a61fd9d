#pragma once
// The model of the server-area scene: the server list's pages and last area, and the
// entry road (role query, creation, login) with the key sets, SDK events and the reply
// handling the server expects. The requests and the mapping are RoleData's.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/context.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

class RouteViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr int kPageNum = 10;
    static constexpr const char* kNoArea = "无";

    explicit RouteViewModel(Context& c);

    // The area whose areaType is the runtime state's; name "无", state 0, null id when
    // no listed area has it.
    struct LastLogin {
        std::string name = kNoArea;
        int state = 0;
        json areaType;
    };

    // The route data's areas in list order, cut into pages of pageNum.
    std::vector<std::vector<json>> getAreaListPages() const;
    LastLogin getLastLogin() const;

    // Role query: noRole when info[1] is 0, else hasRole.
    void reqRole(std::function<void()> noRole, std::function<void()> hasRole);
    // Role creation of {nickName, figureID}; done runs with the reply after the mapping.
    void reqRoleReg(const std::string& nickName, int64_t figureID, std::function<void(const json&)> done);
    void reqRoleLogin(std::function<void(const json&)> done);
    void roleDataMapping(const json& reply);

    // The command maps as sent (without the transport's own keys).
    json roleQueryKeys() const;
    json roleRegKeys(const std::string& nickName, int64_t figureID) const;
    json roleLoginKeys() const;

private:
    json areas() const;
    Context& c_;
};

}  // namespace client
