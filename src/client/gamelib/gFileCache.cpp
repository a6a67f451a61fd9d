/*
 * Keeps downloaded pictures on disk in step with three in-memory maps, so that a request looks at
 * what is already there before it turns to the download module. A prop icon shows an older picture
 * or a placeholder until its new file arrives. Event art passes through loadActiveZip, then
 * unpack, which gathers the listeners per package, then runUnpack, which extracts and tells them
 * the outcome. The constructor scans icons and unpacked folders, while the package scan needs
 * configuration rows and is a separate call. Callbacks that use this object are wrapped by scope_,
 * which the destructor closes.
 */
#include "client/gamelib/gFileCache.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

#include "client/tools/animations.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/util/filelib.hpp"
#include "client/util/loose.hpp"
#include "engine/files.hpp"
#include "engine/zip.hpp"
#include "client/util/slots.hpp"

namespace fs = std::filesystem;

namespace client {

bool GFileCache::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "allpowerful", allpowerful, "print", print);
}

namespace {

// A missing or unreadable folder gives an empty or shorter list instead of an exception, because
// the filesystem calls here take an error code. Names are sorted since directory iteration has no
// fixed order, and callers let a later name overwrite an earlier one.
std::vector<std::string> entries(const std::string& dir, bool folders) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const bool isDir = it->is_directory(ec);
        if (isDir == folders && (folders || it->is_regular_file(ec))) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

ActiveZipEvent fromDownload(const engine::DownloadEvent& ev) {
    ActiveZipEvent a;
    // Whatever is neither Began nor Progress becomes "ended", so a listener needs isError to know
    // how the transfer went.
    a.phase = ev.phase == engine::DownloadPhase::Began ? "began" : ev.phase == engine::DownloadPhase::Progress ? "progress" : "ended";
    a.isError = ev.isError;
    a.bytesTransferred = ev.bytesTransferred;
    a.bytesEstimated = ev.bytesEstimated;
    return a;
}

ActiveZipEvent failed() {
    ActiveZipEvent a;
    a.phase = "failed";
    a.isError = true;
    return a;
}

}  // namespace

GFileCache::GFileCache(engine::Engine& e, DownloadMod& downloads, Animations* animations)
    : e_(e), downloads_(downloads), animations_(animations) {
    // The hooks are still empty at this point, so the package scan, which can take its rows from
    // one, has to be called once they are set.
    initPropImgPathCache();
    initActiveImgPathCache();
}

GFileCache::~GFileCache() { scope_.close(); }

void GFileCache::print(const std::string& line) const {
    // Calling an empty std::function throws, hence the test.
    if (hooks.print) hooks.print(line);
}

std::string GFileCache::full(const std::string& rel) const { return e_.paths.resolve(rel, engine::BaseDir::Documents); }

void GFileCache::later(std::function<void()> fn) {
    e_.timers.performWithDelay(0, scope_.wrap([fn = std::move(fn)](engine::TimerEvent&) { fn(); }));
}

bool GFileCache::isSafeToken(const std::string& s) {
    if (s.empty()) return false;
    // "12" and "3b" pass; "", "1.5" and "../x" do not. The unsigned char parameter matters, as
    // isalnum is undefined for negative values.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string GFileCache::zipPath(const std::string& id, const std::string& ver) {
    return std::string(kZipDir) + "active" + id + "_" + ver + ".zip";
}

std::string GFileCache::activeFolder(const std::string& id) { return std::string(kActiveDir) + "active" + id + "/"; }

// ---- prop icons ----

const std::map<int64_t, std::string>& GFileCache::initPropImgPathCache() {
    propPaths_.clear();
    filelib::mkdir(full(kPropDir));
    static const std::regex digits("[0-9]+");
    for (const std::string& name : entries(full(kPropDir), false)) {
        // The first run of digits in the name is the prop id: "12_3.png" is filed under 12.
        std::smatch m;
        if (!std::regex_search(name, m, digits)) continue;
        auto id = loose::toNumber(m.str());
        if (!id) continue;
        // With several versions present the one listed last wins.
        propPaths_[static_cast<int64_t>(*id)] = "/" + std::string(kPropDir) + name;
    }
    return propPaths_;
}

