#pragma once
// What the model classes read from the rest of the client: the configuration tables, the
// client tables, the player record and a few services of other modules. The player record
// owns one environment and hands its address to every model object it makes; a test fills
// one with its own tables. A hook left empty answers "absent" (or does nothing).
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/mappedTable.hpp"
#include "engine/display.hpp"

namespace client {

using json = nlohmann::json;

class ServantModel;
class WifeModel;
class ChildModel;
class PropModel;

struct ModelEnv {
    // serverData.data.<name>: a mapped configuration table (rows keyed by position or id).
    std::function<const cfg::Table&(std::string_view name)> configTable;
    // clientData.data.<name>: a client constant table (servantProps, book ...).
    std::function<const json&(std::string_view name)> clientTable;

    // The player record (userModel.data): its objects by id, nullptr when it has none.
    std::function<ServantModel*(int64_t servantID)> servant;
    std::function<WifeModel*(int64_t wifeID)> wife;
    std::function<PropModel*(int64_t propID)> prop;
    std::function<ChildModel*(int64_t childID)> child;
    // All children of the record in id order.
    std::function<std::vector<ChildModel*>()> childs;
    // Stores a child in the record's childs under its childID.
    std::function<void(const std::shared_ptr<ChildModel>&)> storeChild;
    // A numeric field of the record (feature switches such as isOpenServantHonor).
    std::function<double(std::string_view field)> recordNum;
    // userModel.getExistServantByType.
    std::function<std::vector<ServantModel*>(int64_t type)> existServantByType;
    // userModel.initWifeAdd.
    std::function<void()> initWifeAdd;

    // Services of other modules.
    std::function<int(const std::string& name)> playEffect;           // gMusic.playEffect: the channel
    std::function<void(const std::string& line)> debugPrint;          // gDebug output
    // The prop-icon loader of the download caches: the downloaded icon or a placeholder.
    std::function<engine::ObjectPtr(const PropModel& prop)> propIcon;
    // Widget kit: a nine-slice image of a size, and a stroke text.
    std::function<engine::ObjectPtr(const std::string& path, double w, double h)> nineSlice;
    struct StrokeText {
        std::string text;
        double fontSize = 24;
        engine::Color color{1, 1, 1, 1};
        engine::Color stroke{0, 0, 0, 1};
    };
    std::function<engine::ObjectPtr(const StrokeText&)> strokeText;
    // A uniform whole number from lo to hi (both included).
    std::function<int64_t(int64_t lo, int64_t hi)> random;

    // Safe readers over the hooks above.
    const cfg::Table& config(std::string_view name) const;
    const json& clientData(std::string_view name) const;
    // Row `id` of a configuration table (1-based position or id key); null when absent.
    const json& configRow(std::string_view name, int64_t id) const;
    ServantModel* playerServant(int64_t id) const { return servant ? servant(id) : nullptr; }
    WifeModel* playerWife(int64_t id) const { return wife ? wife(id) : nullptr; }
    PropModel* playerProp(int64_t id) const { return prop ? prop(id) : nullptr; }
    ChildModel* playerChild(int64_t id) const { return child ? child(id) : nullptr; }
    std::vector<ChildModel*> playerChilds() const;
    double record(std::string_view field, double def) const { return recordNum ? recordNum(field) : def; }
    size_t countServantsByType(int64_t type) const;
    void recomputeWifeAdd() const { if (initWifeAdd) initWifeAdd(); }
    int sound(const std::string& name) const { return playEffect ? playEffect(name) : 0; }
    void debug(const std::string& line) const { if (debugPrint) debugPrint(line); }
    int64_t draw(int64_t lo, int64_t hi);

    // Appends the names of the empty slots the client needs; true when there are none.
    bool complete(std::vector<std::string>& missing) const;

private:
    std::minstd_rand rng_{20160101};  // used only when `random` is not set
};

// The shared null answer of absent rows.
const json& absentRow();
// Element `id` of a list or id-keyed map (1-based); null when absent or id is not above 0.
const json& rowAt(const json& table, int64_t id);
const json& rowAt(const cfg::Table& table, int64_t id);

// Row walking of a mapped table: a list, or an object keyed "1".."n"; stops at the first gap.
void forEachRow(const json& table, const std::function<void(const json& row)>& fn);
void forEachRow(const cfg::Table& table, const std::function<void(const json& row)>& fn);

// The default font of every text.
inline constexpr const char* kDefaultFont = "assets/pglh.ttf";

// Display helpers the pictures share.
bool imageExists(const std::string& path);
std::shared_ptr<engine::Image> makeImage(engine::Group* parent, const std::string& path);

}  // namespace client
