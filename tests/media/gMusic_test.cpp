// gMusic: the division of the 32 channels, the music rules and the name tables, checked
// on the recording sound back end.
#include "client/gamelib/gMusic.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "media_support.hpp"

using client::GMusic;
using media_test::MediaWorld;
using media_test::wavBytes;

namespace {

// Sound files of the tables in the temporary resource folder: music endless (not
// measured), effects 1 s long unless said otherwise.
struct MusicWorld : MediaWorld {
    // The base class and the music member are complete before this body runs, so GMusic is built
    // while the resource folder is still empty. The tests can work this way because a clip is read
    // when it is first asked for, not when GMusic is constructed.
    MusicWorld() {
        for (const char* t : {"home", "map", "login"}) res.write(std::string("assets/music/bgm/") + t + ".mp3", "music");
        for (const char* e : {"button", "get1", "seal"})
            res.write(std::string("assets/music/common/") + e + ".wav", wavBytes(1000));
        res.write("assets/music/common/up_bgm.mp3", wavBytes(2000));  // WAV data, found by its content
    }
    // Built from the engine in the base class, which C++ initialises before this member and
    // destroys after it.
    GMusic music{t.e()};

    // Returns copies in the order the plays were recorded, so a test can keep the result while
    // more sounds start or the record is cleared.
    std::vector<engine::NullSound::Play> playsOn(int channel) {
        std::vector<engine::NullSound::Play> out;
        for (const auto& p : sound().plays())
            if (p.channel == channel) out.push_back(p);
        return out;
    }
    // Occupies every channel of [from, to] with an endless sound.
    void fill(int from, int to) {
        // Plays straight on the back end instead of through GMusic, so the caches and the current
        // track name stay untouched. With -1 loops the sounds do not run out when the clock
        // advances.
        auto clip = t->sound->loadSound("assets/music/common/button.wav");
        for (int c = from; c <= to; ++c) t->sound->play(clip, c, -1);
        // Clears only the record of plays. The channels stay occupied, and a test can then claim
        // that nothing more was started.
        sound().clearPlays();
    }
};

TEST(GMusicTables, NamesAndFiles) {
    // The counts catch an entry added or lost anywhere in the tables, while the pairs below sample
    // the naming patterns and the ends of the numbered groups.
    EXPECT_EQ(GMusic::effectData().size(), 125u);
    EXPECT_EQ(GMusic::bgmData().size(), 16u);
    const std::pair<const char*, const char*> effects[] = {
        {"button", "assets/music/common/button.wav"},
        {"up_bgm", "assets/music/common/up_bgm.mp3"},
        {"kesou", "assets/music/common/kesou.mp3"},
        {"fight_effect7", "assets/music/fight_effect/7.wav"},
        {"wife23", "assets/music/wife/23.mp3"},
        {"servant47", "assets/music/servant/47.mp3"},
        {"child0", "assets/music/child/0.mp3"},
        {"child20", "assets/music/child/20.mp3"},
    };
    for (const auto& [name, file] : effects) EXPECT_EQ(GMusic::effectData().at(name), file) << name;
    // Names just outside the numbered groups: fight_effect7 exists and 8 does not, child20 exists
    // and child21 does not. Not every group starts alike: child has a 0, fight_effect and wife do
    // not.
    for (const char* absent : {"fight_effect0", "fight_effect8", "wife0", "wife24", "servant48", "child21"})
        EXPECT_FALSE(GMusic::effectData().count(absent)) << absent;
    // A track's file need not be called like its key: "feast" plays feastBGM.mp3, while
    // "raidFight" keeps its name.
    EXPECT_EQ(GMusic::bgmData().at("feast"), "assets/music/bgm/feastBGM.mp3");
    EXPECT_EQ(GMusic::bgmData().at("raidFight"), "assets/music/bgm/raidFight.mp3");
}

TEST(GMusicInit, MusicChannelVolumeIsOne) {
    MediaWorld w;
    // Set to another value before GMusic exists, so the 1 read below can only come from its
    // constructor.
    w.t->sound->setVolume(1, 0.25);
    GMusic music(w.t.e());
    EXPECT_EQ(w.t->sound->volume(1), 1);
    // An empty name means that no track has been chosen yet.
    EXPECT_EQ(music.currentBGM(), "");
}

TEST(GMusicEffects, FirstFreeChannelFromTwo) {
    MusicWorld w;
    // No time passes between the three calls, so each effect finds the channels of the earlier
    // ones still busy and gets 2, 3 and 4.
    EXPECT_EQ(w.music.playEffect("button"), 2);
    EXPECT_EQ(w.music.playEffect("get1"), 3);
    EXPECT_EQ(w.music.playEffect("button"), 4);
    ASSERT_EQ(w.sound().plays().size(), 3u);
    EXPECT_EQ(w.sound().plays()[1].path, "assets/music/common/get1.wav");
    EXPECT_EQ(w.sound().plays()[1].loops, 0);
    // A one-second effect frees its channel when it has run out.
    w.t.advance(1000);
    EXPECT_EQ(w.music.playEffect("button"), 2);
}

TEST(GMusicEffects, MusicChannelIsNeverTakenForAnEffect) {
    MusicWorld w;
    EXPECT_EQ(w.music.playEffect("button"), 2);  // channel 1 free, still 2
    EXPECT_TRUE(w.playsOn(1).empty());
}

TEST(GMusicEffects, ChannelThirtyTwoCountsAsNone) {
    MusicWorld w;
    // Leaves 1 and 32 idle, the two channels an effect must not get. The answer is then 0, a
    // number that is no channel, and not the empty result an unknown name gives.
    w.fill(2, 31);
    EXPECT_EQ(w.music.playEffect("button"), 0);
    EXPECT_FALSE(w.t->sound->isChannelActive(32));
    EXPECT_TRUE(w.sound().plays().empty());
    // One channel freed: the effect takes it.
    w.t->sound->stop(17);
    EXPECT_EQ(w.music.playEffect("button"), 17);
}

TEST(GMusicEffects, UnknownNameReturnsNothingAndPrints) {
    MusicWorld w;
    EXPECT_EQ(w.music.playEffect("trumpet"), std::nullopt);
    EXPECT_TRUE(w.sound().plays().empty());
    // The search compares whole lines, so any change to the wording of the message, even its
    // spaces, fails here.
    EXPECT_NE(std::find(w.t.logLines.begin(), w.t.logLines.end(), "gMusic 未在 音效路径数据 中找到 trumpet ！"),
              w.t.logLines.end());
}

TEST(GMusicEffects, MissingFilePlaysNothingButAnswersTheChannel) {
    MusicWorld w;
    // The name is in the table, so the search for a channel runs and its number is returned
    // although no clip could be loaded. A returned channel therefore does not prove that something
    // sounds.
    EXPECT_EQ(w.music.playEffect("get"), 2);  // get.wav is not there
    EXPECT_FALSE(w.t->sound->isChannelActive(2));
    EXPECT_TRUE(w.sound().plays().empty());
    // Channel 2 was not occupied by the failed attempt, so it is the first free one again.
    EXPECT_EQ(w.music.playEffect("get"), 2);
}

TEST(GMusicEffects, LoadedOnceAndKept) {
    MusicWorld w;
    w.music.playEffect("button");
    auto first = w.music.effectDataCache.at("button");
    // With the file gone, the second play can only succeed from the cache.
    w.res.remove("assets/music/common/button.wav");
    // Lets the one-second effect run out, so that channel 2 is free for the next call.
    w.t.advance(1000);
    EXPECT_EQ(w.music.playEffect("button"), 2);
    EXPECT_EQ(w.music.loadEffectData("button"), first);
    EXPECT_EQ(w.sound().plays().size(), 2u);
}

TEST(GMusicEffects, SoundSwitchOffStillOccupiesChannels) {
    MusicWorld w;
    // A master volume of 0 silences the sounds but does not suppress them: each is still started,
    // recorded with volume 0 and given the channel it would have had anyway.
    w.t->sound->setMasterVolume(0);
    EXPECT_EQ(w.music.rePlayBGM("home"), 1);
    EXPECT_EQ(w.music.playEffect("button"), 2);
    EXPECT_EQ(w.music.playEffect("button"), 3);
    EXPECT_TRUE(w.t->sound->isChannelActive(1));
    for (const auto& p : w.sound().plays()) EXPECT_EQ(p.volume, 0);
}

TEST(GMusicBgm, SecondReplayOfTheSameTrackDoesNothing) {
    MusicWorld w;
    EXPECT_EQ(w.music.rePlayBGM("home"), 1);
    w.t.advance(3000);
    // The name equals the current one, so neither call starts anything and both answer with the
    // empty result. The single play recorded on channel 1 shows that the track was not restarted
    // after 3 s.
    EXPECT_EQ(w.music.rePlayBGM("home"), std::nullopt);
    EXPECT_EQ(w.music.playBGM("home"), std::nullopt);
    ASSERT_EQ(w.playsOn(1).size(), 1u);
    EXPECT_EQ(w.playsOn(1)[0].loops, -1);
    EXPECT_EQ(w.sound().playingPath(1), "assets/music/bgm/home.mp3");
    EXPECT_EQ(w.music.currentBGM(), "home");
}

TEST(GMusicBgm, ReplayStartsANewTrackFromItsBeginning) {
    MusicWorld w;
    w.music.rePlayBGM("home");
    w.t.advance(4000);
    w.music.rePlayBGM("map");
    EXPECT_EQ(w.sound().playingPath(1), "assets/music/bgm/map.mp3");
    w.t.advance(2000);
    // The first "home" stood at 4000 ms when "map" replaced it. rePlayBGM rewinds, so the third
    // play starts from 0, where playBGM would resume.
    w.music.rePlayBGM("home");
    const auto plays = w.playsOn(1);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[1].path, "assets/music/bgm/map.mp3");
    EXPECT_EQ(plays[1].fromMs, 0);
    EXPECT_EQ(plays[2].path, "assets/music/bgm/home.mp3");
    EXPECT_EQ(plays[2].fromMs, 0);  // not from 4000, where it was stopped
    EXPECT_EQ(w.music.currentBGM(), "home");
}

