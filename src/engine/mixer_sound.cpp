// The window's sound: SDL2_mixer. Channel n of the engine is mixer channel n - 1; a
// stream plays as the mixer's one music and belongs to the channel it was played on.
// The mixer and its decoders are loaded when the device opens (after the first frame),
// not at every start.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/shared_library.hpp"
#include "engine/mixer_sound.hpp"

#ifndef ENGINE_MIXER_LIBRARY
// The build may define another name beforehand; this one serves whenever openMixerSound gets an
// empty library name.
#define ENGINE_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace engine {

namespace {

// The functions of SDL2_mixer that the back end calls.
struct MixerApi {
    // Taking each type from its declaration in SDL_mixer.h gives the exact signature without a
    // link-time reference, as decltype does not evaluate its operand. The pointers may be called
    // only after loadMixer has bound them.
    decltype(&::Mix_Linked_Version) Linked_Version = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FadeInMusicPos) FadeInMusicPos = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_RewindMusic) RewindMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_MusicDuration) MusicDuration = nullptr;
    decltype(&::Mix_GetMusicPosition) GetMusicPosition = nullptr;
};

// Loads the mixer once per file; null (and why) when it cannot serve.
const MixerApi* loadMixer(const std::string& file, std::string* why) {
    struct Loaded {
        MixerApi api;
        std::string error;
    };
    static std::mutex m;
    static auto* loaded = new std::map<std::string, Loaded>();  // the functions stay valid: never freed
    // Held through the loading too, so a second caller for the same file waits for a finished
    // entry instead of seeing one half bound.
    std::lock_guard<std::mutex> lock(m);
    // A failed entry stays as well: later calls for that file repeat its error without another
    // try. Map nodes do not move, so an api address handed out earlier survives new entries.
    auto [it, fresh] = loaded->try_emplace(file);
    Loaded& l = it->second;
    if (fresh) {
        MixerApi& a = l.api;
        void* h = openLibrary(file, &l.error);
        if (!h) {
            l.error = "cannot load " + file + ": " + l.error;
        } else {
            std::string missing;
            bindFunction(h, a.Linked_Version, "Mix_Linked_Version", missing);
            bindFunction(h, a.Init, "Mix_Init", missing);
            bindFunction(h, a.Quit, "Mix_Quit", missing);
            bindFunction(h, a.OpenAudio, "Mix_OpenAudio", missing);
            bindFunction(h, a.CloseAudio, "Mix_CloseAudio", missing);
            bindFunction(h, a.QuerySpec, "Mix_QuerySpec", missing);
            bindFunction(h, a.AllocateChannels, "Mix_AllocateChannels", missing);
            bindFunction(h, a.LoadWAV, "Mix_LoadWAV", missing);
            bindFunction(h, a.LoadMUS, "Mix_LoadMUS", missing);
            bindFunction(h, a.FreeChunk, "Mix_FreeChunk", missing);
            bindFunction(h, a.FreeMusic, "Mix_FreeMusic", missing);
            bindFunction(h, a.Volume, "Mix_Volume", missing);
            bindFunction(h, a.VolumeMusic, "Mix_VolumeMusic", missing);
            bindFunction(h, a.PlayChannel, "Mix_PlayChannel", missing);
            bindFunction(h, a.Playing, "Mix_Playing", missing);
            bindFunction(h, a.HaltChannel, "Mix_HaltChannel", missing);
            bindFunction(h, a.FadeInMusicPos, "Mix_FadeInMusicPos", missing);
            bindFunction(h, a.PlayingMusic, "Mix_PlayingMusic", missing);
            bindFunction(h, a.RewindMusic, "Mix_RewindMusic", missing);
            bindFunction(h, a.HaltMusic, "Mix_HaltMusic", missing);
            bindFunction(h, a.MusicDuration, "Mix_MusicDuration", missing);
            bindFunction(h, a.GetMusicPosition, "Mix_GetMusicPosition", missing);
            // Comes before the version test, which already calls through a bound pointer. An equal
            // or newer library passes; a null version counts as too old.
            if (!missing.empty()) {
                l.error = file + " is not a usable SDL2_mixer (it lacks " + missing + ")";
            } else if (const SDL_version* v = a.Linked_Version();
                       !v || SDL_VERSIONNUM(v->major, v->minor, v->patch) <
                                 SDL_VERSIONNUM(SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION, SDL_MIXER_PATCHLEVEL)) {
                l.error = file + " is an SDL2_mixer older than the one this program was built with";
            }
        }
    }
    if (!l.error.empty()) {
        if (why) *why = l.error;
        return nullptr;
    }
    return &l.api;
}

