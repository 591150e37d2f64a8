// The window on a real (or virtual) display: scene Main drawn and checked by regions at scripted
// moments, keys, mouse clicks and fingers through the window system's own event queue, and the
// screenshot file. Comparisons are tolerant: colours by their kind, texts by correlation with the
// text as the font draws it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "Manager/SceneTransitionManager.h"
#include "Player/EatingControl.h"
#include "Player/InventroyControl.h"
#include "SceneView.h"
#include "ScriptableObject/GameAssets.h"
#include "Text.h"
#include "WindowFixture.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

constexpr const char* kNightfall = "夜晚马上降临，战斗准备开始！";

class WindowTest : public WindowFixture {
  protected:
    static void SetUpTestSuite() { OpenAt(1280, 720); }
    // How well the picture's brightness inside `box` matches the string as the font draws it
    // centred there (best of small shifts): normalised cross-correlation, 1 for a perfect match.
    static float TextMatch(const window::Image& img, const window::Rect& box, const std::string& text,
                           int px) {
        window::FontFile font;
        std::string error;
        if (!window::FindChineseFont(font, error)) return 0;
        TTF_Font* f = TTF_OpenFontIndex(font.path.c_str(), px, font.face);
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* ref = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        float best = -1;
        if (ref) {
            int x0 = static_cast<int>(std::round(box.x + (box.w - static_cast<float>(ref->w)) * 0.5f));
            int y0 = static_cast<int>(std::round(box.y + (box.h - static_cast<float>(ref->h)) * 0.5f));
            auto* pixels = static_cast<const uint8_t*>(ref->pixels);
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, n = 0;
                    for (int y = 0; y < ref->h; ++y)
                        for (int x = 0; x < ref->w; ++x) {
                            double a = pixels[y * ref->pitch + x * 4 + 3] / 255.0;
                            double b = Luma(img.At(x0 + dx + x, y0 + dy + y));
                            sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b, n += 1;
                        }
                    double cov = sab - sa * sb / n;
                    double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
                    if (va > 0 && vb > 0) best = std::max(best, static_cast<float>(cov / std::sqrt(va * vb)));
                }
            SDL_FreeSurface(ref);
        }
        if (s) SDL_FreeSurface(s);
        if (f) TTF_CloseFont(f);
        return best;
    }
    // Scene Main's player, tagged "Player"; the test fails without her.
    static GameObject* ThePlayer() {
        GameObject* p = GameObject::FindWithTag("Player");
        if (!p) ADD_FAILURE() << "scene Main has no player";
        return p;
    }
    // A touch of finger `id` at a point of the window, through the window system's queue.
    static void Finger(Uint32 type, SDL_FingerID id, Vector2 p) {
        Vector2 size = win->size();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / size.x;
        e.tfinger.y = p.y / size.y;
        SDL_PushEvent(&e);
    }
    static window::Rect BannerBox() {
        for (const auto& item : win->input().interface().items)
            if (item.kind == window::UiItem::Kind::Text && item.text == kNightfall) return item.rect;
        return {};
    }
};

// By day: the stump, the girl where the view following her puts them, the grass, the home bar's
// red fill on its dark track and the calendar's white text.
TEST_F(WindowTest, SceneMainByDayShowsTheStumpTheGirlAndTheHud) {
    GameObject* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    Frames(30);
    window::Image img = Shot();
    Keep(img, "day");

    Color stump = Around(img, OnScreen({-0.5f, 1.5f, -2.0f}));
    EXPECT_GT(stump.r, stump.g + 0.05f) << "stump " << stump.r << " " << stump.g << " " << stump.b;
    EXPECT_GT(stump.g, stump.b);
    EXPECT_LT(stump.r, 0.75f);
    EXPECT_GT(DressPixels(img, OnScreen(player->transform()->position())), 400) << "the girl";
    Color grass = Around(img, OnScreen({-1, 0, -7}));
    EXPECT_GT(grass.g, grass.r + 0.1f) << "grass " << grass.r << " " << grass.g << " " << grass.b;
    EXPECT_GT(grass.g, grass.b + 0.1f);

    Color fill = Around(img, {520, 39});
    EXPECT_NEAR(fill.r, 0.88f, 0.08f);
    EXPECT_NEAR(fill.g, 0.20f, 0.08f);
    EXPECT_NEAR(fill.b, 0.18f, 0.08f);
    EXPECT_LT(Luma(Around(img, {422, 39}, 1)), 0.25f);  // the dark track at the bar's edge
    int ink = 0;
    for (int y = 16; y < 140; ++y)
        for (int x = 16; x < 246; ++x) ink += Luma(img.At(x, y)) > 0.85f;
    EXPECT_GT(ink, 300) << "calendar text";
}

