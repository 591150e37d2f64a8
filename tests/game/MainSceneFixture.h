#pragma once
// Scene "Main" loaded fresh, with stored data in memory and the configuration assets read from the
// game's asset folder; everything it made is gone afterwards, also when an assertion failed.
#include <gtest/gtest.h>

#include "ScriptableObject/GameAssets.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/save.h"
#include "engine/scene.h"

class MainSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { StartWorld(); }
    // A reset world with nothing stored, scene "Main" loaded and three frames run.
    static void StartWorld() {
        engine::Loop::ResetWorld();
        engine::PlayerPrefs::UseMemoryBackend();
        engine::SaveFiles::UseMemoryBackend();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
        engine::Loop::Frames(3);
    }
    void TearDown() override { engine::Loop::ResetWorld(); }
    engine::LogCapture quiet;
};
