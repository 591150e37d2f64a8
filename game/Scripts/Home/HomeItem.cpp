/*
 * Keeps the home's health in step across memory, the save file and the status bar. Start loads the
 * maximum before the health, since the health falls back to it, and refills a home that was saved
 * as fallen. Blows and the hunger drain both lower currentHealth and end in StartDefeat, which
 * runs the game-over routine at most once at a time. The touch handler shows the go-home button
 * for a while, and pressing it by day saves the game and then asks for the home scene.
 */
#include "Home/HomeItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Manager/GameManager.h"
#include "Manager/SceneTransitionManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "ScriptableObject/AssetJson.h"
#include "Tools/AutoSaveUtils.h"
#include "UI/PlayerStatePanel.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/report.h"
#include "engine/save.h"

using namespace engine;

void HomeItem::Awake() {
    Instance = this;
    // The dump callbacks go through Instance and yield a JSON null once the home is gone.
    StateDump::Register(this, "homeHealth",
                        [] { return Instance ? nlohmann::json(Instance->currentHealth) : nlohmann::json(); });
    StateDump::Register(this, "homeMaxHealth",
                        [] { return Instance ? nlohmann::json(Instance->maxHealth) : nlohmann::json(); });
}

void HomeItem::Start() {
    if (SaveFiles::KeyExists(homeMaxHealthKey)) {
        // Only the upgrade writes it, up to the cap: a maximum of 0 or less would leave a home that
        // can never be alive.
        int saved = SaveFiles::Load<int>(homeMaxHealthKey, maxHealth);
        // The upper limit is the larger of the cap and the scene's own maximum: a scene value of
        // 50 allows 1 to 200, one of 250 allows 1 to 250.
        AssetJson::KeepInRange(saved, maxHealth, 1, std::max(kMaxHealthCap, maxHealth), "[HomeItem] 存档",
                               homeMaxHealthKey);
        maxHealth = saved;
    }
    currentHealth = SaveFiles::KeyExists(homeKey) ? SaveFiles::Load<int>(homeKey, maxHealth) : maxHealth;
    UpdateBar(currentHealth);
    // A defeat leaves 0 in the save, so without this refill the next load would begin with a dead
    // home.
    if (currentHealth <= 0) {
        AddPropertyHomeHealthFull();
        Log::Info("[HomeItem] 家园血量为0，已恢复满血");
    }
}

void HomeItem::OnDestroy() {
    Routines::StopAllOnObject(gameObject());
}

void HomeItem::SaveHealth(int value) {
    if (!SaveFiles::Save<int>(homeKey, value) && SaveFiles::LastFailureLogged())
        Log::Error("[HomeItem] 保存家园血量失败");
}

void HomeItem::UpdateBar(int current) {
    if (playerStatePanel)
        playerStatePanel->UpdateHomeSlider(static_cast<float>(current), static_cast<float>(maxHealth));
}

void HomeItem::OnITakeDamage(int damage, const std::string& /*type*/) {
    currentHealth = engine::Mathf::SubClamped(currentHealth, damage);  // a saved health may sit at the limit
    SaveHealth(currentHealth);
    if (hitColorRedAnim) hitColorRedAnim->Play("玩家被攻击红屏");
    UpdateBar(currentHealth);
    if (currentHealth <= 0) {
        // Whatever the subtraction left, the save and the bar show exactly 0 for a fallen home.
        SaveHealth(0);
        UpdateBar(0);
        StartDefeat();
    }
}

void HomeItem::StartDefeat() {
    // One fall, one defeat: blows and drain ticks on a home already falling start nothing more.
    if (DefeatUnderWay()) return;
    if (!GameManager::Instance) {
        Log::Error("[HomeItem] GameManager.Instance 未找到!");
        return;
    }
    // The routine is started on this component, so DefeatUnderWay can follow it through the handle
    // and StopAll can end it.
    defeatCoroutine = StartCoroutine(GameManager::Instance->GameOver());
}