std::shared_ptr<engine::Container> GFileCache::loadPropIcon(const PropIconInfo& prop) {
    auto box = engine::newContainer(nullptr, kIconSize, kIconSize);
    box->name = "propIcon";
    const std::string path = std::string(kPropDir) + std::to_string(prop.propID) + "_" + numText(prop.propVer) + ".png";

    auto shown = engine::newImage(box.get(), path, engine::BaseDir::Documents);
    // The file of the wanted version is tried directly, without asking propPaths_, so an icon
    // already on disk needs no download.
    if (!shown->missing) return box;
    shown->removeSelf();
    shown.reset();

    std::string oldFile;
    auto known = propPaths_.find(prop.propID);
    // Cached paths start with a slash and path does not, so it is added for the comparison. An
    // entry equal to the wanted file is skipped, as that file has just failed to load.
    if (known != propPaths_.end() && known->second != "/" + path) {
        auto old = engine::newImage(box.get(), known->second, engine::BaseDir::Documents);
        if (old->missing) {
            old->removeSelf();
            propPaths_.erase(known);
        } else {
            shown = old;
            oldFile = known->second;
        }
    }
    engine::ObjectPtr current = shown;
    if (!current) current = engine::newImage(box.get(), kPlaceholder);
    if (prop.propUrl.empty()) return box;

    auto spinner = engine::newImage(box.get(), kSpinner);
    spinner->name = "spinner";
    if (animations_) animations_->circle(spinner, {2000});

    // The icon may be removed while the download runs, so the callback holds weak references and
    // does not keep the display objects alive.
    std::weak_ptr<engine::Container> weakBox = box;
    std::weak_ptr<engine::DisplayObject> weakShown = current, weakSpinner = spinner;
    const int64_t propID = prop.propID;
    downloads_.addDownloadTask(
        prop.propUrl, path,
        scope_.wrap([this, weakBox, weakShown, weakSpinner, oldFile, path, propID](const engine::DownloadEvent& ev) {
            if (ev.phase != engine::DownloadPhase::Ended) return;
            auto b = weakBox.lock();
            if (!b || b->isDead()) return;
            // The spinner goes before the error test, so that it stops on failure as well as on
            // success.
            if (auto s = weakSpinner.lock()) s->removeSelf();
            // A failed download keeps what the icon shows; the next request tries again.
            if (ev.isError) return;
            if (auto s = weakShown.lock()) s->removeSelf();
            if (!oldFile.empty()) {
                // The callback captures just the full path as a string, so it needs nothing from
                // this object when the next frame comes.
                e_.loop.nextFrame([oldFull = full(oldFile)](int64_t) { filelib::removeFile(oldFull); });
            }
            propPaths_[propID] = "/" + path;
            // Forgetting the path before newImage makes the picture come from the new file, not
            // from anything held for that path earlier.
            e_.images.forget(path, engine::BaseDir::Documents);
            auto img = engine::newImage(b.get(), path, engine::BaseDir::Documents);
            if (img->missing) {
                img->removeSelf();
                engine::newImage(b.get(), kPlaceholder);
            }
        }));
    return box;
}

// ---- event art ----

void GFileCache::initActiveImgPathCache() {
    unpacked_.clear();
    filelib::mkdir(full(kActiveDir));
    for (const std::string& folder : entries(full(kActiveDir), true)) {
        for (const std::string& name : entries(full(std::string(kActiveDir) + folder), false)) {
            // "VERSION_" has 8 characters, so the size test guarantees that name[8] exists. A
            // marker "VERSION_3" in folder "active12" records version "3" under "active12"; a
            // folder without a marker is not counted as unpacked.
            if (name.size() > 8 && name.rfind("VERSION_", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[8]))) {
                unpacked_[folder] = name.substr(8);
            }
        }
    }
}

// Without the hook the rows are null: the package map ends up empty and no file is deleted.
void GFileCache::initActiveZipPathCache() { initActiveZipPathCache(hooks.allpowerful ? hooks.allpowerful() : json()); }

void GFileCache::initActiveZipPathCache(const json& rows) {
    std::map<std::string, std::string> versionOf;  // activeID as text -> activityVer as text
    if (rows.is_array() || rows.is_object()) {
        for (const json& row : rows) {
            const json& id = loose::get(row, "activeID");
            if (!id.is_null()) versionOf[loose::text(id)] = loose::str(row, "activityVer");
        }
    }
    zipPaths_.clear();
    filelib::mkdir(full(kZipDir));
    static const std::regex pattern("^[A-Za-z]+([0-9]+)_([0-9]+)");
    for (const std::string& name : entries(full(kZipDir), false)) {
        std::smatch m;
        if (!std::regex_search(name, m, pattern)) continue;
        auto row = versionOf.find(m[1].str());
        if (row == versionOf.end()) continue;  // files of ids without a row stay
        // For "active12_3.zip" the groups are "12" and "3". If the row of 12 has version "3" the
        // package is kept and recorded; if it has "4" the file is outdated and deleted.
        if (row->second == m[2].str()) {
            zipPaths_["active" + m[1].str()] = std::string(kZipDir) + name;
        } else {
            filelib::removeFile(full(std::string(kZipDir) + name));
        }
    }
}

bool GFileCache::isSame(const json& activeID, const json& activityVer) const {
    const std::string id = loose::text(activeID), ver = loose::text(activityVer);
    // The version is compared through the package path: id 12 with version 3 needs
    // "assets/zip/active12_3.zip" under "active12", along with an entry for the unpacked art.
    auto z = zipPaths_.find("active" + id);
    return z != zipPaths_.end() && z->second == zipPath(id, ver) && unpacked_.count("active" + id) > 0;
}

