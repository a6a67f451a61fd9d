#pragma once
// gMusic: background music and sound effects by name, over the engine's 32 channels:
// channel 1 carries the music, 2 to 31 the effects, 32 sounds played by file path.
// Sounds load on first use and stay loaded for the whole run.
#include <map>
#include <optional>
#include <string>

#include "engine/engine.hpp"

namespace client {

class GMusic {
public:
    static constexpr int kMusicChannel = 1;
    static constexpr double kMusicVolume = 1;
    static constexpr int kReservedChannel = 32;

    // Runs init().
    explicit GMusic(engine::Engine& e);

    // Effect name -> sound file (125 names); track name -> music file (16 names).
    static const std::map<std::string, std::string>& effectData();
    static const std::map<std::string, std::string>& bgmData();

    // Plays the effect once on the first free effect channel and answers that channel,
    // 0 when none was free; nothing for a name outside effectData.
    std::optional<int> playEffect(const std::string& name);
    // Starts the track looped on the music channel unless it is the current one; answers
    // the engine's play result when it starts one. fromStart rewinds the track first.
    std::optional<int> playBGM(const std::string& name, bool fromStart = false);
    std::optional<int> rePlayBGM(const std::string& name) { return playBGM(name, true); }
    // Stops the channel when it is above 0 and playing.
    void stopChannel(std::optional<int> channel);
    // Plays the file once on the reserved channel.
    int play(const std::string& path);
    // The engine's stop: one channel, or every channel for 0.
    void stop(int channel = 0);

    // The cached sound, loaded on first use; null for an unknown name or a missing file.
    engine::SoundClipPtr loadEffectData(const std::string& name);
    engine::SoundClipPtr loadBgmData(const std::string& name);
    engine::SoundClipPtr loadOtherData(const std::string& path);

    void init();

    const std::string& currentBGM() const { return currentBGM_; }

    std::map<std::string, engine::SoundClipPtr> effectDataCache, bgmDataCache, otherDataCache;

private:
    // The engine's back end; the caches are emptied when it is replaced (the window's
    // audio device opens after the first frame), as their clips belong to the old one.
    engine::Sound* sound();
    engine::Engine& e_;
    const engine::Sound* cachedFor_ = nullptr;
    std::string currentBGM_;
};

}  // namespace client
