#pragma once
// One prop (bag item) of the player: names, effect, award format and icon.
#include <cstdint>
#include <optional>
#include <string>

#include "client/model/modelEnv.hpp"

namespace client {

// A prop icon with its count; refresh rebuilds both.
class PropIconGroup : public engine::Group {
public:
    std::shared_ptr<engine::Text> imgNum;
    // count default: the player's current number of the prop.
    void refresh(std::optional<double> count = std::nullopt);

    ModelEnv* env = nullptr;
    int64_t propID = 0;
    engine::ObjectPtr icon;
};

class PropModel {
public:
    // Sets propID 1, name "", number 0, propVer 2 and propUrl "", keeping the other fields
    // the record holds.
    explicit PropModel(ModelEnv* env = nullptr, const json& record = nullptr);

    ModelEnv* env = nullptr;
    int64_t propID = 1;
    std::string name;
    double sort = 0;
    std::string effect;
    int64_t status = 0;
    int64_t isExpired = 0;
    double expiredSeconds = 0;
    double number = 0;
    double propVer = 2;
    std::string propUrl;
    double getTime = 0;

    void setPropID(int64_t id);
    std::string getPropName(std::optional<int64_t> id = std::nullopt) const;
    std::string getPropEffect(std::optional<int64_t> id = std::nullopt) const;
    json getPropFormat(std::optional<int64_t> id = std::nullopt) const;
    engine::GroupPtr createIcon(std::optional<int64_t> id = std::nullopt) const;
    std::shared_ptr<PropIconGroup> createIconWithNum(std::optional<int64_t> id = std::nullopt,
                                                     std::optional<double> count = std::nullopt) const;
};

}  // namespace client
