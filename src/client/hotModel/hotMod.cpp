/*
 * Loads signed patches of text modules and fetches newer ones. init fills the cache that
 * resolveModule answers from and raises timever to the last verified patch. checkCodeVersion
 * compares timever with the server's version and leads through a dialog to the patch list, whose
 * archives are downloaded and installed one after another. An installed patch takes effect only
 * when init runs again, so the chain ends by asking for a restart. Callbacks that run later are
 * wrapped by scope_, which the destructor closes.
 */
#include "client/hotModel/hotMod.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "build_settings.hpp"
#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/gUI_updateDownload.hpp"
#include "client/hotModel/security.hpp"
#include "client/sdks/liblua.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/filelib.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "client/util/slots.hpp"
#include "engine/bounded_json.hpp"
#include "engine/crypto.hpp"
#include "engine/files.hpp"
#include "engine/zip.hpp"

namespace fs = std::filesystem;

namespace client {

// exitApp and textDialog are not asked for: without them HotMod uses the engine's own exit and the
// failure box.
bool HotMod::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "print", print, "showLoading", showLoading, "hideLoading", hideLoading,
                           "animations", animations);
}

namespace {

std::string buildPublicKey() {
    auto key = engine::crypto::hexDecode(build_settings::kPatchPublicKeyHex);
    return key ? *key : std::string();
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap around for a text
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string megabytes(int64_t bytes) { return numText(numlib::numPointTwo(static_cast<double>(bytes) / (1024.0 * 1024.0))); }

}  // namespace

HotMod::HotMod(engine::Engine& e, const Liblua& bridge) : HotMod(e, bridge, buildPublicKey()) {}

HotMod::HotMod(engine::Engine& e, const Liblua& bridge, std::string publicKey32)
    : timever(kBuiltInVersion), updateServerUrl(build_settings::kHotUpdateUrl), e_(e), bridge_(bridge),
      publicKey_(std::move(publicKey32)) {}

HotMod::~HotMod() { scope_.close(); }

void HotMod::print(const std::string& line) const {
    if (hooks.print) {
        hooks.print(line);
    } else {
        e_.log.line(line);
    }
}

void HotMod::exitApp() {
    if (hooks.exitApp) {
        hooks.exitApp();
    } else {
        e_.system.requestExit();
    }
}

void HotMod::textDialog(const std::string& text, std::function<void()> onOk) {
    if (hooks.textDialog) {
        hooks.textDialog(text, std::move(onOk));
        return;
    }
    failureBox::Options o;
    o.texts = {text};
    o.okListener = std::move(onOk);
    failureBox::show(e_, *e_.stage, o);
}

std::string HotMod::patchDir() const { return e_.paths.resolve(kPatchDir, engine::BaseDir::Documents); }

bool HotMod::isPatchName(const std::string& name) {
    // Both kinds of slash are refused so that folder plus name stays directly inside that folder.
    // "20.crc" passes, while "a/20.crc" and a bare "crc" do not.
    return endsWith(name, "crc") && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\n') == std::string::npos && name != "crc";
}

std::vector<std::string> HotMod::split(const std::string& text, const std::string& sep) { return filelib::split(text, sep); }

// Cuts the query and fragment, then keeps what follows the last slash: "files/p12.zip?x=1" gives
// "p12.zip". Nothing is returned for an empty name, for one starting with a dot, or for one with
// characters beyond letters, digits, dot, underscore and hyphen.
std::optional<std::string> HotMod::fileNameOf(const std::string& url) {
    std::string s = url.substr(0, url.find_first_of("?#"));
    const auto slash = s.rfind('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    if (s.empty() || s.front() == '.') return std::nullopt;
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const bool plain = std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-';
    });
    if (!plain) return std::nullopt;
    return s;
}

// ---- collecting the patches ----

