/*
 * Drives particle systems through simulated frames and checks their counts, states and collision
 * events. The systems start with no steady emission, so a test sees just the particles it asks
 * for. Collisions come from a query function shared through a static setter: the collision test
 * installs its own floor there, and the fixture removes it afterwards.
 */
#include "EngineFixture.h"
#include "engine/particles.h"

using namespace engine;

namespace {
class ParticlesTest : public EngineTest {
  protected:
    // The query may hold a pointer to an object of the test, so it is dropped before the base
    // class tears down.
    void TearDown() override {
        ParticleSystem::SetCollisionQuery(nullptr);
        EngineTest::TearDown();
    }
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("coins")->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.0f;
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
};

TEST_F(ParticlesTest, PlayStopAndDurationDecideEmittingAndPlaying) {
    auto* ps = MakeSystem();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->emission.rateOverTime = 10.0f;
    ps->emission.bursts = {{0.0f, 5}};
    ps->Play();
    Loop::RunFor(0.5f, 0.05f);
    EXPECT_TRUE(ps->isPlaying());
    // Half a second at 10 per second gives 5, plus the burst of 5 at time 0; with a lifetime of 1
    // s none has died yet.
    EXPECT_EQ(ps->particleCount(), 5 + 5);
    Loop::RunFor(0.6f, 0.05f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until the last particle dies
    Loop::RunFor(1.0f, 0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->main.loop = true;
    ps->Play();
    Loop::RunFor(2.5f, 0.05f);
    EXPECT_TRUE(ps->isEmitting());  // a looping system fires its bursts again each cycle
    ps->Stop();
    // Unlike running past the duration, Stop ends isPlaying at once, even with particles alive.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);  // live particles play out
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticlesTest, EmitRespectsMaxParticlesAndLiveParticlesCanBeRewritten) {
    auto* ps = MakeSystem();
    ps->main.maxParticles = 8;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
    std::vector<Particle> buffer;
    ASSERT_EQ(ps->GetParticles(buffer), 8);
    buffer[0].remainingLifetime = 0.0f;  // collected: gone at the next step
    buffer[1].velocity = {0, 0, 0};
    buffer[1].position = {1, 2, 3};
    ps->SetParticles(buffer, 8);
    Loop::Frame(0.1f);
    // An empty buffer took all 8; one of size 3 takes three. Particle 0 is dead by now, so the
    // rewritten particle 1 comes first.
    std::vector<Particle> after(3);
    EXPECT_EQ(ps->GetParticles(after), 3);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_EQ(after[0].position, (Vector3{1, 2, 3}));
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

struct HitRecorder : Component {
    std::vector<std::string> heard;
    void OnParticleCollision(GameObject& other) override { heard.push_back(other.name()); }
};

TEST_F(ParticlesTest, ParticlesHittingAnObjectRaiseCollisionOnBothSides) {
    auto* player = GameObject::Create("Player");
    auto* playerSide = player->AddComponent<HitRecorder>();
    // The floor under y = 0 belongs to the player object.
    ParticleSystem::SetCollisionQuery([player](Vector3 from, Vector3 to, int, ParticleHit& hit) {
        if (from.y < 0.0f || to.y >= 0.0f) return false;
        // Here from.y >= 0 > to.y, so the divisor is positive and t lies in [0, 1): from 0.02 to
        // -0.03 gives 0.4.
        float t = from.y / (from.y - to.y);
        hit = {player, Vector3::Lerp(from, to, t), Vector3::up()};
        return true;
    });
    auto* ps = MakeSystem();
    auto* systemSide = ps->gameObject()->AddComponent<HitRecorder>();
    ps->transform()->SetPosition({0, 0.5f, 0});
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 1.0f;
    ps->collision.enabled = true;
    ps->collision.lifetimeLoss = 1.0f;
    ps->Emit(3);
    std::vector<ParticleCollisionEvent> events;
    int hits = 0;
    // Stopping at the first step with hits keeps the events and callbacks checked below to that
    // one step.
    for (int i = 0; i < 60 && hits == 0; ++i) {
        Step();
        hits = ps->GetCollisionEvents(*player, events);
    }
    ASSERT_EQ(hits, 3);
    EXPECT_NEAR(events[0].intersection.y, 0.0f, 1e-4f);
    EXPECT_EQ(playerSide->heard, (std::vector<std::string>{"coins"}));  // once per frame per object
    EXPECT_EQ(systemSide->heard, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(ps->particleCount(), 0);  // lifetime loss 1 kills on contact
}

}  // namespace
