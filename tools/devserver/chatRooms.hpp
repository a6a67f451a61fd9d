#pragma once
// The development server's chat rooms (one per server area, one per alliance, one for all
// areas), kept in memory. A room holds message rows in the order sent, each with its send
// time, the text "YYYY-MM-DD HH:MM:SS" the client pages by: within a room no two messages
// share a time, so a page after or before a time neither repeats nor skips a message.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class ChatRooms {
public:
    using json = nlohmann::json;
    static constexpr size_t kKept = 200;  // messages a room keeps
    static constexpr size_t kPage = 20;   // messages of a page

    // Rows sent after loadTime (msgType 0) or before it (1), oldest first; for an empty
    // loadTime the newest page. At most a page before; after, everything newer that is kept.
    json rows(const std::string& room, const std::string& loadTime, int msgType) const;
    // The newest row; null for an empty room.
    json newest(const std::string& room) const;
    // Adds a row; timeAt is where its send time goes. The time is now's, or a second after
    // the room's newest when that is not earlier. Returns the time given.
    std::string post(const std::string& room, json row, size_t timeAt, std::time_t now);
    // Rows a new room starts with, their times at timeAt; a room already there keeps its own.
    void seed(const std::string& room, const json& rows, size_t timeAt);
    bool has(const std::string& room) const { return rooms_.count(room) > 0; }

    static std::string timeText(std::time_t t);

private:
    struct Message {
        std::string time;
        json row;
    };
    struct Room {
        std::vector<Message> messages;
        std::time_t last = 0;  // the newest send time
    };
    std::map<std::string, Room> rooms_;
};

}  // namespace devserver
