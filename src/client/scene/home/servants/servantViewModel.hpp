#pragma once
// The servant screen's view model ("home.servantView"): the entry request with the
// servants' silver towards their next level, the roster order, the red-dot and promotion
// tests, and the requests of level-up, books, promotion, skills and halos with the local
// changes of their replies. The servant welcome of the shared interface plays voices here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;
class GFunc;
class ServantModel;
class BookModel;
class PropModel;

class ServantViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kScene = "home.servantView";
    static constexpr const char* kEnterCmd = "040100";
    static constexpr const char* kUpLvCmd = "040101";
    static constexpr const char* kBookPropCmd = "040102";
    static constexpr const char* kBookExpCmd = "040103";
    static constexpr const char* kPromoteCmd = "040104";
    static constexpr const char* kSkillCmd = "040105";
    static constexpr const char* kHaloCmd = "040106";

    // The miracle value of the last level-up reply; shared with the reply callbacks so
    // that a late reply never writes into a model that is gone.
    struct Data {
        double miracle = 0;
    };

    explicit ServantViewModel(Context& c) : c_(c) {}

    const Data& d() const { return *d_; }

    // "040100" once between two role logins; later openings call back at once with nothing.
    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    // Each row [servantID, exp] of `servant` sets that servant's exp; rows of servants
    // the record lacks are skipped.
    void mappingEnter(const json& reply) override;

    std::vector<ServantModel*> getUnLockServantsBySort() const;
    bool isCanUpSkill(int64_t servantID) const;
    bool isCanUpBookByExp(int64_t servantID) const;
    bool isCanShowRed(int64_t servantID) const;
    // At the level cap, a next rank, and every item of its needFormat held.
    bool isCanUpHonnor(int64_t servantID) const;

    // Plays "servant<id>" and gives its channel; nothing when no effect played.
    std::optional<int> getVoice(int64_t servantID);

    // "040101": info [level, exp, silver, miracle]; a short info keeps what it lacks.
    void reqUpServantLV(int64_t servantID, std::function<void()> done);
    static std::vector<std::string> getWarmHintText() { return {"经营商产可以获得大量银两哦！"}; }

    // The player's prop that raises books of the specialty; null when he has no record of it.
    PropModel* getStrongBookProp(int64_t specialtyID) const;
    // Rows of bookExp by star.
    std::map<int64_t, json> getBookExpUpConfig() const;
    // The book-experience cost of one level of a book of that star; none without a row.
    std::optional<double> bookExpCost(int64_t star) const;
    // "040102": info [book level, prop count]; done(true) when the level rose. The book is
    // the first of the servant's books with that id.
    void reqUpBookLv(int64_t servantID, int64_t bookID, int64_t propID, std::function<void(bool)> done);
    // "040103": info [book level, book experience]; done(whether the level changed).
    void reqBookUPByExp(int64_t servantID, int64_t bookID, std::function<void(bool)> done);

    // "040104": the needed items go, the rank rises by one, `reward` is applied.
    void reqPromote(int64_t servantID, const json& needFormat, std::function<void()> done);

    // "040105": info [skill experience, skill rows]; done(new level - old level). Rows of
    // skills without a servantSkill row are left out.
    void reqUpSkill(int64_t skillType, int64_t servantID, std::function<void(int64_t)> done);
    // "040106": the halo's level + 1 and its cost taken from the player record.
    void reqUpHaloLV(int64_t servantID, int64_t haloID, const json& award, std::function<void()> done);

    // An award format given as itself or as a list whose first entry is the format.
    static const json& oneFormat(const json& format);

private:
    ServantModel* servant(int64_t id) const;

    Context& c_;
    std::shared_ptr<Data> d_ = std::make_shared<Data>();
};

// The model alone, for the shared interface without the screens.
void registerServantViewModel(GFunc& f, Context& c);

}  // namespace client
