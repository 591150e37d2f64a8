/*
 * Sets up the home room when its scene starts. Start handles the first-start window and the music,
 * then either goes straight to the room view or runs the intro camera first, depending on a flag
 * in GlobalData. The furniture follows at the end of the frame, matched by name against the
 * unlocked list in GlobalData. OnClearFile empties that same list once both save files are
 * deleted.
 */
#include "Manager/HomeManager.h"

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "Manager/AudoManager.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/ui.h"

using engine::Log;
using engine::PlayerPrefs;

void HomeManager::Start() {
    if (!firstStartGoUI)
        if (engine::GameObject* controls = engine::GameObject::Find("Mobile Controller"))
            if (engine::Transform* window = controls->transform()->Find("信息窗口"))
                firstStartGoUI = window->gameObject();
    ShowFirstStartWindow();

    if (AudoManager::Instance)
        AudoManager::Instance->PlayMusic("开头");
    else
        Log::Warning("[HomeManager] AudoManager.Instance 未找到");

    if (GlobalData::OnEnterGame) {
        EndIntro();
    } else {
        ShowButtons(false);
        SetCamera(0, false);
        SetCamera(1, true);
        DelayUtils::Delay(
            kIntroSeconds, [this] { EndIntro(); }, this);
        // Set when the intro begins, not when it ends, so leaving the room halfway does not make
        // it play again on return.
        GlobalData::OnEnterGame = true;
    }
    StartCoroutine(ShowFurniture());
}

void HomeManager::OnDestroy() {
    StopAllCoroutines();
}

void HomeManager::ShowFirstStartWindow() {
    if (!firstStartGoUI) {
        Log::Warning("[HomeManager] 未找到信息窗口");
        return;
    }
    // This flag lives in PlayerPrefs, apart from the two save files that OnClearFile deletes.
    if (PlayerPrefs::GetInt(kFirstStartKey, 0) != 0) {
        firstStartGoUI->SetActive(false);
        return;
    }
    firstStartGoUI->SetActive(true);
    // Stored as soon as the window is shown, whether or not the player ever closes it.
    PlayerPrefs::SetInt(kFirstStartKey, 1);
    if (auto* text = firstStartGoUI->GetComponentInChildren<engine::Text>(true))
        engine::EventReport::Emit("dialog", text->text());
}

// A missing camera only logs a warning, so the rest of the start-up still runs.
void HomeManager::SetCamera(size_t index, bool on) {
    if (index < camerasGo.size() && camerasGo[index])
        camerasGo[index]->SetActive(on);
    else
        Log::Warning("[HomeManager] 缺少第 " + std::to_string(index) + " 个相机");
}

void HomeManager::ShowButtons(bool on) {
    for (auto& b : btns)
        if (b) b->SetActive(on);
}

// Sets both cameras and the buttons itself, because Start also calls it directly when no intro ran
// before it.
void HomeManager::EndIntro() {
    SetCamera(0, true);
    SetCamera(1, false);
    ShowButtons(true);
}

engine::Routine HomeManager::ShowFurniture() {
    // The list is read after this wait, so unlocks added earlier in the frame are still seen.
    co_await engine::WaitForEndOfFrame{};
    for (const std::string& name : GlobalData::FurnituresList()) {
        engine::GameObject* found = nullptr;
        for (auto& go : FurnitureGos)
            if (go && go->name() == name) {
                found = go.Get();
                break;
            }
        // A name without an object skips the rest of the loop body, so an unlocked "chuang"
        // missing from the room does not bring up the sleep button.
        if (!found) {
            Log::Warning("未找到名为 " + name + " 的家具预制体");
            continue;
        }
        found->SetActive(true);
        if (name == "huolu") {
            if (dengdaizhuangxiu) dengdaizhuangxiu->SetActive(false);
        } else if (name == "chuang") {
            if (shuijiaoBtn) shuijiaoBtn->SetActive(true);
        }
    }
}

std::vector<std::string> HomeManager::ShownFurniture() const {
    std::vector<std::string> names;
    for (auto& go : FurnitureGos)
        if (go && go->activeSelf()) names.push_back(go->name());
    return names;
}

void HomeManager::OnClearFile() {
    // A process that does not save (another one holds the data directory, or none could be used)
    // cannot delete the files either: nothing is deleted, and the player is told so.
    if (engine::SaveFiles::PlaysWithoutSaving()) {
        Log::Warning("[HomeManager] 存档未删除：本次游戏不能保存");
        GameEvents::OnShowMessageEvent.Invoke("存档未删除：本次游戏不能保存");
        return;
    }
    // Both files are attempted; the state in memory is reset only once both are gone.
    const bool mainGone = engine::SaveFiles::DeleteFile(engine::SaveFiles::MainFile());
    const bool autoGone = engine::SaveFiles::DeleteFile(engine::SaveFiles::AutoSaveFile());
    // If only one file could be deleted, the state in memory stays untouched and the player can
    // try again.
    if (!mainGone || !autoGone) {
        Log::Error("[HomeManager] 存档删除失败");
        GameEvents::OnShowMessageEvent.Invoke("存档删除失败，请稍后再试");
        return;
    }
    // Furniture already switched on in the room stays visible, as only the list is emptied here.
    GlobalData::SetFurnituresList({});
    GameAssets::RestoreEditorValues();
    Log::Info("[HomeManager] 存档已删除");
    GameEvents::OnShowMessageEvent.Invoke("存档已删除");
}
