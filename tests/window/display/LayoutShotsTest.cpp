// The display's layout as the picture shows it, at three window sizes: the timing bar found by its
// colours (the red band inside the dark bar at the bar's height, the marker standing out of it,
// the icon past its end) with the battle's first tip open above it; the stick and the action
// buttons looking the same with every dialog, tip and panel open as with none; the settings panel
// taking every touch while it is open and showing its state; 3D texts beneath the display and apart
// from each other; tips clear of the girl and the ground round her.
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
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/touch.h"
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
    // A point in the world that the view shows at a pixel, `depth` metres along the ray through it.
    static Vector3 WorldAt(Vector2 pixel, float depth) {
        Vector2 size = win->size();
        Camera* cam = Camera::main();
        CameraView view = cam ? cam->view() : window::CurrentView().view;
        return view.ScreenPointToRay({pixel.x, size.y - pixel.y}, size).GetPoint(depth);
    }
    static const window::UiTarget* TargetOf(const Component* control) {
        for (const auto& t : win->input().interface().targets)
            if (t.control.Get() == control) return &t;
        ADD_FAILURE() << "no target for " << (control ? control->gameObject()->name() : "nothing");
        return nullptr;
    }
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

// A 3D text standing alone at a point of the world.
GameObject* WorldLabel(Vector3 at, const char* text, Color color) {
    GameObject* go = GameObject::Create(text);
    go->transform()->SetPosition(at);
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->SetText(text);
    mesh->SetColor(color);
    return go;
}

