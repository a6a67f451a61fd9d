/*
 * Maps names to sound files, loads each clip once and plays it on a channel chosen by its kind.
 * The play methods check the name in the fixed tables, fetch the clip through the matching load
 * method and hand it to the engine's back end. All of them reach the back end through sound(),
 * which also keeps the three caches tied to the back end that made their clips. currentBGM_
 * remembers the last track started, so that asking for it again changes nothing.
 */
#include "client/gamelib/gMusic.hpp"

namespace client {

namespace {
using Table = std::map<std::string, std::string>;

// Joins 27 single sounds and 98 numbered ones (7 + 23 + 47 + 21) into the 125 names. A name here
// is what callers pass to playEffect, so renaming a key breaks them.
Table makeEffects() {
    Table t;
    const char* common[][2] = {
        {"button", "button.wav"},       {"get", "get.wav"},
        {"get1", "get1.wav"},           {"seal", "seal.wav"},
        {"start", "start.wav"},         {"fight", "fight.wav"},
        {"fight_success", "fight_success.wav"}, {"fight_fail", "fight_fail.wav"},
        {"up_success", "up_success.wav"}, {"up_fail", "up_fail.wav"},
        {"up_bgm", "up_bgm.mp3"},       {"bookLvUp", "bookLvUp.wav"},
        {"prisonerHit", "prisonerHit.mp3"}, {"raidHit", "raidHit.wav"},
        {"raidHit2", "raidHit2.wav"},   {"findBeauty", "findBeauty.wav"},
        {"findHouse", "findHouse.wav"}, {"miracle", "miracle.wav"},
        {"weiwu", "weiwu.mp3"},         {"wife", "wife.mp3"},
        {"flyup", "flyup.mp3"},         {"drop", "drop.mp3"},
        {"rain", "rain.mp3"},           {"joinFeast", "joinFeast.mp3"},
        {"boat", "boat.wav"},           {"goldDrop", "goldDrop.mp3"},
        {"kesou", "kesou.mp3"},
    };
    for (const auto& e : common) t[e[0]] = std::string("assets/music/common/") + e[1];
    // A run of numbered files: word + number is the key, and the number alone is the file name.
    // For child and 0 the entry is "child0" -> "assets/music/child/0.mp3". Both first and last are
    // included, and child is the one run that starts at 0.
    struct Family {
        const char* word;
        const char* folder;
        const char* ext;
        int first, last;
    };
    const Family families[] = {
        {"fight_effect", "fight_effect", ".wav", 1, 7},
        {"wife", "wife", ".mp3", 1, 23},
        {"servant", "servant", ".mp3", 1, 47},
        {"child", "child", ".mp3", 0, 20},
    };
    for (const auto& f : families)
        for (int n = f.first; n <= f.last; ++n)
            t[f.word + std::to_string(n)] = std::string("assets/music/") + f.folder + "/" + std::to_string(n) + f.ext;
    return t;
}

Table makeTracks() {
    Table t;
    const char* names[] = {"login", "home", "map", "card", "story_begin", "college", "prisoner", "raid",
                           "raidFight", "yamen", "yamenFight", "find", "palace", "alliance", "multiActive"};
    for (const char* n : names) t[n] = std::string("assets/music/bgm/") + n + ".mp3";
    // The one track whose file is not named after its key.
    t["feast"] = "assets/music/bgm/feastBGM.mp3";
    return t;
}
}  // namespace

const std::map<std::string, std::string>& GMusic::effectData() {
    static const Table t = makeEffects();
    return t;
}

const std::map<std::string, std::string>& GMusic::bgmData() {
    static const Table t = makeTracks();
    return t;
}

GMusic::GMusic(engine::Engine& e) : e_(e) { init(); }

// Compares the back end with the one the caches were filled from and empties them when it differs.
// May answer null, which callers have to test.
engine::Sound* GMusic::sound() {
    engine::Sound* s = e_.sound.get();
    if (s != cachedFor_) {
        effectDataCache.clear();
        bgmDataCache.clear();
        otherDataCache.clear();
        cachedFor_ = s;
    }
    return s;
}

void GMusic::init() {
    if (sound()) sound()->setVolume(kMusicChannel, kMusicVolume);
}

engine::SoundClipPtr GMusic::loadEffectData(const std::string& name) {
    engine::Sound* backEnd = sound();  // first: a replaced back end empties the caches
    if (auto it = effectDataCache.find(name); it != effectDataCache.end()) return it->second;
    auto file = effectData().find(name);
    if (file == effectData().end()) {
        e_.log.line("gMusic 未在 音效路径数据 中找到 " + name + " ！");
        return nullptr;
    }
    // Without a back end the clip is null too and is not cached, so the next call tries again.
    auto clip = backEnd ? backEnd->loadSound(file->second) : nullptr;
    // A missing file is not kept: it may be there on a later try.
    if (clip) effectDataCache[name] = clip;
    return clip;
}

engine::SoundClipPtr GMusic::loadBgmData(const std::string& name) {
    engine::Sound* backEnd = sound();  // first: a replaced back end empties the caches
    if (auto it = bgmDataCache.find(name); it != bgmDataCache.end()) return it->second;
    auto file = bgmData().find(name);
    if (file == bgmData().end()) {
        e_.log.line("gMusic 未在 背景音乐数据 中找到 " + name + " ！");
        return nullptr;
    }
    // Tracks are opened as streams, unlike effects and path sounds, which go through loadSound.
    auto clip = backEnd ? backEnd->loadStream(file->second) : nullptr;
    if (clip) bgmDataCache[name] = clip;
    return clip;
}

engine::SoundClipPtr GMusic::loadOtherData(const std::string& path) {
    engine::Sound* backEnd = sound();  // first: a replaced back end empties the caches
    if (auto it = otherDataCache.find(path); it != otherDataCache.end()) return it->second;
    auto clip = backEnd ? backEnd->loadSound(path) : nullptr;
    if (clip) otherDataCache[path] = clip;
    return clip;
}

std::optional<int> GMusic::playEffect(const std::string& name) {
    if (!effectData().count(name)) {
        loadEffectData(name);  // prints the line
        return std::nullopt;
    }
    // Loaded before a channel is looked for, so the clip is cached even when nothing can be played
    // this time.
    auto clip = loadEffectData(name);
    if (!sound()) return 0;
    // The search starts at 2 to leave the music channel alone. An answer of 32 means only the
    // reserved channel was left, and it is turned into 0, the answer for none free.
    int channel = sound()->findFreeChannel(2);
    if (channel == kReservedChannel) channel = 0;
    if (channel > 0) sound()->play(clip, channel, 0);
    return channel;
}

std::optional<int> GMusic::playBGM(const std::string& name, bool fromStart) {
    // Tested before the stop below, so a screen asking for the running track does not interrupt
    // it.
    if (name == currentBGM_) return std::nullopt;
    if (sound()) sound()->stop(kMusicChannel);
    if (!bgmData().count(name)) {
        loadBgmData(name);  // prints the line
        return std::nullopt;
    }
    auto clip = loadBgmData(name);
    currentBGM_ = name;
    if (!sound()) return 0;
    // The cached stream is the same object on every play, so a start from the beginning has to be
    // asked for.
    if (fromStart) sound()->rewind(clip);
    return sound()->play(clip, kMusicChannel, -1);
}

void GMusic::stopChannel(std::optional<int> channel) {
    // Takes playEffect's answer as it is. 0 must not get through, because the engine's stop reads
    // 0 as every channel.
    if (!channel || *channel <= 0 || !sound()) return;
    if (sound()->isChannelActive(*channel)) sound()->stop(*channel);
}

int GMusic::play(const std::string& path) {
    if (!sound()) return 0;
    // One path sound at a time: a new one cuts off the one still playing.
    if (sound()->isChannelActive(kReservedChannel)) sound()->stop(kReservedChannel);
    auto clip = loadOtherData(path);
    sound()->rewind(clip);
    return sound()->play(clip, kReservedChannel, 0);
}

void GMusic::stop(int channel) {
    if (sound()) sound()->stop(channel);
}

}  // namespace client
