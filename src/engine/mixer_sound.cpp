// The window's sound: SDL2_mixer. Channel n of the engine is mixer channel n - 1; a
// stream plays as the mixer's one music and belongs to the channel it was played on.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sound.hpp"

namespace engine {

namespace {

class MixerClip : public SoundClip {
public:
    ~MixerClip() override {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class MixerSound : public Sound {
public:
    MixerSound(const Paths& paths, Log& log) : Sound(paths, log) {
        for (int c = 1; c <= kChannels; ++c) Mix_Volume(c - 1, mixVolume(heard(c)));
    }
    ~MixerSound() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        streamClip_.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundClipPtr loadSound(const std::string& path, BaseDir dir) override {
        const std::string full = paths_.resolve(path, dir);
        if (!present(path, dir, full)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            log_.once("sound " + full + " does not decode (" + Mix_GetError() + "); it plays nothing");
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>();
        clip->path = path;
        clip->fullPath = full;
        clip->dir = dir;
        clip->chunk = chunk;
        const int64_t frameBytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
        if (frameBytes > 0 && freq_ > 0) clip->durationMs = static_cast<int64_t>(chunk->alen) / frameBytes * 1000 / freq_;
        return clip;
    }

    SoundClipPtr loadStream(const std::string& path, BaseDir dir) override {
        const std::string full = paths_.resolve(path, dir);
        if (!present(path, dir, full)) return nullptr;
        Mix_Music* music = Mix_LoadMUS(full.c_str());
        if (!music) {
            log_.once("sound " + full + " does not decode (" + Mix_GetError() + "); it plays nothing");
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>();
        clip->path = path;
        clip->fullPath = full;
        clip->dir = dir;
        clip->stream = true;
        clip->music = music;
        const double len = Mix_MusicDuration(music);
        if (len > 0) clip->durationMs = static_cast<int64_t>(len * 1000);
        return clip;
    }

    bool isChannelActive(int channel) const override {
        if (!validChannel(channel)) return false;
        if (channel == streamChannel_ && Mix_PlayingMusic()) return true;
        return Mix_Playing(channel - 1) != 0;
    }

    void rewind(const SoundClipPtr& clip) override {
        if (!clip) return;
        clip->positionMs = 0;
        if (clip == streamClip_ && Mix_PlayingMusic()) Mix_RewindMusic();
    }

protected:
    int playOn(const SoundClipPtr& clip, int channel, int loops) override {
        // A clip another back end loaded (before this one was installed) plays nothing here.
        auto* mc = dynamic_cast<MixerClip*>(clip.get());
        if (!mc) return 0;
        if (mc->music) {
            if (streamChannel_ != 0) stopOne(streamChannel_);
            // The mixer counts plays, not repeats.
            const int plays = loops < 0 ? -1 : loops + 1;
            const double from = static_cast<double>(clip->positionMs) / 1000.0;
            if (Mix_FadeInMusicPos(mc->music, plays, 0, from) != 0) {
                log_.once(std::string("music does not play: ") + Mix_GetError());
                return 0;
            }
            streamChannel_ = channel;
            streamClip_ = clip;
            Mix_VolumeMusic(mixVolume(heard(channel)));
            return channel;
        }
        if (!mc->chunk) return 0;
        Mix_Volume(channel - 1, mixVolume(heard(channel)));
        return Mix_PlayChannel(channel - 1, mc->chunk, loops) < 0 ? 0 : channel;
    }

    void stopOne(int channel) override {
        if (channel == streamChannel_) {
            if (streamClip_) {
                auto* mc = static_cast<MixerClip*>(streamClip_.get());
                const double at = Mix_PlayingMusic() ? Mix_GetMusicPosition(mc->music) : 0;
                streamClip_->positionMs = at > 0 ? static_cast<int64_t>(at * 1000) : 0;
            }
            Mix_HaltMusic();
            streamChannel_ = 0;
            streamClip_.reset();
        }
        Mix_HaltChannel(channel - 1);
    }

    void volumeChanged(int channel) override {
        if (channel == 0) {
            for (int c = 1; c <= kChannels; ++c) Mix_Volume(c - 1, mixVolume(heard(c)));
            if (streamChannel_) Mix_VolumeMusic(mixVolume(heard(streamChannel_)));
            return;
        }
        Mix_Volume(channel - 1, mixVolume(heard(channel)));
        if (channel == streamChannel_) Mix_VolumeMusic(mixVolume(heard(channel)));
    }

private:
    bool present(const std::string& path, BaseDir dir, const std::string& full) {
        if (!path.empty() && files::exists(paths_, path, dir) && !files::isDir(paths_, path, dir)) return true;
        log_.once("sound " + full + " is missing; it plays nothing");
        return false;
    }

public:
    int freq_ = 0, channels_ = 0;
    Uint16 format_ = 0;

private:
    int streamChannel_ = 0;
    SoundClipPtr streamClip_;
};

}  // namespace

std::unique_ptr<Sound> openMixerSound(const Paths& paths, Log& log, std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (why) *why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Sound::kChannels);
    auto s = std::make_unique<MixerSound>(paths, log);
    Mix_QuerySpec(&s->freq_, &s->format_, &s->channels_);
    return s;
}

}  // namespace engine
