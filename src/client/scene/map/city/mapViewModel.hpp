#pragma once
// The city map's view model: the building table, the gates of the gated buildings with
// their lock texts, the asynchronous red-dot refresh "030102", the raid window and the
// gift-code request "091000" with its cool-down. It has no enter request.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/viewModel.hpp"

namespace client {

class Context;

// One building of the city, in city points from the city's top-left corner.
struct MapBuilding {
    int id;
    const char* row;    // a label only
    const char* scene;  // the scene it opens
    double x, y;
    double plateX, plateY;                // the name plate's offset from the building
    double tapW, tapH, tapX, tapY;        // the tap area around the centre, shifted
    const char* featureSwitch;            // "" when the building is always drawn
    int notice;                           // the unlock notice, 0 for none
    double noticeX;                       // the city's offset while the notice shows
    bool gated() const { return notice != 0; }
};

class MapViewModel : public ViewModel {
public:
    using json = nlohmann::json;
    static constexpr const char* kName = "map.mapView";
    static constexpr const char* kRedCmd = "030102";
    static constexpr const char* kCDKeyCmd = "091000";
    static constexpr double kCDKeyCoolSeconds = 5;
    // Where info[1..10] of the red-dot reply go among the red-dot flags (from 1).
    static constexpr size_t kRedSlots[10] = {2, 5, 8, 9, 10, 14, 15, 16, 17, 18};
    static const std::vector<MapBuilding>& buildings();
    static const MapBuilding* building(int id);

    explicit MapViewModel(Context& c) : c_(c) {}

    // Sends "030102" outside the queue; on success stores the flags it holds and the
    // claimed VIP tiers, then calls back.
    void reqRed(std::function<void()> callback);
    // Writes a red-dot reply's info into the run's flags (a short info sets only its own).
    void mappingRed(const json& info);

    // The game time lies strictly inside today's wave or boss window.
    bool isOpenRaid() const;

    // The building's gate, asked of its feature's model; true for an ungated one.
    bool getIsOpen(const MapBuilding& b) const;
    // Whether the building is drawn at all (its feature switch is not 0).
    bool isShown(const MapBuilding& b) const;
    // The toast of a closed gate.
    std::string lockText(const MapBuilding& b) const;

    // The gift code: false (nothing sent) while the cool-down runs. On the reply, codeStat
    // 0 applies the awards; any other value starts the cool-down; then onReply(codeStat,
    // awards).
    bool reqCDKey(const std::string& code, std::function<void(int64_t codeStat, const json& awards)> onReply);
    // The toast of a gift-code result; "" for a code with none.
    static std::string cdKeyText(int64_t codeStat);

private:
    double now() const;
    Context& c_;
};

}  // namespace client