TEST(GMusicBgm, PlayWithoutFromStartGoesOnWhereTheStreamStood) {
    MusicWorld w;
    w.music.playBGM("home");
    w.t.advance(4000);
    w.music.playBGM("map");
    // "home" stood at 4000 ms when "map" took the channel, and the clock does not move in between.
    // Each track keeps its own position, so playBGM resumes at 4000.
    w.music.playBGM("home");
    const auto plays = w.playsOn(1);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].fromMs, 4000);
}

TEST(GMusicBgm, UnknownTrackStopsTheMusicAndKeepsTheName) {
    MusicWorld w;
    w.music.rePlayBGM("home");
    // The running track is stopped even though the lookup fails, but the current name stays
    // "home". That is why the later request for "home" counts as a repeat and starts nothing,
    // while "map" differs and plays.
    EXPECT_EQ(w.music.playBGM("opera"), std::nullopt);
    EXPECT_FALSE(w.t->sound->isChannelActive(1));
    EXPECT_EQ(w.music.currentBGM(), "home");
    EXPECT_NE(std::find(w.t.logLines.begin(), w.t.logLines.end(), "gMusic 未在 背景音乐数据 中找到 opera ！"),
              w.t.logLines.end());
    // The music stays silent until another track is chosen.
    EXPECT_EQ(w.music.rePlayBGM("home"), std::nullopt);
    EXPECT_FALSE(w.t->sound->isChannelActive(1));
    EXPECT_EQ(w.music.rePlayBGM("map"), 1);
    EXPECT_TRUE(w.t->sound->isChannelActive(1));
}

