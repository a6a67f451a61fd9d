/*
 * Holds a book's state as plain public fields, with the derived values computed on each call and
 * not stored, so a changed field shows at once. Optional arguments let a caller ask about another
 * level, star or book without touching this one.
 */
#pragma once
// One book of a servant: aptitude in one specialty per level, capped by the owner's rank.
#include <cstdint>
#include <optional>
#include <string>

#include "client/model/modelEnv.hpp"

namespace client {

class BookModel {
public:
    // Defaults, keeping the fields the record already holds.
    explicit BookModel(ModelEnv* env = nullptr, const json& record = nullptr);

    // Borrowed, not owned: it must outlive the book. It may be null, and then table lookups find
    // nothing.
    ModelEnv* env = nullptr;
    int64_t bookID = 0;
    std::string name;
    int64_t bookLV = 1;
    int64_t specialtyID = 0;
    int64_t star = 0;
    // Attribute points per level; getAttr multiplies it by the level.
    double aptitude = 0;
    // Key to the owner, whose rank sets the level cap and whose bookExp pays for upgrades.
    int64_t servantID = 0;
    std::string content;

    void setBookID(int64_t id);
    double getAttr(std::optional<int64_t> lv = std::nullopt) const;
    std::string getSpecialtyName(std::optional<int64_t> id = std::nullopt) const;
    std::string getBookEffectInfo() const;
    std::optional<double> getBookUpRatio(std::optional<int64_t> star = std::nullopt) const;
    std::optional<int64_t> getBookMaxLV() const;
    std::optional<double> getBookUpNeedExp() const;
    bool getIsCanUpByExp() const;

    std::shared_ptr<engine::Image> createIcon(std::optional<int64_t> id = std::nullopt,
                                              std::optional<double> size = std::nullopt) const;
    std::shared_ptr<engine::Image> createIconWithBg(std::optional<int64_t> id = std::nullopt,
                                                    std::optional<double> size = std::nullopt) const;
    std::shared_ptr<engine::Image> bookUp(std::optional<int64_t> id = std::nullopt,
                                          std::optional<double> size = std::nullopt) const;
    engine::GroupPtr createStar(std::optional<int64_t> star = std::nullopt) const;

private:
    int64_t specialtyOf(std::optional<int64_t> id) const;
};

}  // namespace client
