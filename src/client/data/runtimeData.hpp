#pragma once
// runtimeData: the state of one run: the device's identity, the build's versions and
// switches, the route data with the chosen server area, and what has happened in this run.
// Nothing here is saved except the sound switch, mirrored into the save file.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class System;
}

namespace client {

class Liblua;
class StorageData;

class RuntimeData {
public:
    using json = nlohmann::json;

    // What the platform reports.
    struct Platform {
        std::string deviceID;
        std::string model;
        std::string os;
        std::string version;
        std::string appName;
    };
    static Platform platformOf(engine::System& s);

    // Build switches: fixed for the run.
    struct Switches {
        int testNet = 0;
        int testPay = 0;
        int canPrint = 0;
        int isOurSDK = 0;
    };

    struct Data {
        std::string deviceID;
        std::string idfa;
        std::string deviceType;
        std::string deviceOS;
        std::string deviceVer;
        std::string appName;
        json routeData;    // null: none
        json areaUrlData;  // null: none
        json areaType;     // null: none
        bool soundOpen = true;
        std::string sVersion = "V1.0.0";
        double ver = 100;
        int callNetError = 0;
        int testNet = 0;
        int testPay = 0;
        int canPrint = 0;
        int isOurSDK = 0;
        int isTestAccount = 0;
        int isOperation = 0;
        bool hadShowNotice = false;
        bool hadHomeNotice = false;
        bool hadCheckHotUpdate = false;
        bool isInGame = false;
    };

    // storage may be null (not loaded yet); init() runs here.
    RuntimeData(Platform platform, Switches switches, const Liblua* bridge, StorageData* storage);

    Data data;

    // The channel id of the channel layer; empty: the bridge's.
    std::function<json()> channel;
    // The platform's master volume, 1 or 0.
    std::function<void(double)> setMasterVolume;

    // Builds data afresh; with the save file loaded, takes the sound switch and the last
    // area from it and applies the switch (which writes the save file).
    void init();
    void attachStorage(StorageData* storage) { storage_ = storage; }

    void setAreaType(const json& areaType);
    // The route data's area entry of that number (default the current one), or null.
    json getAreaConfig() const { return getAreaConfig(data.areaType); }
    json getAreaConfig(const json& areaType) const;
    json getOtherState() const;
    json getAreaTypeBaseCount() const;
    int getChannelOpen() const;
    void setSoundOpen(bool on);
    json getNoticeUrl() const;
    std::string getChatUrl() const;
    double getIsOpenContantUS() const;
    std::vector<std::string> getContantUS() const;

private:
    const json& other() const;
    Platform platform_;
    Switches switches_;
    const Liblua* bridge_;
    StorageData* storage_;
};

}  // namespace client
