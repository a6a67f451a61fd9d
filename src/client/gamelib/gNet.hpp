#pragma once
// gNet: the road of every game command. A request record is queued (one in flight), given
// the envelope (session, hmVer, guid, cTime), POSTed to the endpoint its code selects,
// and its reply decoded; every failure is handled here with one message box, and the
// acknowledgement runs only on success. Commands with isAsyn 1 take a road outside the
// queue (polling). upload sends a documents file to the log server.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/mainGroup.hpp"
#include "client/gamelib/netCaller.hpp"
#include "client/gamelib/netRequest.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/netModule.hpp"
#include "engine/engine.hpp"
#include "engine/scope.hpp"

namespace client {

class GDebug;
class Liblua;
class RuntimeData;
class StorageData;
class Timelib;

class GNet : public NetCaller {
public:
    using json = nlohmann::json;

    static constexpr const char* kNetFailText = "网络连接失败!";
    static constexpr const char* kDataErrorText = "数据异常!";
    static constexpr const char* kRestartText = "服务器连接失败，请重启游戏！";
    static constexpr const char* kRestartDocMsg = "服务器连接失败，请重启游戏!";
    static constexpr const char* kRouteScene = "default.routeView";
    static constexpr const char* kLoginScene = "default.loginView";
    static constexpr const char* kLoadingImage = "assets/image/other/loading.png";
    static constexpr const char* kUploadPath = "/FileUpload.aspx";
    static constexpr int kNetErrorLimit = 5;

    struct Hooks {
        // The player record (session, hmVer, guid, userID, ver, alliance); null: none yet.
        std::function<UserModel::Data*()> record;
        // The channel layer's route data is dropped.
        std::function<void()> dropRouteData;
        // docUpdate: empty the cached tables; empty: those of the save table's current area.
        std::function<void()> clearConfigCache;
        // Opening a scene by name ("default.routeView") through gFunc; empty: the scene
        // manager directly, without a view model.
        std::function<void(const std::string&, engine::SceneOptions)> gotoScene;
        std::function<void(const std::string&)> toast;
        // The failure box's dialog (gUI's text dialog); empty: the least box.
        failureBox::Dialog dialog;
        // The body of an upload instead of the file's bytes; nothing: the file's bytes.
        std::function<std::optional<std::string>(const std::string& filename)> uploadBody;

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    struct UploadOptions {
        std::string filename = "output.txt";
        std::function<void()> onComplete;
    };

    // main: the display root; created on the stage when not given.
    GNet(engine::Engine& e, const Liblua& bridge, RuntimeData& runtime, StorageData& storage, Timelib& timelib,
         GDebug* debug, std::optional<MainGroup> main = std::nullopt);
    ~GNet() override;
    GNet(const GNet&) = delete;
    GNet& operator=(const GNet&) = delete;

    Hooks hooks;
    const MainGroup& mainGroup() const { return main_; }

    void call(NetRequest r) override;
    void showError(const std::string& text, const json& reply) override { showError(text, "", {}, reply); }
    // The failure box; OK: stat -5 the server-area scene, -6 the login scene (each unless
    // it is current), otherwise the callback with the reply.
    void showError(const std::string& text, const std::string& code, std::function<void(const json&)> callback,
                   const json& reply);
    engine::GroupPtr showLoading();
    void hideLoading();
    std::shared_ptr<engine::Image> createLoading(engine::Group* parent);
    void upload(UploadOptions o);

    // Queue state: records waiting, and whether one is in flight.
    size_t waiting() const { return waiting_.size(); }
    bool busy() const { return current_ != nullptr; }

private:
    struct Item {
        NetRequest r;
    };
    using ItemPtr = std::shared_ptr<Item>;

    netModule::Env env() const;
    UserModel::Data* record() const;
    void writeEnvelope(json& data, bool async);
    void sendNext();
    void send(const ItemPtr& item);
    void answer(const ItemPtr& item, const engine::HttpResponse& resp);
    void transportError(const ItemPtr& item);
    void emptyQueue();
    void sendAsync(NetRequest r);
    // Runs a reply acknowledgement behind the log's guard (phase "ack <cmd>").
    void acknowledge(const std::string& code, const std::function<void(const json&)>& ack, const json& reply);
    void applyUBase(const json& reply);
    void openUnlessCurrent(const std::string& scene);
    int post(json& data, std::function<void(const engine::HttpResponse&)> done);
    void print(const std::string& line) const;
    void later(int64_t ms, std::function<void()> fn);

    engine::Engine& e_;
    const Liblua& bridge_;
    RuntimeData& runtime_;
    StorageData& storage_;
    Timelib& timelib_;
    GDebug* debug_;
    MainGroup main_;
    std::deque<ItemPtr> waiting_;
    ItemPtr current_;
    std::set<int> live_;  // HTTP ids without an answer yet
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
