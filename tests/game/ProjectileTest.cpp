// The shot: it flies straight for its distance and goes back to its pool, or damages the first enemy
// it touches, stops, and goes back a second later without harming anything more.
#include <memory>

#include "EngineFixture.h"
#include "HitCounter.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/pool.h"

using namespace engine;

namespace {

class ProjectileTest : public EngineTest {
  protected:
    using Pool = Dragon_ProjectileMover::GameObjectPool;
    std::shared_ptr<Pool> pool;

    void SetUp() override {
        EngineTest::SetUp();
        pool = std::make_shared<Pool>([] { return BuildShot(); }, [](GameObject* g) { g->SetActive(true); },
                                      [](GameObject* g) { g->SetActive(false); },
                                      [](GameObject* g) { Destroy(g); });
    }
    // A stand-in for the effect list's shot templates: kinematic body, trigger sphere, bullet, hit effect.
    static GameObject* BuildShot() {
        GameObject* shot = GameObject::Create("测试子弹");
        shot->SetActive(false);
        auto* body = shot->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* sphere = shot->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.3f;
        GameObject* bullet = GameObject::Create("bullet", shot->transform());
        GameObject* hit = GameObject::Create("hitPS", shot->transform());
        auto* ps = hit->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        auto* mover = shot->AddComponent<Dragon_ProjectileMover>();
        mover->bullet = bullet;
        mover->hitPS = ps;
        return shot;
    }
    // Taken from the pool and placed as the effect pool does, right after its enable.
    Dragon_ProjectileMover* Fire(Vector3 from, Vector3 direction, int damage = 12) {
        GameObject* go = pool->Get();
        go->transform()->SetPositionAndRotation(from, Quaternion::LookRotation(direction));
        auto* mover = go->GetComponent<Dragon_ProjectileMover>();
        mover->Pool = pool;
        mover->SetDamage(damage);
        return mover;
    }
    static HitCounter* AddTarget(const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create(std::string(tag) + "靶");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = {0.8f, 2, 0.8f};
        return go->AddComponent<HitCounter>();
    }
};

}  // namespace

TEST_F(ProjectileTest, FliesItsDistanceStraightAheadAndGoesBackToItsPool) {
    Dragon_ProjectileMover* shot = Fire({0, 1, 0}, {1, 0, 0});
    Ref<GameObject> go = shot->gameObject();
    Loop::RunFor(1.0f);
    EXPECT_NEAR(go->transform()->position().x, 15.0f, 0.3f);
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(go->activeSelf());
    Loop::RunFor(0.4f);  // 20 units at 15 a second: back after 4/3 s
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_NEAR(go->transform()->position().x, 20.0f, 0.3f);

    // Reused: a full flight again from where it is placed.
    Dragon_ProjectileMover* again = Fire({0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(again->gameObject(), go.Get());
    Loop::RunFor(0.5f);
    EXPECT_NEAR(go->transform()->position().z, 7.5f, 0.3f);
}

// A shot that had hit used to go on damaging enemies that walked into it before its release.
TEST_F(ProjectileTest, DamagesOnlyTheFirstEnemyItTouchesAndPassesThroughOthers) {
    HitCounter* wall = AddTarget("Wall", {3, 1, 0});
    HitCounter* first = AddTarget("Enemy", {6, 1, 0});
    Dragon_ProjectileMover* shot = Fire({0, 1, 0}, {1, 0, 0}, 17);
    Ref<GameObject> go = shot->gameObject();
    Loop::RunFor(0.6f);
    EXPECT_EQ(wall->hits, 0);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(first->taken, 17);
    EXPECT_EQ(first->lastType, "");
    EXPECT_TRUE(shot->HasHit());
    EXPECT_FALSE(shot->bullet->activeSelf());
    EXPECT_TRUE(shot->hitPS->isPlaying());
    const float stoppedAt = go->transform()->position().x;

    // Another enemy walks into the resting shot: unharmed.
    HitCounter* second = AddTarget("Enemy", {stoppedAt, 1, 0});
    Loop::RunFor(0.3f);
    EXPECT_EQ(second->hits, 0);
    EXPECT_FLOAT_EQ(go->transform()->position().x, stoppedAt);
    Loop::RunFor(0.8f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(first->hits, 1);
}

TEST_F(ProjectileTest, AShotWithoutAPoolIsDestroyed) {
    GameObject* go = BuildShot();
    go->SetActive(true);
    go->transform()->SetPosition({0, 1, 0});
    Ref<GameObject> ref = go;
    Loop::RunFor(1.5f);
    EXPECT_FALSE(ref);
}

TEST_F(ProjectileTest, AShotGivenBackMidFlightStaysPutAndIsNotGivenBackAgain) {
    LogCapture log;
    Dragon_ProjectileMover* shot = Fire({0, 1, 0}, {1, 0, 0});
    GameObject* go = shot->gameObject();
    Loop::RunFor(0.3f);
    pool->Release(go);
    const float at = go->transform()->position().x;
    Loop::RunFor(2.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, at);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(pool->CountInactive(), 1);
}
