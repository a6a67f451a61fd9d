/*
 * Models reach everything outside themselves through the functions of a ModelEnv, and World binds
 * these to its own public members. A test fills tables and maps, creates models on the address of
 * env, calls them, and then reads the recorders. Lookups go to the members at the time of the
 * call, so later changes count too. As models keep that address, the world has to outlive their
 * use. ArtFolder serves the tests in which it matters whether a picture exists on disk.
 */
#pragma once
// A small world for the model classes: configuration and client tables as JSON, the
// player's objects in maps, and recorders for sounds and debug lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/model/bookModel.hpp"
#include "client/model/childModel.hpp"
#include "client/model/modelEnv.hpp"
#include "client/model/propModel.hpp"
#include "client/model/servantModel.hpp"
#include "client/model/servantSkillModel.hpp"
#include "client/model/wifeModel.hpp"

namespace model_test {

using client::json;

struct World {
    json config = json::object();
    json client = json::object();
    // Group bonuses are on by default and halo bonuses off, so a halo test has to turn its switch
    // on first.
    json record = {{"isOpenServantHonor", 1}, {"isOpenServantIntensify", 0}};
    std::map<int64_t, std::shared_ptr<client::ServantModel>> servants;
    std::map<int64_t, std::shared_ptr<client::WifeModel>> wives;
    std::map<int64_t, std::shared_ptr<client::PropModel>> props;
    std::map<int64_t, std::shared_ptr<client::ChildModel>> childs;
    std::vector<std::string> debugLines, sounds;
    std::vector<int64_t> draws;  // scripted random numbers, used in order
    // Index of the next scripted number. It just moves forward, and past the end random answers
    // its lower bound.
    size_t drawn = 0;
    int wifeAddRuns = 0;
    client::ModelEnv env;

    World() {
        // Keyed by the id as text. The value is per pill, so two of pill 5 add 1000.
        client["servantProps"] = {
            {"5", {{"propID", 5}, {"value", 500}, {"specialtyID", 1}}},
            {"6", {{"propID", 6}, {"value", 500}, {"specialtyID", 2}}},
            {"9", {{"propID", 9}, {"value", 1000}, {"specialtyID", 1}}},
            {"49", {{"propID", 49}, {"value", 100}, {"specialtyID", 1}}},
        };
        // The row order matches the ids, so a lookup by position and one by specialtyID agree.
        config["specialty"] = json::array({{{"specialtyID", 1}, {"name", "武力"}},
                                           {{"specialtyID", 2}, {"name", "智力"}},
                                           {{"specialtyID", 3}, {"name", "政治"}},
                                           {{"specialtyID", 4}, {"name", "魅力"}}});
        env.configTable = [this](std::string_view n) -> const client::cfg::Table& {
            // The view is built anew at every lookup, so a table changed after its first use is
            // seen. Map nodes do not move, so the returned reference stays valid, but the next
            // lookup of the same name changes what it refers to.
            return views_.insert_or_assign(std::string(n), client::cfg::Table::viewOf(tableOf(config, n))).first->second;
        };
        env.clientTable = [this](std::string_view n) -> const json& { return tableOf(client, n); };
        env.servant = [this](int64_t id) { return find(servants, id); };
        env.wife = [this](int64_t id) { return find(wives, id); };
        env.prop = [this](int64_t id) { return find(props, id); };
        env.child = [this](int64_t id) { return find(childs, id); };
        // Ordered by ascending id, because the map is.
        env.childs = [this] {
            std::vector<client::ChildModel*> out;
            for (auto& [id, c] : childs) out.push_back(c.get());
            return out;
        };
        // Filed under the id the child has now. A child already stored there is replaced, and a
        // later change of id does not move the entry.
        env.storeChild = [this](const std::shared_ptr<client::ChildModel>& c) { childs[c->childID] = c; };
        // A switch that is not in the record reads as 0, which means off.
        env.recordNum = [this](std::string_view f) { return record.value(std::string(f), 0.0); };
        env.existServantByType = [this](int64_t type) {
            std::vector<client::ServantModel*> out;
            // Servants count as owned when isLock is 0, so locked ones are left out of the group.
            for (auto& [id, s] : servants)
                if (s->isLock == 0 && s->servantType == type) out.push_back(s.get());
            return out;
        };
        env.initWifeAdd = [this] { ++wifeAddRuns; };
        env.playEffect = [this](const std::string& n) {
            sounds.push_back(n);
            // A fixed value, so tests can tell that a model passes on the result of the call.
            return 7;
        };
        env.debugPrint = [this](const std::string& l) { debugLines.push_back(l); };
        // The upper bound is ignored, so a script has to stay within the range the model asks for.
        env.random = [this](int64_t lo, int64_t) { return drawn < draws.size() ? draws[drawn++] : lo; };
    }
    // The functions in env hold this world's address. A copy would go on reading the tables and
    // maps of the first one.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Adding an id twice replaces the earlier servant, and references to it must not be used after
    // that. Fields are set directly, so no configuration row is needed.
    client::ServantModel& addServant(int64_t id, int64_t lv = 1, int64_t type = 0, bool owned = true) {
        auto s = std::make_shared<client::ServantModel>(&env);
        s->servantID = id;
        s->lv = lv;
        s->servantType = type;
        s->isLock = owned ? 0 : 1;
        servants[id] = s;
        return *s;
    }
    // A book of the servant feeding `specialty` with aptitude × level.
    static void giveBook(client::ServantModel& s, int64_t specialty, double aptitude, int64_t level) {
        // Fills the fields by hand rather than through setBookID, so the tests need no book table.
        // The servant keeps its own copy.
        client::BookModel b(s.env);
        b.specialtyID = specialty;
        b.aptitude = aptitude;
        b.bookLV = level;
        b.servantID = s.servantID;
        s.books.push_back(b);
    }

private:
    // The configuration tables as the models read them: views of `config`.
    std::map<std::string, client::cfg::Table, std::less<>> views_;
    static const json& tableOf(const json& all, std::string_view n) {
        static const json none;  // immutable answer for an absent table
        // Looks up with find because reading an absent key of a constant JSON object with [] is
        // not allowed.
        auto it = all.find(std::string(n));
        return it == all.end() ? none : *it;
    }
    // Gives a plain pointer that owns nothing, or null for an unknown id. The map keeps the object
    // alive.
    template <class M>
    static typename M::mapped_type::element_type* find(M& m, int64_t id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : it->second.get();
    }
};

// A resource folder with tiny images at the given paths (1x1 BMP files).
struct ArtFolder {
    std::filesystem::path dir;
    explicit ArtFolder(const std::vector<std::string>& paths) {
        // Process id, object address and a hash of the first path make up the name, so parallel
        // test runs and folders alive at the same time do not share a directory.
        dir = std::filesystem::temp_directory_path() /
              ("model_art_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
               std::to_string(std::hash<std::string>{}(paths.empty() ? "" : paths.front())));
        for (const auto& p : paths) {
            auto full = dir / p;
            // Opening a file for writing does not create its parent folders.
            std::filesystem::create_directories(full.parent_path());
            std::ofstream out(full, std::ios::binary);
            // 1x1 24-bit BMP.
            const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                         1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0b, 0, 0, 0x13,
                                         0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
            out.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
        }
    }
    ~ArtFolder() {
        // With an error code the removal reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace model_test
