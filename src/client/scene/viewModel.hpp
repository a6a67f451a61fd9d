#pragma once
// A screen's view model: its state in `data`, an optional enter request, and the
// request functions of the screen. A fresh instance is made on every getModel.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class ViewModel {
public:
    virtual ~ViewModel() = default;
    nlohmann::json data = nlohmann::json::object();
    // Opens the screen as an overlay above the current scene.
    bool isPop = false;

    // Screens with an enter request override both: reqEnter sends it and, on success,
    // maps the reply into data and calls done with what the screen needs.
    virtual bool hasReqEnter() const { return false; }
    virtual void reqEnter(std::function<void(const nlohmann::json&)> done) { (void)done; }
    virtual void mappingEnter(const nlohmann::json& enterData) { (void)enterData; }
};

using ViewModelPtr = std::shared_ptr<ViewModel>;
using ViewModelFactory = std::function<ViewModelPtr()>;

}  // namespace client
