// Scene "Main" with the girl's attack: the timing bar under the display root with its slider and
// critical band, the orb at its home point with its riding point on the girl, the props, and the
// attack button's lock, which lets a press as soon as it is free stop the marker in its band at every
// night track's speed and never loses a press it lets through.
#include <string>

#include "FightFixture.h"
#include "Manager/GameManager.h"
#include "Player/AttackCooldownSystem.h"
#include "UI/MyUIManager.h"
#include "engine/animation.h"
#include "engine/touch.h"

using namespace engine;

using MainAttackScene = FightTest;

TEST_F(MainAttackScene, TheBarTheOrbAndThePropsAreInTheScene) {
    GameObject* barGo = GameObject::Find("暴力攻击检测");
    ASSERT_NE(barGo, nullptr);
    EXPECT_EQ(barGo->transform()->parent(), MyUIManager::Instance->transform());
    EXPECT_EQ(barGo->GetComponent<SliderAttackPanel>(), bar);
    EXPECT_EQ(GameManager::Instance->sliderAttackPanel.Get(), bar);
    EXPECT_FALSE(bar->enabled());
    ASSERT_TRUE(bar->slider);
    EXPECT_FLOAT_EQ(bar->slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(bar->slider->maxValue(), 1.0f);
    EXPECT_FALSE(bar->slider->gameObject()->activeSelf());
    auto* band = bar->slider->transform()->Find("暴击区")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(band->anchorMin().x, 0.699f);
    EXPECT_FLOAT_EQ(band->anchorMax().x, 0.874f);
    ASSERT_TRUE(bar->targetImageAnim);
    EXPECT_TRUE(bar->targetImageAnim->HasClip(SliderAttackPanel::kCriticalClip));

    EXPECT_EQ(orb->myParent->parent(), SimpleActor::Instance->transform());
    EXPECT_EQ(orb->transform()->position(), orb->goHomeDirection->position());
    EXPECT_TRUE(orb->attackAnim && orb->attackAnim->HasClip(BaoZhu::kAttackClip));
    EXPECT_EQ(orb->sliderAttackPanel.Get(), bar);
    EXPECT_EQ(orb->gameManager.Get(), GameManager::Instance.Get());
    ASSERT_TRUE(orb->vfxItemSO && orb->criticalVfxItemSO);
    EXPECT_EQ(orb->vfxItemSO->name, kNormalShot);
    EXPECT_EQ(orb->criticalVfxItemSO->name, kCriticalShot);

    EXPECT_EQ(attack->baoZhu.Get(), orb);
    EXPECT_EQ(attack->sliderAttackPanel.Get(), bar);
    ASSERT_TRUE(attack->homeColider);
    EXPECT_EQ(attack->homeColider->gameObject()->name(), "家被攻击目标");
    ASSERT_TRUE(attack->erji && attack->laba);
    EXPECT_FALSE(attack->erji->activeSelf());
    EXPECT_FALSE(attack->laba->activeSelf());
}

TEST_F(MainAttackScene, APressAsSoonAsTheButtonIsFreeStopsTheMarkerInItsBandAtEveryTrackSpeed) {
    auto* button = GameObject::Find("攻击1")->GetComponent<AttackCooldownSystem>();
    ASSERT_NE(button, nullptr);
    // No press finds the last attack animation still playing.
    for (float d : {attack->attack1Duration, attack->attack2Duration, attack->attack3Duration})
        EXPECT_LE(d, button->cooldownTime);

    SpawnEnemy({0, 0, -16}, true);
    StartBattle();
    Loop::RunFor(1.05f);
    for (int track = 1; track <= 4; ++track) {
        SCOPED_TRACE(track);
        bar->OnMusicNightDayChanged(track);
        for (int press = 0; press < 4; ++press) {
            while (button->IsOnCooldown()) Loop::Frames(1);
            ASSERT_TRUE(TouchInput::Press("攻击1"));
            Loop::Frames(1);
            ASSERT_FALSE(bar->isMoving);
            if (press > 0) {  // the first stop follows the last track's
                EXPECT_TRUE(bar->lastIsCritical);
            }
        }
    }
    EXPECT_GE(orb->criticalStrikeNumber, 12);
}

// The lock paces the attacks: a press it lets through attacks, by day and in battle, whether the
// last attack animation has ended or not.
TEST_F(MainAttackScene, APressAfterTheLockIsNeverDroppedHoweverLongTheAnimationsLast) {
    auto* button = GameObject::Find("攻击1")->GetComponent<AttackCooldownSystem>();
    ASSERT_NE(button, nullptr);
    for (bool battle : {false, true}) {
        if (battle) StartBattle();
        const char* cue = battle ? "sound 火" : "sound 普通攻击";
        for (float seconds : {PlayerAttackState::kAttackDurations[2], 1.5f, 4.0f}) {
            SCOPED_TRACE(std::string(cue) + " " + std::to_string(seconds));
            attack->attack1Duration = attack->attack2Duration = attack->attack3Duration = seconds;
            const int before = Count(cue);
            for (int press = 0; press < 3; ++press) {
                while (button->IsOnCooldown()) Loop::Frames(1);
                ASSERT_TRUE(TouchInput::Press("攻击1"));
                Loop::Frames(1);
            }
            EXPECT_EQ(Count(cue), before + 3);
        }
    }
}
