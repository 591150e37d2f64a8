// What the world shows of the game's state, found on the picture by colour: the carried stack as
// a tower above the girl where the game holds it, food held in her hands at her mouth, and the eat
// panel's mouth button.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DragonTemplates.h"
#include "EnemyTemplates.h"
#include "Enemys/Bird.h"
#include "Home/WorldGirl.h"
#include "Items/Dragon.h"
#include "MainScene.h"
#include "Player/EatingControl.h"
#include "Player/InventroyControl.h"
#include "WindowFixture.h"
#include "WorldTemplates.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/resources.h"
#include "engine/ui.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {960, 540}, {1920, 1080}};

std::string SizeText(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class WorldShots : public WindowFixture {
  protected:
    static void SetUpTestSuite() { OpenAt(1280, 720); }
    // Scene Main afresh in a window of `size`, the girl standing `at`, the view settled on her.
    static GameObject* GirlAt(Size size, Vector3 at) {
        OpenAt(size.width, size.height);
        if (!SceneManager::LoadScene("Main")) return nullptr;
        GameObject* girl = GameObject::FindWithTag("Player");
        if (!girl) return nullptr;
        Frames(5);
        girl->transform()->SetPosition(at);
        girl->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        Frames(120);
        return girl;
    }
};

// Three earth blocks on her stack stand where the game holds them, one above the other over her
// head, each in its own kind's colours: soil, darker soil, bluish stone.
TEST_F(WorldShots, TheCarriedStackStandsAboveHerAsATower) {
    const char* blocks[] = {"普通土块", "中等土块", "高级土块"};
    for (Size size : kSizes) {
        SCOPED_TRACE(SizeText(size));
        GameObject* girl = GirlAt(size, {12.0f, 1.0f, -8.0f});
        ASSERT_NE(girl, nullptr);
        auto* stack = girl->GetComponent<InventroyControl>();
        std::vector<GameObject*> carried;
        for (const char* name : blocks) {
            carried.push_back(Instantiate(name, girl->transform()->position() + Vector3{0, 0, 1.5f},
                                          Quaternion::identity()));
            stack->OnTakeItem(carried.back());
        }
        Frames(60);
        ASSERT_EQ(stack->StackCount(), 3);
        window::Image img = Shot();
        Keep(img, "tower_" + SizeText(size));
        // Each block's face towards the view, above its middle band.
        std::vector<Vector2> at;
        std::vector<Color> seen;
        for (GameObject* block : carried) {
            at.push_back(OnScreen(block->transform()->position() + Vector3{0, 0.25f, -0.5f}));
            seen.push_back(Around(img, at.back(), 3));
        }
        const Vector2 head = OnScreen(girl->transform()->position() + Vector3{0, 0.9f, 0});
        EXPECT_LT(at[0].y, head.y) << "the lowest block is not above her head";
        EXPECT_LT(at[1].y, at[0].y);
        EXPECT_LT(at[2].y, at[1].y);
        for (int i = 0; i < 2; ++i) EXPECT_GT(seen[i].r, seen[i].b + 0.12f) << blocks[i] << " is not soil";
        EXPECT_LT(Luma(seen[1]), Luma(seen[0]) - 0.05f) << "the medium block is no darker";
        EXPECT_GT(seen[2].b, seen[2].r) << "the advanced block is not stone";
        EXPECT_GT(DressPixels(img, OnScreen(girl->transform()->position())), 200) << "the girl";
    }
}

// She holds what she eats up to her mouth in both hands: from behind (as the world's view mostly
// sees her) her bent arms show on either side of her head, from the side the apple is ahead of her
// face with her hand at it.
TEST_F(WorldShots, FoodIsHeldInHerHandsAtHerMouth) {
    GameObject* girl = GirlAt({1280, 720}, {12.0f, 1.0f, -8.0f});
    ASSERT_NE(girl, nullptr);
    auto* eating = girl->GetComponent<EatingControl>();
    struct Case {
        float turn;
        std::vector<Vector3> skin, apple;  // points from her pivot, turned with her
    };
    const Case cases[] = {
        {0, {{0.32f, 0.39f, 0.29f}, {-0.32f, 0.39f, 0.29f}}, {}},
        {90, {{0.21f, 0.56f, 0.40f}}, {kMouthPoint}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        girl->transform()->SetRotation(Quaternion::Euler(0, c.turn, 0));
        GameObject* apple =
            Instantiate("苹果", girl->transform()->position() + Vector3{0, 0, 1.5f}, Quaternion::identity());
        eating->OnEatingTransfrom(apple);
        Frames(30);
        window::Image img = Shot();
        Keep(img, "eating_" + std::to_string(static_cast<int>(c.turn)));
        const Vector3 p = girl->transform()->position();
        const Quaternion q = girl->transform()->rotation();
        for (Vector3 local : c.skin) {
            Color s = Around(img, OnScreen(p + q * local), 1);
            EXPECT_TRUE(s.r > 0.8f && s.g > 0.65f && s.b > 0.55f && s.r > s.g && s.g > s.b)
                << "no arm at " << local.x << "," << local.y << ": " << s.r << " " << s.g << " " << s.b;
        }
        for (Vector3 local : c.apple) {
            Color s = Around(img, OnScreen(p + q * local), 2);
            EXPECT_TRUE(s.r > 0.6f && s.g < 0.3f && s.b < 0.3f)
                << "no apple: " << s.r << " " << s.g << " " << s.b;
        }
        eating->EatingOver();
        DestroyImmediate(apple);
    }
}

// The eat panel's mouth button shows red lips beside its name, shut at rest and open on a dark
// mouth once pressed for a bite.
TEST_F(WorldShots, TheMouthButtonShowsAMouthShutOrOpen) {
    for (Size size : kSizes) {
        SCOPED_TRACE(SizeText(size));
        GameObject* girl = GirlAt(size, {12.0f, 1.0f, -8.0f});
        ASSERT_NE(girl, nullptr);
        girl->GetComponent<EatingControl>()->OnEatingTransfrom(
            Instantiate("苹果", girl->transform()->position() + Vector3{0, 0, 1.5f}, Quaternion::identity()));
        Frames(2, true);
        GameObject* mouth = GameObject::Find("Canvas/吃饭面板/吃/嘴");
        ASSERT_NE(mouth, nullptr);
        window::Rect button;
        for (const auto& t : win->input().interface().targets)
            if (t.control.Get() == mouth->GetComponent<Button>()) button = t.rect;
        ASSERT_GT(button.w, 0) << "the mouth button is not laid out";
        // Pixels of a kind in the button's left part (the icon) or its right part (the name).
        auto count = [&](const window::Image& img, bool left, const std::function<bool(Color)>& test) {
            int n = 0;
            for (int y = static_cast<int>(button.y); y < static_cast<int>(button.y + button.h); ++y)
                for (int x = static_cast<int>(button.x + (left ? 0 : 0.5f) * button.w);
                     x < static_cast<int>(button.x + (left ? 0.5f : 1.0f) * button.w); ++x)
                    n += test(img.At(x, y));
            return n;
        };
        auto lips = [](Color c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.4f; };
        auto inside = [](Color c) { return c.r > 0.2f && c.r < 0.4f && c.g < 0.1f && c.b < 0.15f; };
        auto ink = [](Color c) { return Luma(c) > 0.9f; };
        const float area = button.w * button.h * 0.5f;
        window::Image shut = Shot();
        Keep(shut, "mouth_shut_" + SizeText(size));
        win->Click(button.center());
        Frames(2);
        window::Image open = Shot();
        Keep(open, "mouth_open_" + SizeText(size));
        EXPECT_GT(count(shut, true, lips), 0.08f * area) << "no lips";
        EXPECT_GT(count(open, true, inside), 0.04f * area) << "the mouth does not open";
        EXPECT_GT(count(open, true, inside), 2.5f * static_cast<float>(count(shut, true, inside)))
            << "the mouth is not shut at rest";
        EXPECT_GT(count(open, true, lips), 0.08f * area);
        EXPECT_GT(count(shut, false, ink), 0.01f * area) << "no name beside the mouth";
        EXPECT_LT(count(shut, false, lips), 0.01f * area) << "the lips run into the name";
    }
}

// Caught in the world, she shows whole through the big bird that holds her, drawn faint as a tree
// before the view is.
TEST_F(WorldShots, SheShowsThroughTheCatcherThatHoldsHer) {
    GameObject* girl = GirlAt({1280, 720}, {12.0f, 1.0f, -8.0f});
    ASSERT_NE(girl, nullptr);
    std::vector<Bird*> birds = GameObject::FindObjectsOfType<Bird>(true);
    ASSERT_EQ(birds.size(), 1u);
    Bird* bird = birds[0];
    bird->gameObject()->SetActive(true);
    Vector3 spot = girl->transform()->position();
    bird->SetMyPointPosition({spot.x, 0, spot.z});
    bird->OnEnterExitTTrigger(true);
    Frames(20);
    ASSERT_EQ(girl->transform()->root(), bird->transform()->root()) << "the bird does not hold her";
    window::Image img = Shot();
    Keep(img, "caught_by_the_bird");
    EXPECT_GT(DressPixels(img, OnScreen(girl->transform()->position()), 60), 1200);
}

// Pixels of a colour in a square of `half` pixels round a point.
int Count(const window::Image& img, Vector2 at, int half, const std::function<bool(Color)>& test) {
    int n = 0;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            n += test(img.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y));
    return n;
}

// The pet bird and the flowers a few metres before her are large enough to read at 1280 x 720: the
// chick's yellow and each flower's petals cover a patch of their own.
TEST_F(WorldShots, PetBirdAndFlowersAreReadable) {
    GameObject* girl = GirlAt({1280, 720}, {12.0f, 1.0f, -8.0f});
    ASSERT_NE(girl, nullptr);
    const Vector3 feet = girl->transform()->position() - Vector3{0, 1.0f, 0};
    GameObject* bird = Instantiate("宠物鸟", feet + Vector3{2.0f, 0, 3.0f}, Quaternion::identity());
    bird->GetComponent<Rigidbody>()->isKinematic = true;
    struct Flower {
        const char* name;
        std::function<bool(Color)> petals;
    };
    const Flower flowers[] = {
        {WorldTemplates::kRedFlower, [](Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.35f; }},
        {WorldTemplates::kYellowFlower, [](Color c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.3f; }},
        {WorldTemplates::kPurpleFlower, [](Color c) { return c.b > 0.6f && c.r > 0.4f && c.g < 0.4f; }},
    };
    std::vector<GameObject*> placed;
    for (int i = 0; i < 3; ++i)
        placed.push_back(Instantiate(flowers[i].name,
                                     feet + Vector3{-3.0f + 1.2f * static_cast<float>(i), 0, 3.0f},
                                     Quaternion::identity()));
    Frames(10);
    window::Image img = Shot();
    Keep(img, "bird_and_flowers");
    auto yellow = [](Color c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.35f; };
    EXPECT_GT(Count(img, OnScreen(bird->transform()->position() + Vector3{0, 0.35f, 0}), 30, yellow), 400)
        << "the pet bird";
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(
            Count(img,
                  OnScreen(placed[static_cast<size_t>(i)]->transform()->position() + Vector3{0, 0.8f, 0}), 20,
                  flowers[i].petals),
            80)
            << flowers[i].name;
}

// In the night's battle the epic dragon stands apart from the purple minions: white and gold where
// they are purple, and bright where they are dark.
TEST_F(WorldShots, TheEpicDragonStandsApartFromTheMinionsAtNight) {
    GameObject* girl = GirlAt({1280, 720}, {12.0f, 1.0f, -8.0f});
    ASSERT_NE(girl, nullptr);
    ASSERT_TRUE(Button::Tap("Canvas/玩家状态/bg/战斗开始"));
    FramesUntil(Time::time + 6);
    const Vector3 ground = girl->transform()->position() - Vector3{0, 1.0f, 0};
    const Quaternion facing = Quaternion::Euler(0, 180, 0);  // towards the view
    GameObject* epic = Instantiate(DragonTemplates::Looks().back().templateName,
                                   ground + Vector3{-1.5f, Dragon::kPlacedHeight, 4.0f}, facing);
    GameObject* minion = Instantiate(EnemyTemplates::kMinion, ground + Vector3{1.5f, 0, 4.0f}, facing);
    Frames(3);
    window::Image img = Shot();
    Keep(img, "night_dragon_and_minion");
    auto purple = [](Color c) { return c.b > c.r + 0.2f && c.r > c.g + 0.05f; };
    auto bright = [](Color c) { return Luma(c) > 0.3f; };
    auto around = [&](GameObject* go) {
        return OnScreen(go->transform()->Find("Model")->position() + Vector3{0, 0.8f, 0});
    };
    EXPECT_GT(Count(img, around(minion), 35, purple), 300) << "the minion is not purple";
    EXPECT_LT(Count(img, around(epic), 35, purple), 100) << "the epic dragon is purple";
    EXPECT_GT(Count(img, around(epic), 35, bright), 1000) << "the epic dragon is dark";
}

// The morning's reward lands clear of the home stump whichever way it jumps: the bed shows whole
// where it lies, blanket and pillow.
TEST_F(WorldShots, TheMorningRewardLandsClearOfTheStump) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        GameObject* girl = GirlAt({1280, 720}, {0.0f, 1.0f, -5.8f});
        ASSERT_NE(girl, nullptr);
        // The talking girl by the stump stands aside, out of the view.
        GameObject::FindObjectOfType<WorldGirl>()->transform()->SetPosition({40.0f, 0, 40.0f});
        Random::InitState(seed);
        GameObject* bed = Instantiate(*Resources::Load("Prefabs/家具/chuang"));
        ASSERT_NE(bed, nullptr);
        Frames(90);  // the jump is over
        const Vector3 lies = bed->transform()->position();
        girl->transform()->SetPosition(lies + Vector3{0, 1.0f, 3.0f});
        Frames(90);
        ScriptHooks::Invoke("answer", "no");  // the first day's tip
        Frames(2);
        window::Image img = Shot();
        Keep(img, "reward_" + std::to_string(seed));
        // The pink blanket at its foot and the pale pillow at its head, both clear of the stump.
        auto blanket = [](Color c) {
            return c.r > 0.7f && c.g > 0.35f && c.g < 0.65f && c.b > 0.45f && c.b < 0.8f;
        };
        auto pillow = [](Color c) { return c.b > 0.85f && c.g > 0.8f && c.r > 0.7f && c.b > c.r + 0.05f; };
        EXPECT_GT(Count(img, OnScreen(lies + Vector3{-0.35f, 1.37f, 0}), 12, blanket), 500)
            << "the blanket at " << lies.x << ", " << lies.z;
        EXPECT_GT(Count(img, OnScreen(lies + Vector3{0.68f, 1.43f, 0}), 6, pillow), 130)
            << "the pillow at " << lies.x << ", " << lies.z;
    }
}

}  // namespace
