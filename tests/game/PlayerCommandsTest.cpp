// The commands of the action buttons: the dispatch by name, observing the nearest object that
// answers, the walk-away rule, the dig hit on the home ground, bare ground and the dig area, the
// flight home, and the coin operations with their refusals.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "InterFace/IInteraction.h"
#include "Items/Dragon.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/VFXManager.h"
#include "Player/DigState.h"
#include "Player/PlayerAttackState.h"
#include "PlayerFixture.h"
#include "engine/animation.h"
#include "engine/prefs.h"
#include "engine/render.h"

using namespace engine;

namespace {

// An observable object: counts how often the observe command picked it.
struct Observed : Component, IInteraction {
    int picks = 0;
    void Interaction(GameObject* target) override {
        if (target == gameObject()) ++picks;
    }
    void DistanceOfDeparture() override {}
};

class CommandsTest : public PlayerWorld {
  protected:
    // A small object on the observe layer, optionally answering the observe command.
    static GameObject* Thing(const std::string& name, Vector3 at, bool answers) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer("Interaction"));
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = Vector3{0.3f, 0.3f, 0.3f};
        if (answers) go->AddComponent<Observed>();
        return go;
    }
    // One dig, and the time for its hit and its routine to pass.
    void DigOnce() {
        actor->OnDig();
        Run(1.0f);
    }
    DigBlockData* CellUnder(Vector3 at) { return grid->GetBlockAt(grid->WorldToGridPosition(at)); }
    int Blocks() const { return StateDump::Collect().value("digBlocksOut", 0); }
    std::vector<std::string> Since(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < events.lines.size(); ++i) out.push_back(events.lines[i].text);
        return out;
    }
};

TEST_F(CommandsTest, TheButtonsReachTheirCommandsByName) {
    Load();
    ASSERT_TRUE(Press("攻击1"));  // the attack component is there: no warning
    EXPECT_FALSE(log.Contains("PlayerAttackState组件未找到"));
    DestroyImmediate(actor->GetComponent<PlayerAttackState>());
    Run(2.1f);
    ASSERT_TRUE(Press("攻击1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayerAttackState组件未找到，无法执行攻击！"));
    ASSERT_TRUE(Press("放下"));  // the carried stack is there
    EXPECT_FALSE(log.Contains("InventroyControl 未找到"));
    size_t before = events.lines.size();
    actor->HandleButtonPressed("跳舞");  // a name outside the list does nothing
    EXPECT_EQ(events.lines.size(), before);
}

TEST_F(CommandsTest, ObserveTakesTheNearestObjectThatAnswers) {
    Load();
    // She faces +z from the spot before the stump; the search sphere lies one unit ahead of her ray point.
    GameObject* plain = Thing("plain", {0.0f, 1.0f, -4.3f}, false);  // nearest, but does not answer
    GameObject* farOne = Thing("far", {1.5f, 1.0f, -3.0f}, true);
    GameObject* nearOne = Thing("near", {0.5f, 1.0f, -4.3f}, true);
    actor->SphereDetection();
    EXPECT_EQ(nearOne->GetComponent<Observed>()->picks, 1);
    EXPECT_EQ(farOne->GetComponent<Observed>()->picks, 0);
    EXPECT_EQ(actor->ItemTarget(), nearOne);
    EXPECT_EQ(actor->coinTarget.Get(), nearOne->transform());
    EXPECT_TRUE(actor->hasDetectedTarget);
    EXPECT_FLOAT_EQ(actor->sphereRadius, 2.5f);

    // Nothing that answers in reach: the old target stays.
    nearOne->transform()->SetPosition({0.5f, 1.0f, 4.3f});
    DestroyImmediate(farOne);
    actor->SphereDetection();
    EXPECT_FALSE(actor->hasDetectedTarget);
    EXPECT_EQ(actor->ItemTarget(), nearOne);
    EXPECT_EQ(actor->coinTarget.Get(), nearOne->transform());
    DestroyImmediate(plain);
    actor->SphereDetection();  // nothing at all in reach
    EXPECT_EQ(actor->ItemTarget(), nearOne);

    // Equal distances: the first made.
    GameObject* first = Thing("first", {0.5f, 1.0f, -4.3f}, true);
    Thing("second", {-0.5f, 1.0f, -4.3f}, true);
    actor->SphereDetection();
    EXPECT_EQ(actor->ItemTarget(), first);
}

