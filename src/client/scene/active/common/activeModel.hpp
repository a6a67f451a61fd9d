#pragma once
// The base of the event view models: what they read (ActiveSources), their time rows, and
// the sending of their commands with the player's guid.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/scene/active/common/activeTime.hpp"
#include "client/scene/viewModel.hpp"

namespace client {

class ActiveModel : public ViewModel {
public:
    using json = nlohmann::json;
    explicit ActiveModel(ActiveSources s) : src(s) {}
    ActiveSources src;

    ActiveTime time() const { return ActiveTime(src); }
    // The first row of a configuration table whose field reads as the value; null when none.
    json firstRow(const char* table, const char* field, int64_t value) const;

protected:
    // Sends {cmd, guid} and the fields. On success `record` changes the player record (it
    // runs even when the model is gone by then), then `mapped` the model and its caller
    // (only while the model exists). A failure runs neither, only `failed` (while the model
    // exists). Nothing is sent without the transport.
    void send(const char* cmd, json fields, std::function<void(const json& reply)> record,
              std::function<void(const json& reply)> mapped, std::function<void()> failed = {});
    // The enter request: {cmd, guid}; on success mappingEnter(reply), then done(reply).
    void sendEnter(const char* cmd, std::function<void(const json& reply)> done);

    // A reply that comes after the model is gone is not mapped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client