bool HotMod::init(const std::optional<std::string>& ver) {
    if (!ver) {
        e_.log.handlerError("hotMod.init", "please init current code ver");
        return false;
    }
    timever = *ver;
    const std::string dir = patchDir();
    filelib::mkdir(dir);

    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads keep an unreadable folder from throwing; the loop then ends with
    // the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // Names are compared as text, so their order matches the numbers only while these have the
        // same count of digits: "9.crc" sorts after "10.crc".
        if (isPatchName(name) && name > *ver) names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    // Ascending order matters: a later patch overwrites cached modules of the same name, and
    // timever ends at the last patch that verified.
    for (const std::string& name : names) {
        const std::string path = dir + name;
        auto bytes = engine::files::readFile(path);
        auto sig = engine::files::readFile(path + security::kSignatureSuffix);
        // A patch that fails here is deleted together with its signature and does not raise
        // timever, so the version check can still ask for an update.
        if (!bytes || !sig || !security::verifyPatch(publicKey_, name, *bytes, *sig)) {
            print("hotMod: patch " + name + " has no valid signature; removed");
            deleteIfExist(path);
            deleteIfExist(path + security::kSignatureSuffix);
            continue;
        }
        if (auto doc = security::decodePatch(*bytes, bridge_)) {
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                if (it->is_string()) {
                    tPackageContentCache[it.key()] = it->get<std::string>();
                } else {
                    print("hotMod: " + name + ": module " + it.key() + " is no text; skipped");
                }
            }
        } else {
            print("hotMod: patch " + name + " does not decode; no module taken");
        }
        // Reached by a verified patch even if it did not decode. The name is cut back to the
        // version: "1024crc" loses three characters and becomes "1024", while a name ending in
        // kPatchExt loses four. isPatchName has already ruled out a name with nothing before the
        // ending.
        timever = endsWith(name, kPatchExt) ? name.substr(0, name.size() - 4) : name.substr(0, name.size() - 3);
    }
    return true;
}

// Goes by the file names alone, without checking signatures or timever. An empty result means that
// no patch is installed.
std::string HotMod::newestInstalled() const {
    std::string newest;
    std::error_code ec;
    for (fs::directory_iterator it(patchDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isPatchName(name) && it->is_regular_file(ec) && name > newest) newest = name;
    }
    return newest;
}

std::optional<std::string> HotMod::resolveModule(const std::string& name) const {
    auto it = tPackageContentCache.find(name);
    if (it == tPackageContentCache.end()) return std::nullopt;
    return it->second;
}

// ---- the version check ----

void HotMod::checkCodeVersion(const json& version) {
    if (version.is_null()) return;
    print("server code ver: " + loose::text(version) + "  local code ver: " + timever);
    auto server = loose::toNumber(version);
    // Here the versions are compared as numbers, unlike the names in init. A timever that is not
    // numeric counts as 0, and a server version that is not numeric ends the check. With 104
    // local, 105 opens the dialog and 104 does not.
    const double local = loose::toNumber(json(timever)).value_or(0);
    if (!server || *server <= local) return;
    // reconnect comes back through this method, so without the removal a second dialog would be
    // stacked on the first.
    if (dialog_) dialog_->removeSelf();
    UpdateDownloadOptions o;
    o.len = 1;
    o.animations = hooks.animations;
    // version is captured by value because the listener runs long after the caller's reference may
    // have ended.
    o.listener = scope_.wrap([this, version] { requestList(version); });
    dialog_ = updateDownload(o);
}

void HotMod::requestList(const json& version) {
    if (hooks.showLoading) hooks.showLoading();
    engine::HttpRequest r;
    r.method = "GET";
    r.url = updateServerUrl + "?timever=" + timever;
    auto done = scope_.wrap([this, version](const engine::HttpResponse& resp) {
        // Hidden before the reply is examined, so that each way out below leaves the overlay
        // closed.
        if (hooks.hideLoading) hooks.hideLoading();
        if (resp.isError) {
            reconnect(version);
            return;
        }
        const json doc = engine::boundedJson::parse(resp.response);
        const json& list = loose::get(doc, "newVer");
        // One entry that is not a string rejects the whole list; the conversion to a vector of
        // strings below would throw on it.
        if (!list.is_array() || list.size() > kMaxPatchListLength ||
            !std::all_of(list.begin(), list.end(), [](const json& v) { return v.is_string(); })) {
            print("hotMod: bad patch list: " + resp.response.substr(0, 200));
            reconnect(version);
            return;
        }
        // An empty list leaves the dialog open.
        if (list.empty()) return;
        downLoadNewVer(list.get<std::vector<std::string>>());
    });
    if (!e_.http) {
        // Without a transport an error reply is delivered from a timer, so the caller still gets
        // its answer after this method has returned and goes through reconnect as for a real
        // failure.
        e_.timers.performWithDelay(0, [done](engine::TimerEvent&) { done(engine::HttpResponse{true, 0, "no http"}); });
        return;
    }
    e_.http->request(r, std::move(done));
}