TEST_F(CommandsTest, TheObservedItemIsForgottenBeyondADistanceThatGrowsWithItsSize) {
    Load();
    Place(kBareWild);
    int closed = 0;
    GameEvents::OnItemInteractedEvent.AddStatic(this, [&](GameObject* go, bool show) {
        if (!go && !show) ++closed;
    });
    struct Case {
        const char* what;
        float size;  // 0: no collider and no renderer
        bool renderer;
        float limit;
    };
    const Case cases[] = {{"side 1", 1.0f, false, 5.0f},
                          {"side 30", 30.0f, false, 15.0f},
                          {"side 10", 10.0f, false, 8.0f},
                          {"renderer side 10", 10.0f, true, 8.0f},
                          {"no bounds", 0.0f, false, 5.0f}};
    for (const Case& c : cases) {
        for (float beyond : {-0.1f, 0.1f}) {
            GameObject* item = GameObject::Create(c.what);
            item->transform()->SetPosition(actor->transform()->position() + Vector3{c.limit + beyond, 0, 0});
            if (c.size > 0 && c.renderer) {
                item->AddComponent<MeshRenderer>()->SetLocalBounds({}, {c.size, 1, 1});
            } else if (c.size > 0) {
                auto* box = item->AddComponent<BoxCollider>();
                box->size = Vector3{c.size, 1, 1};
                box->SetEnabled(false);  // only its bounds matter here
            }
            actor->itemTarget = item;
            int before = closed;
            Step(1, kFrame);
            EXPECT_EQ(actor->ItemTarget() == nullptr, beyond > 0) << c.what << " " << beyond;
            EXPECT_EQ(closed - before, beyond > 0 ? 1 : 0) << c.what;
            DestroyImmediate(item);
        }
    }
}

// Both rays go down from the dig ray point: the home ground first, then the dig ground.
TEST_F(CommandsTest, DigAtHomeOrOnBareGroundOnlyTellsWhy) {
    Load();
    // Dig ground below the home too: the home ray is cast first.
    GameObject* under = GameObject::Create("dig under the home");
    under->SetLayer(LayerMask::NameToLayer("Dig"));
    under->transform()->SetPosition({0, -0.5f, -5.0f});
    under->AddComponent<BoxCollider>()->size = Vector3{4, 0.2f, 4};
    size_t from = events.lines.size();
    ASSERT_TRUE(Press("挖掘"));
    Run(1.0f);
    EXPECT_EQ(Since(from), (std::vector<std::string>{"sound 砸", "message 这里是家里，不能挖掘！"}));

    Place(kBareWild);
    from = events.lines.size();
    DigOnce();
    EXPECT_EQ(Since(from), (std::vector<std::string>{"sound 砸", "message 这里空荡荡的！"}));
}

TEST_F(CommandsTest, ACellBreaksAfterItsStrikesAndYieldsABlockOfItsLevel) {
    Load();
    Place(kDigSpot);
    ASSERT_EQ(WildTrigger::PlayerInSceneName, "野外区域");
    Vector3 hitPoint = actor->digState->digRayPosition->position();
    hitPoint.y = 0;
    DigBlockData* cell = CellUnder(hitPoint);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->blockLevel, 1);  // 25 out from the home
    const int need = cell->requiredHits;
    for (int i = 1; i < need; ++i) {
        size_t from = events.lines.size();
        DigOnce();
        EXPECT_EQ(Since(from), std::vector<std::string>{"sound 砸"}) << i;  // dust only
    }
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("onTip", 0), 0);
    size_t from = events.lines.size();
    DigOnce();
    EXPECT_EQ(Since(from), (std::vector<std::string>{"sound 砸", "sound 砸开"}));
    EXPECT_FALSE(cell->isAvailable);
    EXPECT_EQ(Blocks(), 1);
    GameObject* block = engine::GameObject::FindWithTag("Wall");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name(), "中等土块");  // the medium pool's block for a level-1 cell
    EXPECT_EQ(PlayerPrefs::GetInt("onTip", 0), 1);

    from = events.lines.size();
    DigOnce();
    EXPECT_EQ(Since(from), (std::vector<std::string>{"sound 砸", "message 这里暂时不会有任何东西了！"}));
}

// The egg generator, the effects and the dig-block pool are looked up at each break: one made
// after the girl is used, one gone since is logged and skipped.
TEST_F(CommandsTest, TheBreakLooksUpItsHelpersWhenItHappens) {
    Load();
    Place(kDigSpot);
    auto breakCell = [&] {
        for (int i = 0; i < 4 && Blocks() == 0 && !log.Contains("UndergroundItemPool.Instance"); ++i)
            DigOnce();
    };
    breakCell();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DragonEggControlerManager.Instance 未找到"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "VFXManager.Instance 未找到"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "跳过提示: 泥土防御"));
    EXPECT_EQ(Blocks(), 1);

    // Helpers that came later are used; the pool that went is skipped.
    log.Clear();
    DragonEggControlerManager::Instance =
        GameObject::Create("eggs")->AddComponent<DragonEggControlerManager>();
    GameObject::Create("vfx")->AddComponent<VFXManager>();  // sets its own Instance
    DestroyImmediate(UndergroundItemPool::Instance->gameObject());
    Place(kDigSpot + Vector3{4.0f, 0, 0});
    breakCell();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UndergroundItemPool.Instance 未找到"));
    EXPECT_FALSE(log.Contains("DragonEggControlerManager"));
    EXPECT_FALSE(log.Contains("VFXManager.Instance 未找到"));
    EXPECT_FALSE(log.Contains("跳过提示"));  // the tip was shown once per install
    EXPECT_EQ(grid->GetTotalDiggedBlocks(), 2);
}

