// Scene "Main" with the girl: her object with every component, child and animator state, the five
// action buttons under their own parent, the home and dig grounds on their layers, the home-area
// volume round the stump, and a saved purse that survives a lost night.
#include <string>

#include "Dig/DigManager.h"
#include "GameTestSupport.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/DigState.h"
#include "Player/InventroyControl.h"
#include "Player/PlayerAnimatorEvents.h"
#include "Player/PlayerAttackState.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "Trigger/WildTrigger.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Loads the real scene and checks the girl's wiring, the ground under the home and dig areas, and
// the way her saved purse passes through a lost night. The set-up loads only the assets and leaves
// the scene to each test, because the purse test has to write its save file before the scene reads
// it. Tests that inspect the scene run two frames first, so that its objects have started.
class MainPlayerScene : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    }
    // Call it only after the scene is loaded, as the Canvas is looked up on each call and used at
    // once. The path is relative to the Canvas, with slashes between levels.
    static GameObject* Under(const std::string& path) {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // As a member it is constructed before SetUp runs, so it also catches messages logged while
    // the assets and the scene load.
    LogCapture quiet;
};

TEST_F(MainPlayerScene, TheGirlAndHerControlsAreInTheScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Loop::Frames(2);
    GameObject* girl = GameObject::FindWithTag("Player");
    ASSERT_NE(girl, nullptr);
    SimpleActor* actor = girl->GetComponent<SimpleActor>();
    ASSERT_EQ(SimpleActor::Instance.Get(), actor);
    EXPECT_EQ(LayerMask::LayerToName(girl->layer()), "Player");
    EXPECT_NE(girl->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(actor->playercapsuleCollider.Get(), girl->GetComponent<CapsuleCollider>());
    EXPECT_NE(actor->digState.Get(), nullptr);
    EXPECT_NE(actor->playerAttackState.Get(), nullptr);
    EXPECT_NE(actor->inventoryControl.Get(), nullptr);
    EXPECT_NE(girl->GetComponent<PlayerState>(), nullptr);
    EXPECT_NE(actor->inputMove.Get(), nullptr);
    EXPECT_NE(actor->playerStatePanel.Get(), nullptr);
    // Compares addresses, not contents: the girl must use the shared player data itself, so that a
    // change to her coins shows in GameAssets::Player() too.
    EXPECT_EQ(actor->PlayerData(), &GameAssets::Player());
    EXPECT_NE(actor->rayPosition.Get(), nullptr);
    EXPECT_NE(actor->digState->digRayPosition.Get(), nullptr);
    EXPECT_NE(actor->digState->digManager.Get(), nullptr);

    Transform* model = girl->transform()->Find("Player");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(actor->animator.Get(), model->gameObject()->GetComponent<Animator>());
    for (const char* state :
         {"Idle", "idle", "Walk", "jump", "飞", "被抓", "挖掘", "attack1", "attack2", "attack3"})
        EXPECT_TRUE(actor->animator->HasState(state)) << state;
    // The dig clip may be shorter than the dig but not longer, or the dig would end before its
    // animation does.
    EXPECT_LE(actor->animator->GetClipLength("挖掘"), SimpleActor::kDigSeconds);
    // The attack's states last as long as the attack holds them.
    const PlayerAttackState& attack = *actor->playerAttackState;
    EXPECT_FLOAT_EQ(actor->animator->GetClipLength(attack.atk1AnimationName), attack.attack1Duration);
    EXPECT_FLOAT_EQ(actor->animator->GetClipLength(attack.atk2AnimationName), attack.attack2Duration);
    EXPECT_FLOAT_EQ(actor->animator->GetClipLength(attack.atk3AnimationName), attack.attack3Duration);
    EXPECT_NE(model->gameObject()->GetComponent<PlayerAnimatorEvents>(), nullptr);
    EXPECT_TRUE(actor->eatGoldAnimation->HasClip("玩家吃金币"));

    for (const char* name : {"攻击1", "观察", "放下", "挖掘", "回家"}) {
        GameObject* button = Under(std::string("动作按钮/") + name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->GetComponent<TouchButton>(), nullptr) << name;
        EXPECT_EQ(button->GetComponent<AttackCooldownSystem>()->buttonName, name);
    }
    // The HUD's own go-home button is another object, not a touch control.
    ASSERT_NE(Under("回家"), nullptr);
    // Two objects bear the name 回家, one directly under the Canvas and one under 动作按钮. The path
    // tells them apart, and only the second may be a touch control.
    EXPECT_EQ(Under("回家")->GetComponent<TouchButton>(), nullptr);
    EXPECT_FALSE(quiet.Contains("SimpleActor: 找不到Animator组件！"));
    EXPECT_FALSE(quiet.Contains("未找到DigManager"));
}

// The home ground lies under the home area, the dig ground under the dig area, out in the wild.
TEST_F(MainPlayerScene, GroundsAndAreasLieWhereDiggingCanHappen) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Loop::Frames(2);
    auto* home = FindObjectOfType<WildTrigger>();
    ASSERT_NE(home, nullptr);
    Bounds area = home->GetComponent<Collider>()->bounds();
    EXPECT_TRUE(home->GetComponent<Collider>()->isTrigger);
    EXPECT_TRUE(area.Contains({0, 1, 0}));  // the stump
    EXPECT_TRUE(area.Contains(SimpleActor::Instance->HomeSpot()));
    auto* grid = FindObjectOfType<DigManager>();
    ASSERT_NE(grid, nullptr);
    // The grid gives a centre and full sizes, so half of each goes to either side; areaHeight runs
    // along z. The y range from -1 to 1 gives the box some thickness, so that the overlap test
    // with the home volume is not made against a flat sheet.
    Bounds dig = Bounds::FromMinMax(
        {grid->areaCenter.x - grid->areaWidth / 2, -1, grid->areaCenter.z - grid->areaHeight / 2},
        {grid->areaCenter.x + grid->areaWidth / 2, 1, grid->areaCenter.z + grid->areaHeight / 2});
    EXPECT_FALSE(area.Intersects(dig));
    // The same rays are cast with each mask in turn, so a ground that exists but sits on the wrong
    // layer fails too.
    const int homeMask = LayerMask::GetMask({"Home"}), digMask = LayerMask::GetMask({"Dig"});
    EXPECT_TRUE(Physics::Raycast({0, 1, -5.8f}, Vector3::down(), 10.0f, homeMask));
    EXPECT_FALSE(Physics::Raycast({0, 1, -5.8f}, Vector3::down(), 10.0f, digMask));
    for (Vector3 corner : {dig.min(), dig.max()}) {
        // Moves 5 percent of the way from the corner to the centre, so the ray does not run along
        // the very edge of the ground. Only x and z are used; the ray starts at y = 1.
        Vector3 inside = Vector3::Lerp(corner, dig.center, 0.05f);
        EXPECT_TRUE(Physics::Raycast({inside.x, 1, inside.z}, Vector3::down(), 10.0f, digMask));
        EXPECT_FALSE(Physics::Raycast({inside.x, 1, inside.z}, Vector3::down(), 10.0f, homeMask));
    }
    EXPECT_TRUE(SimpleActor::Instance->IsGrounded());
}

