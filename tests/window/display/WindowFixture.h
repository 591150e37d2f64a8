#pragma once
// The window on a display with scene Main loaded afresh for each test (preferences and saves in
// memory, so that every first-time tip comes again), frames stepped as the program steps them, and
// tolerant looks at the picture: median colours of small squares, brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Image.h"
#include "SceneView.h"
#include "ScriptableObject/GameAssets.h"
#include "UiLayout.h"
#include "Window.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "engine/time.h"

inline float Luma(engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class WindowFixture : public ::testing::Test {
  protected:
    // The window at a size, opened again when it has another.
    static void OpenAt(int width, int height) {
        if (win && win->size() == engine::Vector2{static_cast<float>(width), static_cast<float>(height)})
            return;
        Close();
        std::string error;
        win = window::Window::Open({width, height}, error).release();
        ASSERT_NE(win, nullptr) << error;
    }
    static void Close() {
        delete win;
        win = nullptr;
    }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override {
        ASSERT_NE(win, nullptr);
        engine::Loop::ResetWorld();
        engine::PlayerPrefs::UseMemoryBackend();
        engine::SaveFiles::UseMemoryBackend();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        engine::EventReport::SetSink([this](std::string_view k, std::string_view p) {
            events.push_back(std::string(k) + " " + std::string(p));
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene(Scene()));
    }
    void TearDown() override {
        engine::EventReport::SetSink(nullptr);
        engine::Loop::ResetWorld();
    }
    virtual std::string Scene() const { return "Main"; }

    // Frames as the program runs them, the window's events taken first; drawn only when asked.
    static void Frames(int count, bool draw = false) {
        for (int i = 0; i < count; ++i) {
            win->PollEvents();
            engine::Loop::Frame(1.0f / 60.0f);
            if (draw) win->Draw();
        }
    }
    static void FramesUntil(double seconds) {
        while (engine::Time::time + 1e-9 < seconds) Frames(1);
    }
    static window::Image Shot() {
        win->Draw();
        return win->Capture();
    }
    // Keeps the picture in $WINDOW_TEST_SHOTS, when set, to be looked at.
    static void Keep(const window::Image& img, const std::string& name) {
        if (const char* dir = std::getenv("WINDOW_TEST_SHOTS"))
            img.WritePng(std::string(dir) + "/" + name + ".png");
    }
    // Median colour of a small square round a pixel.
    static engine::Color Around(const window::Image& img, engine::Vector2 p, int half = 3) {
        std::vector<float> r, g, b;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                engine::Color c = img.At(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
                r.push_back(c.r);
                g.push_back(c.g);
                b.push_back(c.b);
            }
        auto mid = [](std::vector<float>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return {mid(r), mid(g), mid(b)};
    }
    // Pixels of the girl's pink dress (by day; bluer by night, but still redder and bluer than it
    // is green) in a square of `half` pixels round a point.
    static int DressPixels(const window::Image& img, engine::Vector2 at, int half = 70) {
        int n = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                engine::Color c = img.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
                n += c.r > c.g + 0.12f && c.b > c.g + 0.08f && c.r > 0.3f;
            }
        return n;
    }
    // Where a world point is on the picture (pixels from the top-left).
    static engine::Vector2 OnScreen(engine::Vector3 world) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vector2 size = win->size();
        engine::CameraView view = cam ? cam->view() : window::CurrentView().view;
        engine::Vector3 p = view.WorldToScreenPoint(world, size);
        return {p.x, size.y - p.y};
    }
    static engine::Vector2 CentreOf(const engine::Component* control) {
        for (const auto& t : win->input().interface().targets)
            if (t.control.Get() == control) return t.rect.center();
        return {-1, -1};
    }

    static inline window::Window* win = nullptr;
    std::vector<std::string> events;
    engine::LogCapture quiet;
};
