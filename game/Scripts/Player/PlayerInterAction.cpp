/*
 * Turns the item panel's closing event into one command on the player's components, chosen by the
 * exact button text. Awake finds those components on the same object and subscribes; the handler
 * runs the command and then clears the actor's observed item. Planting waits for a yes or no, so
 * it may finish after the handler has returned.
 */
#include "Player/PlayerInterAction.h"

#include "Events/GameEvents.h"
#include "Player/DragonControl.h"
#include "Player/EatingControl.h"
#include "Player/InventroyControl.h"
#include "Player/SeedControl.h"
#include "Player/SimpleActor.h"
#include "UI/MyUIManager.h"
#include "engine/log.h"

using namespace engine;

void PlayerInterAction::Awake() {
    simpleActor = GetComponent<SimpleActor>();
    if (simpleActor) playerData = simpleActor->playerData;
    inventoryControl = GetComponent<InventroyControl>();
    eatingControl = GetComponent<EatingControl>();
    seedControl = GetComponent<SeedControl>();
    dragonControl = GetComponent<DragonControl>();
    GameEvents::OnItemInteractionPanelClosedEvent.Add(
        this, [this](GameObject* item, std::string name) { OnItemInteractedUIPanel(item, name); });
}

void PlayerInterAction::OnDestroy() {
    // The handler captures this, so it has to leave the event before the component is gone.
    GameEvents::OnItemInteractionPanelClosedEvent.Remove(this);
}

void PlayerInterAction::OnItemInteractedUIPanel(GameObject* item, const std::string& btnName) {
    RunCommand(item, btnName);
    if (simpleActor) simpleActor->ClearItemTarget();
}

void PlayerInterAction::RunCommand(GameObject* item, const std::string& btnName) {
    if (btnName == "吃掉") {
        if (eatingControl) eatingControl->OnEatingTransfrom(item);
    } else if (btnName == "拿走") {
        if (inventoryControl) inventoryControl->OnTakeItem(item);
    } else if (btnName == "种下") {
        AskToPlant(item);
    } else if (btnName == "关闭") {
        if (simpleActor) simpleActor->ClearItemTarget();
    } else if (btnName == "升级") {
        ShowCoinPanel();
    } else if (btnName == "放置") {
        if (dragonControl) dragonControl->OnDragonPlacing(item);
    }
    // "使用" and any other name: nothing.
}

void PlayerInterAction::AskToPlant(GameObject* item) {
    // With no listener there is nobody to answer, so nothing is planted.
    if (GameEvents::OnInformationMessYesNoEvent.Empty()) return;
    // The answer may come after this component or the egg is destroyed. The handles captured by
    // value then read as null, where raw pointers would dangle.
    Ref<PlayerInterAction> self(this);
    Ref<GameObject> egg(item);
    GameEvents::OnInformationMessYesNoEvent.Invoke(true, kPlantQuestion, [self, egg](bool yes) {
        if (!yes || !self || !egg) return;  // an egg gone meanwhile is not planted
        if (self->seedControl) self->seedControl->OnSeedPlanting(egg.Get());
    });
}

void PlayerInterAction::ShowCoinPanel() {
    MyUIManager* ui = MyUIManager::Instance.Get();
    // A missing manager and a missing panel both give null here and share the one warning.
    GameObject* panel = ui ? ui->FindChild(kCoinPanel) : nullptr;
    if (panel)
        panel->SetActive(true);
    else
        Log::Warning("[PlayerInterAction] 未找到金币面板: " + std::string(kCoinPanel));
}