// Pixels that differ from the picture before, in the box [x0, x1) x [y0, y1) that pass `keep`: how
// many, and the box round them.
struct Changes {
    int count = 0;
    Region box{1 << 20, 1 << 20, -1, -1, 0};
};
template <class Keep>
Changes Changed(const window::Image& was, const window::Image& is, window::Rect area, Keep keep) {
    Changes c;
    int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    int x1 = std::min(is.width, static_cast<int>(area.x + area.w));
    int y1 = std::min(is.height, static_cast<int>(area.y + area.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color a = was.At(x, y), b = is.At(x, y);
            float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            if (d < 0.1f || !keep(x, y, b)) continue;
            ++c.count;
            c.box.left = std::min(c.box.left, x), c.box.right = std::max(c.box.right, x);
            c.box.top = std::min(c.box.top, y), c.box.bottom = std::max(c.box.bottom, y);
        }
    return c;
}

// 3D texts belong to the world: one laid half over the attack button and one half over the
// start-battle button show beside them and not at all through them; two crossing labels in the
// open are drawn apart, the nearer where its object is and the farther lifted above it.
TEST_P(LayoutShots, WorldTextsLieBeneathTheDisplayAndClearOfEachOther) {
    Frames(20, true);
    auto* attack =
        GameObject::Find("攻击1") ? GameObject::Find("攻击1")->GetComponent<TouchButton>() : nullptr;
    GameObject* startGo = Hud("玩家状态/bg/战斗开始");
    ASSERT_TRUE(attack && startGo);
    const window::UiTarget* a = TargetOf(attack);
    const window::UiTarget* b = TargetOf(startGo->GetComponent<Button>());
    ASSERT_TRUE(a && b);
    const window::Rect disc = a->rect, start = b->rect;
    window::Image plain = Shot();
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const Vector2 open{0.7f * w, 0.5f * h};
    WorldLabel(WorldAt({disc.x, disc.center().y}, 10), "史诗雷霆龙4级", Color::yellow());
    WorldLabel(WorldAt({start.x, start.center().y}, 10), "呜呜……", Color::yellow());
    WorldLabel(WorldAt(open, 8), "普通小火龙5级", Color::yellow());
    WorldLabel(WorldAt(open, 11), "稀有冰晶龙5级", Color{0, 1, 1, 1});
    Frames(1);
    window::Image shown = Shot();
    Keep(shown, "world_texts_" + SizeText(GetParam()));
    auto yellow = [](int, int, Color c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.35f; };
    auto cyan = [](int, int, Color c) { return c.r < 0.35f && c.g > 0.8f && c.b > 0.8f; };
    auto anything = [](int, int, Color) { return true; };

    // Beside the button the label shows; inside its disc nothing of it does.
    const float k = Scale(), r = disc.w * 0.5f;
    window::Rect beside{disc.x - 150 * k, disc.y, 150 * k, disc.h};
    EXPECT_GT(Changed(plain, shown, beside, yellow).count, 20) << "no label beside the attack button";
    auto inDisc = [&](int x, int y, Color) {
        return (Vector2{static_cast<float>(x), static_cast<float>(y)} - disc.center()).magnitude() <
               r * 0.95f;
    };
    EXPECT_EQ(Changed(plain, shown, disc, inDisc).count, 0) << "the label through the attack button";
    window::Rect left{start.x - 80 * k, start.y, 80 * k, start.h};
    EXPECT_GT(Changed(plain, shown, left, yellow).count, 10) << "no label beside the start-battle button";
    window::Rect inside{start.x + 2, start.y + 2, start.w - 4, start.h - 4};
    EXPECT_EQ(Changed(plain, shown, inside, anything).count, 0)
        << "the label through the start-battle button";

    // The crossing pair: each found by its colour, apart, the nearer (yellow) at its place.
    window::Rect around{open.x - 300 * k, open.y - 200 * k, 600 * k, 300 * k};
    Changes nearer = Changed(plain, shown, around, yellow), farther = Changed(plain, shown, around, cyan);
    ASSERT_GT(nearer.count, 20);
    ASSERT_GT(farther.count, 20);
    EXPECT_NEAR(nearer.box.midY(), open.y, 6 * k);
    EXPECT_LT(farther.box.bottom, nearer.box.top) << "the farther label lifted clear above the nearer";
}

// The open settings panel shows its state: a light frame round the chosen graphics level and
// frame rate, moving to the other of each pair when it is clicked, a handle on each volume slider
// at its value, the world behind it dimmed and no 3D text showing through it.
TEST_P(LayoutShots, TheSettingsPanelShowsItsChoicesAndDimsTheWorld) {
    Frames(20, true);
    const float k = Scale(), w = static_cast<float>(GetParam().width),
                h = static_cast<float>(GetParam().height);
    const Vector2 world{0.25f * w, 0.3f * h};  // grass left of the panel, clear of the display
    const float before = Luma(Around(Shot(), world, 4));
    ASSERT_TRUE(ScriptHooks::Invoke("settings", ""));
    Frames(2, true);
    GameObject* window = Hud("设置/设置面板");
    ASSERT_NE(window, nullptr);
    auto button = [&](const char* name) {
        Transform* t = window->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    };
    auto gold = [](int, int, Color c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.95f && c.b < 0.5f; };
    // Gold pixels in the band just round a button.
    auto framed = [&](const window::Image& img, const char* name) {
        const window::UiTarget* t = TargetOf(button(name));
        if (!t) return -1;
        int n = 0;
        const window::Rect& r = t->rect;
        const float out = 6 * k;
        for (int y = static_cast<int>(r.y - out); y <= static_cast<int>(r.y + r.h + out); ++y)
            for (int x = static_cast<int>(r.x - out); x <= static_cast<int>(r.x + r.w + out); ++x)
                if (!r.Contains({static_cast<float>(x), static_cast<float>(y)}) && gold(x, y, img.At(x, y)))
                    ++n;
        return n;
    };
    window::Image shown = Shot();
    Keep(shown, "settings_" + SizeText(GetParam()));
    EXPECT_GT(framed(shown, "高画质"), 100);
    EXPECT_EQ(framed(shown, "低画质"), 0);
    EXPECT_EQ(framed(shown, "30帧"), 0);
    EXPECT_GT(framed(shown, "60帧"), 100);
    EXPECT_LT(Luma(Around(shown, world, 4)), before * 0.6f) << "the world behind the panel dimmed";

    for (const char* name : {"低画质", "30帧"}) {
        win->Click(CentreOf(button(name)));
        Frames(3, true);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettingshow", 1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate", 60), 30);
    window::Image clicked = Shot();
    EXPECT_EQ(framed(clicked, "高画质"), 0);
    EXPECT_GT(framed(clicked, "低画质"), 100);
    EXPECT_GT(framed(clicked, "30帧"), 100);
    EXPECT_EQ(framed(clicked, "60帧"), 0);

    // The handles: light bars standing at the sliders' values.
    auto* music = window->transform()->Find("音乐音量")->gameObject()->GetComponent<Slider>();
    auto* effects = window->transform()->Find("音效音量")->gameObject()->GetComponent<Slider>();
    music->SetValue(0.25f);
    effects->SetValue(0.8f);
    const window::UiTarget* panel = nullptr;
    for (const auto& t : win->input().interface().targets)  // the window: the least blocker round its button
        if (t.kind == window::TargetKind::Blocker && t.rect.Contains(CentreOf(button("关闭"))) &&
            (!panel || t.rect.w * t.rect.h < panel->rect.w * panel->rect.h))
            panel = &t;
    ASSERT_NE(panel, nullptr);
    const window::Rect inside{panel->rect.x + 2, panel->rect.y + 2, panel->rect.w - 4, panel->rect.h - 4};
    window::Image plain = Shot();
    WorldLabel(WorldAt({inside.x, inside.y + 16 * k}, 10), "史诗雷霆龙4级", Color::yellow());
    Frames(1);
    window::Image handles = Shot();
    for (auto [slider, value] : {std::pair{music, 0.25f}, std::pair{effects, 0.8f}}) {
        const window::UiTarget* t = TargetOf(slider);
        ASSERT_NE(t, nullptr);
        std::vector<int> light;
        int y = static_cast<int>(t->rect.center().y);
        for (int x = static_cast<int>(t->rect.x - 20 * k);
             x < static_cast<int>(t->rect.x + t->rect.w + 20 * k); ++x)
            if (Color c = handles.At(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.75f) light.push_back(x);
        ASSERT_FALSE(light.empty()) << "no handle on " << slider->gameObject()->name();
        EXPECT_NEAR((light.front() + light.back()) * 0.5f, t->rect.x + value * t->rect.w, 2 + 2 * k);
        EXPECT_LT(light.back() - light.front(), 30 * k);
    }
    auto anything = [](int, int, Color) { return true; };
    EXPECT_EQ(Changed(plain, handles, inside, anything).count, 0) << "a 3D text through the panel";
    // The same text, shown once the panel is closed.
    ASSERT_TRUE(ScriptHooks::Invoke("settings", ""));
    Frames(2, true);
    auto yellow = [](int, int, Color c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.35f; };
    window::Rect edge{inside.x - 120 * k, inside.y, 240 * k, 40 * k};
    EXPECT_GT(Changed(handles, Shot(), edge, yellow).count, 20) << "no text once the panel is closed";
}

// A tip opens clear of the girl and of the ground round her feet, where a dug block lands or an egg
// lies whichever way she faces: the picture there is the same with the tip open as without it.
TEST_P(LayoutShots, TipsLeaveHerAndTheGroundBeforeHerInView) {
    Frames(30, true);
    GameObject* girl = GameObject::FindWithTag("Player");
    ASSERT_NE(girl, nullptr);
    const Vector3 at = girl->transform()->position();
    std::vector<Vector2> spots{OnScreen(at), OnScreen(at + Vector3{0, 0.6f, 0})};  // her waist and head
    for (Vector3 d : {Vector3{0, 0, -1.6f}, Vector3{0, 0, 1.2f}, Vector3{-1.2f, 0, 0}, Vector3{1.2f, 0, 0}})
        for (float y : {-1.0f, -0.5f}) spots.push_back(OnScreen(at + d + Vector3{0, y, 0}));
    window::Image clear = Shot();
    const char* tips[] = {
        "<color=red>泥土</color>很重要！可以进行防御<color=red>敌人</color>，离家园越远泥土质地越硬哦！",
        "哇哦！运气真好！获得<color=red>龙蛋</"
        "color>？快拿回去孵化出小龙，帮助我们打击来的敌人！我们最多可以拥有<"
        "color=red>3</color>个龙蛋！",
        "哇，获得一个苹果，苹果是我们补充<color=red>饥饿</"
        "color>的重要来源！饥饿属性在右上角可以看到，我们不能让饥饿"
        "到最低！会降低家园生命！",
    };
    for (const char* tip : tips) {
        SCOPED_TRACE(tip);
        GameEvents::OnInformationMessYesNoEvent.Invoke(true, tip, nullptr);
        Frames(2, true);
        window::Image shown = Shot();
        Keep(shown, "tip_" + SizeText(GetParam()));
        // The tip's dark panel: what turned dark blue.
        auto panel = [](int, int, Color c) { return Luma(c) < 0.12f && c.b > c.r + 0.02f; };
        Changes dialog = Changed(clear, shown, {0, 0, shown.width * 1.0f, shown.height * 1.0f}, panel);
        EXPECT_GT(dialog.count, 400 * 60 * Scale() * Scale()) << "no tip on the picture";
        for (Vector2 p : spots) {
            Color was = Around(clear, p, 2), is = Around(shown, p, 2);
            EXPECT_NEAR(is.r, was.r, 0.05f) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(is.g, was.g, 0.05f) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(is.b, was.b, 0.05f) << "at " << p.x << "," << p.y;
            EXPECT_LT(p.y, static_cast<float>(dialog.box.top)) << "the tip above the spot at " << p.x;
        }
        GameEvents::OnInformationMessYesNoEvent.Invoke(false, "", nullptr);
        Frames(2, true);
    }
}

const auto kSizes = ::testing::Values(Size{1280, 720}, Size{960, 540}, Size{1920, 1080});
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutShots, kSizes, SizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, HomeLayoutShots, kSizes, SizeName);

}  // namespace
