#pragma once
// gReq: requests that several screens share: the player card, the child list, item use,
// the three chat channels with their caches, reports, the servant restore and the top-up
// order and verification. Each applies what its reply changes in the player record and
// hands the payload to the caller's callback; failures are the transport's.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"
#include "engine/scope.hpp"

namespace client {

class UserModel;

class GReq {
public:
    using json = nlohmann::json;
    using InfoCallback = std::function<void(const json& info)>;
    using DoneCallback = std::function<void()>;

    // Chat and report state; lives for the run.
    struct Data {
        double chatTime = 5000;     // poll delay, ms
        double addChatTime = 5000;  // growth of the poll delay
        double chatOffice = 0;      // office rank needed to write in server chat
        double areaChatOffice = 0;  // office rank needed to write in cross-server chat
        json refreshChatInfo = json::array();       // server chat, oldest first
        json refreshCrossChatInfo = json::array();  // cross-server chat, oldest first
        json refreshAllianceInfo = json::array();   // alliance chat, oldest first
        json lastKuafuChatInfo = json::array();     // cross-server history
        double lastReportTime = 0;  // uptime ms of the last report; 0 = none yet
        double coolReportTime = 60; // seconds between two reports
    };

    // What the requests use of modules not built here; a hook left empty does nothing
    // (texts answer "", numbers 0).
    struct Services {
        std::function<void(const std::string&)> toast;
        std::function<json()> areaType;        // runtimeData
        std::function<std::string()> deviceID; // runtimeData
        std::function<std::string()> idfa;     // runtimeData
        std::function<double()> uptimeMs;
        // The alliance chat check: whether a chat panel is open, the OK-only box, and
        // what its OK does (close the panel, then homeORmap of gUI).
        std::function<bool()> chatPanelOpen;
        std::function<void(const std::string& text, std::function<void()> onOK)> alert;
        std::function<void()> closeChatPanel;
        std::function<void()> homeORmap;
        // Covers the screen with a touch-blocking layer for ms, then removes it and runs.
        std::function<void(int ms, std::function<void()> then)> blockTouches;
        // Channel layer (sdk) and runtime state.
        std::function<json()> productList;
        std::function<json()> channelID;
        std::function<json()> gameID;
        std::function<json()> subAppID;
        std::function<json()> userAccount;
        std::function<json()> cVer;
        std::function<std::string()> generalGUID;  // common.generalGUID
        std::function<void(const std::string&)> log;

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    GReq(NetCaller& net, UserModel& user);
    ~GReq();
    GReq(const GReq&) = delete;
    GReq& operator=(const GReq&) = delete;

    Data data;
    Services services;

    void reqUserInfo(const json& args, InfoCallback callback);
    void reqChild(DoneCallback callback);
    // Calls back with the award list and the props new to the bag.
    void reqUseProp(const json& args, std::function<void(const json& awards, const json& newProps)> callback);
    void reqEnterChat(const json& args, InfoCallback callback);
    void reqGetChat(const json& args, InfoCallback callback);
    void reqSendChat(const json& args, InfoCallback callback);
    void reqAllianceGetChat(const json& args, InfoCallback callback);
    void reqAllianceSendChat(const json& args, InfoCallback callback);
    void reqKuafuGetChat(const json& args, InfoCallback callback);
    void reqKuafuSendChat(const json& args, InfoCallback callback);
    void reqKuafuHistoryChat(const json& args, InfoCallback callback);
    void reqReport(const json& args, DoneCallback callback);
    void reqRestoreServant(const json& args, DoneCallback callback);

    // Top-up: registers an order for the product at `index`; calls back with its id.
    void reqBefoRecharge(const json& args, std::function<void(const std::string& orderID)> callback);
    // Verifies `orderList`; calls back with (VIP level changed, month-card end, year-card end).
    void checkRecharge(const json& args,
                       std::function<void(bool vipChanged, const json& monthEnd, const json& yearEnd)> callback);

    // "<userID>-<8>-<4>-<4>-<4>-<2>-<index>".
    std::string makeOrderID(const json& index);

private:
    json* cacheOf(const json& chatType);
    static json loadTime(const json& cache, int timeField, const json& msgType);
    static void addRows(json& cache, const json& rows, const json& msgType);
    static void appendRows(json& cache, const json& rows);
    void takeConfig(const json& reply, bool all);
    // Alliance chat: replies whose sessionState is not 1 end in the "left the alliance" box.
    std::function<void(const json&)> membershipCheck(std::function<void(const json&)> ack);
    std::string randomGUID();
    void send(json command, std::function<void(const json&)> ack);
    void toast(const std::string& text) const;
    json areaType() const;
    std::string deviceID() const;
    std::string idfa() const;
    double uptimeMs() const;

    NetCaller& net_;
    UserModel& user_;
    std::mt19937 rng_{std::random_device{}()};  // only when no generalGUID hook is set
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
