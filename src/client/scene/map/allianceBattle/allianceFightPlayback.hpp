#pragma once
// The alliance battle playback screen inside the battle overlay: the two alliances' banners
// over a dark arena, one fighter per side who fight pair by pair in stream order, the fight
// log written from the fighters' reports, and at the end a result panel with a replay and
// the damage ranking. Everything it shows was worked out before it opens (the model's
// tFightList, tFightStream, tHurtRank and isLeftWin); it never talks to the server.
//
// In skip mode `doPlay` works the whole stream through before it returns: no banner, VS
// sign or fighter figure shows and no sound plays; the log is complete and the result panel
// slides in at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/scene/map/allianceBattle/playbackFighter.hpp"
#include "engine/display.hpp"
#include "engine/scope.hpp"
#include "engine/scrollview.hpp"

namespace client {

class AllianceFightViewModel;
class Context;

class AllianceFightPlayback : public std::enable_shared_from_this<AllianceFightPlayback> {
public:
    using json = nlohmann::json;
    struct Hooks {
        engine::Group* parent = nullptr;     // the overlay group: the screen and its dialogs
        engine::Group* sceneView = nullptr;  // the scene's view: the replay's black layer
        std::function<engine::GroupPtr()> createLineUpBanner;
    };

    // `createPlaybackScreen`: the black layer and the screen in the parent, the arena for
    // the mode, the close button, the touch shield and the log. Nothing moves before doPlay.
    static std::shared_ptr<AllianceFightPlayback> create(Context& c, AllianceFightViewModel& model, bool isSkip,
                                                         Hooks hooks);
    AllianceFightPlayback(Context& c, AllianceFightViewModel& model) : c_(c), model_(model) {}

    // kind 1 the battle day, 0 the notice list; kept for the replay.
    void doPlay(int kind);
    void showFightAnimation(bool isSkip);
    void fightNotice();
    // The log row of one report; lisOver (0: the left team won) for "allOver".
    void refreshData(const PlaybackFighter* role, const std::string& phase, int lisOver = 0);
    void showHurtRanking();

    // What tests read.
    engine::Group* screen() const;
    engine::Group* arena() const;
    engine::Group* resultPanel() const;
    engine::Group* rankingDialog() const;
    // The log rows with their numbers ("3. 大人A成功击败…"), the opening lines first.
    const std::vector<std::string>& logRows() const { return rows_; }
    PlaybackFighter* fighter(int side) const;
    bool isSkip() const { return isSkip_; }
    int myType() const { return myType_; }
    bool ended() const { return ended_; }

private:
    struct Banner {
        std::weak_ptr<engine::Group> group;
        std::weak_ptr<engine::Text> count;
        size_t total = 0;
    };

    void createTeamBanner(int side);
    void scrollToUserID(int side, int64_t rollID, std::function<void()> listener, bool isSkip, int isOver);
    bool noFight() const;
    void playRecord(size_t index, std::function<void()> next);
    void playNext();
    void finishPlayback(int flag);
    void createResultPanel(int flag, bool noFight, engine::Group* parent);
    void replay();
    void close();
    void addRow(const std::string& text, const char* colour, double width, double size);
    void drawRankTab(engine::Group& content, int tab);
    const json& team(int side) const;
    std::string teamName(int side) const;
    std::string servantName(int64_t servantID) const;
    void playButton();

    Context& c_;
    AllianceFightViewModel& model_;
    engine::Scope scope_;
    Hooks hooks_;
    bool isSkip_ = false;
    bool noFight_ = false;
    bool ended_ = false;
    int myType_ = 1;
    size_t next_ = 0;
    // Skip mode runs the records in a loop: a record's end asks for the next one.
    bool driving_ = false, pending_ = false;
    int rowNum_ = 0;
    double rowY_ = 0;
    std::vector<std::string> rows_;
    std::weak_ptr<engine::DisplayObject> mask_, isMoved_, vs_, result_, ranking_;
    std::weak_ptr<engine::Group> screen_, arena_, log_, logContent_, opening_;
    std::weak_ptr<engine::ScrollView> logList_;
    Banner banners_[2];
    std::shared_ptr<PlaybackFighter> fighters_[2];
};

}  // namespace client
