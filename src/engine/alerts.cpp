// Alerts: records, scripted answers and callbacks run on the loop. See alerts.hpp.
#include "engine/alerts.hpp"

namespace engine {

int Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                 Callback callback) {
    AlertRecord r;
    // Ids count up from 1 and records are not removed, so id - 1 indexes both records_ and
    // callbacks_; the two must grow together.
    r.id = nextId_++;
    r.title = title;
    r.message = message;
    r.buttons = buttons;
    records_.push_back(r);
    callbacks_.push_back(std::move(callback));
    if (onShow) onShow(records_.back());
    return r.id;
}

// The pointer is good only until the next show(), which may reallocate records_.
AlertRecord* Alerts::record(int id) {
    if (id < 1 || id > static_cast<int>(records_.size())) return nullptr;
    return &records_[static_cast<size_t>(id - 1)];
}

const AlertRecord* Alerts::find(int id) const {
    if (id < 1 || id > static_cast<int>(records_.size())) return nullptr;
    return &records_[static_cast<size_t>(id - 1)];
}

bool Alerts::answer(int id, int index) {
    AlertRecord* r = record(id);
    if (!r || !r->open || r->answer) return false;
    if (index < 0 || index > static_cast<int>(r->buttons.size())) return false;
    // The alert stays open until poll runs its callback, but a set answer already makes a second
    // one fail.
    r->answer = index;
    answered_.push_back(id);
    return true;
}

std::vector<int> Alerts::openIds() const {
    std::vector<int> out;
    for (const auto& r : records_)
        if (r.open && !r.answer) out.push_back(r.id);
    return out;
}

// Unlike openIds(), this also counts an alert that is answered but still waiting for poll.
const AlertRecord* Alerts::top() const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->open) return &*it;
    return nullptr;
}

void Alerts::poll() {
    for (int id : openIds()) {
        AlertRecord* r = record(id);
        if (!scripted_.empty()) {
            r->answer = scripted_.front();  // as scripted, even out of range: a test's own choice
            scripted_.pop_front();
        } else if (autoAnswer_) {
            r->answer = *autoAnswer_;
        } else {
            // With no answer left to give, this alert and the newer ones stay unanswered.
            break;
        }
        answered_.push_back(id);
    }
    std::vector<int> batch;
    // Answers given from inside a callback go to the emptied answered_ and so wait for the next
    // poll.
    batch.swap(answered_);
    for (size_t i = 0; i < batch.size(); ++i) {
        int id = batch[i];
        AlertRecord* r = record(id);
        if (!r || !r->open) continue;
        r->open = false;
        int index = r->answer.value_or(0);
        // Moved out before the call, since the callback may show an alert and reallocate
        // callbacks_.
        Callback cb = std::move(callbacks_[static_cast<size_t>(id - 1)]);
        callbacks_[static_cast<size_t>(id - 1)] = nullptr;
        try {
            if (onClose) onClose(*record(id));
            if (cb) cb(index);
        } catch (...) {
            // Puts the ids not yet handled back in front: if the first of {3, 5, 7} throws, 5 and
            // 7 run on the next poll.
            answered_.insert(answered_.begin(), batch.begin() + static_cast<long>(i) + 1, batch.end());
            throw;
        }
    }
}

}  // namespace engine
