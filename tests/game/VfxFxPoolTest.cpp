// The effect pool and its helpers: one pool per template, the default rotation, plain effects'
// lifetime, giving back twice, the effect list by position, the shared explosion and following.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Items/ExplosionVfx.h"
#include "Manager/VFXManager.h"
#include "Pet/VfxItem.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/particles.h"

using namespace engine;

namespace {

// The lambda runs while the program starts, so both templates are known by name before a test body
// asks for them. Each factory builds a fresh object with a single component, and that component
// decides how the object goes back: the projectile through the pool it holds, the puff by its
// lifetime. The bool exists only to make the lambda run.
const bool registered = [] {
    Templates::Register("TestShot", [] {
        GameObject* go = GameObject::Create("TestShot");
        go->AddComponent<Dragon_ProjectileMover>();
        return go;
    });
    Templates::Register("TestPuff", [] {
        GameObject* go = GameObject::Create("TestPuff");
        go->AddComponent<ExplosionVfx>();
        return go;
    });
    return true;
}();

// The same text serves as asset name and template name. Nothing is looked up here, so an
// unregistered name gives a non-null asset whose template cannot be found.
VFXItemSO Effect(const char* tpl, int damage = 0) {
    VFXItemSO so;
    so.name = tpl;
    so.vfxItem = tpl;
    so.damage = damage;
    return so;
}

// The pool is made after the base SetUp, inside the world that SetUp prepares. The puff is a
// member because spawning takes its address, and it has to outlive the spawns of the test.
class VfxFxPoolTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = GameObject::Create("VfxFxPool")->AddComponent<VfxFxPool>();
    }
    VfxFxPool* pool = nullptr;
    VFXItemSO puff = Effect("TestPuff");
};

// Two assets share one template but differ in damage. Pools are keyed by template, so the second
// request finds the pool made with damage 3, and its own 9 is ignored.
TEST_F(VfxFxPoolTest, ATemplateKeepsThePoolAndDamageOfItsFirstRequest) {
    VFXItemSO weak = Effect("TestShot", 3), strong = Effect("TestShot", 9);
    GameObject* first = pool->SpawnExplosion(&weak, {1, 2, 3});
    GameObject* second = pool->SpawnExplosion(&strong, {0, 0, 0});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(pool->poolDictionary.size(), 1u);
    for (GameObject* shot : {first, second}) {
        auto* mover = shot->GetComponent<Dragon_ProjectileMover>();
        EXPECT_EQ(mover->damage, 3);
        // The damage argument of 0 has no effect here, since the pool for this template already
        // exists. The mover holds its pool weakly, hence the lock.
        EXPECT_EQ(mover->Pool.lock(), pool->GetOrCreatePool(weak.VfxTemplate(), 0));
        EXPECT_EQ(shot->transform()->parent(), pool->transform());
    }
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(pool->HandedOutCount(), 2);
    // Given back by its own component, it is reused and no longer listed.
    first->GetComponent<Dragon_ProjectileMover>()->Pool.lock()->Release(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->HandedOutCount(), 1);
    EXPECT_EQ(pool->SpawnExplosion(&strong, {0, 0, 0}), first);
}

// Without a rotation, the pool's 45 degree turn is combined with -90 about x. A rotation passed in
// is taken as a world rotation: 10 stays 10 and does not become 55. Angles between quaternions are
// compared because Euler angles are ambiguous at a pitch of -90.
TEST_F(VfxFxPoolTest, WithoutARotationAnEffectFacesDownUnderThePoolsTurn) {
    pool->transform()->SetEulerAngles({0, 45, 0});
    GameObject* go = pool->SpawnExplosion(&puff, {0, 0, 0});
    ASSERT_NE(go, nullptr);
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler({-90, 45, 0})), 0.01f);
    Quaternion given = Quaternion::Euler({0, 10, 0});
    go = pool->SpawnExplosion(&puff, {0, 0, 0}, given);
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), given), 0.01f);
}

