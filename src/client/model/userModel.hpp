#pragma once
// userModel: the client's copy of the player's state. `data` is the player record with its
// servant, prop, wife and child objects; `sceneData` is what the screens of one run share.
// Awards and costs apply to it here; the queries answer what screens ask about the player.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/gamelib/netCaller.hpp"
#include "client/model/childModel.hpp"
#include "client/model/downloadProgress.hpp"
#include "client/model/modelEnv.hpp"
#include "client/model/propModel.hpp"
#include "client/model/servantModel.hpp"
#include "client/model/wifeModel.hpp"
#include "engine/scope.hpp"

namespace client {

class ServerData;
class ClientData;

class UserModel {
public:
    using json = nlohmann::json;
    // A switch of the login reply: 1 on, 0 off, none when the reply left it out.
    using Switch = std::optional<int64_t>;

    struct Alliance {
        double contribution = 0;
        double contributionAll = 0;
        double exp = 0;
        double wealth = 0;
        int64_t allianceID = 0;
        int64_t position = 0;  // 1 leader, 2 deputy, 3 elite, 4 member
        std::string allianceName;
    };

    // The player record; the defaults are those of a reset.
    struct Data {
        std::string session;
        json hmVer = 0;
        double ver = 0;
        std::string guid;
        std::string nickName;
        int64_t userID = 0;
        int64_t figureID = 0;
        int64_t honorID = 0;
        double soldier = 0, money = 0, food = 0, gold = 0;
        int64_t foodLV = 1, moneyLV = 1;
        double force = 0, brains = 0, political = 0, charm = 0, influence = 0;
        int64_t officeLV = 0;
        double exp = 0;
        double RMB = 0;
        std::map<int64_t, std::shared_ptr<ChildModel>> childs;
        std::map<int64_t, std::shared_ptr<ServantModel>> servants;
        std::map<int64_t, std::shared_ptr<PropModel>> props;
        std::map<int64_t, std::shared_ptr<WifeModel>> wives;
        int64_t vipLV = 1;
        double readState = 0;
        json map = json::array();  // [stronghold key, mapID, strongholdID, progress]
        json isFirstLogin = 0;
        double enterAppTime = 0;
        bool isSkipMapAnimations = false;
        json firstRecharge = json::array();
        std::vector<int64_t> unLockServantList;
        std::vector<int64_t> needShowServantRed;
        int64_t childSeat = 0;
        int64_t isCallChild = 0;
        int64_t isServantCallPort = 0;
        Switch isOpenStrip = 0, isOpenChat = 0, isOpenCrossChat = 0, isFirstChat = 0, isVip = 0,
               isOpenJoinGroup = 0, isOpenCDKey = 0, isOpenAlliance = 0, isOpenYamenChase = 0,
               isOpenServantIntensify = 0, isOpenAllianceChat = 0, isOpenYearCard = 0,
               isOpenDeath = 0, isOpenAllianceAssign = 0;
        Switch isOpenServantHonor = 1, isOpenWelfare = 1, isOpenAllianceFight = 1,
               isOpenCrossRealmRank = 1, isOpenFeast = 1, isOpenTaofa = 1, isOpenTrade = 1;
        int64_t selkFigureID = 0;
        json kefu = json::array();
        double randomAllianceCoolTime = 0;
        Alliance alliance;
        json isHadAdultChild = 0;
        json findOpenOfficeLV = 0;
        double roleCreateTime = 0;
        json tLockScene = json::array();
        int64_t isYamenGuide = 0, isFindGuide = 0;
        double favor = 0;  // written by getFavor
    };

    struct OneKeySwitch {
        Switch oneKeyRestorePruducing = 1, oneKeyProducing = 1, oneKeyWife = 1, oneKeyFind = 1,
               oneKeyChild = 1, oneKeyPrisoner = 1, oneKeyMap = 0, oneKeyUseProp = 1,
               oneKeyCollege = 1, oneKeyRestoreAffairs = 0;
    };

    // State of the run that screens share.
    struct SceneData {
        std::optional<bool> inHome = true;  // none when the player came from the city map
        double mapScrollX = -540;
        double homeScrollX = 0;
        json isGetSalary = 0;
        json isAddRed = json::array();
        json mainMission = json::array();
        std::optional<json> propSceneEnterData;
        double CDKeyCoolTime = 0;
        json gameNotice = json::array();
        json firstFlush = json::array();
        json vipGet = 0;
        std::map<std::string, double> tReport;
        json vipWelfare = json::array();
        double monthOvertime = 0, yearOvertime = 0;
        OneKeySwitch oneKeySwitch;
        bool isOneWife = false, isOneFind = false, isOnePrisoner = false;
        struct FindData {
            double autoType = -1;
            double autoLuck = -1;
        } findData;
    };

    // What the record uses of modules not built into it; a hook left empty does nothing.
    struct Services {
        std::function<double()> curTime;                  // timelib.getCurTime
        std::function<void(double)> setCurTime;           // timelib.setCurTime
        std::function<bool()> isInGame;                   // runtimeData.isInGame
        std::function<void()> relogin;                    // drop route data, open login (auto)
        std::function<json*()> saveUserData;              // storageData: UserData of the save table
        std::function<json()> userDataDefaults;           // storageData: defaults of UserData
        std::function<void()> saveStorage;                // storageData.saveStroage
        std::function<void(const std::string&)> log;      // debug output
        // gUI.newImage of the player-figure sheet: the frame at (0, 0) in parent; null
        // for a frame the sheet lacks.
        std::function<std::shared_ptr<engine::Image>(engine::Group* parent, const std::string& frameName)>
            figureImage;

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    UserModel(const ServerData& serverData, const ClientData& clientData, NetCaller& net);
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    Data data;
    SceneData sceneData;
    int routeChange = 0;  // kept across init
    Services services;
    // Handed to every model object; the hooks of other modules (sound, debug, pictures,
    // random) are the caller's to fill.
    ModelEnv env;

