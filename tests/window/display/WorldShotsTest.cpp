// What the world shows of the game's state, found on the picture by colour: the carried stack as
// a tower above the girl where the game holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Player/InventroyControl.h"
#include "WindowFixture.h"
#include "engine/object.h"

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
        for (int i = 0; i < 2; ++i)
            EXPECT_GT(seen[i].r, seen[i].b + 0.12f) << blocks[i] << " is not soil";
        EXPECT_LT(Luma(seen[1]), Luma(seen[0]) - 0.05f) << "the medium block is no darker";
        EXPECT_GT(seen[2].b, seen[2].r) << "the advanced block is not stone";
        EXPECT_GT(DressPixels(img, OnScreen(girl->transform()->position())), 200) << "the girl";
    }
}

}  // namespace