// A null asset and an asset with an unknown template both return null and log one error each,
// which makes two.
TEST_F(VfxFxPoolTest, MissingEffectDataSpawnsNothing) {
    VFXItemSO unknown = Effect("NoSuchTemplate");
    LogCapture log;
    EXPECT_EQ(pool->SpawnExplosion(nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(pool->SpawnExplosion(&unknown, {0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[VfxFxPool] vfxData 或 vfxItem 为空！"));
}

TEST_F(VfxFxPoolTest, APlainEffectGoesBackFiveSecondsAfterEachShowingButNotTwice) {
    Ref<GameObject> go = pool->SpawnExplosion(&puff, {0, 0, 0});
    // 299 frames come to just under 5 s, and the three after them reach 5.03 s, so the return is
    // pinned to a narrow window around the fifth second.
    Step(299, 1.0f / 60.0f);  // 4.98 s
    EXPECT_TRUE(go->activeSelf());
    Step(3, 1.0f / 60.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(pool->HandedOutCount(), 0);

    // The same object comes out again, so its lifetime has to start anew with this showing and be
    // dropped when it is given back early.
    EXPECT_EQ(pool->SpawnExplosion(&puff, {0, 0, 0}), go.Get());
    Step(2, 1.0f);  // 2 s in, given back early
    pool->ReleaseExplosion(go.Get());
    auto tpl = pool->GetOrCreatePool(puff.VfxTemplate(), 0);
    EXPECT_EQ(tpl->CountInactive(), 1);
    LogCapture log;
    Step(10, 1.0f);  // its lifetime would have ended at 5 s: no second return, no refused one
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(tpl->CountInactive(), 1);

    // Added directly to an object, this component was never given a pool. The check holds a Ref,
    // which reads false once its object is destroyed, where a raw pointer would dangle.
    ExplosionVfx* orphan = GameObject::Create("Orphan")->AddComponent<ExplosionVfx>();
    Ref<GameObject> orphanGo = orphan->gameObject();
    Step(6, 1.0f);
    EXPECT_FALSE(orphanGo);  // without a pool it destroys itself
}

// The first release makes the object idle. The second no longer finds it among those handed out,
// so it warns and destroys it. Destruction waits for the end of the frame, so until then the pool
// must skip an idle object that is already doomed.
TEST_F(VfxFxPoolTest, AnObjectGivenBackTwiceIsDestroyedAndNeverHandedOutAgain) {
    Ref<GameObject> go = pool->SpawnExplosion(&puff, {0, 0, 0});
    pool->ReleaseExplosion(go.Get());
    LogCapture log;
    pool->ReleaseExplosion(go.Get());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[VfxFxPool] 无法找到对象 TestPuff 对应的对象池，直接销毁"));
    // Still idle in its pool until the frame ends: the next spawn in this frame makes a new one.
    GameObject* next = pool->SpawnExplosion(&puff, {0, 0, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, go.Get());
    EXPECT_TRUE(next->activeSelf());
    Step();
    EXPECT_FALSE(go);
    EXPECT_TRUE(next);
    // The earlier spawn is still out, so the pool must not hand it out a second time.
    EXPECT_NE(pool->SpawnExplosion(&puff, {0, 0, 0}), next);

    log.Clear();
    pool->ReleaseExplosion(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[VfxFxPool] 尝试回收空对象"));
}

// One effect is showing and one is idle when the pool's object is destroyed, so both states are
// covered. The step is needed because destruction takes effect at the end of the frame.
TEST_F(VfxFxPoolTest, UnloadingDestroysEveryEffectObject) {
    Ref<GameObject> out = pool->SpawnExplosion(&puff, {0, 0, 0});
    Ref<GameObject> idle = pool->SpawnExplosion(&puff, {0, 0, 0});
    pool->ReleaseExplosion(idle.Get());
    Destroy(pool->gameObject());
    Step();
    EXPECT_FALSE(out);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(VfxFxPool::Instance);
}

// A position is answered with its own asset and never with another's: one beyond the list or before
// its start is refused, by name. A dragon's shot is taken by its level, kept between 1 and 5.
TEST(VfxListTest, EffectsAreTakenByTheirOwnPositionOrRefused) {
    // The vector gets its full size at once, so the addresses stored in the list stay valid.
    std::vector<VFXItemSO> assets(10);
    VfxListSO list;
    for (auto& a : assets) list.vfxItemSO.push_back(&a);
    VFXManager manager;
    manager.vfxListSO = &list;
    engine::LogCapture log;
    // Each pair is the position asked for and the index of the expected asset, with -1 for
    // refused. Positions count from 1: 3 gives index 2, 10 gives index 9, and 0 is already
    // outside.
    const std::vector<std::pair<int, int>> cases = {{3, 2}, {12, -1}, {1, 0}, {0, -1}, {-4, -1}, {10, 9}};
    for (auto [index, entry] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(manager.GetVFXItemSO(index), entry < 0 ? nullptr : &assets[static_cast<size_t>(entry)]);
    }
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "特效列表没有第12项（不是特效列表的位置），它只有10项"));
    // Levels below 1 give position 1 and levels above 5 give position 5, so -2 becomes 1 and 6
    // becomes 5.
    for (auto [level, position] : {std::pair{-2, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}})
        EXPECT_EQ(VfxListSO::DragonShot(level), position) << level;
    EXPECT_EQ(manager.GetVFXItemSO(VfxListSO::kSouls), &assets[8]);
}

TEST_F(VfxFxPoolTest, TheSharedExplosionShowsAtTheLatestSpotAndHidesTwoSecondsAfterTheFirstCall) {
    GameObject* managerGo = GameObject::Create("VFXManager");
    auto* manager = managerGo->AddComponent<VFXManager>();
    GameObject* fx = GameObject::Create("爆炸特效", managerGo->transform());
    auto* ps = fx->AddComponent<ParticleSystem>();
    // The effect starts hidden and does not play by itself, so the checks after the first call can
    // only pass through what that call does.
    ps->main.playOnAwake = false;
    fx->SetActive(false);
    manager->ExplosionPS = ps;

    manager->PlayExplosionPS({1, 0, 1});
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    Step(60);  // 1 s
    // The second call moves the effect but does not put off the hide. By the next check 119 frames
    // have passed, just under 2 s. Two more make 121, and the effect is hidden, though the second
    // call was only about 1 s ago.
    manager->PlayExplosionPS({5, 0, 5});
    EXPECT_EQ(fx->transform()->position(), Vector3(5, 0, 5));
    Step(59);
    EXPECT_TRUE(fx->activeSelf());
    Step(2);
    EXPECT_FALSE(fx->activeSelf());  // the first call's hide
    manager->PlayExplosionPS({0, 0, 0});
    Destroy(managerGo);
    // 180 frames are 3 s, well past the moment when the pending hide would have run on the
    // destroyed manager.
    Step(180);  // the hide is dropped with the manager
    EXPECT_FALSE(VFXManager::Instance);
}

// Without a target the follower stays where it is. Once it has one, a single frame puts it on the
// target's position, while its own 30 degree turn is kept.
TEST_F(VfxFxPoolTest, AFollowerStaysOnItsTarget) {
    GameObject* target = GameObject::Create("Target");
    auto* follower = GameObject::Create("Glow")->AddComponent<VfxItem>();
    follower->transform()->SetEulerAngles({0, 30, 0});
    Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(0, 0, 0));
    follower->target = target->transform();
    target->transform()->SetPosition({3, 1, -2});
    Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 1, -2));
    EXPECT_LT(Quaternion::Angle(follower->transform()->rotation(), Quaternion::Euler({0, 30, 0})), 0.01f);
}

}  // namespace
