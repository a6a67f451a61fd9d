#pragma once
// The production screen's view model: the three stocks of money, food and soldiers with
// their regeneration, the enter request "030200", a single collection "030201" with its
// local refusals and the one-key collection "030202".
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;

class ProducingViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kEnterCmd = "030200";
    static constexpr const char* kProgressCmd = "030201";
    static constexpr const char* kOneKeyCmd = "030202";
    static constexpr int kRows = 3;

    // One stock: collections available, game time of its last regeneration, and whether
    // its last collection was lucky (above 0).
    struct Row {
        double count = 0;
        double lastTime = 0;
        double lucky = 0;
    };
    struct Data {
        std::array<Row, kRows> producing{};
        std::array<int64_t, kRows> indexToResIndex{2, 3, 1};
    } d;

    // What the one-key reply gave, by row.
    struct OneKey {
        std::array<double, kRows> gains{};
        std::array<double, kRows> flights{};
        int lucky = 0;
    };

    explicit ProducingViewModel(Context& c);

    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override;
    // producing = the reply's info; a missing row or slot reads 0.
    void mappingEnter(const json& reply) override;

    // The resource id of a row (1 to 3); 0 outside.
    int64_t getResourseIndex(int row) const;
    // Row (1 to 3) of a resource id; 0 for an unknown id.
    int rowOfResource(int64_t resID) const;
    Row* row(int n);
    // Seconds until the row's next regeneration (0 or less when due).
    double getProducingCool(int row);
    // `multiple` of the first row of the miracle table (1 when absent).
    double luckyMultiple() const;

    // Collects one of the row's stock; done(amount, multiple) after the reply. A refusal is
    // a toast and sends nothing.
    void reqProgress(int64_t typeID, int itemIndex, std::function<void(double amount, double multiple)> done);
    // Collects every stock; the caller tested the counts.
    void reqOneKey(std::function<void(const OneKey&)> done);
    // Applies a one-key reply's info.
    OneKey applyOneKey(const json& info);

    std::function<void(const std::string&)> toast;

private:
    // Ends with the model: a reply that comes after it does nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    static Row rowOf(const json& r);
    double now() const;
    Context& c_;
};

}  // namespace client
