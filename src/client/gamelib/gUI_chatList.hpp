#pragma once
// The chat window's message list: rows stacked from the top of a vertical scroll view,
// following new rows when asked, and a pull past the top that asks for older messages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/scrollview.hpp"

namespace client {

class Context;

struct ChatListOptions {
    std::function<engine::GroupPtr(const nlohmann::json& row)> createItem{};
    nlohmann::json initData = nlohmann::json::array();
    std::function<void()> downRefreshFunc{};  // none: no pull-down and no spinner
    int cType = 1;                            // 3: the shorter list
    engine::Group* parent = nullptr;
    double x = 0, y = 0;                      // the list's centre
};

class ChatList {
public:
    static constexpr double kWidth = 650, kHeight = 888, kCrossHeight = 850;
    static constexpr double kTopMargin = 80, kBottomMargin = 20, kRowGap = 10;
    static constexpr double kPullDistance = 150;
    static constexpr double kNearBottom = 100;
    static constexpr int64_t kScrollMs = 500;
    static constexpr int64_t kViewYDelayMs = 100;

    ChatList(Context& c, const ChatListOptions& o);
    ~ChatList();
    ChatList(const ChatList&) = delete;
    ChatList& operator=(const ChatList&) = delete;

    std::shared_ptr<engine::ScrollView> view;

    // mode 1: follow only when near the bottom; 2: always; 3: never; 4: jump without animation.
    void addRow(const nlohmann::json& rows, int mode);
    void setIsLocked(bool locked, const std::string& axis = "vertical");
    double getHeight() const;
    // Hidden, and 100 ms later shown with the content offset y, then done.
    void setViewY(double y, std::function<void()> done);
    bool exists() const { return view && !view->isDead(); }
    void removeSelf();
    double contentY() const { return view ? view->getContentPosition().y : 0; }

private:
    void onFrame();

    Context& c_;
    ChatListOptions o_;
    double offset_ = kTopMargin;  // where the next row goes
    std::shared_ptr<engine::DisplayObject> spinner_;
    int frameID_ = 0;
};

}  // namespace client
