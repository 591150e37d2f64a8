// Dragons defending the home in scene "Main": their shots, from the effect pool, kill the night's
// enemies, who strike them in turn; one hatched dragon behind walls wins the first night, two fed
// dragons behind walls with the girl's orb win the twelfth. A world reset in between replays such a
// night exactly, as a fresh process would.
#include <string>
#include <utility>
#include <vector>

#include "DragonSceneFixture.h"
#include "Home/HomeItem.h"
#include "InterFace/IItemTakeDamage.h"
#include "Manager/SeasonTimeSystem.h"
#include "Player/PlayerAttackState.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "engine/loop.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/save.h"

using namespace engine;

namespace {

// An earth-block wall at home with a medium block's health; broken, it leaves the field.
class TestWall : public Component, public IItemTakeDamage {
  public:
    int health = 50;
    void OnITakeDamage(int damage, const std::string& /*type*/) override {
        health -= damage;
        if (health <= 0) gameObject()->SetActive(false);
    }
    bool OnDeath() override { return health <= 0; }
};

class DragonDefenceTest : public DragonSceneTest {
  protected:
    static void AddWall(Vector3 at) {
        GameObject* wall = GameObject::Create("土墙");
        wall->SetTag("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<BoxCollider>()->size = {1, 1, 1};
        wall->AddComponent<TestWall>();
    }
    // The clock reads its day a frame after the scene loads; the enemies take their strength from it.
    static void SetDay(int day) {
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
        SaveFiles::Save<int>(SeasonTimeSystem::SAVE_KEY_CURRENT_DAY, day);
        Loop::Frames(3);
        ASSERT_EQ(SeasonTimeSystem::Instance->CurrentDay(), day);
    }
    static void StartNight() {
        SeasonTimeSystem* clock = SeasonTimeSystem::Instance.Get();
        clock->StartCoroutine(GameManager::Instance->StartTheBattle(clock->CurrentDay()));
    }
    // Runs until the battle ends; the seconds it took when it was won, -1 when it was lost or still
    // runs after `limit`. A lost battle ends too, and its banner follows a second later. With
    // `girlAttacks` the girl attacks as often as her button allows (it locks for 1.1 s).
    float RunNight(float limit, bool girlAttacks = false) {
        auto* attack = FindObjectOfType<PlayerAttackState>();
        const double start = Time::time;
        while (Time::time - start < limit) {
            Loop::RunFor(girlAttacks ? 1.12f : 0.5f);
            if (girlAttacks && attack) attack->ExecuteAttack();
            if (Count("battle 结束战斗") == 0) continue;
            const auto took = static_cast<float>(Time::time - start);
            Loop::RunFor(3.0f);
            return Count("banner 守护失败！") == 0 ? took : -1.0f;
        }
        return -1.0f;
    }
};

}  // namespace

TEST_F(DragonDefenceTest, ShotsFromTheEffectPoolKillAnEnemyWalkingIn) {
    Dragon* dragon = Hatch({0, 0, -4});
    Loop::RunFor(1.0f);
    ASSERT_NE(dragon->vfxItemSO, nullptr);
    EXPECT_EQ(dragon->vfxItemSO->name, "龙的子弹1");
    Enemy* enemy = SpawnEnemy({0, 0, -18});
    const int full = enemy->currentHealth;
    Loop::RunFor(2.5f);
    EXPECT_LT(enemy->currentHealth, full);
    EXPECT_EQ((full - enemy->currentHealth) % dragon->vfxItemSO->Damage(), 0);  // whole shots only
    Loop::RunFor(8.0f);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(Count("sound 敌人灭"), 1);
}

// A placed dragon's pivot stands 2.906 m up; the enemies used to walk under it and never strike it.
TEST_F(DragonDefenceTest, EnemiesReachAPlacedDragonAndStrikeItFromBesideItsBody) {
    Dragon* dragon = Hatch({0, 0, -6});
    Loop::RunFor(1.0f);
    dragon->vfxItemSO = nullptr;  // it holds its fire: only the enemy acts here
    const int full = dragon->DragonDate().currentHealth;
    Enemy* enemy = SpawnEnemy({0, 0, -14}, true);
    Loop::RunFor(6.0f);
    EXPECT_LT(dragon->DragonDate().currentHealth, full);
    EXPECT_EQ((full - dragon->DragonDate().currentHealth) % enemy->attackDamage, 0);
    Vector3 gap = enemy->transform()->position() - dragon->transform()->position();
    gap.y = 0;
    EXPECT_GT(gap.magnitude(), 1.0f);  // beside the body (half a length deep), not under it
    EXPECT_LE(Vector3::Distance(enemy->transform()->position(), dragon->transform()->position()),
              enemy->attackRange);
}

TEST_F(DragonDefenceTest, OneHatchedDragonBehindFourWallsWinsTheFirstNight) {
    Hatch({2, 0, 2});
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * 90.0f * Mathf::Deg2Rad;
        AddWall({std::cos(a) * 6.0f, 0.5f, std::sin(a) * 6.0f});
    }
    Loop::RunFor(1.0f);
    StartNight();
    float took = RunNight(90.0f);
    EXPECT_GT(took, 0.0f) << "night 1 not won";
    EXPECT_EQ(HomeItem::Instance->currentHealth, HomeItem::Instance->maxHealth);
}

TEST_F(DragonDefenceTest, TwoFedDragonsBehindWallsWithTheOrbWinTheTwelfthNight) {
    SetDay(12);
    for (Vector3 at : {Vector3{2, 0, 2}, Vector3{-2, 0, -2}}) {
        Dragon* dragon = Hatch(at);
        ASSERT_TRUE(dragon->ReceiveCoinsAndUpgrade(230));  // level 4, as a dozen nights of souls allow
    }
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
        AddWall({std::cos(a) * 6.0f, 0.5f, std::sin(a) * 6.0f});
    }
    Loop::RunFor(2.0f);
    StartNight();
    float took = RunNight(150.0f, true);
    EXPECT_GT(took, 0.0f) << "night 12 not won";
    EXPECT_LT(took, 90.0f);  // the wave comes over 37 s; the defence keeps up with it
    RecordProperty("night12Seconds", std::to_string(took));
}

// Whatever a world leaves behind in the process (the random stream, caches, statics) is gone after a
// reset: the same night played in a second world reports the same lines at the same times (the
// wave's random spawns decide when each enemy falls) and leaves the random stream where the first
// one left it.
TEST_F(DragonDefenceTest, ANightPlayedAgainAfterAWorldResetReportsAndDrawsTheSame) {
    auto play = [this] {
        report.lines.clear();
        Hatch({2, 0, 2});
        Loop::RunFor(1.0f);
        StartNight();
        EXPECT_GT(RunNight(90.0f, true), 0.0f) << "night 1 not won";
        std::vector<std::pair<double, std::string>> lines;
        for (auto& l : report.lines) lines.emplace_back(l.time, l.text);
        return std::pair{lines, Random::NewGuid()};
    };
    const auto first = play();
    StartWorld();
    const auto second = play();
    EXPECT_GT(first.first.size(), 10u);
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(second.second, first.second);
}
