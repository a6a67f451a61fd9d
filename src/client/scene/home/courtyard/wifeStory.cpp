/*
 * Turns the story document into a map from wife id to story, which the home screen looks up by the
 * ids of its unlocked wives. load fetches the document through requireFix, with the file on disk
 * as the built-in source, and hands it to parse.
 */
#include "client/scene/home/courtyard/wifeStory.hpp"

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/hotModel/requireFix.hpp"
#include "client/util/loose.hpp"

namespace client::wifeStory {

std::map<int64_t, WifeStory> parse(const nlohmann::json& doc) {
    std::map<int64_t, WifeStory> out;
    for (const nlohmann::json& s : loose::list(doc)) {
        WifeStory story;
        story.wifeID = loose::integer(loose::get(s, "wifeID"));
        for (const nlohmann::json& l : loose::list(loose::get(s, "lines"))) {
            WifeStoryLine line;
            line.roleName = loose::str(l, "roleName");
            line.roleImg = loose::str(l, "roleImg");
            // Left unset when the key is missing, because showLine takes a set id as a wife
            // speaking.
            if (const nlohmann::json& w = loose::get(l, "wifeID"); !w.is_null()) line.wifeID = loose::integer(w);
            line.roleScale = loose::num(l, "roleScale", 1);
            line.text = loose::textAt(loose::get(l, "plain"), 1);
            story.lines.push_back(std::move(line));
        }
        // When two entries have the same wife id, the later one wins.
        if (story.wifeID > 0 && !story.lines.empty()) out[story.wifeID] = std::move(story);
    }
    return out;
}

std::map<int64_t, WifeStory> load(Context& c) {
    const std::string path = c.engine.paths.resource + "/" + kDocument;
    // An unreadable file counts as an empty list, which gives no stories, so wives get only their
    // cards.
    return parse(requireFix::require(
        c.hotMod.get(), kModule, [&] { return ClientData::readDocument(path).value_or(nlohmann::json::array()); },
        [&c](const std::string& line) {
            if (c.gDebug) c.gDebug->print(line);
        }));
}

}  // namespace client::wifeStory
