#pragma once
// Alerts with buttons. This class keeps the alerts and runs their callbacks on the loop
// (poll); drawing is left to a presenter (a widget helper sets onShow / onClose and calls
// answer() when a button is pressed). Headless and in tests, answers are scripted:
// script(index) queues an answer for the oldest unanswered alert, or a test answers one
// with answer(id, index). Every alert shown is recorded.
//
// Button indexes are 1-based, as on the phone platform (the first button is 1); 0 means
// the alert was dismissed without a button (cancel()).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AlertRecord {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool open = true;       // shown and not yet answered (its callback not yet run)
    std::optional<int> answer;  // the index the callback got
};

class Alerts {
public:
    using Callback = std::function<void(int index)>;

    // Shows an alert; returns its id (>0). The callback runs once, on a later poll.
    int show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
             Callback callback);

    // Answers an open alert with a button (1..buttons) or 0 (dismissed). The callback runs
    // on the next poll. False when the alert is not open or the index is out of range.
    bool answer(int id, int index);
    // Dismisses an alert: its callback gets 0 on the next poll.
    bool cancel(int id) { return answer(id, 0); }

    // Scripted answers: each poll gives the next one to the oldest open unanswered alert.
    void script(int index) { scripted_.push_back(index); }
    void script(std::initializer_list<int> indexes) { scripted_.insert(scripted_.end(), indexes); }
    // Answers every alert still open at a poll with this index (after the scripted ones).
    void setAutoAnswer(std::optional<int> index) { autoAnswer_ = index; }
    size_t scriptedLeft() const { return scripted_.size(); }

    // Hands scripted (then automatic) answers to the open unanswered alerts, oldest first,
    // then runs the callbacks of every answered alert in the order they were answered.
    // Alerts shown by those callbacks wait for the next poll.
    void poll();

    // Inspection.
    const std::vector<AlertRecord>& shown() const { return records_; }
    const AlertRecord* find(int id) const;
    std::vector<int> openIds() const;  // open and not answered yet, oldest first
    const AlertRecord* top() const;    // the newest open alert, if any
    size_t openCount() const { return openIds().size(); }

    // Presenter hooks (the drawing widget).
    std::function<void(const AlertRecord&)> onShow;
    std::function<void(const AlertRecord&)> onClose;  // when its callback is about to run

private:
    AlertRecord* record(int id);
    std::vector<AlertRecord> records_;
    std::vector<Callback> callbacks_;  // by id - 1
    std::vector<int> answered_;        // ids with an answer waiting for poll
    std::deque<int> scripted_;
    std::optional<int> autoAnswer_;
    int nextId_ = 1;
};

}  // namespace engine