// The girl found on the picture by her dress round where she stands, and not beside her: carrying
// three things on her stack, holding an apple at her mouth, and in the night's battle wearing her
// earphones (the earphones' cyan on her too).
TEST_F(WindowTest, TheGirlIsSeenCarryingEatingAndInABattle) {
    struct Case {
        const char* name;
        std::function<void(GameObject& girl)> start;
        double until;  // game seconds to run after it
    };
    auto item = [](const char* name, GameObject& girl) {
        return Instantiate(name, girl.transform()->position() + Vector3{0, 0, 1.5f}, Quaternion::identity());
    };
    const Case cases[] = {
        {"carrying",
         [&](GameObject& girl) {
             for (const char* name : {"普通土块", "苹果", "高级土块"})
                 girl.GetComponent<InventroyControl>()->OnTakeItem(item(name, girl));
         },
         1.0},
        {"eating",
         [&](GameObject& girl) { girl.GetComponent<EatingControl>()->OnEatingTransfrom(item("苹果", girl)); },
         1.0},
        {"battle",
         [&](GameObject&) {
             Frames(2, true);
             win->Click(CentreOf(GameObject::Find("Canvas/玩家状态/bg/战斗开始")->GetComponent<Button>()));
         },
         4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
        GameObject* girl = ThePlayer();
        ASSERT_NE(girl, nullptr);
        Frames(5);
        c.start(*girl);
        FramesUntil(Time::time + c.until);
        window::Image img = Shot();
        if (const char* keep = std::getenv("WINDOW_TEST_SHOTS"))
            img.WritePng(std::string(keep) + "/girl-" + c.name + ".png");
        Vector2 at = OnScreen(girl->transform()->position());
        EXPECT_GT(DressPixels(img, at), 400);
        EXPECT_LT(DressPixels(img, at + Vector2{-260, 0}), 40);
        if (std::string(c.name) == "carrying") {
            EXPECT_EQ(girl->GetComponent<InventroyControl>()->StackCount(), 3);
        }
        if (std::string(c.name) == "battle") {
            EXPECT_TRUE(girl->transform()->Find("耳机")->gameObject()->activeSelf());
            int cyan = 0;
            for (int y = -90; y < 30; ++y)
                for (int x = -50; x <= 50; ++x) {
                    Color p = img.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
                    cyan += p.g > 0.6f && p.b > 0.6f && p.r < 0.5f;
                }
            EXPECT_GT(cyan, 15) << "the earphones";
        }
    }
}

// At nightfall (60 s into the first day) the banner shows its line where the display puts it,
// and once the light has turned the grass by the girl is dark.
TEST_F(WindowTest, NightfallShowsTheBannerAndTheNightSky) {
    GameObject* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    Frames(5);
    auto grass = [&] {
        return Luma(Around(Shot(), OnScreen(player->transform()->position() + Vector3{-2, 0, -1})));
    };
    float dayGrass = grass();
    FramesUntil(61.0);
    window::Image img = Shot();
    window::Rect box = BannerBox();
    ASSERT_GT(box.w, 0) << "no banner laid out";
    float right = TextMatch(img, box, kNightfall, 44);
    float wrong = TextMatch(img, box, "守护失败！", 44);
    EXPECT_GT(right, 0.7f);
    EXPECT_LT(wrong, right - 0.3f);
    FramesUntil(63.5);
    float nightGrass = grass();
    EXPECT_LT(nightGrass, dayGrass * 0.7f) << dayGrass << " -> " << nightGrass;
}

// The scene-change mask shows the scene through a circle on the wide window, as far across as it is
// high, and covers everything outside it.
TEST_F(WindowTest, TheSceneChangeMaskOpensARoundHole) {
    Frames(5);
    ASSERT_TRUE(SceneTransitionManager::Instance && SceneTransitionManager::Instance->CircularTransitionGo);
    SceneTransitionManager::Instance->CircularTransitionGo->SetActive(true);  // it starts closing
    Frames(30);                                                               // half closed
    window::Image img = Shot();
    Vector2 size = win->size();
    const int cx = static_cast<int>(size.x / 2), cy = static_cast<int>(size.y / 2);
    // Pixels from the centre to the first run of the mask's black along a direction.
    auto edge = [&](int dx, int dy) {
        int run = 0;
        for (int d = 0; d < static_cast<int>(size.x / 2); ++d) {
            run = Luma(img.At(cx + dx * d, cy + dy * d)) < 0.005f ? run + 1 : 0;
            if (run == 4) return d - 3;
        }
        return -1;
    };
    int across = edge(1, 0), high = edge(0, 1);
    EXPECT_GT(high, 40) << "no opening";
    EXPECT_GT(across, 0) << "no mask beside the opening";
    EXPECT_NEAR(across, high, 4) << "an ellipse " << across << " x " << high;
    EXPECT_NEAR(edge(-1, 0), across, 4);
    EXPECT_NEAR(edge(0, -1), high, 4);
}

// A key held walks the player along the stick (checked in the dump): D along +x, then W along +z.
TEST_F(WindowTest, HeldKeysMoveThePlayer) {
    ASSERT_NE(ThePlayer(), nullptr);
    Frames(5);
    auto player = [] { return StateDump::Collect()["view"]["player"]; };
    float x0 = player()[0].get<float>(), z0 = player()[2].get<float>();
    ASSERT_TRUE(win->KeyDown("D"));
    Frames(60);
    ASSERT_TRUE(win->KeyUp("D"));
    Frames(5);
    float x1 = player()[0].get<float>(), z1 = player()[2].get<float>();
    EXPECT_GT(x1 - x0, 1.5f);
    EXPECT_LT(std::fabs(z1 - z0), 0.3f * (x1 - x0));
    ASSERT_TRUE(win->KeyDown("W"));
    Frames(30);
    win->KeyUp("W");
    Frames(5);
    // The player slows down with some slide: mostly along z.
    float dz = player()[2].get<float>() - z1, dx = player()[0].get<float>() - x1;
    EXPECT_GT(dz, 1.0f);
    EXPECT_LT(std::fabs(dx), 0.3f * dz);
    EXPECT_EQ(StateDump::Collect()["view"]["source"], "MainCamera");
    EXPECT_FALSE(win->KeyDown("NoSuchKey"));
}

// A mouse click on the start-battle button forces the night: its banner is on the next picture.
TEST_F(WindowTest, ClickOnTheStartBattleButtonBringsTheNight) {
    Frames(10, true);
    auto* button = GameObject::Find("Canvas/玩家状态/bg/战斗开始")->GetComponent<Button>();
    Vector2 at = CentreOf(button);
    ASSERT_GT(at.x, 0) << "the button is not on screen";
    win->Click(at);
    Frames(2);
    EXPECT_NE(std::find(events.begin(), events.end(), std::string("banner ") + kNightfall), events.end());
    window::Image img = Shot();
    EXPECT_GT(TextMatch(img, BannerBox(), kNightfall, 44), 0.7f);
}

// Fingers: one on the stick walks the player up the screen (+z), another on an action button presses it.
TEST_F(WindowTest, FingersOnTheTouchControls) {
    GameObject* girl = ThePlayer();
    ASSERT_NE(girl, nullptr);
    TouchButton* attack = nullptr;
    for (TouchButton* b : GameObject::FindObjectsOfType<TouchButton>())
        if (b->name() == "攻击1") attack = b;
    ASSERT_NE(attack, nullptr);
    int attacks = 0;
    attack->onPointerDown.AddListener([&](int) { ++attacks; });
    Frames(2, true);
    Vector3 start = girl->transform()->position();
    Vector2 stick = CentreOf(GameObject::FindObjectOfType<TouchStick>());
    Vector2 button = CentreOf(attack);
    Finger(SDL_FINGERDOWN, 7, stick);
    Finger(SDL_FINGERMOTION, 7, stick + Vector2{0, -120});  // up the screen
    Finger(SDL_FINGERDOWN, 8, button);
    Frames(30);
    Finger(SDL_FINGERUP, 8, button);
    Finger(SDL_FINGERUP, 7, stick);
    Frames(2);
    EXPECT_EQ(attacks, 1);
    Vector3 moved = girl->transform()->position() - start;
    EXPECT_GT(moved.z, 0.8f);
    EXPECT_LT(std::fabs(moved.x), 0.3f * moved.z);
}

// Every touch has a finger id of its own. Through hundreds of them, some held across the others, the
// finger on the stick keeps it, a fresh finger takes it over every hundred touches, and each finger
// lifts nothing but itself: the stick is let go when its own finger lifts, and not before.
TEST_F(WindowTest, HundredsOfTouchesLeaveEachHeldFingerItsOwn) {
    Frames(2, true);
    auto* stick = GameObject::FindObjectOfType<TouchStick>();
    ASSERT_NE(stick, nullptr);
    const Vector2 at = CentreOf(stick), sky{640, 40};
    SDL_FingerID onStick = 5000;
    Finger(SDL_FINGERDOWN, onStick, at);
    std::vector<SDL_FingerID> held;  // down on the sky across the next touches
    for (SDL_FingerID id = 9000; id < 9400; ++id) {
        if (id % 100 == 0) {
            Finger(SDL_FINGERUP, onStick, at);
            Frames(1);
            ASSERT_FALSE(stick->isFingerDown()) << "finger " << onStick << " lifted, the stick still held";
            onStick = id;
            Finger(SDL_FINGERDOWN, onStick, at);
        } else {
            Finger(SDL_FINGERDOWN, id, sky);
            if (id % 7 == 0)
                held.push_back(id);
            else
                Finger(SDL_FINGERUP, id, sky);
        }
        if (held.size() > 4) {
            Finger(SDL_FINGERUP, held.front(), sky);
            held.erase(held.begin());
        }
        Finger(SDL_FINGERMOTION, onStick, at + Vector2{0, -100});
        Frames(1);
        ASSERT_TRUE(stick->isFingerDown()) << "touch " << id << " let the stick go";
    }
    for (SDL_FingerID id : held) Finger(SDL_FINGERUP, id, sky);
    Frames(1);
    EXPECT_TRUE(stick->isFingerDown());
    Finger(SDL_FINGERUP, onStick, at);
    Frames(1);
    EXPECT_FALSE(stick->isFingerDown());
}

// Last: once closed, the window stays closed.
TEST_F(WindowTest, ScreenshotIsAPngOfTheWindowAndClosingIsAQuit) {
    Frames(3);
    auto file = std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(win->SaveScreenshot(file.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(data[3], 255);  // opaque, whatever the blending left in the back buffer
    stbi_image_free(data);
    std::filesystem::remove(file);

    EXPECT_TRUE(win->PollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(win->PollEvents());
}

}  // namespace