TEST_F(CommandsTest, GoingHomeFliesHerFromTheWildToTheSpotBeforeTheStump) {
    Load();
    auto* capsule = actor->playercapsuleCollider.Get();
    ASSERT_TRUE(Press("回家"));  // at home: nothing
    EXPECT_FALSE(actor->goHome);
    EXPECT_TRUE(capsule->enabled());

    Place(kDigSpot);
    ASSERT_EQ(WildTrigger::PlayerInSceneName, "野外区域");
    size_t from = events.lines.size();
    Run(2.1f);  // the button's lock from the first press
    ASSERT_TRUE(Press("回家"));
    const double start = Time::time;
    EXPECT_TRUE(actor->goHome);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(WildTrigger::PlayerInSceneName, "家里区域");
    EXPECT_EQ(actor->animator->currentState(), "飞");
    Run(2.0f);
    EXPECT_GT(actor->transform()->position().y, 5.0f);  // up towards 10
    Run(4.05f - static_cast<float>(Time::time - start));
    EXPECT_FALSE(actor->goHome);
    EXPECT_NEAR(actor->transform()->position().x, 0.0f, 0.01f);
    EXPECT_NEAR(actor->transform()->position().z, -5.8f, 0.01f);
    EXPECT_FALSE(capsule->enabled());
    Run(4.4f - static_cast<float>(Time::time - start));
    EXPECT_TRUE(capsule->enabled());
    ASSERT_TRUE(Press("回家"));  // already home: nothing
    EXPECT_FALSE(actor->goHome);
    Run(4.0f);  // the height tween ends and she lands before the stump
    EXPECT_TRUE(actor->IsGrounded());
    EXPECT_NEAR(actor->transform()->position().z, -5.8f, 0.2f);
    EXPECT_EQ(events.Count("message 我进入了 家里区域"), 2);  // at the start, and on landing
    EXPECT_EQ(Since(from).back(), "message 我进入了 家里区域");
}

TEST_F(CommandsTest, CoinsComeWithTheirClipAndFeedingRefusesWhatItCannotDo) {
    Load();
    PlayerScriptableObject* data = actor->PlayerData();
    ASSERT_EQ(data->currentCoin, 0);
    actor->RemoveCurrentCoin(5);  // an empty purse stays empty
    EXPECT_EQ(data->currentCoin, 0);
    actor->AddExpToCurrentDragon(25);
    EXPECT_EQ(events.Count("message 金币不足！"), 1);

    actor->AddCurrentCoin(30);
    EXPECT_EQ(data->currentCoin, 30);
    EXPECT_TRUE(actor->eatGoldAnimation->IsPlaying("玩家吃金币"));

    actor->AddExpToCurrentDragon(25);  // nothing observed
    GameObject* tree = GameObject::Create("tree");
    actor->coinTarget = tree->transform();
    actor->AddExpToCurrentDragon(25);  // observed, but not a dragon
    EXPECT_EQ(events.Count("message 没有找到可以输送金币的目标"), 2);
    EXPECT_EQ(data->currentCoin, 30);

    // Nothing to send: no coins move and no success is shown.
    for (int amount : {0, -5}) {
        actor->AddExpToCurrentDragon(amount);
        actor->TransferCoinsToTarget(tree->transform(), amount, [] { FAIL() << "no transfer of nothing"; });
    }
    EXPECT_EQ(data->currentCoin, 30);
    EXPECT_EQ(events.Count("message 成功把金币送给了我的龙！"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "输送的金币数必须大于0: 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "输送的金币数必须大于0: -5"));

    // A dragon that refuses the coins keeps the purse as it was.
    auto* dragon = GameObject::Create("dragon")->AddComponent<Dragon>();
    actor->coinTarget = dragon->transform();
    actor->AddExpToCurrentDragon(25);
    EXPECT_EQ(data->currentCoin, 30);
    actor->coinTarget.Reset();
    actor->TransferCoinsToTarget(dragon->transform(), 5, nullptr);
    EXPECT_EQ(events.Count("message 没有找到可以输送金币的目标"), 3);
}

}  // namespace
