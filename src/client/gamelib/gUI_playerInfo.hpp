#pragma once
// playerInfo of gUI: another player's card (or the player's own) from the by-area card
// request, with a report button for the chat message it was opened from.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace client {

class Context;

struct PlayerInfoOptions {
    nlohmann::json userID;
    nlohmann::json areaType{};  // null: the player's own area
    std::string msgContext{};   // "": no report button
    nlohmann::json sendTime{};
};

class GUIPlayerInfo {
public:
    static constexpr const char* kReportedText = "已举报，请等待客服处理！";
    static constexpr const char* kReportDoneText = "举报成功！";
    static constexpr const char* kNoTitleText = "无称号";

    explicit GUIPlayerInfo(Context& c) : c_(c) {}

    // Sends the request; the card shows when the reply comes.
    void playerInfo(const PlayerInfoOptions& o);
    // The card of a record (the reply's `info`); short or mistyped records show defaults.
    engine::GroupPtr showCard(const nlohmann::json& info, const PlayerInfoOptions& o);

private:
    nlohmann::json ownArea() const;
    Context& c_;
};

}  // namespace client
