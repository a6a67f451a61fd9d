/*
 * Builds the state of one run from the platform's report, the build switches, the bridge and the
 * save file, and answers questions about the route data. Settings under "other" are read without
 * checks on each level, so missing route data gives null, empty or default answers. The sound
 * switch flows both ways: read from the save file in init() and written back by setSoundOpen().
 */
#include "client/data/runtimeData.hpp"

#include "client/data/storageData.hpp"
#include "client/sdks/liblua.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"
#include "engine/system.hpp"

namespace client {

RuntimeData::Platform RuntimeData::platformOf(engine::System& s) {
    return {s.deviceId(), s.model(), s.platformName(), s.platformVersion(), s.appName()};
}

// The bridge and storage are kept as pointers and must outlive this object. setMasterVolume is
// still empty while init() runs here, so the volume reaches the platform with a later init() or
// setSoundOpen().
RuntimeData::RuntimeData(Platform platform, Switches switches, const Liblua* bridge, StorageData* storage)
    : platform_(std::move(platform)), switches_(switches), bridge_(bridge), storage_(storage) {
    init();
}

void RuntimeData::init() {
    // Clears the route data and the area entry as well; they have to be set again after a later
    // init().
    data = Data{};
    data.deviceID = platform_.deviceID;
    data.idfa = platform_.deviceID;
    if (bridge_ && bridge_->getDeviceID) {
        std::string id = bridge_->getDeviceID();
        if (!id.empty() && id != Liblua::kNoDeviceID) data.idfa = id;
    }
    data.deviceType = platform_.model;
    data.deviceOS = platform_.os;
    data.deviceVer = platform_.version;
    data.appName = platform_.appName;
    data.testNet = switches_.testNet;
    data.testPay = switches_.testPay;
    data.canPrint = switches_.canPrint;
    data.isOurSDK = switches_.isOurSDK;
    if (storage_) {
        const json& sound = loose::get(loose::get(storage_->data, "Application"), "soundOpen");
        // Anything but a boolean, a missing entry included, counts as sound on.
        data.soundOpen = sound.is_boolean() ? sound.get<bool>() : true;
        data.areaType = storage_->getLastArea();
        setSoundOpen(data.soundOpen);
    }
}

const RuntimeData::json& RuntimeData::other() const { return loose::get(data.routeData, "other"); }

// The area is kept even without route data, but areaUrlData is then not filled, so call this again
// once the route data is there. An area with no entry leaves the former areaUrlData in place.
void RuntimeData::setAreaType(const json& areaType) {
    data.areaType = areaType;
    if (data.routeData.is_null()) return;
    json entry = getAreaConfig(areaType);
    if (!entry.is_null()) data.areaUrlData = std::move(entry);
}

RuntimeData::json RuntimeData::getAreaConfig(const json& areaType) const {
    for (const json& area : loose::list(loose::get(data.routeData, "url"))) {
        // A null area matches nothing, not even an entry that lacks its areaType.
        if (!areaType.is_null() && loose::sameText(loose::get(area, "areaType"), areaType)) return area;
    }
    return nullptr;
}

RuntimeData::json RuntimeData::getOtherState() const { return loose::get(other(), "state"); }

RuntimeData::json RuntimeData::getAreaTypeBaseCount() const { return loose::get(other(), "basecount"); }

// Gives 0 for a channel listed in exceptChannel, otherwise 1, also when there is no list. The id
// comes from the hook, then from the bridge, and is 0 without either.
int RuntimeData::getChannelOpen() const {
    json id = channel ? channel() : json(bridge_ && bridge_->getChannelID ? bridge_->getChannelID() : 0.0);
    for (const json& c : loose::list(loose::get(other(), "exceptChannel"))) {
        if (loose::sameText(c, id)) return 0;
    }
    return 1;
}

void RuntimeData::setSoundOpen(bool on) {
    data.soundOpen = on;
    if (storage_) {
        json& app = storage_->data["Application"];
        if (!app.is_object()) app = json::object();
        app["soundOpen"] = on;
        storage_->saveStroage();
    }
    if (setMasterVolume) setMasterVolume(on ? 1 : 0);
}

RuntimeData::json RuntimeData::getNoticeUrl() const { return loose::get(other(), "noticeUrl_m"); }

std::string RuntimeData::getChatUrl() const { return loose::str(other(), "chatUrl"); }

double RuntimeData::getIsOpenContantUS() const {
    if (data.routeData.is_null()) return 0;
    return loose::num(loose::get(other(), "cont_o"), 0);
}

std::vector<std::string> RuntimeData::getContantUS() const {
    const json& cont = loose::get(other(), "cont");
    if (data.routeData.is_null() || cont.is_null()) return {};
    return common::split(loose::text(cont), "#");
}

}  // namespace client
