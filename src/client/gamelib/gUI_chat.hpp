#pragma once
// chatSystem of gUI: the hubs' chat bars (server, alliance, cross-server) and the chat
// window they open, with a tab per channel, the message list with pulled history, the
// poll loop on the asynchronous road, the 40-character input and sending.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/gUI_chatList.hpp"
#include "client/ui/module/group.hpp"
#include "engine/loop.hpp"

namespace ui {
class InputField;
}

namespace client {

class Context;

// The bar of one channel; the result of chatSystem.
class ChatBar : public ui::Group {
public:
    ChatBar() { className = "ChatBar"; }
    int channel = 0;
    std::function<void(const nlohmann::json&)> refresh;     // channels 1 and 2
    std::function<void(const nlohmann::json&)> refreshAll;  // channel 3
    std::function<void(const nlohmann::json&)> isShowChat;  // channel 3
    std::function<void()> closeFunc;                        // once the window was opened
    std::function<void()> timerCall;                        // once the window was opened
};
using ChatBarPtr = std::shared_ptr<ChatBar>;

class GUIChat {
public:
    using json = nlohmann::json;
    static constexpr int kMaxChars = 40;
    static constexpr double kMaxInterval = 30000;
    static constexpr int64_t kHistoryBlockMs = 500;
    static constexpr double kKeyboardLift = 530;
    static constexpr int64_t kHornProp = 129;
    static constexpr size_t kStripCut = 56, kStripKeep = 78;
    static constexpr const char* kNotice =
        "近来发现大量不法人员在交流频道发布虚假充值信息，对此官方严正申明，官方不提供任何第三方充值途径，所有非官方渠道的充值都会对大人的充值账号、游戏账号造成损失，请大人切勿相信。";
    static constexpr const char* kGroupChatField = "groupChat";

    explicit GUIChat(Context& c);
    ~GUIChat();
    GUIChat(const GUIChat&) = delete;
    GUIChat& operator=(const GUIChat&) = delete;

    // The bar in `parent` for channel 1, 2 or 3; an empty group for a switched-off channel.
    ChatBarPtr chatSystem(engine::Group* parent, int channel);

    // Bar update functions by channel, the bar created last.
    std::map<int, std::function<void()>> registry;
    void runRegistry();

    // The strip's shortening of a content: longer than 56 bytes, the first 78 bytes cut at
    // the last whole character, then "...".
    static std::string stripContent(const std::string& content);

    // The open window, for tests and for the alliance check: null when closed.
    struct Window;
    std::shared_ptr<Window> window() const { return window_; }
    // Fields of a row by channel: user id, name, area, content, send time, VIP, honour.
    struct Row {
        json userID, name, area, content, sendTime;
        int64_t vip = 0, honor = 0, position = 0;
    };
    static Row readRow(const json& row, int channel);

    // The window's poll interval and list, and its tab channels in row order.
    double interval() const;
    std::shared_ptr<ChatList> list() const;
    std::vector<int> tabs() const;
    int currentChannel() const;
    // The window's input text (what the field holds); setting it runs the counter.
    void setInput(const std::string& text);
    void pressSend();
    void selectTab(size_t position);  // 0-based position in the tab row
    void closeWindow();

private:
    void openWindow(const ChatBarPtr& bar);
    void enterTab(int channel);
    void buildContent(int channel);
    void armPoll();
    void poll(std::weak_ptr<ChatList> list);
    void pausePoll();
    void resumePoll();
    void historyPull();
    void updateCounter(const std::string& text);
    void setHint(int channel);
    engine::GroupPtr buildRow(const json& row, int channel);
    json& cache(int channel);
    void fetch(int channel, int msgType, bool async, std::function<void(const json&)> done);
    double officeNeed(int channel) const;
    std::string officeName(double lv) const;
    void toast(const std::string& text);
    double horns() const;

    Context& c_;
    std::shared_ptr<Window> window_;
    json noCache_ = json::array();  // the lists when there is no gReq
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
