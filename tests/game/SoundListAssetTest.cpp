// The shipped sound list holds every effect and track the game asks for by name, each with a clip.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/MusicAndSoundEffectsSO.h"
#include "engine/log.h"

// Looks up by exact name, in the shipped JSON file, each effect and track listed here, then feeds
// the same list type a missing path and hand-built JSON. Loading reports trouble through the log
// and still returns a list, so each test opens its LogCapture first and reads errors or warnings
// from it. The arrays are kept by hand: a new name used by the game is checked only once it is
// added to them.
TEST(SoundListAssetTest, EveryNameTheGameUsesHasAClip) {
    engine::LogCapture log;
    auto list = MusicAndSoundEffectsSO::LoadFile(
        (GameAssets::DefaultDirectory() / "MusicAndSoundEffects.json").string());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const char* effects[] = {"战斗开始",  "第二天短声音", "铲车",      "砸开",   "敌人灭", "敌人攻击1",
                             "敌人攻击2", "敌人攻击3",    "敌人攻击4", "龙升级", "龙发射", "龙没",
                             "龙出生",    "龙蛋种下",     "龙蛋出现",  "吸收",   "拿",     "丢下",
                             "墙碎裂",    "树被攻击",     "吃苹果",    "提示",   "按钮1",  "敲鸟",
                             "砸",        "泥土防御",     "普通攻击",  "火",     "走路",   "草原声音"};
    for (const char* name : effects) {
        auto clip = list->GetSoundEffect(name);
        // An assertion rather than an expectation, because the next line reads through clip.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.1f) << name;
    }
    const char* tracks[] = {"第一首", "第二首", "第三首", "第四首", "1",      "2",
                            "3",      "4",      "开头",   "被鸟抓", "Bottle", "UFO"};
    for (const char* name : tracks) {
        auto clip = list->GetMusicTrack(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 30.0f) << name;  // a track, not a jingle
    }
}

TEST(SoundListAssetTest, MissingOrBrokenFileGivesAnEmptyListAndAnError) {
    engine::LogCapture log;
    auto list = MusicAndSoundEffectsSO::LoadFile("/nonexistent/MusicAndSoundEffects.json");
    EXPECT_TRUE(list->soundEffects.empty());
    // The list is returned empty rather than null, so a caller can go on using it after the one
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    MusicAndSoundEffectsSO parsed;
    parsed.FromJson(
        nlohmann::json::parse(R"({"soundEffects":[{"name":"a"},{"name":"b","clip":"b","length":1}]})"));
    ASSERT_EQ(parsed.soundEffects.size(), 2u);
    // An entry without a clip stays in the list with a null clip, so its neighbours keep their
    // places; "b" names no volume and gets 1.0.
    EXPECT_EQ(parsed.soundEffects[0].clip, nullptr);
    EXPECT_FLOAT_EQ(parsed.soundEffects[1].volume, 1.0f);
}

// Out-of-range volumes and pitches are brought into the editor's ranges as the list loads, with a
// warning: a pitch of 0 or below would never let a one-shot end.
TEST(SoundListAssetTest, VolumesAndPitchesAreBroughtIntoRange) {
    struct Case {
        float volume, pitch, volumeAfter, pitchAfter;
        bool warned;
    };
    // Volume is held to 0..1 and pitch to 0.1..3: a pitch of -2 becomes 0.1 and one of 7 becomes
    // 3. Values exactly on a limit, such as volume 0 with pitch 0.1, pass unchanged and without a
    // warning.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, false}, {0.0f, 0.1f, 0.0f, 0.1f, false}, {1.0f, 0.0f, 1.0f, 0.1f, true},
        {1.0f, -2.0f, 1.0f, 0.1f, true}, {2.0f, 1.0f, 1.0f, 1.0f, true},  {-0.5f, 1.0f, 0.0f, 1.0f, true},
        {0.5f, 7.0f, 0.5f, 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + std::to_string(c.pitch));
        engine::LogCapture log;
        MusicAndSoundEffectsSO list;
        // nlohmann turns a braced list of pairs that each start with a string into an object; the
        // extra pair of braces around it makes the array of one entry.
        list.FromJson({{"soundEffects", {{{"name", "砸"}, {"volume", c.volume}, {"pitch", c.pitch}}}},
                       {"musicTracks", {{{"name", "1"}, {"volume", c.volume}}}}});
        ASSERT_EQ(list.soundEffects.size(), 1u);
        EXPECT_FLOAT_EQ(list.soundEffects[0].volume, c.volumeAfter);
        EXPECT_FLOAT_EQ(list.soundEffects[0].pitch, c.pitchAfter);
        EXPECT_FLOAT_EQ(list.musicTracks[0].volume, c.volumeAfter);
        // The warning is looked for by the effect's name; the track "1" is checked by its value
        // alone.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "砸"), c.warned);
    }
    engine::LogCapture log;
    MusicAndSoundEffectsSO list;  // wrong types keep the defaults instead of dropping the list
    EXPECT_NO_THROW(list.FromJson({{"soundEffects", {{{"name", "砸"}, {"pitch", "high"}, {"loop", 1}}}}}));
    ASSERT_EQ(list.soundEffects.size(), 1u);
    // "high" is no number, so the pitch stays at its default of 1.0 while the entry itself is
    // kept.
    EXPECT_FLOAT_EQ(list.soundEffects[0].pitch, 1.0f);
}
