/*
 * Stores chat messages by room and cuts pages out of them by send time. Posting and seeding both
 * append in strictly rising time order, and paging relies on that order for its binary searches.
 * Times are compared as text, which works because the fixed-width fields run from year to second.
 * Nothing here locks, so callers have to serialise access.
 */
#include "chatRooms.hpp"

#include <algorithm>

namespace devserver {

namespace {

// The reverse of timeText, in local time. Text that does not fit the format gives 0; tm_isdst of
// -1 lets mktime work out daylight saving itself.
std::time_t parseTime(const std::string& text) {
    std::tm tm{};
    if (!strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm)) return 0;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace

std::string ChatRooms::timeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

ChatRooms::json ChatRooms::rows(const std::string& room, const std::string& loadTime, int msgType) const {
    json out = json::array();
    const auto it = rooms_.find(room);
    if (it == rooms_.end()) return out;
    const std::vector<Message>& m = it->second.messages;
    size_t from = 0, to = m.size();
    if (loadTime.empty()) {
        // With 45 messages the page starts at index 25; with 20 or fewer it starts at 0, and the
        // test keeps the unsigned subtraction from wrapping.
        from = m.size() > kPage ? m.size() - kPage : 0;
    } else if (msgType == 1) {
        // Finds the first message not earlier than loadTime, so the message at loadTime itself
        // stays out and the page ends just before it.
        to = static_cast<size_t>(std::lower_bound(m.begin(), m.end(), loadTime,
                                                  [](const Message& a, const std::string& t) { return a.time < t; }) -
                                 m.begin());
        from = to > kPage ? to - kPage : 0;
    } else {
        // Starts behind a message sent exactly at loadTime, which the client already has.
        from = static_cast<size_t>(std::upper_bound(m.begin(), m.end(), loadTime,
                                                    [](const std::string& t, const Message& a) { return t < a.time; }) -
                                   m.begin());
    }
    for (size_t i = from; i < to; ++i) out.push_back(m[i].row);
    return out;
}

ChatRooms::json ChatRooms::newest(const std::string& room) const {
    const auto it = rooms_.find(room);
    if (it == rooms_.end() || it->second.messages.empty()) return nullptr;
    return it->second.messages.back().row;
}

std::string ChatRooms::post(const std::string& room, json row, size_t timeAt, std::time_t now) {
    Room& r = rooms_[room];
    // Keeps times unique: with the newest message at second 100, two posts made during second 100
    // get 101 and 102.
    const std::time_t t = std::max(now, r.last + 1);
    r.last = t;
    const std::string text = timeText(t);
    if (!row.is_array()) row = json::array();
    while (row.size() <= timeAt) row.push_back(0);
    row[timeAt] = text;
    r.messages.push_back({text, std::move(row)});
    // Drops the oldest messages from the front; r.last is untouched, so times go on rising.
    if (r.messages.size() > kKept) r.messages.erase(r.messages.begin(), r.messages.end() - kKept);
    return text;
}

void ChatRooms::seed(const std::string& room, const json& rows, size_t timeAt) {
    if (rooms_.count(room)) return;
    // The room now exists even if no row is accepted below, so a later seed for it does nothing.
    Room& r = rooms_[room];
    if (!rows.is_array()) return;
    for (const json& row : rows) {
        if (!row.is_array() || row.size() <= timeAt || !row[timeAt].is_string()) continue;
        const std::string time = row[timeAt].get<std::string>();
        // Seeds keep to the order of time too: one out of order is left out.
        if (!r.messages.empty() && time <= r.messages.back().time) continue;
        r.messages.push_back({time, row});
        r.last = std::max(r.last, parseTime(time));
    }
}

}  // namespace devserver
