#pragma once
// The stories that the home screen plays when a wife joins the household: a data document
// ("assets/data/wifeStory.json", module "data.wifeStory", replaceable by a patch) holding
// one story per wife, each a list of lines with its speaker.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

class Context;

struct WifeStoryLine {
    std::string roleName;            // "" for narration
    std::string roleImg;             // "" for the player's own figure
    std::optional<int64_t> wifeID;   // the wife is the speaker
    double roleScale = 1;            // extra scale of the speaker's picture
    std::string text;
};

struct WifeStory {
    int64_t wifeID = 0;
    std::vector<WifeStoryLine> lines;
};

namespace wifeStory {

constexpr const char* kDocument = "assets/data/wifeStory.json";
constexpr const char* kModule = "data.wifeStory";

// Stories by wife id; entries without a wife id or without lines are left out.
std::map<int64_t, WifeStory> parse(const nlohmann::json& doc);
// The built-in document, or its patched replacement, parsed.
std::map<int64_t, WifeStory> load(Context& c);

}  // namespace wifeStory
}  // namespace client
