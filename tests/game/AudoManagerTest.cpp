// The audio service: lookup by name, music fades, night tracks, effects and volumes.
#include <gtest/gtest.h>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Manager/AudoManager.h"
#include "engine/audio.h"
#include "engine/save.h"
#include "engine/scene.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {
// Times here are counts of these steps: 8 of them make 0.4 s, and the 15 that make 0.75 s cover
// one fade-in.
constexpr float kDt = 0.05f;

// Each entry gives name, clip, volume, pitch and loop flag. The two entries named "砸" differ in
// clip, volume and pitch, so a lookup that took the second would show up in all three values. Each
// call builds a new list, so a test may clear its tracks without touching another service's.
std::shared_ptr<MusicAndSoundEffectsSO> SoundList() {
    auto list = std::make_shared<MusicAndSoundEffectsSO>();
    list->soundEffects = {
        {"砸", AudioClip::Create("dig", 0.5f), 0.8f, 1.2f, false},
        {"砸", AudioClip::Create("dig-later", 0.5f), 0.1f, 0.5f, false},  // never reached
        {"无声", nullptr, 1, 1, false},
        {"走路", AudioClip::Create("steps", 1.0f), 0.5f, 0.9f, true},
        {"草原声音", AudioClip::Create("meadow", 30.0f), 0.3f, 2.0f, true},
    };
    // "1" to "4" are the names the night music looks up from its track number. All six tracks have
    // a volume of 0.5, which is why a finished fade at full settings ends at 0.5 and not at 1.
    for (const char* n : {"第一首", "第二首", "1", "2", "3", "4"})
        list->musicTracks.push_back({n, AudioClip::Create(std::string("track-") + n, 100.0f), 0.5f, true});
    return list;
}
}  // namespace

class AudoManagerTest : public GameTest {
  protected:
    // The service's object as a scene sets it up: music and ambience sources on children.
    // Built as a template is, so that its fields are set before its creation call.
    AudoManager* Make(const std::string& name = "AudioManager") {
        GameObject* go = engine::Construct([&] {
            GameObject* root = GameObject::Create(name);
            auto* audio = root->AddComponent<AudoManager>();
            audio->musicAndSoundEffects = SoundList();
            audio->_musicSource = GameObject::Create("音乐", root->transform())->AddComponent<AudioSource>();
            audio->_environmentalSoundEffectsSource =
                GameObject::Create("环境音效", root->transform())->AddComponent<AudioSource>();
            return root;
        });
        // This is the component just built, which for a second service is the copy and not the
        // kept instance.
        return go->GetComponent<AudoManager>();
    }
    // Goes through Instance, so after a copy was made it still reads the kept service's source. It
    // needs an earlier Make().
    AudioSource* Music() { return AudoManager::Instance->_musicSource.Get(); }
};

TEST_F(AudoManagerTest, LookupTakesTheFirstEntryWithAClip) {
    ReportLines report;
    engine::LogCapture log;
    AudoManager* audio = Make();
    audio->PlaySoundEffect("砸");
    AudioSource* oneShot = audio->_soundEffectSource.Get();
    ASSERT_EQ(oneShot->oneShots().size(), 1u);
    EXPECT_EQ(oneShot->oneShots()[0].clip->name, "dig");
    EXPECT_FLOAT_EQ(oneShot->oneShots()[0].volumeScale, 0.8f);
    EXPECT_FLOAT_EQ(oneShot->pitch(), 1.2f);
    // An entry without a clip, a longer name that begins with a known one, and an unknown name all
    // count as missing: the match is on the whole name.
    for (const char* missing : {"无声", "砸开", "ZA"}) {
        audio->PlaySoundEffect(missing);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, std::string("[AudioManager] 未找到音效: ") + missing));
    }
    // Still the one shot from the first request, so none of the three misses played anything.
    EXPECT_EQ(oneShot->oneShots().size(), 1u);
    audio->PlayEnvironmentalSoundEffects("无声");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioManager] 未找到环境音效: 无声"));
    audio->PlayMusic("没有这首");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioManager] 未找到音乐: 没有这首"));
    EXPECT_FLOAT_EQ(audio->GetMusicClipLength("没有这首"), 0);
    EXPECT_FLOAT_EQ(audio->GetMusicClipLength("第一首"), 100);
    EXPECT_EQ(report.Count("sound 砸"), 1);  // every request by name is reported once
}