TEST(GMusicBgm, MissingTrackFileStillBecomesCurrent) {
    MusicWorld w;
    // The name is in the table but the file is absent: the answer is 0 instead of channel 1, and
    // the current name changes all the same.
    EXPECT_EQ(w.music.rePlayBGM("palace"), 0);  // palace.mp3 is not there
    EXPECT_EQ(w.music.currentBGM(), "palace");
    EXPECT_FALSE(w.t->sound->isChannelActive(1));
}

TEST(GMusicStopChannel, IgnoresNothingZeroAndIdleChannels) {
    MusicWorld w;
    const auto jingle = w.music.playEffect("up_bgm");
    ASSERT_EQ(jingle, 2);
    w.music.rePlayBGM("home");
    // stopChannel accepts the optional that playEffect returns, so a caller can hand the result
    // over unchecked. The two channels still active below show that neither an empty value, 0 nor
    // a negative number is read as "every channel".
    w.music.stopChannel(std::nullopt);
    w.music.stopChannel(0);
    w.music.stopChannel(-3);
    EXPECT_TRUE(w.t->sound->isChannelActive(1));
    EXPECT_TRUE(w.t->sound->isChannelActive(2));
    // The jingle ends by itself; stopping its channel later changes nothing.
    w.t.advance(2000);
    EXPECT_FALSE(w.t->sound->isChannelActive(2));
    w.music.stopChannel(jingle);
    EXPECT_FALSE(w.t->sound->isChannelActive(2));
    EXPECT_TRUE(w.t->sound->isChannelActive(1));
    // A playing one stops.
    const auto again = w.music.playEffect("up_bgm");
    w.music.stopChannel(again);
    // The dereference is valid because "up_bgm" is a known name, for which playEffect answers with
    // a number.
    EXPECT_FALSE(w.t->sound->isChannelActive(*again));
}

