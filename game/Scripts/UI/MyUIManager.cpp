/*
 * Shows two kinds of overlay text, a timed banner and a combo counter, and shakes the interface
 * and the walls with each combo. Both texts hide themselves after a delay, and a newer showing
 * cancels the pending hide of the one before. Awake stores the combo text's resting pose and which
 * buttons have the shake clip, so it has to run before the first combo. The walls are gathered
 * when a battle starts and forgotten at any other battle event.
 */
#include "UI/MyUIManager.h"

#include "Events/GameEvents.h"
#include "Tools/DelayUtils.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

void MyUIManager::Awake() {
    Instance = this;
    GameEvents::OnStartTheBattleEvent.Add(this,
                                          [this](StartStopBattle battle) { OnStartTheBattleEvent(battle); });
    if (Text* text = criticalStrikeText.Get()) {
        criticalTextRectTransform = text->GetComponent<RectTransform>();
        if (criticalTextRectTransform) originalPosition = criticalTextRectTransform->anchoredPosition();
        originalRotation = text->transform()->localRotation();
    }
    CacheButtonAnimationStates();
}

void MyUIManager::OnDestroy() {
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

void MyUIManager::ShowTextMessage(const std::string& message, float seconds) {
    // Reported before the check, so the message is recorded even when there is no banner to show
    // it.
    engine::EventReport::Emit("banner", message);
    if (!nightText) {
        engine::Log::Warning("[MyUIManager] 横幅对象未设置: " + message);
        return;
    }
    nightText->SetActive(true);
    if (auto* text = nightText->GetComponent<engine::Text>()) text->SetText(message);
    // Without this the earlier banner's task would cut the new one short: two 3 second banners,
    // the second raised 2 seconds after the first, end at 5 and not at 3. The value -1 marks that
    // no hide is pending.
    DelayUtils::Cancel(bannerHideTask);
    bannerHideTask = DelayUtils::Delay(
        seconds,
        [this] {
            bannerHideTask = -1;
            if (nightText) nightText->SetActive(false);
        },
        this);
}

// Gives null, with a warning, when the path is not found, so callers have to test the result.
engine::GameObject* MyUIManager::FindChild(const std::string& path) const {
    engine::Transform* t = transform()->Find(path);
    if (!t) {
        engine::Log::Warning("[MyUIManager] 未找到界面对象: " + path);
        return nullptr;
    }
    return t->gameObject();
}

// A count of zero or less ends the combo at once. The pending hide is stopped before either
// branch, so an old delay cannot hide a newer count.
void MyUIManager::PlayCriticalStrikeTextAnimation(int number) {
    Text* text = criticalStrikeText.Get();
    RectTransform* rect = criticalTextRectTransform.Get();
    if (!text || !rect) return;
    if (hideCoroutine) StopCoroutine(hideCoroutine);
    hideCoroutine = RoutineHandle();
    if (number <= 0) {
        ResetAndHideCriticalText();
        return;
    }
    text->gameObject()->SetActive(true);
    if (animationText) animationText->Play(kComboClip);
    PlayButtonShakeAnimations();
    text->SetText("暴击连击 x" + std::to_string(number));
    EventReport::Emit("combo", std::to_string(number));
    Vector2 offset{Random::Range(-randomPositionRange.x, randomPositionRange.x),
                   Random::Range(-randomPositionRange.y, randomPositionRange.y)};
    // The offset is added to the stored resting position, not the current one, so repeated combos
    // scatter around one spot and do not drift away.
    rect->SetAnchoredPosition(originalPosition + offset);
    text->transform()->SetLocalRotation(
        Quaternion::Euler({0.0f, 0.0f, Random::Range(-randomRotationRange, randomRotationRange)}));
    hideCoroutine = StartCoroutine(HideCriticalTextAfterDelay());
}

Routine MyUIManager::HideCriticalTextAfterDelay() {
    co_await WaitForSeconds(autoHideDelay);
    ResetAndHideCriticalText();
    hideCoroutine = RoutineHandle();
}

void MyUIManager::ResetAndHideCriticalText() {
    Text* text = criticalStrikeText.Get();
    RectTransform* rect = criticalTextRectTransform.Get();
    if (!text || !rect) return;
    text->gameObject()->SetActive(false);
    text->SetText("");
    rect->SetAnchoredPosition(originalPosition);
    text->transform()->SetLocalRotation(originalRotation);
}

void MyUIManager::CacheButtonAnimationStates() {
    cachedBtnAnimStates.clear();
    // An empty entry is stored with hasClip false. The clip test is made once here, so
    // otherBtnsAnim changed later has no effect until this runs again.
    for (const auto& anim : otherBtnsAnim)
        cachedBtnAnimStates.push_back({anim, anim && anim->HasClip(kButtonShakeClip)});
}

void MyUIManager::PlayButtonShakeAnimations() {
    for (const ButtonShake& shake : cachedBtnAnimStates) {
        Animation* anim = shake.animation.Get();
        if (!anim || !shake.hasClip) continue;
        // A separate random speed for each button keeps them from shaking in step.
        anim->SetSpeed(kButtonShakeClip, Random::Range(0.7f, 1.5f));
        anim->Play(kButtonShakeClip);
    }
    if (textShakeAnim) textShakeAnim->Play(kTextShakeClip);
    if (homeAnim) homeAnim->Play(kBumpClip);
    PlayAllWallsAnim();
}

void MyUIManager::PlayAllWallsAnim() {
    for (const auto& wall : wallsAnimList) {
        Animation* anim = wall.Get();
        if (!anim || !anim->HasClip(kBumpClip)) continue;
        anim->SetSpeed(kBumpClip, Random::Range(0.8f, 1.2f));
        anim->Play(kBumpClip);
    }
}

// The list is emptied for every battle event and refilled only on a start. Walls without an
// Animation are left out, and one added during the battle does not shake until the next start.
void MyUIManager::OnStartTheBattleEvent(StartStopBattle battle) {
    wallsAnimList.clear();
    if (battle != StartStopBattle::开始战斗) return;
    for (GameObject* wall : GameObject::FindGameObjectsWithTag("Wall"))
        if (auto* anim = wall->GetComponent<Animation>()) wallsAnimList.emplace_back(anim);
}
