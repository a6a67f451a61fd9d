#pragma once
// hotMod: code hot update of a compiled client. A patch cannot carry code here: a patched
// module is a data document that replaces the content of a data-driven module (the client
// constant tables "data.clientData", the story script "data.passStory", a layout file by
// its path "assets/json/....json", texts). At every start init collects the signed patch
// files of the documents folder's "patch/" in name order; resolveModule then prefers the
// patch cache. When the server's code version is newer the update is offered, the patch
// archives downloaded, their patch files verified and installed, and a restart demanded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/scope.hpp"
#include "engine/zip.hpp"

namespace client {

class Animations;
class Liblua;
class UpdateDownloadDialog;

class HotMod {
public:
    using json = nlohmann::json;
    static constexpr const char* kBuiltInVersion = "201703141528";
    static constexpr const char* kPatchDir = "patch/";
    static constexpr const char* kPatchExt = ".crc";
    // A patch archive holds a patch file and its signature; the patch list names a few.
    static constexpr engine::zip::Options kArchiveLimits{16u * 1024u * 1024u, 16, 16u * 1024u * 1024u};
    static constexpr size_t kMaxPatchListLength = 64;

    struct Hooks {
        std::function<void(const std::string&)> print;  // debug output
        // The transport's loading overlay.
        std::function<void()> showLoading;
        std::function<void()> hideLoading;
        // A text dialog with OK only; empty: the least box.
        std::function<void(const std::string& text, std::function<void()> onOk)> textDialog;
        std::function<void()> exitApp;  // empty: the system's exit request
        Animations* animations = nullptr;  // the dialog's pop-in

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    // The public key is the build setting's unless given (raw 32 bytes).
    HotMod(engine::Engine& e, const Liblua& bridge);
    HotMod(engine::Engine& e, const Liblua& bridge, std::string publicKey32);
    ~HotMod();
    HotMod(const HotMod&) = delete;
    HotMod& operator=(const HotMod&) = delete;

    Hooks hooks;
    std::string timever;
    std::string updateServerUrl;
    // Module name -> patched content, filled by init.
    std::map<std::string, std::string> tPackageContentCache;

    // False (and "please init current code ver" logged) without a version.
    bool init(const std::optional<std::string>& ver);
    // The patched content of a module, when a patch holds one.
    std::optional<std::string> resolveModule(const std::string& name) const;

    void checkCodeVersion(const json& version);
    void downLoadNewVer(const std::vector<std::string>& list);
    void unZipPatch(const std::string& zipName, std::function<void()> done);

    // Full paths.
    bool moveFile(const std::string& from, const std::string& to);
    bool completionDir(const std::string& path);
    bool deleteIfExist(const std::string& path);
    static std::vector<std::string> split(const std::string& text, const std::string& sep);

    // The file name of an archive address: the part after its last "/", without query or
    // fragment; nothing when that is no plain file name (empty, "..", separators ...).
    static std::optional<std::string> fileNameOf(const std::string& url);
    // A patch file name: flat, ending in "crc".
    static bool isPatchName(const std::string& name);
    std::string patchDir() const;
    // The name of the newest patch file in the patch folder; empty when there is none.
    std::string newestInstalled() const;
    const std::shared_ptr<UpdateDownloadDialog>& dialog() const { return dialog_; }
    void setPublicKey(std::string publicKey32) { publicKey_ = std::move(publicKey32); }

private:
    void print(const std::string& line) const;
    void exitApp();
    void textDialog(const std::string& text, std::function<void()> onOk);
    void requestList(const json& version);
    void reconnect(const json& version);
    void downloadEntry(std::shared_ptr<std::vector<std::string>> list, size_t i);
    void installFailed();
    void showMask();
    void hideMask();

    engine::Engine& e_;
    const Liblua& bridge_;
    std::string publicKey_;
    std::shared_ptr<UpdateDownloadDialog> dialog_;
    std::weak_ptr<engine::DisplayObject> mask_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