// The girl loads the saved purse before anything can save it: a lost night writes it back whole.
TEST_F(MainPlayerScene, ASavedPurseSurvivesALostNight) {
    PlayerScriptableObject saved;
    saved.currentCoin = 250;
    // Has to come before LoadScene, since the girl reads the purse as the scene starts.
    ASSERT_TRUE(SaveFiles::Save(PlayerScriptableObject::kSaveKey, saved));
    ReportLines events;
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    const float frame = 1.0f / 30.0f;
    // Runs up to 6000 frames, which is 200 s of game time at 30 frames a second, and stops early
    // once the defeat banner is reported. TimeOf stays below zero until then, so the assertion
    // after the loop fails if the night was never lost.
    for (int i = 0; i < 30 * 200 && events.TimeOf("banner 守护失败！") < 0; ++i) Loop::Frame(frame);
    ASSERT_GT(events.TimeOf("banner 守护失败！"), 0);
    // Gives the defeat time to play out, including the save that follows it, before the file is
    // read back.
    Loop::RunFor(10.0f, frame);
    PlayerScriptableObject back;
    ASSERT_TRUE(SaveFiles::LoadInto(PlayerScriptableObject::kSaveKey, back));
    // A new game starts with 0 coins, so 250 can only come from the file saved above. The file and
    // the live data are both checked, as either could lose the purse alone.
    EXPECT_EQ(back.currentCoin, 250);
    EXPECT_EQ(GameAssets::Player().currentCoin, 250);
}

}  // namespace