TEST_F(AudoManagerTest, EffectsThroughTheHubPlayAndAreReportedOnce) {
    ReportLines report;
    AudoManager* audio = Make();
    GameEvents::OnPlayerEffectEvent.Invoke("砸");
    EXPECT_EQ(audio->_soundEffectSource->oneShots().size(), 1u);
    // One invoke has to give one report. Reporting both where the hub's event arrives and where
    // the sound is played would make this 2.
    EXPECT_EQ(report.Count("sound 砸"), 1);
}

TEST_F(AudoManagerTest, MusicFadesOutThenIn) {
    ReportLines report;
    AudoManager* audio = Make();
    audio->PlayMusic("第一首");
    // From silence there is nothing to fade out: the track starts at once and fades in over 0.75 s.
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(Music()->clip()->name, "track-第一首");
    // After 8 steps 0.4 s of the 0.75 s have passed, so about 0.5 × 0.4 / 0.75 = 0.267 is
    // expected. One frame adds 0.033, a little more than the tolerance, so a fade that is a whole
    // frame off fails.
    Step(8, kDt);
    EXPECT_NEAR(Music()->volume(), 0.5f * 0.4f / 0.75f, 0.03f);
    // 0.9 s in all, past the end of the fade, so the volume must be exactly the track's own.
    Step(10, kDt);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
    EXPECT_FALSE(audio->IsFading());

    audio->PlayMusic("第一首");  // already playing: nothing
    EXPECT_FALSE(audio->IsFading());
    audio->PlayMusic("第二首");
    // The clip is swapped only once the old track has faded out: not yet after 0.4 s, but done
    // after the 0.9 s reached by the next ten steps.
    Step(8, kDt);
    EXPECT_EQ(Music()->clip()->name, "track-第一首");  // still fading the old one out
    EXPECT_LT(Music()->volume(), 0.5f);
    Step(10, kDt);
    EXPECT_EQ(Music()->clip()->name, "track-第二首");
    Step(20, kDt);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
    EXPECT_EQ(audio->CurrentMusicName(), "第二首");
    EXPECT_EQ(report.Count("music 第一首"), 1);
    EXPECT_EQ(report.Count("music 第二首"), 1);

    // With master and music volume at 1 the result is 1 × 1 × 0.5. Leaving out the track's volume
    // here would make the music jump to 1.
    audio->ApplyMusicVolume();  // the track's own volume stays part of it
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
    // The name is emptied at once, while the sound may take a fade to end; the 40 steps give it 2
    // s.
    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusicName(), "");
    Step(40, kDt);
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_FLOAT_EQ(Music()->volume(), 0);
}

TEST_F(AudoManagerTest, NightTrackTable) {
    // The table fits (day - 1) % 4 + 1 with C++'s remainder, which keeps the sign: day 12 gives 11
    // % 4 + 1 = 4, day 0 gives -1 + 1 = 0 and day -2 gives -3 + 1 = -2. Days below 1 therefore
    // give numbers that no track is named after.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 1},  {9, 1}, {2, 2}, {6, 2},  {10, 2}, {3, 3},
                                         {7, 3}, {11, 3}, {4, 4}, {8, 4}, {12, 4}, {0, 0},  {-2, -2}};
    for (auto [day, track] : cases) EXPECT_EQ(AudoManager::NightTrackIndex(day), track) << day;

    AudoManager* audio = Make();
    audio->PlayMusic("第一首");
    Step(30, kDt);
    audio->PlayMusicNight(12);
    // The day track is paused, not faded: the night track starts at once.
    EXPECT_EQ(Music()->clip()->name, "track-4");
    EXPECT_TRUE(Music()->isPlaying());
    engine::LogCapture log;
    // Track 0 is looked up as "0" and not found. The playing track is paused even so, which means
    // that a failed lookup leaves silence and not the former music.
    audio->PlayMusicNight(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioManager] 未找到音乐: 0"));
    EXPECT_FALSE(Music()->isPlaying());  // left paused
}

TEST_F(AudoManagerTest, NightMusicWithoutTracksWarnsAndStaysPaused) {
    AudoManager* audio = Make();
    audio->PlayMusic("第一首");
    Step(30, kDt);
    // The list object stays in place and only its tracks go, so this is the case of an empty list,
    // not of a missing one.
    audio->musicAndSoundEffects->musicTracks.clear();
    engine::LogCapture log;
    audio->PlayMusicNight(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioManager] 音乐数据为空，无法播放夜晚音乐"));
    EXPECT_TRUE(Music()->isPaused());
}