void HotMod::reconnect(const json& version) {
    e_.alerts.show("网络连接错误", "是否重新连接？", {"确定", "取消"}, scope_.wrap([this, version](int index) {
        // The first button starts over at checkCodeVersion, which builds a new dialog; any other
        // result leaves the app.
        if (index == 1) {
            checkCodeVersion(version);
        } else {
            exitApp();
        }
    }));
}

// ---- downloads ----

void HotMod::showMask() {
    // downloadEntry asks for a mask for each archive and each retry, so the old one goes first and
    // at most one remains.
    hideMask();
    auto m = ui::newMaskLayer(e_.stage.get());
    m->name = "hotModMask";
    mask_ = m;
}

void HotMod::hideMask() {
    // mask_ does not own the mask, so lock covers the case that it was already removed with the
    // stage's contents.
    if (auto m = mask_.lock()) m->removeSelf();
    mask_.reset();
}

void HotMod::downLoadNewVer(const std::vector<std::string>& list) {
    // The list is shared so that the callbacks of all entries use one copy that lives as long as
    // any of them.
    downloadEntry(std::make_shared<std::vector<std::string>>(list), 0);
}

void HotMod::downloadEntry(std::shared_ptr<std::vector<std::string>> list, size_t i) {
    const size_t n = list->size();
    // Each entry starts the next with i + 1 once it is installed, and passing the end asks for the
    // restart. The order of the list counts, since unZipPatch refuses a patch that is not newer
    // than those installed: after 102, a 101 would be passed over.
    if (i >= n) {
        textDialog("下载完成，请重启游戏！", scope_.wrap([this] { exitApp(); }));
        return;
    }
    showMask();
    const std::string& url = (*list)[i];
    // An address without a usable name still gets a local file: the first entry becomes
    // "patch1.zip".
    const std::string name = fileNameOf(url).value_or("patch" + std::to_string(i + 1) + ".zip");
    if (!fileNameOf(url)) print("hotMod: archive address without a plain file name: " + url);
    const std::string file = e_.paths.resolve(name, engine::BaseDir::Temporary);
    if (hooks.showLoading) hooks.showLoading();
    // Held by a shared pointer so that copies of the listener see the same flag and the overlay is
    // hidden once, at the first event of whatever phase.
    auto first = std::make_shared<bool>(true);
    auto listener = scope_.wrap([this, list, i, n, name, first](const engine::DownloadEvent& ev) {
        if (*first) {
            *first = false;
            if (hooks.hideLoading) hooks.hideLoading();
        }
        if (ev.phase == engine::DownloadPhase::Ended) {
            if (ev.isError) {
                hideMask();
                e_.alerts.show("下载失败", "是否重新载失败？", {"确定", "取消"}, scope_.wrap([this, list, i](int index) {
                    if (index == 1) {
                        downloadEntry(list, i);
                    } else {
                        exitApp();
                    }
                }));
                return;
            }
            // The continuation runs only if unZipPatch calls it; after a failed install the chain
            // stops at this entry.
            unZipPatch(name, scope_.wrap([this, list, i] {
                hideMask();
                downloadEntry(list, i + 1);
            }));
            return;
        }
        auto d = dialog_;
        // A closed dialog ends only the progress display; the download itself continues and is
        // still installed.
        if (!d || d->isDead()) return;
        if (ev.phase == engine::DownloadPhase::Began) {
            d->txtTip->setText("总文件数：" + numText(static_cast<double>(i + 1)) + "/" + numText(static_cast<double>(n)));
        }
        d->txtTip2->setText("正在下载：(" + megabytes(ev.bytesTransferred) + "M/" + megabytes(ev.bytesEstimated) + "M)");
        // An unknown total would mean dividing by zero. Otherwise the bar gets a percentage: 512
        // of 2048 bytes gives 25.
        if (d->imgProgress && ev.bytesEstimated > 0) {
            d->imgProgress->setValue(static_cast<double>(ev.bytesTransferred) / static_cast<double>(ev.bytesEstimated) * 100);
        }
    });
    if (!e_.http) {
        // Sends the listener a failed end event, so a missing transport leads to the same retry
        // question as a broken download.
        e_.timers.performWithDelay(0, [listener](engine::TimerEvent&) {
            engine::DownloadEvent ev;
            ev.phase = engine::DownloadPhase::Ended;
            ev.isError = true;
            listener(ev);
        });
        return;
    }
    e_.http->download(url, file, listener);
}

// ---- installing ----

void HotMod::installFailed() {
    e_.alerts.show("补丁更新", "补丁安装失败！请重启游戏！", {"确定"}, scope_.wrap([this](int) { exitApp(); }));
}

