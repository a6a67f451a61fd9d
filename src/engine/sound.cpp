/*
 * Hands out channels and volumes for every back end, and simulates playback without audio by
 * comparing start times with the engine's clock. Sound's public calls check and normalise their
 * arguments, then pass the work to the virtual playOn and stopOne, which so receive only channels
 * 1 to 32 from here. In NullSound nothing runs in the background: whether a channel is playing is
 * worked out from its slot each time someone asks. The place where a stream stopped is kept in the
 * clip, not in the slot, so it outlives the channel.
 */
#include "engine/sound.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/loop.hpp"
#include "engine/resources.hpp"

namespace engine {

Sound::Sound(const Paths& paths, Log& log) : paths_(paths), log_(log) { volumes_.fill(1); }

int Sound::play(const SoundClipPtr& clip, int channel, int loops) {
    if (!clip) return 0;
    // With every channel busy this gives 0, which validChannel turns away, so the call ends
    // without stopping anything.
    if (channel == 0) channel = findFreeChannel(1);
    if (!validChannel(channel)) return 0;
    if (loops < 0) loops = -1;
    // Stopping must come before playOn: in NullSound it writes a stream's position into the clip,
    // and playOn reads it, so the same stream played again on its channel goes on where it stood.
    stopOne(channel);
    return playOn(clip, channel, loops);
}

void Sound::stop(int channel) {
    if (channel == 0) {
        for (int c = 1; c <= kChannels; ++c) stopOne(c);
        return;
    }
    if (validChannel(channel)) stopOne(channel);
}

int Sound::findFreeChannel(int from) const {
    for (int c = std::max(from, 1); c <= kChannels; ++c)
        if (!isChannelActive(c)) return c;
    return 0;
}

void Sound::setVolume(int channel, double v) {
    // std::clamp lets NaN through, so values that are not finite are dropped first and the old
    // volume stays.
    if (!validChannel(channel) || !std::isfinite(v)) return;
    volumes_[channel] = std::clamp(v, 0.0, 1.0);
    volumeChanged(channel);
}

double Sound::volume(int channel) const { return validChannel(channel) ? volumes_[channel] : 0; }

void Sound::setMasterVolume(double v) {
    if (!std::isfinite(v)) return;
    master_ = std::clamp(v, 0.0, 1.0);
    volumeChanged(0);
}

// ---------------------------------------------------------------- NullSound

namespace {
// Length of a WAV file from its decoded samples; -1 when it does not decode.
int64_t wavLengthMs(const std::string& full) {
    SDL_AudioSpec fmt;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(full.c_str(), &fmt, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    const int64_t frameBytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(fmt.format) / 8) * fmt.channels;
    if (frameBytes <= 0 || fmt.freq <= 0) return -1;
    // Whole sample frames, then milliseconds: 176400 bytes of 16-bit stereo are 44100 frames of 4
    // bytes, which at 44100 Hz make 1000 ms.
    return static_cast<int64_t>(len) / frameBytes * 1000 / fmt.freq;
}

bool hasWavName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav";
}
}  // namespace

NullSound::NullSound(const Clock& clock, const Paths& paths, Log& log) : Sound(paths, log), clock_(clock) {}

SoundClipPtr NullSound::load(const std::string& path, BaseDir dir, bool stream) {
    const std::string full = paths_.resolve(path, dir);
    if (path.empty() || !files::exists(paths_, path, dir) || files::isDir(paths_, path, dir)) {
        log_.once("sound " + full + " is missing; it plays nothing");
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->path = path;
    clip->fullPath = full;
    clip->dir = dir;
    clip->stream = stream;
    // Only WAV data is measured here, whatever the file is called.
    clip->durationMs = wavLengthMs(full);
    // Data that is not WAV keeps the length -1 and still loads; only a .wav name turns the failed
    // decode into a missing sound.
    if (clip->durationMs < 0 && hasWavName(path)) {
        log_.once("sound " + full + " does not decode; it plays nothing");
        return nullptr;
    }
    return clip;
}

SoundClipPtr NullSound::loadSound(const std::string& path, BaseDir dir) { return load(path, dir, false); }

SoundClipPtr NullSound::loadStream(const std::string& path, BaseDir dir) { return load(path, dir, true); }

int64_t NullSound::elapsed(const Slot& s) const { return clock_.nowMs() - s.start; }

bool NullSound::isChannelActive(int channel) const {
    if (!validChannel(channel)) return false;
    const Slot& s = slots_[channel];
    if (!s.clip) return false;
    const int64_t len = s.clip->durationMs;
    if (s.loops < 0) return true;
    // Of unknown length: music holds its channel until stopped, an effect is over at once.
    if (len < 0) return s.clip->stream;
    // The first pass lasts from the starting point to the end, each repeat the full length: 1000
    // ms begun at 400 with 2 loops is active for 600 + 2000 = 2600 ms.
    return elapsed(s) < (len - s.from) + len * s.loops;
}

std::string NullSound::playingPath(int channel) const {
    return isChannelActive(channel) ? slots_[channel].clip->path : std::string();
}

void NullSound::rewind(const SoundClipPtr& clip) {
    if (!clip) return;
    clip->positionMs = 0;
    // A slot counts from its own start and offset, so resetting the clip's position alone would
    // not move one that is already playing.
    for (auto& s : slots_) {
        if (s.clip == clip) {
            s.start = clock_.nowMs();
            s.from = 0;
        }
    }
}

int NullSound::playOn(const SoundClipPtr& clip, int channel, int loops) {
    Slot& s = slots_[channel];
    s.clip = clip;
    s.loops = loops;
    s.start = clock_.nowMs();
    s.from = clip->stream && clip->durationMs != 0 ? clip->positionMs : 0;
    plays_.push_back({channel, clip->path, clip->stream, loops, s.start, s.from, heard(channel)});
    return channel;
}

void NullSound::stopOne(int channel) {
    Slot& s = slots_[channel];
    if (!s.clip) return;
    if (s.clip->stream) {
        // A stream remembers where it stood, so that a later play without rewind goes on.
        const int64_t len = s.clip->durationMs;
        const int64_t at = s.from + elapsed(s);
        // A stream that ran out by itself begins anew next time. One cut off while looping is
        // folded into its length: begun at 400 and stopped 2300 ms later, a 1000 ms stream stores
        // 2700 % 1000 = 700.
        if (!isChannelActive(channel)) s.clip->positionMs = 0;
        else s.clip->positionMs = len > 0 ? at % len : at;
    }
    s = {};
}

std::vector<std::pair<int, SoundClipPtr>> NullSound::playingForEver() const {
    std::vector<std::pair<int, SoundClipPtr>> out;
    for (int c = 1; c <= kChannels; ++c)
        if (slots_[c].clip && slots_[c].loops < 0) out.emplace_back(c, slots_[c].clip);
    return out;
}

void takeOver(Sound& to, const Sound& from) {
    // Volumes go first so that the sounds restarted below already start at the right level. Clips
    // are loaded again through the new back end; one that loads as null makes play answer 0, and
    // the rest still go on.
    for (int c = 1; c <= Sound::kChannels; ++c) to.setVolume(c, from.volume(c));
    to.setMasterVolume(from.masterVolume());
    for (const auto& [channel, old] : from.playingForEver()) {
        auto clip = old->stream ? to.loadStream(old->path, old->dir) : to.loadSound(old->path, old->dir);
        to.play(clip, channel, -1);
    }
}

}  // namespace engine