TEST_F(AudoManagerTest, SavedVolumeTable) {
    struct Case {
        float savedMusic, savedSfx;  // negative: nothing saved
        float music, sfx;
        float oneShotScale, loopVolume;
    };
    // The last two columns are the entries' own volumes times the effect volume: with 0.5 saved,
    // 0.8 × 0.5 = 0.4 for the one-shot and 0.5 × 0.5 = 0.25 for the loop. The last row keeps a
    // saved 0 apart from nothing saved, which gives 1.
    const Case cases[] = {
        {-1, -1, 1, 1, 0.8f, 0.5f},
        {0.4f, 0.5f, 0.4f, 0.5f, 0.4f, 0.25f},
        {0.4f, 0, 0.4f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The values have to be saved before Make(), because the service takes them over while it
        // is created.
        engine::Loop::ResetWorld();
        engine::SaveFiles::UseMemoryBackend();
        if (c.savedMusic >= 0) engine::SaveFiles::Save("musicVolume", c.savedMusic);
        if (c.savedSfx >= 0) engine::SaveFiles::Save("sfxVolume", c.savedSfx);
        AudoManager* audio = Make();
        EXPECT_FLOAT_EQ(audio->musicVolume, c.music);
        EXPECT_FLOAT_EQ(audio->sfxVolume, c.sfx);
        // No track has been requested yet, so no track volume is part of this product.
        EXPECT_FLOAT_EQ(Music()->volume(), c.music);  // master 1 × music at start
        audio->PlaySoundEffect("砸");
        EXPECT_FLOAT_EQ(audio->_soundEffectSource->oneShots().back().volumeScale, c.oneShotScale);
        audio->PlayLoopingSoundEffect("走路");
        EXPECT_FLOAT_EQ(audio->_loopingSoundEffectSource->volume(), c.loopVolume);
        EXPECT_FLOAT_EQ(audio->_loopingSoundEffectSource->pitch(), 0.9f);
        // The ambience plays at the effect volume from its start, at the source's own pitch.
        audio->PlayEnvironmentalSoundEffects("草原声音");
        // The entry's volume of 0.3 and pitch of 2.0 are not applied: with 0.5 saved the source
        // stands at 0.5, not at 0.15.
        EXPECT_FLOAT_EQ(audio->_environmentalSoundEffectsSource->volume(), c.sfx);
        EXPECT_FLOAT_EQ(audio->_environmentalSoundEffectsSource->pitch(), 1.0f);
        EXPECT_TRUE(audio->_environmentalSoundEffectsSource->loop());
    }
}

// What a player hears for a slider's value is the same whether the value was restored at start or
// the slider was just moved to it: music, one-shot effects, the looping effect and the ambience.
TEST_F(AudoManagerTest, AMovedSliderSoundsAsTheSameValueRestoredAtStart) {
    struct Heard {
        float music, oneShot, looping, ambience;
    };
    // The 20 steps last 1 s, longer than the 0.75 s fade-in, so the music is read at its final
    // volume. The one-shot is played last and read from the back of the list, because a second
    // call on the same service adds another.
    auto listen = [&](AudoManager* audio) {
        audio->PlayMusic("第一首");
        audio->PlayLoopingSoundEffect("走路");
        audio->PlayEnvironmentalSoundEffects("草原声音");
        Step(20, kDt);
        audio->PlaySoundEffect("砸");
        AudioSource* shots = audio->_soundEffectSource.Get();
        // A one-shot is heard at the source's volume times its own scale. Comparing the product
        // leaves open which of the two carries the setting.
        return Heard{Music()->volume(), shots->volume() * shots->oneShots().back().volumeScale,
                     audio->_loopingSoundEffectSource->volume(),
                     audio->_environmentalSoundEffectsSource->volume()};
    };
    for (auto [music, sfx] : {std::pair{0.1389f, 0.8056f}, {0.35f, 0.2f}, {1.0f, 1.0f}, {0.0f, 0.0f}}) {
        engine::Loop::ResetWorld();
        engine::SaveFiles::UseMemoryBackend();
        engine::SaveFiles::Save("musicVolume", music);
        engine::SaveFiles::Save("sfxVolume", sfx);
        // Heard holds plain numbers, so these readings stay usable after the world is reset below.
        Heard restored = listen(Make());

        engine::Loop::ResetWorld();
        engine::SaveFiles::UseMemoryBackend();
        AudoManager* audio = Make();
        // Everything first plays at the default volumes, so the slider has to change sounds that
        // are already running.
        listen(audio);
        audio->musicVolume = music;  // as the settings panel sets them
        audio->ApplyMusicVolume();
        audio->sfxVolume = sfx;
        audio->ApplySfxVolume();
        // The track is already playing, so asking for it again does nothing and its volume comes
        // from ApplyMusicVolume alone.
        Heard moved = listen(audio);
        EXPECT_FLOAT_EQ(moved.music, restored.music) << music;
        EXPECT_FLOAT_EQ(restored.music, 0.5f * music) << music;  // the track's own volume is 0.5
        EXPECT_FLOAT_EQ(moved.oneShot, restored.oneShot) << sfx;
        EXPECT_FLOAT_EQ(moved.looping, restored.looping) << sfx;
        EXPECT_FLOAT_EQ(moved.ambience, restored.ambience) << sfx;
    }
}

// A move while a track fades in is not lost: the fade ends at the new value.
TEST_F(AudoManagerTest, ASliderMovedDuringAFadeIsWhereTheFadeEnds) {
    AudoManager* audio = Make();
    audio->PlayMusic("第一首");
    // 0.2 s, well inside the 0.75 s fade.
    Step(4, kDt);
    audio->musicVolume = 0.2f;
    audio->ApplyMusicVolume();
    Step(20, kDt);
    // A fade that kept the goal it started with would end at 0.5 instead of 0.1.
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f * 0.2f);
}

