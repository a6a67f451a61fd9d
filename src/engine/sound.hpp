#pragma once
// Sound: 32 channels that each hold one sound, a master volume and a volume per channel.
// Effects are loaded fully decoded, music is opened as a stream. The window's back end
// plays through SDL2_mixer; headless and in tests a recording back end keeps the same
// channel bookkeeping on the engine's clock and notes every play, so that tests can see
// which sound went to which channel. A missing or unreadable file loads as nothing and
// plays nothing; no call fails.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"  // BaseDir

namespace engine {

class Clock;
class Log;
struct Paths;

// A loaded sound. Back ends derive their own to hold the decoded data.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    std::string path;      // as asked
    std::string fullPath;  // resolved
    BaseDir dir = BaseDir::Resource;
    bool stream = false;
    int64_t durationMs = -1;  // -1: not known
    int64_t positionMs = 0;   // where a stream goes on when played without a rewind
};
using SoundClipPtr = std::shared_ptr<SoundClip>;

class Sound {
public:
    static constexpr int kChannels = 32;

    Sound(const Paths& paths, Log& log);
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Null (and one log line) when the file is absent or does not decode.
    virtual SoundClipPtr loadSound(const std::string& path, BaseDir dir = BaseDir::Resource) = 0;
    virtual SoundClipPtr loadStream(const std::string& path, BaseDir dir = BaseDir::Resource) = 0;

    // Plays on channel 1..32, or on the first free one for 0. loops: 0 plays once, n plays
    // n more times, -1 for ever. Answers the channel, or 0 when nothing plays (no sound,
    // no free channel, a channel out of range). A busy channel is stopped first.
    int play(const SoundClipPtr& clip, int channel = 0, int loops = 0);
    // Stops one channel; 0 stops every channel.
    void stop(int channel = 0);
    virtual bool isChannelActive(int channel) const = 0;
    // The first channel from `from` up that is not playing; 0 when every one is.
    int findFreeChannel(int from = 1) const;
    // The next play of the clip starts at its beginning; a stream that is playing restarts.
    virtual void rewind(const SoundClipPtr& clip) = 0;

    // Volumes from 0 to 1. What is heard is the channel's volume times the master volume.
    void setVolume(int channel, double v);
    double volume(int channel) const;
    void setMasterVolume(double v);
    double masterVolume() const { return master_; }

    // What plays for ever (music, loops of -1) by channel: what a back end installed in
    // this one's place goes on playing.
    virtual std::vector<std::pair<int, SoundClipPtr>> playingForEver() const { return {}; }

protected:
    static bool validChannel(int c) { return c >= 1 && c <= kChannels; }
    virtual int playOn(const SoundClipPtr& clip, int channel, int loops) = 0;
    virtual void stopOne(int channel) = 0;
    virtual void volumeChanged(int channel) { (void)channel; }  // channel 0: the master
    double heard(int channel) const { return volume(channel) * master_; }

    const Paths& paths_;
    Log& log_;

private:
    std::array<double, kChannels + 1> volumes_{};
    double master_ = 1;
};

// The headless back end. A sound stays on its channel until it is stopped or until its
// length has run out on the engine's clock. Only WAV data is measured: other music holds
// its channel until stopped, other effects are over at once. Nothing is heard.
class NullSound : public Sound {
public:
    NullSound(const Clock& clock, const Paths& paths, Log& log);

    struct Play {
        int channel = 0;
        std::string path;
        bool stream = false;
        int loops = 0;
        int64_t time = 0;    // when it started (uptime ms)
        int64_t fromMs = 0;  // where in the sound it started
        double volume = 1;   // channel volume times master at the start
    };
    const std::vector<Play>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    // The path on a channel that is playing, "" when it is free.
    std::string playingPath(int channel) const;

    SoundClipPtr loadSound(const std::string& path, BaseDir dir = BaseDir::Resource) override;
    SoundClipPtr loadStream(const std::string& path, BaseDir dir = BaseDir::Resource) override;
    bool isChannelActive(int channel) const override;
    void rewind(const SoundClipPtr& clip) override;
    std::vector<std::pair<int, SoundClipPtr>> playingForEver() const override;

protected:
    int playOn(const SoundClipPtr& clip, int channel, int loops) override;
    void stopOne(int channel) override;

private:
    struct Slot {
        SoundClipPtr clip;
        int loops = 0;
        int64_t start = 0, from = 0;
    };
    SoundClipPtr load(const std::string& path, BaseDir dir, bool stream);
    int64_t elapsed(const Slot& s) const;
    const Clock& clock_;
    std::array<Slot, kChannels + 1> slots_{};
    std::vector<Play> plays_;
};

// A back end installed in the place of `from` takes over its master and channel volumes
// and goes on with what it plays for ever (music asked for before the device opened);
// sounds that play once are not carried over.
void takeOver(Sound& to, const Sound& from);

// SDL2_mixer back end for the window. Null (and the reason) when no audio device opens.
// Only one stream sounds at a time: a second stream stops the first.
std::unique_ptr<Sound> openMixerSound(const Paths& paths, Log& log, std::string* why = nullptr);

}  // namespace engine