bool GFileCache::loadActiveZip(const std::string& url, const json& activeID, const json& activityVer,
                               ActiveZipListener listener) {
    const std::string id = loose::text(activeID), ver = loose::text(activityVer);
    if (!isSafeToken(id) || !isSafeToken(ver)) {
        print("gFileCache: refused event art id " + id + " version " + ver);
        // The refusal reaches the listener through a timer, not from inside this call, so a false
        // result does not mean that the listener stays silent.
        later([listener] {
            if (listener) listener(failed());
        });
        return false;
    }
    const std::string key = "active" + id;
    // Any earlier unpacked art of the event goes.
    filelib::mkdir(full(activeFolder(id)));
    filelib::removeDir(full(activeFolder(id)));

    const std::string zip = zipPath(id, ver);
    auto held = zipPaths_.find(key);
    if (held != zipPaths_.end() && held->second == zip) {
        unpack(id, ver, std::move(listener));
        return false;
    }
    // Dropping the entry makes isSame false until runUnpack has finished with the new package.
    unpacked_.erase(key);
    downloads_.addDownloadTask(
        url, zip,
        scope_.wrap([this, id, ver, listener](const engine::DownloadEvent& ev) {
            // A failed transfer is reported once as "failed" and never as "ended". A good one is
            // passed on as "ended" first, and unpacking then adds "complete" or "failed".
            if (ev.phase == engine::DownloadPhase::Ended && ev.isError) {
                if (listener) listener(failed());
                return;
            }
            if (listener) listener(fromDownload(ev));
            if (ev.phase == engine::DownloadPhase::Ended) unpack(id, ver, listener);
        }),
        true);
    return true;
}

void GFileCache::loadActiveImage(const json& activeConfig, ActiveZipListener progressFunc,
                                 std::function<void()> doneFunc) {
    const json& id = loose::get(activeConfig, "activeID");
    const json& ver = loose::get(activeConfig, "activityVer");
    // doneFunc runs only here, at once, when the art is present. Otherwise the outcome is heard
    // through progressFunc.
    if (isSame(id, ver)) {
        if (doneFunc) doneFunc();
        return;
    }
    loadActiveZip(loose::str(activeConfig, "activityUrl"), id, ver, std::move(progressFunc));
}

void GFileCache::unpack(const std::string& id, const std::string& ver, ActiveZipListener listener) {
    const std::string zip = zipPath(id, ver);
    auto it = unpacking_.find(zip);
    // Requests for a package already waiting join its list, so two calls for "active12_3.zip" lead
    // to one extraction and both listeners are told. Only the first schedules runUnpack.
    if (it != unpacking_.end()) {
        it->second.push_back(std::move(listener));
        return;
    }
    unpacking_[zip].push_back(std::move(listener));
    later([this, id, ver] { runUnpack(id, ver); });
}

void GFileCache::runUnpack(const std::string& id, const std::string& ver) {
    const std::string zip = zipPath(id, ver), key = "active" + id;
    const std::string folder = full(activeFolder(id));
    std::vector<ActiveZipListener> waiting;
    // The list is taken out before anyone is told, so a listener that asks for the same package
    // again starts a new list and does not alter the one being walked.
    if (auto it = unpacking_.find(zip); it != unpacking_.end()) {
        waiting = std::move(it->second);
        unpacking_.erase(it);
    }
    auto tell = [&waiting](const ActiveZipEvent& ev) {
        for (const auto& l : waiting)
            if (l) l(ev);
    };

    // The archive goes into a fresh folder of its own: its entries cannot reach anything
    // else of the documents folder (the save file included).
    filelib::removeDir(folder);
    filelib::mkdir(folder);
    const engine::zip::Result r = engine::zip::extract(full(zip), folder, kPackageLimits);
    bool ok = r.ok;
    if (!ok) {
        print("gFileCache: cannot unpack " + zip + ": " + r.error);
    } else {
        zipPaths_[key] = zip;
        // The marker is written only after a successful extraction, because the folder scan takes
        // it as proof that the art is there.
        if (!engine::files::writeFile(folder + "VERSION_" + ver, "")) {
            print("gFileCache: cannot write the marker of " + key);
            ok = false;
        }
    }
    if (!ok) {
        // A broken package is fetched anew by the next request.
        filelib::removeDir(folder);
        filelib::removeFile(full(zip));
        zipPaths_.erase(key);
        unpacked_.erase(key);
        tell(failed());
        return;
    }
    // The maps are updated and stale images forgotten before tell, so listeners can use the new
    // art straight away.
    unpacked_[key] = ver;
    for (const std::string& name : r.names) e_.images.forget(activeFolder(id) + name, engine::BaseDir::Documents);
    ActiveZipEvent done;
    done.phase = "complete";
    tell(done);
}

}  // namespace client
