/*
 * Turns mouse presses into taps on the bird and ends the scene when enough have landed. Update
 * casts a ray from the pointer, OnBirdTapped lowers the shared counter and plays the reaction, and
 * once the counter is used up StartEscape runs a single time, guarded by `onOne`. OnDestroy then
 * stops the endless tween that the escape started.
 */
#include "Bird/irdSceneManager.h"

#include <nlohmann/json.hpp>

#include "Manager/AudoManager.h"
#include "Tools/CaptureReturn.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

void irdSceneManager::Awake() {
    StateDump::Register(this, "capture", [this] {
        return nlohmann::json{{"scene", "Bird"}, {"tapsLeft", onClickNumber}, {"escaping", onOne}};
    });
}

void irdSceneManager::Start() {
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlayMusic(kMusic);
    ShowCount();
}

void irdSceneManager::ShowCount() {
    if (!countText) return;
    int taps = onClickNumber;
    countText->SetText(taps > 0 ? "敲打大鸟！再敲 " + std::to_string(taps) + " 下就能逃走" : "逃出来了！");
}

void irdSceneManager::Update() {
    if (Input::GetMouseButtonDown(0)) {
        if (Camera* cam = Camera::main()) {
            Ray ray = cam->ScreenPointToRay(Input::mousePosition());
            RaycastHit hit;
            // The collider is read only after the ray has hit something; a hit on an object with
            // another name costs no tap.
            if (Physics::Raycast(ray.origin, ray.direction, hit) &&
                hit.collider->gameObject()->name() == kTapTarget)
                OnBirdTapped();
        }
    }
    // Taps still count during the escape, taking the counter from 0 to -1 and below, so the test
    // is `<=` and `onOne` prevents a second start.
    if (onClickNumber <= 0 && !onOne) StartEscape();
}

void irdSceneManager::OnBirdTapped() {
    --onClickNumber;
    ShowCount();
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlaySoundEffect(kTapSound);
    if (hitAnimation && !animationClips.empty())
        hitAnimation->Play(
            animationClips[static_cast<size_t>(Random::Range(0, static_cast<int>(animationClips.size())))]);
    if (hitParticleSystem) hitParticleSystem->Play();
}

void irdSceneManager::StartEscape() {
    onOne = true;
    if (Transform* girl = playerTarget.Get()) {
        // Detached first, so the bird's own motion no longer carries her while she turns and
        // falls.
        girl->SetParent(nullptr);
        Vector3 turn{static_cast<float>(Random::Range(0, 360)), static_cast<float>(Random::Range(0, 360)),
                     static_cast<float>(Random::Range(0, 360))};
        // FastBeyond360 keeps a 300-degree turn from being shortened to -60, and the incremental
        // loop starts each turn where the last one ended.
        DOLocalRotate(girl, turn, kTumbleSeconds, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        DOMoveY(girl, kFallHeight, kFallSeconds);
    }
    CaptureReturn::BackToMain(false);
}

// Only this scene's own tweens: the falling girl's. Tweens of objects that outlive the scene (the
// services carried across loads) keep running.
void irdSceneManager::OnDestroy() {
    if (!playerTarget) return;
    for (Transform* t : playerTarget->GetComponentsInChildren<Transform>(true)) Tween::Kill(t);
}
