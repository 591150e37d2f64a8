// The display's layout as the picture shows it, at three window sizes: the timing bar found by its
// colours (the red band inside the dark bar at the bar's height, the marker standing out of it,
// the icon past its end) with the battle's first tip open above it, the stick and the action
// buttons looking the same with every dialog, tip and panel open as with none, and the settings
// panel taking every touch while it is open.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "Manager/HomeManager.h"
#include "UI/SliderAttackPanel.h"
#include "WindowFixture.h"
#include "engine/object.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
};

std::string SizeText(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return SizeText(info.param);
}

// A connected region of pixels that pass a test: its bounding box and its pixel count.
struct Region {
    int left = 0, top = 0, right = -1, bottom = -1, pixels = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    float midY() const { return (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f; }
};

template <class Test>
std::vector<Region> Regions(const window::Image& img, int top, Test test) {
    std::vector<char> seen(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(img.width) + x; };
    std::vector<Region> out;
    for (int y0 = top; y0 < img.height; ++y0)
        for (int x0 = 0; x0 < img.width; ++x0) {
            if (seen[index(x0, y0)] || !test(img.At(x0, y0))) continue;
            Region r{x0, y0, x0, y0, 0};
            std::deque<std::pair<int, int>> open{{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!open.empty()) {
                auto [x, y] = open.front();
                open.pop_front();
                ++r.pixels;
                r.left = std::min(r.left, x), r.right = std::max(r.right, x);
                r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
                const std::pair<int, int> next[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (auto [nx, ny] : next)
                    if (nx >= 0 && ny >= top && nx < img.width && ny < img.height && !seen[index(nx, ny)] &&
                        test(img.At(nx, ny))) {
                        seen[index(nx, ny)] = 1;
                        open.emplace_back(nx, ny);
                    }
            }
            out.push_back(r);
        }
    std::sort(out.begin(), out.end(), [](const Region& a, const Region& b) { return a.pixels > b.pixels; });
    return out;
}

bool Red(Color c) {
    return c.r > 0.7f && c.g < 0.35f && c.b < 0.35f;
}
bool Dark(Color c) {  // the bar's track over the night
    return Luma(c) < 0.16f && !Red(c);
}
bool Bright(Color c) {  // the marker
    return Luma(c) > 0.7f;
}

class LayoutShots : public WindowFixture, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        OpenAt(GetParam().width, GetParam().height);
        WindowFixture::SetUp();
    }
    // Pixels per canvas unit: the display is laid out on a 720-unit-high canvas.
    float Scale() const { return static_cast<float>(GetParam().height) / window::kReferenceHeight; }
    bool Saw(const std::string& prefix) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    void ExpectControlsClearOf(const std::function<void()>& open, size_t controlCount,
                               const std::string& name);
    void ExpectSettingsTakeEveryTouch(const std::string& name);
    static GameObject* Hud(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        if (!t) ADD_FAILURE() << "no Canvas/" << path;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_P(LayoutShots, TheTimingBarIsItsSliderWithTheBattleTipAboveIt) {
    Frames(5);
    ASSERT_TRUE(Button::Tap("Canvas/玩家状态/bg/战斗开始"));
    // The battle starts once the light has turned; its first tip comes 2 s later.
    const double until = Time::time + 15;
    while (Time::time < until && !Saw("dialog 夜晚到了")) Frames(1);
    ASSERT_TRUE(Saw("battle 开始战斗"));
    ASSERT_TRUE(Saw("dialog 夜晚到了"));
    auto* bar = GameObject::FindObjectOfType<SliderAttackPanel>();
    ASSERT_TRUE(bar && bar->slider);
    bar->isMoving = false;  // the marker held half way along
    bar->slider->SetValue(0.5f);
    Frames(1);
    window::Image img = Shot();
    Keep(img, "timing_bar_" + SizeText(GetParam()));

    const float k = Scale(), tol = 2.0f + 2.0f * k;
    std::vector<Region> reds = Regions(img, img.height * 3 / 5, Red);
    ASSERT_GE(reds.size(), 2u) << "no band and icon in the lower part of the picture";
    const Region band = reds[0];
    const int y = static_cast<int>(band.midY());
    // The bar: dark on both sides of the band along its middle row (the marker lies on it), and
    // up and down from a point between the band and the bar's end.
    int left = band.left - 1, right = band.right + 1;
    while (left > 0 && (Dark(img.At(left, y)) || Bright(img.At(left, y)))) --left;
    while (right < img.width - 1 && Dark(img.At(right, y))) ++right;
    ++left, --right;
    const int column = (band.right + right) / 2;
    int top = y, bottom = y;
    while (top > 0 && Dark(img.At(column, top - 1))) --top;
    while (bottom < img.height - 1 && Dark(img.At(column, bottom + 1))) ++bottom;
    const float width = static_cast<float>(right - left + 1);

    EXPECT_NEAR(width, 460 * k, 0.03f * 460 * k) << "bar " << left << ".." << right;
    EXPECT_NEAR(bottom - top + 1, 40 * k, tol) << "bar " << top << ".." << bottom;
    EXPECT_NEAR(band.top, top, tol) << "the band at the bar's height";
    EXPECT_NEAR(band.bottom, bottom, tol);
    EXPECT_NEAR(band.left, left + 0.699f * width, 0.02f * width) << "the band from 0.699 of the bar";
    EXPECT_NEAR(band.right, left + 0.874f * width, 0.02f * width) << "to 0.874";
    // The marker at half way, standing out above the bar.
    std::vector<int> marker;
    for (int x = left; x <= right; ++x)
        if (Bright(img.At(x, top - static_cast<int>(4 * k)))) marker.push_back(x);
    ASSERT_FALSE(marker.empty()) << "no marker above the bar";
    EXPECT_NEAR((marker.front() + marker.back()) * 0.5f, left + 0.5f * width, 2 + 6 * k);
    // The icon just past the bar's end, level with it.
    auto icon = std::find_if(reds.begin() + 1, reds.end(), [&](const Region& r) { return r.left > right; });
    ASSERT_NE(icon, reds.end()) << "no icon past the bar";
    EXPECT_LE(icon->left - right, 20 * k);
    EXPECT_NEAR(icon->midY(), band.midY(), tol);
}

// Every dialog, tip and panel of the display, opened by `open`: the stick and the action buttons
// look as they did before, and nothing that opened takes touches over them.
void LayoutShots::ExpectControlsClearOf(const std::function<void()>& open, size_t controlCount,
                                        const std::string& name) {
    Frames(20, true);
    std::vector<window::Rect> controls, before;
    for (const auto& t : win->input().interface().targets) {
        if (t.kind == window::TargetKind::TouchStick || t.kind == window::TargetKind::TouchButton)
            controls.push_back(t.rect);
        before.push_back(t.rect);
    }
    ASSERT_EQ(controls.size(), controlCount);
    window::Image clear = Shot();
    open();
    Frames(40, true);
    window::Image shown = Shot();
    Keep(shown, name + "_" + SizeText(GetParam()));

    int changed = 0;
    for (int y = 0; y < shown.height; y += 4)
        for (int x = 0; x < shown.width; x += 4)
            changed += std::fabs(Luma(shown.At(x, y)) - Luma(clear.At(x, y))) > 0.15f;
    EXPECT_GT(changed, shown.width * shown.height / 16 / 10) << "the panels are not on the picture";

    const Vector2 points[5] = {{0.5f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}};
    for (const window::Rect& c : controls) {
        for (Vector2 at : points) {
            Vector2 p{c.x + c.w * at.x, c.y + c.h * at.y};
            Color was = Around(clear, p, 2), is = Around(shown, p, 2);
            EXPECT_NEAR(is.r, was.r, 0.08f) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(is.g, was.g, 0.08f) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(is.b, was.b, 0.08f) << "at " << p.x << "," << p.y;
        }
        for (const auto& t : win->input().interface().targets) {
            const window::Rect& r = t.rect;
            bool old = std::any_of(before.begin(), before.end(), [&](const window::Rect& b) {
                return b.x == r.x && b.y == r.y && b.w == r.w && b.h == r.h;
            });
            bool overlaps =
                r.x < c.x + c.w - 1 && c.x < r.x + r.w - 1 && r.y < c.y + c.h - 1 && c.y < r.y + r.h - 1;
            EXPECT_FALSE(!old && overlaps) << "a panel at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                                           << " over a control at " << c.x << "," << c.y;
        }
    }
}

TEST_P(LayoutShots, NoDialogTipOrPanelCoversTheStickOrTheActionButtons) {
    ExpectControlsClearOf(
        [] {
            GameEvents::OnInformationMessYesNoEvent.Invoke(true,
                                                           "哇，获得一个苹果，苹果是我们补充<color=red>饥饿</"
                                                           "color>的重要来源！饥饿属性在右上角可以看到，"
                                                           "我们不能让饥饿到最低！会降低家园生命！",
                                                           nullptr);
            for (const char* path :
                 {"物品交互/信息面板", "物品交互/按钮/拿走", "物品交互/按钮/升级", "物品交互/按钮/放置",
                  "物品交互/按钮/关闭", "吃饭面板/吃", "输入金币UI", "暴力攻击检测/Slider"})
                if (GameObject* go = Hud(path)) go->SetActive(true);
            for (int i = 0; i < 6; ++i) GameEvents::OnShowMessageEvent.Invoke("太重了，我拿不了更多物品！");
        },
        6, "everything_open");
}

// The home interior: its first-start window stays off the stick.
class HomeLayoutShots : public LayoutShots {
  protected:
    std::string Scene() const override { return "Home"; }
    void LoadLaterVisit() {
        // A later visit, past the intro: the buttons show and the window waits to be shown.
        PlayerPrefs::SetInt(HomeManager::kFirstStartKey, 1);
        GlobalData::OnEnterGame = true;
        ASSERT_TRUE(SceneManager::LoadScene("Home"));
    }
};

TEST_P(HomeLayoutShots, TheFirstStartWindowLeavesTheStickFree) {
    LoadLaterVisit();
    ExpectControlsClearOf(
        [] {
            GameObject* controls = GameObject::Find("Mobile Controller");
            Transform* window = controls ? controls->transform()->Find("信息窗口") : nullptr;
            ASSERT_NE(window, nullptr);
            window->gameObject()->SetActive(true);
        },
        1, "home_open");
}

// The settings panel, open over every other panel, takes every touch on the screen: its own
// controls (its button too, which closes it again), its shade around them; the controls behind
// it are dimmed.
void LayoutShots::ExpectSettingsTakeEveryTouch(const std::string& name) {
    Frames(20, true);
    window::Image clear = Shot();
    std::vector<window::Rect> controls;
    for (const auto& t : win->input().interface().targets)
        if (t.kind == window::TargetKind::TouchStick || t.kind == window::TargetKind::TouchButton)
            controls.push_back(t.rect);
    ASSERT_FALSE(controls.empty());
    ASSERT_TRUE(ScriptHooks::Invoke("settings", ""));
    Frames(2, true);
    window::Image shown = Shot();
    Keep(shown, name + "_" + SizeText(GetParam()));
    const window::UiFrame& ui = win->input().interface();
    GameObject* settings = GameObject::Find("设置");
    ASSERT_NE(settings, nullptr);
    Transform* panel = settings->transform();
    for (int y = 1; y < shown.height; y += shown.height / 24)
        for (int x = 1; x < shown.width; x += shown.width / 32) {
            const window::UiTarget* t = ui.TargetAt({static_cast<float>(x), static_cast<float>(y)});
            ASSERT_NE(t, nullptr) << "nothing takes a touch at " << x << "," << y;
            Component* c = t->control.Get();
            EXPECT_TRUE(t->kind == window::TargetKind::Blocker || (c && c->transform()->IsChildOf(panel)))
                << "a touch at " << x << "," << y << " reaches behind the panel";
        }
    for (const window::Rect& c : controls) {
        Vector2 p{c.x + c.w * 0.5f, c.y + c.h * 0.5f};
        EXPECT_LT(Luma(Around(shown, p, 2)), Luma(Around(clear, p, 2)) - 0.05f) << "not dimmed at " << p.x;
    }
}

TEST_P(LayoutShots, TheOpenSettingsPanelTakesEveryTouch) {
    ExpectSettingsTakeEveryTouch("settings_open");
}

TEST_P(HomeLayoutShots, TheOpenSettingsPanelTakesEveryTouch) {
    LoadLaterVisit();
    ExpectSettingsTakeEveryTouch("home_settings_open");
}

const auto kSizes = ::testing::Values(Size{1280, 720}, Size{960, 540}, Size{1920, 1080});
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutShots, kSizes, SizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, HomeLayoutShots, kSizes, SizeName);

}  // namespace