TEST(GMusicPlay, PathSoundsUseTheReservedChannel) {
    MusicWorld w;
    w.res.write("assets/other/voice.wav", wavBytes(3000));
    EXPECT_EQ(w.music.play("assets/other/voice.wav"), 32);
    w.t.advance(1000);
    // The first voice lasts 3000 ms and still sounds at 1000. The second call takes channel 32
    // over at once instead of looking for a free one, and both calls share one cache entry.
    EXPECT_EQ(w.music.play("assets/other/voice.wav"), 32);
    const auto plays = w.playsOn(32);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].time, 1000);
    EXPECT_EQ(plays[1].loops, 0);
    EXPECT_EQ(w.music.otherDataCache.size(), 1u);
    // Effects still fill 2 to 31 only.
    EXPECT_EQ(w.music.playEffect("button"), 2);
}

TEST(GMusicStop, StopsOneOrEveryChannel) {
    MusicWorld w;
    w.music.rePlayBGM("home");
    w.music.playEffect("button");
    w.music.playEffect("button");
    w.music.stop(2);
    EXPECT_FALSE(w.t->sound->isChannelActive(2));
    EXPECT_TRUE(w.t->sound->isChannelActive(3));
    // Without an argument the stop covers the music channel and the reserved channel 32 as well as
    // the effects.
    w.music.stop();
    for (int c = 1; c <= 32; ++c) EXPECT_FALSE(w.t->sound->isChannelActive(c)) << c;
}

}  // namespace

namespace {

// The window installs its sound back end after the first frame: clips loaded before
// belong to the old one and are loaded again; the volumes set before carry over, and so
// does the music, while an effect that played once does not.
TEST(GMusicBackEnd, AReplacedBackEndGetsFreshClipsTheOldVolumesAndTheMusic) {
    MusicWorld w;
    w.t->sound->setMasterVolume(0);
    ASSERT_TRUE(w.music.playBGM("home"));
    ASSERT_TRUE(w.music.playEffect("button"));
    // Kept for the comparison at the end, where the cache must hold a different clip for the same
    // name.
    const auto before = w.music.effectDataCache.at("button");

    auto next = std::make_unique<engine::NullSound>(*w.t->clock, w.t->paths, w.t->log);
    // takeOver reads the volumes and the running music from the old back end, so it has to come
    // before the assignment that replaces that one.
    engine::takeOver(*next, *w.t->sound);
    w.t->sound = std::move(next);
    EXPECT_EQ(w.t->sound->masterVolume(), 0);
    EXPECT_EQ(w.t->sound->volume(GMusic::kMusicChannel), GMusic::kMusicVolume);
    // sound() looks up the engine's current back end on each call, so this is the new one's
    // record: the music alone was started again.
    ASSERT_EQ(w.sound().plays().size(), 1u);
    EXPECT_EQ(w.sound().plays()[0].channel, GMusic::kMusicChannel);
    EXPECT_EQ(w.sound().plays()[0].path, "assets/music/bgm/home.mp3");
    EXPECT_EQ(w.sound().plays()[0].loops, -1);
    EXPECT_TRUE(w.sound().plays()[0].stream);
    // The track goes on: asking for it again changes nothing.
    EXPECT_EQ(w.music.playBGM("home"), std::nullopt);

    ASSERT_TRUE(w.music.playEffect("button"));
    EXPECT_NE(w.music.effectDataCache.at("button"), before);
    // The carried-over music and this effect; the refused request for "home" added nothing.
    EXPECT_EQ(w.sound().plays().size(), 2u);
}

}  // namespace