// Unpacks into a temporary folder, picks the patch, verifies it, compares it with the installed
// ones and moves it into place. done also runs when the archive holds no patch or an older one, so
// the remaining entries go on; a failure calls installFailed instead.
void HotMod::unZipPatch(const std::string& zipName, std::function<void()> done) {
    const std::string zip = e_.paths.resolve(zipName, engine::BaseDir::Temporary);
    const std::string folder = e_.paths.resolve("patch-unpack/", engine::BaseDir::Temporary);
    std::error_code ec;
    // Files left from an earlier run would otherwise lie among those of this archive.
    fs::remove_all(folder, ec);
    const engine::zip::Result r = engine::zip::extract(zip, folder, kArchiveLimits);
    auto cleanUp = [&] {
        fs::remove_all(folder, ec);
        deleteIfExist(zip);
    };
    if (!r.ok) {
        print("hotMod: cannot unpack " + zipName + ": " + r.error);
        cleanUp();
        installFailed();
        return;
    }
    // Only the flat name of a patch file and its own signature are taken.
    const std::string sigSuffix = security::kSignatureSuffix;
    std::string patch;
    for (const std::string& name : r.names) {
        if (isPatchName(name)) {
            patch = name;  // the last one listed
        } else if (!endsWith(name, sigSuffix)) {
            print("hotMod: " + zipName + ": entry " + name + " is no patch file; skipped");
        }
    }
    // Needs a second pass, because the patch a signature must belong to is known only after the
    // whole list was read.
    for (const std::string& name : r.names) {
        if (endsWith(name, sigSuffix) && name != patch + sigSuffix)
            print("hotMod: " + zipName + ": signature " + name + " is not the patch's; skipped");
    }
    if (patch.empty()) {
        // Nothing verified, so nothing moves: the installed patches stay as they are.
        print("hotMod: " + zipName + " holds no patch file; nothing installed");
        cleanUp();
        if (done) done();
        return;
    }
    // Verified before anything moves: a bad archive leaves the installed patches as they are.
    auto bytes = engine::files::readFile(folder + patch);
    auto sig = engine::files::readFile(folder + patch + sigSuffix);
    if (!bytes || !sig || !security::verifyPatch(publicKey_, patch, *bytes, *sig)) {
        print("hotMod: " + zipName + ": patch " + patch + " has no valid signature");
        cleanUp();
        installFailed();
        return;
    }
    // A signed patch that is not newer than every installed one would bring back what a
    // later patch replaced.
    const std::string newest = newestInstalled();
    // The same text order as in init. With "0105.crc" installed, "0104.crc" and "0105.crc" are
    // refused and "0106.crc" goes on; with nothing installed there is no limit.
    if (!newest.empty() && patch <= newest) {
        print("hotMod: " + zipName + ": patch " + patch + " is not newer than " + newest + "; refused");
        cleanUp();
        if (done) done();
        return;
    }
    const std::string dir = patchDir();
    // The signature first, the patch file last: init sees a patch only once everything it
    // needs is in place.
    bool ok = moveFile(folder + patch + sigSuffix, dir + patch + sigSuffix) && moveFile(folder + patch, dir + patch);
    // Must follow the moves, which take their files from the folder removed here.
    cleanUp();
    if (!ok) {
        installFailed();
        return;
    }
    if (done) done();
}

bool HotMod::completionDir(const std::string& path) {
    std::string p = path;
    // Backslashes are turned into slashes so that parent_path finds the folder on systems that
    // know only the slash.
    std::replace(p.begin(), p.end(), '\\', '/');
    const fs::path parent = fs::path(p).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // The folder itself is tested, since create_directories also returns false when it already
    // existed.
    return fs::is_directory(parent, ec);
}

bool HotMod::moveFile(const std::string& from, const std::string& to) {
    if (!completionDir(to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Another file system (the temporary folder): copy beside the target, then rename.
    const std::string part = to + ".part";
    // The target's name appears only with the final rename, so an interrupted copy never stands
    // there half written. A leftover ".part" file does not end in "crc", so init passes over it.
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::rename(part, to, ec);
    if (ec) {
        fs::remove(part, ec);
        return false;
    }
    // An error here is ignored, as the file has already arrived at its target.
    fs::remove(from, ec);
    return true;
}

bool HotMod::deleteIfExist(const std::string& path) {
    std::error_code ec;
    // False also means that there was no such file, which is no error for the callers here.
    return fs::remove(path, ec);
}

}  // namespace client
