/*
 * Runs scene changes behind a mask as a coroutine on an object that survives scene loads.
 * OnBtnGoHomeClick admits one request at a time and starts ActiveCircularTransition, which shows
 * the mask, loads the scene with activation held back, and releases it after a minimum hold. The
 * transitioning flag and pendingScene are set before the coroutine starts and cleared by
 * EndTransition on both ways out. The mask-only routine shares ShowMask, whose show number tells
 * it whether the mask is still its own to hide.
 */
#include "Manager/SceneTransitionManager.h"

#include <nlohmann/json.hpp>

#include "UI/CircularTransition.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/scene.h"
#include "engine/time.h"

using engine::Routine;

void SceneTransitionManager::Awake() {
    // The check comes before the dump registration, so a second copy removes itself without
    // registering anything.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::StateDump::Register(this, "transition", [this] {
        CircularTransition* mask = Mask();
        auto phase = mask ? mask->phase() : CircularTransition::Phase::Hidden;
        return nlohmann::json{
            {"shown", MaskShown()},
            {"phase", CircularTransition::PhaseName(phase)},
            {"radius", mask ? mask->Radius() : 0.0f},
            {"pendingScene", transitioning ? nlohmann::json(pendingScene) : nlohmann::json()},
        };
    });
}

CircularTransition* SceneTransitionManager::Mask() const {
    return CircularTransitionGo ? CircularTransitionGo->GetComponent<CircularTransition>() : nullptr;
}

bool SceneTransitionManager::MaskShown() const {
    return CircularTransitionGo && CircularTransitionGo->activeSelf();
}

int SceneTransitionManager::ShowMask() {
    if (!CircularTransitionGo) {
        engine::Log::Warning("[SceneTransitionManager] 遮罩对象未设置");
        return 0;
    }
    // Returning 0 tells the caller that the show is not its own. If one show got number 3 and the
    // mask has since been shown again as number 4, the holder of 3 can see that its turn is over.
    if (CircularTransitionGo->activeSelf()) return 0;  // already showing: its course goes on
    CircularTransitionGo->SetActive(true);
    return ++maskShows;
}

void SceneTransitionManager::OnBtnGoHomeClick(const std::string& sceneName, bool isWait) {
    if (transitioning) {
        engine::Log::Warning("[SceneTransitionManager] 场景切换进行中（" + pendingScene +
                             "），已忽略切换到 " + sceneName + " 的请求");
        return;
    }
    transitioning = true;
    pendingScene = sceneName;
    StartCoroutine(ActiveCircularTransition(sceneName, isWait));
}

void SceneTransitionManager::EndTransition() {
    transitioning = false;
    pendingScene.clear();
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine SceneTransitionManager::ActiveCircularTransition(std::string sceneName, bool isWait) {
    if (!isWait) co_await engine::WaitForSeconds(kPreWait);
    co_await engine::WaitForEndOfFrame{};
    ShowMask();
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kClosingWait);
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) {  // not a scene of the game (logged by the loader): the current scene stays
        EndTransition();
        co_return;
    }
    load->allowSceneActivation = false;
    while (load->progress < 0.9f) co_await engine::NextFrame();
    // Measured in unscaled time, so a paused or slowed game does not stretch the hold. The small
    // tolerance keeps a rounding error just below 1.5 from costing another frame.
    const double readyAt = engine::Time::unscaledTime;
    while (engine::Time::unscaledTime - readyAt < kMinimumHold - 1e-6) co_await engine::NextFrame();
    load->allowSceneActivation = true;
    while (!load->isDone) co_await engine::NextFrame();
    EndTransition();
}

Routine SceneTransitionManager::PlayMaskCircularTransition() {
    // The routine runs on the caller's component, so this object may be destroyed during a wait.
    // The reference is tested after each one before members are touched.
    engine::Ref<SceneTransitionManager> self(this);
    co_await engine::WaitForSeconds(kMaskShowDelay);
    if (!self) co_return;
    const int show = ShowMask();
    co_await engine::WaitForSeconds(kMaskShowLength);
    // Only the show this routine made is hidden: a newer show keeps its mask.
    if (self && show != 0 && show == maskShows && MaskShown()) CircularTransitionGo->SetActive(false);
}
