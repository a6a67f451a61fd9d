#pragma once
// sdks/model/sdkui: the own-account panels. The account box (a registration and a login
// tab, the list of accounts used on this device, the agreement page before registering)
// and the automatic login with the remembered account. A successful registration or login
// remembers the entry and ends in the facade's login-complete callback.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/sdks/model/accountStore.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/engine.hpp"
#include "engine/scope.hpp"

namespace client {

class Context;
class Sdk;
class Tab;

class SdkUI {
public:
    using json = nlohmann::json;
    static constexpr const char* kBoxLayout = "assets/json/default/accountBox.json";
    static constexpr const char* kProtocolLayout = "assets/json/default/gameProtocol.json";
    static constexpr const char* kHolder = "请输入6-15位字母或数字";
    static constexpr double kFieldWidth = 340, kFieldHeight = 45;
    static constexpr double kListWidth = 510, kListHeight = 390, kRowHeight = 60;

    SdkUI(Sdk& sdk, Context& c);
    ~SdkUI();
    SdkUI(const SdkUI&) = delete;
    SdkUI& operator=(const SdkUI&) = delete;

    // With the flag exactly true and a remembered account: "Login" at once (nothing
    // returned). Otherwise the box opens (registration tab when nothing is remembered).
    engine::GroupPtr showView(bool isAutoLogin);

    // The box's parts while it is up.
    engine::GroupPtr layer() const { return layer_.lock(); }
    ui::LayoutPtr box() const { return box_.lock(); }
    ui::LayoutPtr protocol() const { return protocol_.lock(); }
    std::shared_ptr<ui::InputField> nameField() const { return name_.lock(); }
    std::shared_ptr<ui::InputField> passwordField() const { return password_.lock(); }
    bool onRegisterTab() const { return regTab_; }

    // What the box's parts do.
    void selectTab(bool reg, bool sound = true);
    void toggleHistory();
    void pressBottom();
    void pickHistory(size_t index0);

    // The accounts of the save file.
    std::optional<accountStore::Entry> remembered() const;
    std::vector<accountStore::Entry> historyList() const;

private:
    json& account() const;
    const std::optional<std::string>& key() const;
    void buildBox(bool reg);
    void openProtocol();
    void closeProtocol();
    void closeKeyboard();
    void clearHistory();
    void fill(const std::string& name, const std::string& password);
    void sound();
    json baseRecord(const std::string& cmd) const;
    // fromBox: the box is removed on success; otherwise (automatic login) a failure opens it.
    void send(json data, const accountStore::Entry& entry, bool fromBox);

    Sdk& sdk_;
    Context& c_;
    bool regTab_ = true;
    std::weak_ptr<engine::Group> layer_, protocolLayer_;
    std::weak_ptr<ui::LayoutGroup> box_, protocol_;
    std::weak_ptr<ui::InputField> name_, password_;
    std::shared_ptr<Tab> tabReg_, tabLogin_;
    mutable json noAccount_;  // the accounts when there is no save file
    engine::Scope scope_;     // ends the callbacks handed to widgets and requests
};

}  // namespace client