// Owns one loaded sound: loadSound fills chunk, loadStream fills music, and playOn tells them
// apart by which is set. The destructor frees it through the function table that loaded it.
class MixerClip : public SoundClip {
public:
    explicit MixerClip(const MixerApi& a) : mix(a) {}
    ~MixerClip() override {
        if (chunk) mix.FreeChunk(chunk);
        if (music) mix.FreeMusic(music);
    }
    const MixerApi& mix;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

// Maps 0..1 to the mixer's 0..128: 0.3 gives 38.4, so 38, and 1.7 is clamped to 128.
int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class MixerSound : public Sound {
public:
    MixerSound(const MixerApi& mix, const Paths& paths, Log& log) : Sound(paths, log), mix_(mix) {
        for (int c = 1; c <= kChannels; ++c) mix_.Volume(c - 1, mixVolume(heard(c)));
    }
    // Playback stops first, then the stream clip is let go while the mixer is still open, as that
    // may free its music. The last three calls undo those of openMixerSound in reverse order.
    ~MixerSound() override {
        mix_.HaltChannel(-1);
        mix_.HaltMusic();
        streamClip_.reset();
        mix_.CloseAudio();
        mix_.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundClipPtr loadSound(const std::string& path, BaseDir dir) override {
        const std::string full = paths_.resolve(path, dir);
        if (!present(path, dir, full)) return nullptr;
        Mix_Chunk* chunk = mix_.LoadWAV(full.c_str());
        if (!chunk) {
            log_.once("sound " + full + " does not decode (" + Mix_GetError() + "); it plays nothing");
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>(mix_);
        clip->path = path;
        clip->fullPath = full;
        clip->dir = dir;
        clip->chunk = chunk;
        // The mixer converts a chunk to the output format as it loads, so alen counts bytes of
        // that format. In 16-bit stereo at 44100 Hz a frame takes 4 bytes: 176400 bytes are 44100
        // frames, or 1000 ms.
        const int64_t frameBytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
        if (frameBytes > 0 && freq_ > 0) clip->durationMs = static_cast<int64_t>(chunk->alen) / frameBytes * 1000 / freq_;
        return clip;
    }

    SoundClipPtr loadStream(const std::string& path, BaseDir dir) override {
        const std::string full = paths_.resolve(path, dir);
        if (!present(path, dir, full)) return nullptr;
        Mix_Music* music = mix_.LoadMUS(full.c_str());
        if (!music) {
            log_.once("sound " + full + " does not decode (" + Mix_GetError() + "); it plays nothing");
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>(mix_);
        clip->path = path;
        clip->fullPath = full;
        clip->dir = dir;
        clip->stream = true;
        clip->music = music;
        const double len = mix_.MusicDuration(music);
        // A length the mixer cannot tell comes back negative, and durationMs then keeps its
        // default.
        if (len > 0) clip->durationMs = static_cast<int64_t>(len * 1000);
        return clip;
    }

    bool isChannelActive(int channel) const override {
        // Checked first because the mixer's index is one lower: channel 0 would become -1, which
        // Mix_Playing takes as all channels together.
        if (!validChannel(channel)) return false;
        if (channel == streamChannel_ && mix_.PlayingMusic()) return true;
        return mix_.Playing(channel - 1) != 0;
    }

    void rewind(const SoundClipPtr& clip) override {
        if (!clip) return;
        clip->positionMs = 0;
        // Only the current stream is moved in the mixer. For another stream clip the zeroed
        // positionMs counts when playOn next starts it.
        if (clip == streamClip_ && mix_.PlayingMusic()) mix_.RewindMusic();
    }

protected:
    int playOn(const SoundClipPtr& clip, int channel, int loops) override {
        // A clip another back end loaded (before this one was installed) plays nothing here.
        auto* mc = dynamic_cast<MixerClip*>(clip.get());
        if (!mc) return 0;
        if (mc->music) {
            // The mixer has one music, so the old stream stops even if it sits on another channel.
            // stopOne stores its position, so this must precede the reading of positionMs below: a
            // stream played again while it sounds goes on from the position just stored.
            if (streamChannel_ != 0) stopOne(streamChannel_);
            // The mixer counts plays, not repeats.
            const int plays = loops < 0 ? -1 : loops + 1;
            // The mixer wants seconds: 2500 ms becomes 2.5. The fading call is used with a fade of
            // 0 because it accepts a start position.
            const double from = static_cast<double>(clip->positionMs) / 1000.0;
            if (mix_.FadeInMusicPos(mc->music, plays, 0, from) != 0) {
                log_.once(std::string("music does not play: ") + Mix_GetError());
                return 0;
            }
            streamChannel_ = channel;
            streamClip_ = clip;
            mix_.VolumeMusic(mixVolume(heard(channel)));
            return channel;
        }
        if (!mc->chunk) return 0;
        mix_.Volume(channel - 1, mixVolume(heard(channel)));
        // For chunks the mixer counts repeats, so loops passes unchanged: 2 gives three plays, as
        // plays = 3 does for music. The result 0 means that nothing plays.
        return mix_.PlayChannel(channel - 1, mc->chunk, loops) < 0 ? 0 : channel;
    }

    void stopOne(int channel) override {
        if (channel == streamChannel_) {
            if (streamClip_) {
                // The static cast holds because playOn stores a clip here only after its
                // dynamic_cast has succeeded.
                auto* mc = static_cast<MixerClip*>(streamClip_.get());
                // Read before HaltMusic, while there is still a position to ask for. Music that
                // has run out, or whose position is unknown (negative), is stored as 0 and so
                // starts from the beginning next time.
                const double at = mix_.PlayingMusic() ? mix_.GetMusicPosition(mc->music) : 0;
                streamClip_->positionMs = at > 0 ? static_cast<int64_t>(at * 1000) : 0;
            }
            mix_.HaltMusic();
            streamChannel_ = 0;
            // Released only after the halt, since this may be the last reference and free the
            // music.
            streamClip_.reset();
        }
        mix_.HaltChannel(channel - 1);
    }

    void volumeChanged(int channel) override {
        // Channel 0 stands for all channels at once. The music has a volume of its own in the
        // mixer, so the stream is set in addition to the mixer channel of the same number.
        if (channel == 0) {
            for (int c = 1; c <= kChannels; ++c) mix_.Volume(c - 1, mixVolume(heard(c)));
            if (streamChannel_) mix_.VolumeMusic(mixVolume(heard(streamChannel_)));
            return;
        }
        mix_.Volume(channel - 1, mixVolume(heard(channel)));
        if (channel == streamChannel_) mix_.VolumeMusic(mixVolume(heard(channel)));
    }

private:
    bool present(const std::string& path, BaseDir dir, const std::string& full) {
        if (!path.empty() && files::exists(paths_, path, dir) && !files::isDir(paths_, path, dir)) return true;
        log_.once("sound " + full + " is missing; it plays nothing");
        return false;
    }

public:
    // Filled by openMixerSound through QuerySpec once the constructor is done. While they are 0,
    // loadSound leaves the duration out.
    int freq_ = 0, channels_ = 0;
    Uint16 format_ = 0;

private:
    const MixerApi& mix_;
    // 0 means no stream. It is set and cleared together with streamClip_, whose reference keeps
    // the music alive while it plays, even if the caller drops the clip.
    int streamChannel_ = 0;
    SoundClipPtr streamClip_;
};

}  // namespace

std::unique_ptr<Sound> openMixerSound(const Paths& paths, Log& log, std::string* why, const std::string& library) {
    const MixerApi* mix = loadMixer(library.empty() ? ENGINE_MIXER_LIBRARY : library, why);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The reason is copied before the cleanup, whose calls may set another error. Mix_GetError
        // is a macro for SDL_GetError, so MixerApi needs no entry for it.
        if (why) *why = Mix_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must precede the constructor of MixerSound, which sets a volume on each of the kChannels
    // channels.
    mix->AllocateChannels(Sound::kChannels);
    auto s = std::make_unique<MixerSound>(*mix, paths, log);
    mix->QuerySpec(&s->freq_, &s->format_, &s->channels_);
    return s;
}

std::unique_ptr<Sound> openMixerSound(const Paths& paths, Log& log, std::string* why) {
    return openMixerSound(paths, log, why, {});
}

}  // namespace engine