void HomeItem::StartHomeHealthDecreaseCoroutine() {
    // A repeated start keeps the running drain; a second loop would take 2 points a second.
    if (DrainRunning()) return;
    homeHealthDecreaseCoroutine = StartCoroutine(HomeHealthDecrease());
}

void HomeItem::StopHomeHealthDecreaseCoroutine() {
    if (homeHealthDecreaseCoroutine) StopCoroutine(homeHealthDecreaseCoroutine);
    homeHealthDecreaseCoroutine = RoutineHandle();
}

Routine HomeItem::HomeHealthDecrease() {
    for (;;) {
        // Waiting first means the first point is lost one second after the drain starts, and a
        // drain stopped within that second costs nothing.
        co_await WaitForSeconds(1.0f);
        currentHealth = engine::Mathf::SubClamped(currentHealth, 1);
        SaveHealth(currentHealth);
        if (currentHealth < 0) currentHealth = 0;
        GameEvents::OnShowMessageEvent.Invoke("过于饥饿！家园血量降低1点");
        UpdateBar(currentHealth);
        if (currentHealth <= 0) {
            // The loop clears its own handle before it returns, so DrainRunning is already false
            // when the defeat starts.
            homeHealthDecreaseCoroutine = RoutineHandle();
            UpdateBar(0);
            StartDefeat();
            SaveHealth(currentHealth);
            co_return;
        }
    }
}

void HomeItem::StopAll() {
    StopHomeHealthDecreaseCoroutine();
    Routines::StopAllOnObject(gameObject());  // also a defeat under way
    SetEnabled(false);
}

bool HomeItem::AddPropertyHomeHealth() {
    // At the cap nothing changes and the caller gets false. Below it both values rise together: 30
    // of 50 becomes 31 of 51.
    if (maxHealth >= kMaxHealthCap) return false;
    currentHealth = engine::Mathf::AddClamped(currentHealth, 1);
    maxHealth += 1;
    if (!SaveFiles::Save<int>(homeMaxHealthKey, maxHealth) && SaveFiles::LastFailureLogged())
        Log::Error("[HomeItem] 保存家园最大血量失败");
    SaveHealth(currentHealth);
    UpdateBar(currentHealth);
    return true;
}

void HomeItem::AddPropertyHomeHealthFull() {
    currentHealth = maxHealth;
    SaveHealth(maxHealth);
    UpdateBar(currentHealth);
}

void HomeItem::OnSceneCollisionEnter() {
    if (anim) anim->Play("玩家碰撞到我");
    if (homeBtnGo) homeBtnGo->SetActive(true);
    // Each touch restarts the 3 s: touches at 0 s and 2 s hide the button at 5 s, not at 3 s.
    if (hideCoroutine) StopCoroutine(hideCoroutine);
    hideCoroutine = StartCoroutine(HideHomeButton());
}

Routine HomeItem::HideHomeButton() {
    co_await WaitForSeconds(3.0f);
    if (homeBtnGo) homeBtnGo->SetActive(false);
    hideCoroutine = RoutineHandle();
}

void HomeItem::OnGoHomeBtn() {
    if (!SeasonTimeSystem::Instance) {
        Log::Error("[HomeItem] SeasonTimeSystem.Instance 未找到!");
        return;
    }
    // Going home is refused at night, with a message to the player, before anything is saved.
    if (!SeasonTimeSystem::Instance->IsDay()) {
        GameEvents::OnShowMessageEvent.Invoke("准备战斗不能回家！");
        return;
    }
    StartCoroutine(GoHome());
}

Routine HomeItem::GoHome() {
    // Both saves are called before the scene change is requested, with frames between the steps so
    // that they do not all fall into one.
    GameManager::SavePlayerData();
    co_await NextFrame();
    AutoSaveUtils::SaveIfPresent();
    co_await NextFrame();
    co_await NextFrame();
    if (SceneTransitionManager::Instance)
        SceneTransitionManager::Instance->OnBtnGoHomeClick("Home", true);
    else
        Log::Error("[HomeItem] SceneTransitionManager.Instance 未找到!");
}
