#pragma once
// One child of the player: training record, adult identity, marriage state and the spouse,
// decoded from the server's child rows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/modelEnv.hpp"

namespace client {

class ChildModel {
public:
    // Options of createChildBody; each absent one takes the object's own value.
    struct BodyOptions {
        std::optional<int64_t> identityID, imageID, isAdult, sex, lv;
        std::optional<std::string> nickName;
    };

    // A fresh record with the defaults; its family is a default spouse record.
    explicit ChildModel(ModelEnv* env = nullptr);

    ModelEnv* env = nullptr;
    int64_t childID = 0;
    std::string nickName;
    int64_t isAdult = 0;
    int64_t imageID = 0;
    int64_t sex = 0;
    double special = 0;
    int64_t trainTimes = 0;
    int64_t identityID = 0;
    int64_t lv = 0;
    int64_t mommy = 0;
    int64_t talentLV = 0;
    int64_t twinID = 0;
    int64_t requestID = 0;
    double exp = 0;
    double force = 0, brains = 0, political = 0, charm = 0;
    double trainTime = 0;
    int64_t status = 0;
    int64_t requestUserID = 0;
    double requestTime = 0;
    std::string requestName = "0";
    double marriageTime = 0;  // kept on spouse records
    // The spouse; a spouse record's own family is none.
    std::shared_ptr<ChildModel> family;

    void initData(const json& row);
    void initFamily(const json& spouseRow);
    double getTotalAttr() const;
    int64_t getMaxLV(std::optional<int64_t> talentLV = std::nullopt) const;
    bool getIsMarriage() const;
    std::optional<double> getNeedExp(std::optional<int64_t> lv = std::nullopt) const;
    WifeModel* getMommy() const;
    std::string getIdentityName(std::optional<int64_t> id = std::nullopt) const;
    const json& getIdentityConfig(std::optional<int64_t> id = std::nullopt) const;
    void calIdentityID();
    std::vector<ChildModel*> nonageChild() const;
    int playSound(std::optional<int64_t> childID = std::nullopt) const;
    std::string spaeckText(std::optional<int64_t> childID = std::nullopt) const;
    std::shared_ptr<engine::Image> createChildBody(const BodyOptions& options = {}) const;

private:
    struct Spouse {};
    ChildModel(ModelEnv* env, Spouse);
};

}  // namespace client
