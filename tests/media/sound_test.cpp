// The engine's channel bookkeeping: the recording back end, and the mixer's on SDL's silent driver.
#include "engine/sound.hpp"
#include "engine/mixer_sound.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media_support.hpp"

using media_test::MediaWorld;
using media_test::wavBytes;

namespace {

// song.mp3 holds plain text, so its length cannot be measured, while a.wav is a real wave that
// loads as 200 ms. The base is built first, which makes res usable in this constructor.
struct SoundWorld : MediaWorld {
    SoundWorld() {
        res.write("a.wav", wavBytes(200));
        res.write("song.mp3", "stream");
    }
    engine::Sound& s() { return *t->sound; }
};

// The loop count is the number of repeats after the first play, so loops 2 lasts 3 × 200 = 600 ms,
// and -1 has no end.
TEST(Sound, MeasuredSoundsEndAfterTheirLengthTimesTheirPlays) {
    struct Case {
        int loops;
        int64_t busyUntil;  // -1: for ever
    };
    const Case cases[] = {{0, 200}, {2, 600}, {-1, -1}};
    for (const auto& c : cases) {
        // A new world per case starts with channel 5 free, so an endless sound cannot leak into
        // the next case.
        SoundWorld w;
        auto clip = w.s().loadSound("a.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->durationMs, 200);
        EXPECT_EQ(w.s().play(clip, 5, c.loops), 5);
        // Stops one millisecond short of the end, at 199 or 599, so the check after the last step
        // pins the exact moment. The endless case jumps 300 lengths ahead instead.
        w.t.advance(c.busyUntil < 0 ? 60000 : c.busyUntil - 1);
        EXPECT_TRUE(w.s().isChannelActive(5)) << c.loops;
        if (c.busyUntil < 0) continue;
        w.t.advance(1);
        EXPECT_FALSE(w.s().isChannelActive(5)) << c.loops;
    }
}

TEST(Sound, ChannelZeroTakesTheFirstFreeAndBadChannelsPlayNothing) {
    SoundWorld w;
    auto clip = w.s().loadSound("a.wav");
    // Asking for channel 0 lets the engine choose, and the return value tells which channel it
    // took.
    EXPECT_EQ(w.s().play(clip, 0, -1), 1);
    EXPECT_EQ(w.s().play(clip, 0, -1), 2);
    // The search begins at the given channel, itself included. With 1 and 2 busy, both starts
    // reach 3.
    EXPECT_EQ(w.s().findFreeChannel(1), 3);
    EXPECT_EQ(w.s().findFreeChannel(2), 3);
    // Usable channels run from 1 to 32. A number outside them, or a null clip, gives 0 and leaves
    // no record, so the count below stays at two.
    EXPECT_EQ(w.s().play(clip, 33), 0);
    EXPECT_EQ(w.s().play(clip, -1), 0);
    EXPECT_EQ(w.s().play(nullptr, 4), 0);
    EXPECT_EQ(w.sound().plays().size(), 2u);
    // With all 32 channels busy the search answers 0, and a play that asks for a free channel
    // gives up with the same 0.
    for (int c = 3; c <= 32; ++c) w.s().play(clip, c, -1);
    EXPECT_EQ(w.s().findFreeChannel(1), 0);
    EXPECT_EQ(w.s().play(clip, 0), 0);
}

TEST(Sound, MissingFilesLoadAsNothingWithOneLogLine) {
    SoundWorld w;
    EXPECT_EQ(w.s().loadSound("none.wav"), nullptr);
    // The second failure on the same name must add no second log line, which the count of one
    // below proves.
    EXPECT_EQ(w.s().loadStream("none.wav"), nullptr);
    EXPECT_EQ(w.s().loadSound(""), nullptr);
    w.res.write("bad.wav", "not a wave");
    EXPECT_EQ(w.s().loadSound("bad.wav"), nullptr);
    int missing = 0, bad = 0;
    for (const auto& l : w.t.logLines) {
        // The comparison adds 1 for a matching line and 0 otherwise.
        missing += l.find("none.wav is missing") != std::string::npos;
        bad += l.find("bad.wav does not decode") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(bad, 1);
}

TEST(Sound, StreamsRememberWhereTheyStoodUntilRewound) {
    SoundWorld w;
    auto song = w.s().loadStream("song.mp3");
    ASSERT_TRUE(song);
    w.s().play(song, 1, -1);
    w.t.advance(2500);
    // Stopping writes the reached position into the stream itself, and the next play starts from
    // there.
    w.s().stop(1);
    EXPECT_EQ(song->positionMs, 2500);
    w.s().play(song, 1, -1);
    EXPECT_EQ(w.sound().plays().back().fromMs, 2500);
    w.t.advance(500);
    // Without the rewind the final position would be 2500 + 500 + 100 = 3100. After it, just the
    // last 100 ms count.
    w.s().rewind(song);  // restarts the playing stream
    w.t.advance(100);
    w.s().stop(1);
    EXPECT_EQ(song->positionMs, 100);
}

TEST(Sound, UnmeasuredEffectsAreOverAtOnceAndUnmeasuredMusicHoldsItsChannel) {
    SoundWorld w;
    w.res.write("voice.mp3", "not wave data");
    auto voice = w.s().loadSound("voice.mp3");
    auto song = w.s().loadStream("song.mp3");
    ASSERT_TRUE(voice && song);
    // A length of -1 means unknown. An effect of unknown length is treated as already over so that
    // it cannot block a channel, yet play still reports channel 2.
    EXPECT_EQ(voice->durationMs, -1);
    EXPECT_EQ(w.s().play(voice, 2), 2);
    EXPECT_FALSE(w.s().isChannelActive(2));
    EXPECT_EQ(w.sound().plays().size(), 1u);  // still recorded
    w.s().play(song, 1);
    w.t.advance(600000);
    EXPECT_TRUE(w.s().isChannelActive(1));
}

TEST(Sound, StopZeroStopsEveryChannel) {
    SoundWorld w;
    auto clip = w.s().loadSound("a.wav");
    for (int c : {1, 7, 32}) w.s().play(clip, c, -1);
    // For stop, 0 means all channels, whereas for play it means a free one. The sounds are
    // endless, so nothing but the stop can end them.
    w.s().stop(0);
    for (int c : {1, 7, 32}) EXPECT_FALSE(w.s().isChannelActive(c));
}

TEST(Sound, VolumesAreHeldBetweenZeroAndOne) {
    SoundWorld w;
    w.s().setVolume(3, 2);
    EXPECT_EQ(w.s().volume(3), 1);
    w.s().setVolume(3, -1);
    EXPECT_EQ(w.s().volume(3), 0);
    w.s().setVolume(3, 0.5);
    w.s().setMasterVolume(0.5);
    w.s().play(w.s().loadSound("a.wav"), 3);
    // The recorded volume is the channel's times the master's: 0.5 × 0.5 = 0.25, which a double
    // holds exactly.
    EXPECT_EQ(w.sound().plays().back().volume, 0.25);
    EXPECT_EQ(w.s().volume(0), 0);   // no such channel
    w.s().setVolume(40, 1);          // ignored
}

}  // namespace

namespace {

// The mixer back end on SDL's silent audio driver: what can be seen without waiting.
TEST(MixerSound, PlaysOnItsChannelsWithTheDummyDriver) {
    // SDL reads the variable when audio opens, so it has to be set before the mixer is created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundWorld w;
    std::string why;
    auto mixer = engine::openMixerSound(w.t->paths, w.t->log, &why);
    // A machine where the mixer cannot open skips the test instead of failing it.
    if (!mixer) GTEST_SKIP() << "no audio: " << why;
    auto clip = mixer->loadSound("a.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->durationMs, 200);
    // The mixer runs in real time, so a clip played once could end between two checks. Looping for
    // ever rules that out.
    EXPECT_EQ(mixer->play(clip, 5, -1), 5);
    EXPECT_TRUE(mixer->isChannelActive(5));
    EXPECT_EQ(mixer->findFreeChannel(5), 6);
    // Streams the wave file, since song.mp3 has no audio in it.
    auto song = mixer->loadStream("a.wav");
    ASSERT_TRUE(song);
    EXPECT_EQ(mixer->play(song, 1, -1), 1);
    EXPECT_TRUE(mixer->isChannelActive(1));
    // Silence must not free a channel: a sound at volume 0 still counts as playing.
    mixer->setMasterVolume(0);
    EXPECT_TRUE(mixer->isChannelActive(1));
    mixer->stop(0);
    EXPECT_FALSE(mixer->isChannelActive(1));
    EXPECT_FALSE(mixer->isChannelActive(5));
    EXPECT_EQ(mixer->loadSound("none.wav"), nullptr);
    w.res.write("bad.wav", "not a wave");
    EXPECT_EQ(mixer->loadSound("bad.wav"), nullptr);
    EXPECT_EQ(mixer->play(nullptr, 3), 0);
}

}  // namespace

namespace {

// Without a usable mixer library the window keeps its silent back end: no sound, a reason.
TEST(MixerSound, AnUnusableMixerLibraryOpensNothingAndSaysWhy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* library;
        const char* reason;
    };
    // The first name cannot be loaded at all. The second is a library that may load but has none
    // of the mixer's functions, so the failure comes at a later step.
    const Case cases[] = {
        {"libno-such-mixer.so.0", "cannot load libno-such-mixer.so.0"},
        {"libz.so.1", "libz.so.1 is not a usable SDL2_mixer (it lacks Mix_Linked_Version"},
    };
    for (const auto& c : cases) {
        SoundWorld w;
        for (int attempt = 0; attempt < 2; ++attempt) {  // a second open says the same
            // Declared inside the loop, so each attempt has to write its reason afresh.
            std::string why;
            EXPECT_EQ(engine::openMixerSound(w.t->paths, w.t->log, &why, c.library), nullptr) << c.library;
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

}  // namespace
