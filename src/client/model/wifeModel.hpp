#pragma once
// One wife of the player: favour, charm and experience; skills that unlock at favour
// thresholds and add bonuses to named servants; her children, lines, sound and pictures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/modelEnv.hpp"

namespace client {

class WifeModel {
public:
    struct Skill {
        double favor = 0;  // favour needed to unlock it
        std::string name;
        json effectFormat = json::array();  // [1, servantID, attribute set, mode, -, amount per level]
        int64_t maxLV = 0;
        int64_t skillID = 0;
        int64_t skillType = 0;
        int64_t lv = 1;
    };

    // Defaults, keeping the fields the record already holds.
    explicit WifeModel(ModelEnv* env = nullptr, const json& record = nullptr);

    ModelEnv* env = nullptr;
    int64_t isLock = 1;
    int64_t wifeID = 0;
    std::string name;
    double favor = 1;
    double charm = 1;
    double daySexual = 0;
    double exp = 0;
    std::string unLock;
    std::vector<std::shared_ptr<ChildModel>> childs;
    std::string info;
    std::vector<Skill> skill;
    double place = 1;
    std::string sIdentity;

    void setWifeID(int64_t id);
    void setFavor(double v);
    void initSkill(const json& list);  // [[k, level], ...] of the wife row
    void setUnLock();
    void addChild(const std::shared_ptr<ChildModel>& child);
    void callSkill() const;

    std::string getWifeName(std::optional<int64_t> id = std::nullopt) const;
    double getWifeExp(std::optional<int64_t> id = std::nullopt) const;
    int playSound(std::optional<int64_t> id = std::nullopt) const;
    std::vector<std::string> getAllSpeackText(std::optional<int64_t> id = std::nullopt) const;
    std::string getSpaeckText(std::optional<int64_t> id = std::nullopt) const;

    std::shared_ptr<engine::Image> createFullBody(std::optional<int64_t> id = std::nullopt) const;
    std::shared_ptr<engine::Image> createFullStripBody(std::optional<int64_t> id = std::nullopt) const;
    std::shared_ptr<engine::Image> createFullHead(std::optional<int64_t> id = std::nullopt) const;
    std::shared_ptr<engine::Image> createNameImg(std::optional<int64_t> id = std::nullopt) const;
    engine::GroupPtr createHeadIcon(std::optional<int64_t> id = std::nullopt) const;

    // Attribute indexes of a skill's attribute set (empty for an unknown set).
    static std::vector<int64_t> attrsOfSet(int64_t set);
};

}  // namespace client
