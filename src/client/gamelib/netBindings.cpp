/*
 * Connects the modules of one context by filling their hooks with lambdas, so that they reach each
 * other without direct links. The lambdas hold a pointer to the context instead of the modules, so
 * they follow a module that is replaced later, and the context must outlive them.
 */
#include "client/gamelib/netBindings.hpp"

#include "client/gamelib/failureBox.hpp"
#include "client/modules.hpp"

namespace client {

void bindNetServices(Context& c) {
    Context* cp = &c;
    auto log = [cp](const std::string& line) {
        if (cp->gDebug) cp->gDebug->print(line);
    };
    if (c.storageData) c.storageData->log = log;
    if (c.timelib) {
        c.timelib->hooks.serverTime = [cp]() -> double* {
            // Gives the address of the field itself, so the pointer is good only as long as this
            // userModel exists.
            return cp->userModel ? &cp->userModel->data.serverTime : nullptr;
        };
    }
    if (c.gNet) {
        c.gNet->hooks.record = [cp]() -> UserModel::Data* { return cp->userModel ? &cp->userModel->data : nullptr; };
        c.gNet->hooks.uploadBody = [cp](const std::string& file) -> std::optional<std::string> {
            // The save file leaves the device without the accounts' passwords.
            if (file == StorageData::kSaveFile && cp->storageData) return cp->storageData->uploadBody();
            return std::nullopt;
        };
    }
    if (c.gDebug) {
        c.gDebug->hooks.upload = [cp](const std::string& file, std::function<void()> onComplete) {
            if (!cp->gNet) return;
            GNet::UploadOptions o;
            o.filename = file;
            o.onComplete = std::move(onComplete);
            cp->gNet->upload(std::move(o));
        };
        c.gDebug->hooks.confirm = [cp](const std::string& text, std::function<void()> onOk) {
            failureBox::Options o;
            o.texts = {text};
            o.showType = 1;
            o.okListener = std::move(onOk);
            failureBox::show(cp->engine, *cp->engine.stage, o);
        };
    }
    if (c.userModel) {
        auto& s = c.userModel->services;
        s.curTime = [cp] { return cp->timelib ? cp->timelib->getCurTime() : 0.0; };
        s.setCurTime = [cp](double t) {
            if (cp->timelib) cp->timelib->setCurTime(t);
        };
        s.isInGame = [cp] { return cp->runtimeData && cp->runtimeData->data.isInGame; };
        s.relogin = [cp] {
            if (cp->timelib) cp->timelib->reloginAfterDrift();
        };
        s.saveUserData = [cp]() -> nlohmann::json* {
            // The index operator adds a null entry when the key is missing, so a non-null pointer
            // can still lead to a JSON null.
            return cp->storageData ? &cp->storageData->data["UserData"] : nullptr;
        };
        s.userDataDefaults = [] { return StorageData::userDataDefaults(); };
        s.saveStorage = [cp] {
            if (cp->storageData) cp->storageData->saveStroage();
        };
        s.log = log;
    }
    if (c.serverData) {
        c.serverData->areaConfigCache = [cp]() -> nlohmann::json& {
            // storageData is used without a test, because the hook is cleared below when it is
            // absent at binding. It must therefore stay alive while this hook is set.
            return cp->storageData->getAreaConfig(cp->runtimeData ? cp->runtimeData->data.areaType : nullptr)["server"];
        };
        c.serverData->commonConfigCache = [cp]() -> nlohmann::json& {
            nlohmann::json& common = cp->storageData->data["CommonConfig"];
            // An entry that is missing or of another type is replaced in place by an empty object,
            // so the caller can index the result by key.
            if (!common.is_object()) common = nlohmann::json::object();
            return common;
        };
        c.serverData->guid = [cp] { return cp->userModel ? cp->userModel->data.guid : std::string(); };
        c.serverData->log = log;
        if (!c.storageData) {
            c.serverData->areaConfigCache = nullptr;
            c.serverData->commonConfigCache = nullptr;
        }
    }
}

}  // namespace client
