#pragma once
// One servant of the player: record, attribute formulas, caps and pictures. Attributes are
// not part of the server row; they are computed on demand from books, pills, group, halos
// and wife bonuses.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/model/bookModel.hpp"
#include "client/model/modelEnv.hpp"
#include "client/model/servantSkillModel.hpp"

namespace client {

// Attribute index: 1 force, 2 brains, 3 political, 4 charm. "" for any other index.
std::string attrName(int64_t i);

// A servant's card: the group and the parts screens change later.
class ServantCard : public engine::Group {
public:
    engine::ObjectPtr imgName;  // the name text
    engine::ObjectPtr mask;     // the name plate
    engine::ObjectPtr txtLv;    // the level text
    engine::ObjectPtr imgLvBg;  // the level plate
};

// A group whose fill colour tints the picture it holds.
class TintGroup : public engine::Group {
public:
    std::shared_ptr<engine::Image> image;
    void setFillColor(double r, double g, double b, double a = 1);
};

class ServantModel {
public:
    // Fractions of the group bonus by the number of owned servants of the type.
    static constexpr std::array<double, 4> tAdd4{0.15, 0.3, 0.45, 0.6};
    static constexpr std::array<double, 5> tAdd5{0.2, 0.4, 0.6, 0.8, 1};

    struct Pill {
        int64_t propID = 0;
        int64_t count = 0;
    };
    struct Halo {
        int64_t haloID = 0;
        int64_t haloLV = 0;
    };
    // getAttr: the floored total, then unrounded the aptitude-and-level part, the pills,
    // the wife skills and the group plus halo bonus.
    struct AttrParts {
        double total = 0;
        double aptitude = 0;
        double pills = 0;
        double wife = 0;
        double groupAndHalo = 0;
    };

    // Defaults, keeping the fields the record already holds; the last chat pick, the wife
    // bonuses, books and halos always start at their defaults.
    explicit ServantModel(ModelEnv* env = nullptr, const json& record = nullptr);

    ModelEnv* env = nullptr;
    int64_t isLock = 1;
    int64_t servantID = 0;
    std::string name;
    int64_t lv = 1;
    double exp = 0;
    int64_t specialtyID = 0;
    double force = 0, brains = 0, political = 0, charm = 0;
    int64_t honorID = 1;
    double bookExp = 0;
    double skillExp = 0;
    std::map<int64_t, ServantSkillModel> skills;
    std::vector<std::string> tChat{"何人胆敢与吾争锋！"};
    int64_t lastChat = 0;
    int64_t servantType = 0;
    double sort = 0;
    double wifeForce = 0, wifeBrains = 0, wifePolitical = 0, wifeCharm = 0;
    double wifeForceAdd = 0, wifeBrainsAdd = 0, wifePoliticalAdd = 0, wifeCharmAdd = 0;
    std::vector<Pill> props;
    std::vector<BookModel> books;
    std::vector<Halo> halos;

    // Record filling.
    void setServantID(int64_t id);
    void setProps(const json& list);  // pill list [[propID, count], ...] of a server row
    void initBooks(const json& list);
    void initSkills(const json& list);
    void initHalo(const json& list);

    // Values.
    double getBookTotalAttr() const;
    double getBookAttr(int64_t i) const;
    AttrParts getAttr(int64_t i);
    double getTotalAttr();
    double getSoldier() const;
    double getFightValue(std::optional<int64_t> id = std::nullopt) const;
    double getCritRatio() const;
    double getCritAdd() const;
    std::string getName(std::optional<int64_t> id = std::nullopt) const;
    std::string getSpecialtyName(std::optional<int64_t> id = std::nullopt) const;
    json getBriefBooks() const;
    const json& getCurLvConfig(std::optional<int64_t> lv = std::nullopt) const;
    const json& getNextLvConfig(std::optional<int64_t> lv = std::nullopt) const;
    std::optional<int64_t> getMaxLv() const;
    const json& getHonorConfig(std::optional<int64_t> honorID = std::nullopt) const;
    std::optional<int64_t> getBookMaxLV(std::optional<int64_t> honorID = std::nullopt) const;
    bool getIsHadHonorAdd(std::optional<int64_t> type = std::nullopt) const;
    std::string getHaloTableToStr(const json& effectFormat) const;
    std::string getRandomChat();
    void printWifeAdd() const;

    // Wife bonus fields by attribute index (nullptr for another index).
    double* wifeFlat(int64_t i);
    double* wifePercent(int64_t i);

    // Pictures; the id defaults to the object's own.
    std::shared_ptr<ServantCard> newCardImg(std::optional<int64_t> id = std::nullopt) const;
    engine::GroupPtr createHead(std::optional<int64_t> id = std::nullopt) const;
    engine::GroupPtr createHeadIcon(std::optional<int64_t> id = std::nullopt, const json& unused = nullptr) const;
    std::shared_ptr<TintGroup> createFullBody(std::optional<int64_t> id = std::nullopt) const;
    std::shared_ptr<engine::Image> createHalfBody(std::optional<int64_t> id = std::nullopt) const;
    engine::ObjectPtr createImageName(std::optional<int64_t> id = std::nullopt, const std::string& folder = "name1") const;
    engine::ObjectPtr createImageInfo(std::optional<int64_t> id = std::nullopt) const;

private:
    double* attrField(int64_t i);
};

}  // namespace client
