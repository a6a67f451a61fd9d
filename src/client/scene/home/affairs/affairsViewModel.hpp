#pragma once
// The court affairs screen's view model: the affairs record of the enter request "030300"
// and of each answer "030301", the question of the current affair with the reward each
// answer shows, the local regain of one affair, and prop 21 through the shared item use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;
class PropModel;

class AffairsViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "030300";
    static constexpr const char* kAnswerCmd = "030301";
    static constexpr int64_t addTimesPropID = 21;
    // The interval when the client table has none.
    static constexpr double kDefaultCool = 1800;

    struct Affairs {
        double lastTimes = 0;
        double coolTime = 0;
        int64_t affairsID = 0;
        int64_t questionID = 0;
    };
    static const std::vector<std::string>& affairsFields();

    explicit AffairsViewModel(Context& c);

    Affairs affairs;

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    // affairs = fieldMapping of affairsFields and the reply's `affairs`.
    void mappingEnter(const json& reply) override;

    // A record with each name set to the value in the same place (null when missing).
    static json fieldMapping(const std::vector<std::string>& names, const json& values);
    void setAffairs(const json& values);

    PropModel* getAddTimesPropModel() const;
    // The question of the record in the affairs table; null when the table lacks it.
    const json& getQuestionConfig() const;
    // The answer's awards with the counts of this player now.
    json getAnswerAward(const json& answer) const;
    // Seconds between two affairs: `cool` of entry 4 of the client table producing.
    double interval() const;
    double getAffairsCoolTime() const;
    void addAffairsTimes();
    // The stock's cap: affairsMaxTimes of the player's office.
    double cap() const;

    void reqProgressAffairs(int64_t answerID, std::function<void(const json& reward)> done);
    void reqUseProp(std::function<void()> done, int n);

private:
    // Ends with the model: a reply that comes after it does nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    Context& c_;
};

}  // namespace client