TEST_F(AudoManagerTest, MasterVolumeChangesMusicAtOnceAndEffectsWhenApplied) {
    AudoManager* audio = Make();
    // Values above 1 are cut to 1.
    audio->SetMasterVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0f);
    audio->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
    // The master volume does not touch the effect source. It enters the scale of the next
    // one-shot: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio->_soundEffectSource->volume(), 1.0f);
    audio->PlaySoundEffect("砸");
    EXPECT_FLOAT_EQ(audio->_soundEffectSource->oneShots().back().volumeScale, 0.4f);
    // A negative setting must end as silence: multiplied through, it would give a scale of 0.8 ×
    // 0.5 × -1 = -0.4.
    audio->SetSfxVolume(-1);
    audio->PlaySoundEffect("砸");
    EXPECT_FLOAT_EQ(audio->_soundEffectSource->oneShots().back().volumeScale, 0.0f);
}

TEST_F(AudoManagerTest, LoopingEffectReplacesAndStops) {
    ReportLines report;
    AudoManager* audio = Make();
    audio->PlayLoopingSoundEffect("走路");
    audio->PlayEnvironmentalSoundEffects("草原声音");
    // The looping effect and the ambience are effects requested by name too.
    EXPECT_EQ(report.Count("sound 走路"), 1);
    EXPECT_EQ(report.Count("sound 草原声音"), 1);
    AudioSource* loop = audio->_loopingSoundEffectSource.Get();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    audio->PlayLoopingSoundEffect("不存在");
    EXPECT_EQ(loop->clip()->name, "steps");  // keeps what it played
    audio->StopLoopingSoundEffect();
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudoManagerTest, ACopyRemovesItselfAndLeavesTheKeptServiceAlone) {
    AudoManager* first = Make();
    first->PlayMusic("第一首");
    // 0.15 s, so the copy appears while the kept service is in the middle of a fade.
    Step(3, kDt);
    AudoManager* copy = Make("AudioManager copy");
    // The copy must not take over Instance even for the frame in which its object still exists.
    EXPECT_EQ(AudoManager::Instance.Get(), first);
    Step(1, kDt);
    EXPECT_EQ(GameObject::Find("AudioManager copy"), nullptr);
    (void)copy;
    // Only 0.2 s have passed, so the fade must still be running: the copy's removal may not stop
    // it.
    EXPECT_TRUE(first->IsFading());
    Step(20, kDt);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
    EXPECT_EQ(first->CurrentMusicName(), "第一首");
    // Only the kept service still listens to the hub.
    GameEvents::OnPlayerEffectEvent.Invoke("砸");
    EXPECT_EQ(first->_soundEffectSource->oneShots().size(), 1u);
    // A handler left behind by the copy would make this 2.
    EXPECT_EQ(GameEvents::OnPlayerEffectEvent.Count(), 1);
}

TEST_F(AudoManagerTest, SurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("AudioA", [this] { Make(); });
    engine::SceneManager::RegisterScene("AudioB", [this] { Make("AudioManager B"); });
    engine::SceneManager::LoadScene("AudioA");
    AudoManager* kept = AudoManager::Instance.Get();
    engine::SceneManager::LoadScene("AudioB");
    // The second scene's service is a copy, and it needs this frame to remove itself.
    Step(1, kDt);
    EXPECT_EQ(AudoManager::Instance.Get(), kept);
    EXPECT_EQ(GameObject::Find("AudioManager B"), nullptr);
}
