/*
 * Follows an audio source's state through simulated time, without listening to any sound. A source
 * has one main clip, which can be paused and looped, and a list of one-shots that run beside it.
 * isPlaying covers both kinds, while isPlayingClip speaks of the main clip alone. The tests use
 * short clips of known length, so that a position or an ending can be worked out from the seconds
 * run.
 */
#include "EngineFixture.h"
#include "engine/audio.h"

using namespace engine;

namespace {
class AudioTest : public EngineTest {
  protected:
    AudioSource* MakeSource(bool loop, float length = 1.0f) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(AudioClip::Create("clip", length));
        s->SetLoop(loop);
        return s;
    }
};

TEST_F(AudioTest, PlayingAdvancesWithGameTimeAndStopsAtTheEndUnlessLooping) {
    struct Case {
        bool loop;
        float pitch;
        float seconds;
        bool playing;
        float time;
    };
    // Position is seconds times pitch: 0.4 s at pitch 2 is 0.8, while 0.6 s would be 1.2, past the
    // 1 s clip, so it has ended and reads 0. Looping wraps 1.25 to 0.25.
    const Case cases[] = {
        {false, 1.0f, 0.5f, true, 0.5f}, {false, 1.0f, 1.1f, false, 0.0f}, {true, 1.0f, 1.25f, true, 0.25f},
        {false, 2.0f, 0.4f, true, 0.8f}, {false, 2.0f, 0.6f, false, 0.0f},
    };
    for (const auto& c : cases) {
        // Gives each case a fresh world, without the source of the case before.
        Loop::ResetWorld();
        auto* s = MakeSource(c.loop);
        s->SetPitch(c.pitch);
        s->Play();
        Loop::RunFor(c.seconds, 0.05f);
        EXPECT_EQ(s->isPlaying(), c.playing) << c.loop << " " << c.pitch << " " << c.seconds;
        EXPECT_NEAR(s->time(), c.time, 1e-3f) << c.loop << " " << c.pitch << " " << c.seconds;
    }
}

TEST_F(AudioTest, TimeScaleZeroHoldsPlaybackAndPauseKeepsThePosition) {
    auto* s = MakeSource(false);
    s->Play();
    Time::timeScale = 0.0f;
    Step(120);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Time::timeScale = 1.0f;
    Loop::RunFor(0.3f, 0.05f);
    EXPECT_TRUE(s->isPlayingClip());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPlayingClip());
    // Longer than the whole clip, so a paused source that still advanced would have ended and
    // could not resume at 0.3.
    Loop::RunFor(2.0f, 0.05f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
    // The source loops, yet its one-shots still have to end: the loop setting applies to the main
    // clip.
    auto* s = MakeSource(true);
    auto shortClip = AudioClip::Create("short", 0.2f);
    auto longClip = AudioClip::Create("long", 0.5f);
    s->PlayOneShot(shortClip);
    s->PlayOneShot(longClip, 0.5f);
    s->PlayOneShot(shortClip);
    EXPECT_EQ(s->oneShots().size(), 3u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isPlayingClip());  // the main clip was never started
    Loop::RunFor(0.3f, 0.05f);
    // After 0.3 s both 0.2 s shots are gone and the 0.5 s one remains; the next 0.3 s ends that
    // too.
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_EQ(s->oneShots()[0].clip->name, "long");
    Loop::RunFor(0.3f, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    // Counts starts, not what is sounding now, so it stays at 3 after all have ended.
    EXPECT_EQ(s->playCount(), 3);
}

TEST_F(AudioTest, SilentWhenInactiveOrDisabledAndPlayOnAwakePlaysWhenEnabled) {
    auto* s = MakeSource(true);
    s->SetPlayOnAwake(true);
    LogCapture log;
    s->gameObject()->SetActive(false);
    s->Play();
    s->PlayOneShot(AudioClip::Create("x", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);  // enabling a play-on-start source plays it
    EXPECT_TRUE(s->isPlaying());
    Loop::RunFor(0.5f, 0.05f);
    s->SetEnabled(false);  // switching off silences it
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->SetPlayOnAwake(false);
    // Shows that the Play refused while disabled is not remembered: with play-on-awake off,
    // enabling starts nothing.
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
}

TEST_F(AudioTest, SourceWithoutClipDoesNotPlay) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Volume is held to at most 1, so 3 is stored as 1.
    s->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
}

}  // namespace
