// Sounds heard as generated cues: distinct per name, effects short, music looping at its source's
// volume for as long as the source plays it.
#include <cmath>
#include <set>

#include "EngineFixture.h"
#include "SoundBoard.h"
#include "engine/audio.h"

using namespace engine;
using namespace window;

namespace {

class SoundBoardTest : public EngineTest {
  protected:
    // Root-mean-square level of the next `seconds` of mix.
    float Level(float seconds) {
        std::vector<float> buf(static_cast<size_t>(seconds * 8000));
        board.Mix(buf.data(), static_cast<int>(buf.size()));
        double sum = 0;
        for (float v : buf) sum += static_cast<double>(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(buf.size())));
    }
    AudioSource* Source() {
        auto* s = GameObject::Create("音源")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        return s;
    }
    SoundBoard board{8000};
};

TEST_F(SoundBoardTest, EveryNameHasItsOwnCue) {
    const char* names[] = {"战斗开始",  "龙升级", "吸收", "第二天短声音", "敌人攻击1",
                           "敌人攻击2", "按钮1",  "提示", "草原声音",     "第一首"};
    std::set<std::vector<float>> seen;
    for (const char* n : names) {
        Cue effect = CueFor(n, false);
        EXPECT_FALSE(effect.loops);
        EXPECT_GT(effect.length, 0.1f);
        EXPECT_LT(effect.length, 0.6f);
        std::vector<float> tones;
        for (auto& note : effect.notes) tones.insert(tones.end(), {note.frequency, note.duration});
        EXPECT_TRUE(seen.insert(tones).second) << n << " sounds like another name";
        EXPECT_EQ(CueFor(n, false).notes.size(), effect.notes.size());
        Cue music = CueFor(n, true);
        EXPECT_TRUE(music.loops);
        EXPECT_FLOAT_EQ(SampleCue(music, 0.5), SampleCue(music, 0.5 + music.length));
    }
}

// A one-shot is heard once, at the volume it was played with, and ends by itself; two in one frame
// overlap; a muted source stays silent.
TEST_F(SoundBoardTest, OneShotsAreHeardOnceAtTheirVolume) {
    AudioSource* s = Source();
    s->PlayOneShot(AudioClip::Create("战斗开始", 1.0f), 1.0f);
    board.Update();
    EXPECT_EQ(board.voiceCount(), 1);
    float loud = Level(0.05f);
    EXPECT_GT(loud, 0.01f);
    Level(1.0f);
    EXPECT_EQ(board.voiceCount(), 0);
    board.Update();  // nothing new
    EXPECT_EQ(board.voiceCount(), 0);

    s->PlayOneShot(AudioClip::Create("战斗开始", 1.0f), 0.25f);
    s->PlayOneShot(AudioClip::Create("吸收", 1.0f), 0.25f);
    board.Update();
    EXPECT_EQ(board.voiceCount(), 2);
    Level(1.0f);
    s->PlayOneShot(AudioClip::Create("战斗开始", 1.0f), 0.25f);
    board.Update();
    EXPECT_NEAR(Level(0.05f), loud * 0.25f, loud * 0.02f);

    Level(1.0f);
    s->SetMute(true);
    s->PlayOneShot(AudioClip::Create("战斗开始", 1.0f), 1.0f);
    board.Update();
    EXPECT_EQ(Level(0.05f), 0.0f);
}

// Music loops as long as its source plays, follows the source's volume (the audio service's fades)
// and stops with it; a short clip played as the main clip is a one-shot cue.
TEST_F(SoundBoardTest, MusicLoopsWhileItsSourcePlaysAtItsVolume) {
    AudioSource* music = Source();
    music->SetClip(AudioClip::Create("第一首", 90.0f));
    music->SetLoop(true);
    music->Play();
    board.Update();
    ASSERT_EQ(board.voiceCount(), 1);
    Level(5.0f);
    board.Update();
    EXPECT_EQ(board.voiceCount(), 1);
    float full = Level(2.56f);
    EXPECT_GT(full, 0.005f);
    music->SetVolume(0.5f);
    board.Update();
    EXPECT_NEAR(Level(2.56f), full * 0.5f, full * 0.05f);
    music->Pause();
    board.Update();
    EXPECT_EQ(board.voiceCount(), 0);
    music->UnPause();
    board.Update();
    EXPECT_EQ(board.voiceCount(), 1);
    music->Stop();
    board.Update();
    EXPECT_EQ(board.voiceCount(), 0);

    AudioSource* click = Source();
    click->SetClip(AudioClip::Create("按钮1", 0.3f));
    click->Play();
    board.Update();
    EXPECT_EQ(board.voiceCount(), 1);
    Level(1.0f);
    EXPECT_EQ(board.voiceCount(), 0);

    // A source that is gone takes its music with it.
    music->Play();
    board.Update();
    EXPECT_EQ(board.voiceCount(), 1);
    DestroyImmediate(music->gameObject());
    board.Update();
    EXPECT_EQ(board.voiceCount(), 0);
}

}  // namespace
