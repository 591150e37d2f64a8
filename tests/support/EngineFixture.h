#pragma once
// A fresh world for each test: no objects, no routines, time at zero.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "engine/time.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Loop::ResetWorld();
        engine::Random::InitState(1);
        // Stored data starts empty in memory; a reset inside a test keeps it, like a relaunch.
        engine::PlayerPrefs::UseMemoryBackend();
        engine::SaveFiles::UseMemoryBackend();
    }
    void TearDown() override { engine::Loop::ResetWorld(); }
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine::Loop::Frames(frames, dt); }
};

// Whether `path` names a temporary file the save facility makes for `file`: `<file>.<16 hex>.tmp`.
inline bool IsTemporaryOf(const std::string& path, const std::string& file) {
    static const std::regex tail(R"(\.[0-9a-f]{16}\.tmp)");
    return path.size() > file.size() && path.compare(0, file.size(), file) == 0 &&
           std::regex_match(path.substr(file.size()), tail);
}