    // Record lifecycle.
    void init();
    void setGuid(const std::string& guid);
    void initUserData();
    void initWifeAdd();
    void initUnlockWife(const json& wifeIDs);

    // Lookups of the record's objects; nullptr when it holds none.
    ServantModel* servant(int64_t id) const;
    WifeModel* wife(int64_t id) const;
    PropModel* prop(int64_t id) const;
    ChildModel* child(int64_t id) const;

    // Awards and costs.
    void award(const json& list);
    void reduce(const json& list);
    void unLockServant(int64_t servantID);
    static bool isHonorSay(int64_t propID);
    double getCurNumber(const json& format) const;
    std::string getFormatName(const json& format) const;
    static bool checkLimit(int64_t kind, double value);

    // Queries and figures.
    double getAttr(int64_t i);
    double getChildAttr(int64_t i) const;
    double getForce();
    double getBrains();
    double getPolitical();
    double getCharm();
    double getInfluence();
    double getFavor();
    double getFightValue(std::optional<double> soldier = std::nullopt,
                         std::optional<double> force = std::nullopt);
    std::string getOfficeName(std::optional<int64_t> officeLV = std::nullopt) const;
    const json& getOfficeCfg(std::optional<int64_t> officeLV = std::nullopt) const;
    const json& getNextOfficeCfg(std::optional<int64_t> officeLV = std::nullopt) const;
    bool getIsCanUp() const;
    const json& getVipConfig(std::optional<int64_t> vipLV = std::nullopt) const;
    double getEnergy() const;
    double getVitalityMax() const;
    double getPhysicalMax() const;
    static double getFoodMax() { return kResourceCap; }
    static double getMoneyMax() { return kResourceCap; }
    static double getSoldierMax() { return kResourceCap; }
    double getProducingNumber(int64_t id);
    double getProducingMax(int64_t item) const;
    double getProducingCoolTime();
    const json& getCurMapConfig(std::optional<int64_t> mapID = std::nullopt) const;
    const json& getPreMapConfig() const;
    std::vector<ServantModel*> getExistServants() const;
    std::vector<ServantModel*> getUnLockServant() const { return getExistServants(); }
    std::vector<ServantModel*> getExistServantByType(int64_t type) const;
    std::vector<PropModel*> getExistProps() const;
    std::vector<PropModel*> getClothProps() const;
    static std::vector<int64_t> getAllHonorProps();
    static int64_t getHonorID(int64_t id) { return id == 84 ? 0 : id; }
    int64_t getHonor();
    int64_t getSelkFigureID();
    int64_t getIsServantCallPort() const { return data.isServantCallPort; }
    void setIsServantCallPort(int64_t v) { data.isServantCallPort = v; }
    static std::optional<std::string> checkNickName(const std::string& text, int64_t max = 8);
    static std::optional<std::string> checkContent(const std::string& text);
    void initServerTime();

    // Figures and images, made on the stage until the caller inserts them. Without a
    // figure id the body is the player's own (figure, rank, title); with one, rank 1 and
    // title 0 unless given. A frame the sheet lacks is left out.
    engine::GroupPtr createBody(std::optional<int64_t> figureID = std::nullopt,
                                std::optional<int64_t> officeLV = std::nullopt,
                                std::optional<int64_t> honorID = std::nullopt) const;
    // Each absent argument is the player's own.
    std::shared_ptr<engine::Container> createHead(std::optional<int64_t> figureID = std::nullopt,
                                                  std::optional<int64_t> officeLV = std::nullopt,
                                                  std::optional<int64_t> honorID = std::nullopt) const;
    // Absent rank, title or VIP level: the player's own.
    std::shared_ptr<engine::Image> createOfficeNameImg(std::optional<int64_t> officeLV = std::nullopt) const;
    engine::GroupPtr createOfficeStamp(std::optional<int64_t> officeLV = std::nullopt) const;
    engine::ObjectPtr createOfficeOrTitel(std::optional<int64_t> officeLV = std::nullopt,
                                          std::optional<int64_t> honorID = std::nullopt) const;
    // Null when the id shows no title.
    std::shared_ptr<engine::Image> createHonorImg(std::optional<int64_t> honorID = std::nullopt) const;
    // Null when there is neither a title nor a VIP level above 0.
    engine::ObjectPtr createVipOrHonrImg(std::optional<int64_t> vipLV = std::nullopt,
                                         std::optional<int64_t> honorID = std::nullopt) const;
    static std::shared_ptr<DownloadProgress> createDownloadProgress() { return newDownloadProgress(); }

    // End of the game day in which a timed prop expires.
    static double propEnd(const PropModel& p);
    // A numeric field of the record by name (feature switches, resources); NaN for a
    // switch the login reply left out, none for an unknown name.
    std::optional<double> recordNum(std::string_view field) const;
    // Feature switch by name; nullptr for an unknown name.
    Switch* switchField(std::string_view name);

    static constexpr double kResourceCap = 999900000000;

private:
    void awardOne(const json& format, double count);
    void writeLog(const std::string& line) const;
    double now() const { return services.curTime ? services.curTime() : 0; }
    void bindEnv();

    const ServerData& serverData_;
    const ClientData& clientData_;
    NetCaller& net_;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
