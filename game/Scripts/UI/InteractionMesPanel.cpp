/*
 * Opens and closes the item window in answer to interaction events and turns button presses into
 * named commands. An open request passes a short cooldown, then needs an Item component and an
 * asset, whose kind selects the button names; these are looked up in btnDict, which is filled from
 * the children of btnParent. isPanelActive tells whether there is anything to close. The item sent
 * with a command is the actor's current target, not currentInteractingItem.
 */
#include "UI/InteractionMesPanel.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Items/Item.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/BaseItemScriptableObject.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/time.h"
#include "engine/ui.h"

using namespace engine;

namespace {
// Cuts blanks at both ends: for two spaces, "ab" and one space, begin is 2, the last kept index is
// 3, and the length is 3 - 2 + 1 = 2. A string of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    const char* space = " \t\r\n";
    size_t begin = s.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

// The names must equal the trimmed object names of the buttons, since ShowBtns finds them by text.
// Their order here does not set the order on screen, as buttons are only switched on in place. A
// kind without a case gets no buttons, yet the window still opens with the item's name. The lists
// are static, so the returned reference stays valid.
const std::vector<std::string>& ButtonsFor(ItemType type) {
    static const std::vector<std::string> food{"吃掉", "拿走", "关闭"};
    static const std::vector<std::string> carry{"拿走", "关闭"};
    static const std::vector<std::string> tool{"拿走", "关闭", "使用"};
    static const std::vector<std::string> seed{"拿走", "种下", "关闭"};
    static const std::vector<std::string> dragon{"拿走", "升级", "放置", "关闭"};
    static const std::vector<std::string> none;
    switch (type) {
        case ItemType::Food:
            return food;
        case ItemType::Wall:
        case ItemType::NPC:
        case ItemType::PetBird:
            return carry;
        case ItemType::Tool:
            return tool;
        case ItemType::Seed:
            return seed;
        case ItemType::Dragon:
            return dragon;
    }
    return none;
}
}  // namespace

void InteractionMesPanel::Awake() {
    GameEvents::OnItemInteractedEvent.Add(
        this, [this](GameObject* item, bool show) { HandleItemInteraction(item, show); });
    if (Transform* window = transform()->Find(kWindow)) {
        itemWallInteractionPanel = window->gameObject();
        window->gameObject()->SetActive(false);
    } else {
        Log::Warning(std::string("[InteractionMesPanel] 未找到窗口: ") + kWindow);
    }
    // The dictionary has to be filled first, because HideAllButtons walks it.
    InitializeButtonDictionary();
    HideAllButtons();  // no item observed yet: no buttons on screen
    StateDump::Register(this, "panel", [this] {
        GameObject* item = currentInteractingItem.Get();
        return nlohmann::json{{"open", isPanelActive},
                              {"item", item ? nlohmann::json(item->name()) : nlohmann::json()},
                              {"buttons", ShownButtons()}};
    });
}

void InteractionMesPanel::OnDestroy() {
    GameEvents::OnItemInteractedEvent.Remove(this);
}

void InteractionMesPanel::InitializeButtonDictionary() {
    mesBtns.clear();
    btnDict.clear();
    if (!btnParent) return;
    for (Button* button : btnParent->GetComponentsInChildren<Button>()) {
        mesBtns.emplace_back(button);
        btnDict[Trim(button->gameObject()->name())] = button;  // a later button of the name wins
    }
}

// The actor set in the scene comes before the shared instance. Both can be missing, so callers
// test the result for null.
SimpleActor* InteractionMesPanel::Actor() const {
    return simpleActor ? simpleActor.Get() : SimpleActor::Instance.Get();
}

void InteractionMesPanel::HandleItemInteraction(GameObject* item, bool show) {
    // Only opening is held off for a moment: a close always goes through, so the panel never stays
    // open for an item already taken.
    if (show) {
        // With the 0.1 second cooldown, an open accepted at 2.00 makes one at 2.05 be dropped,
        // while one at 2.15 passes. accepted_ lets the first open through even at time 0.05, when
        // the initial lastInteractionTime of 0 would otherwise hold it back.
        if (accepted_ && Time::time - lastInteractionTime < INTERACTION_COOLDOWN) return;
        accepted_ = true;
        lastInteractionTime = Time::time;
    }
    if (!item) {
        CloseInteractionPanel();
        return;
    }
    Item* carryable = item->GetComponent<Item>();
    if (!carryable) {
        CloseInteractionPanel();
        return;
    }
    currentInteractingItem = item;
    if (!show) {
        CloseInteractionPanel();
        return;
    }
    BaseItemScriptableObject* asset = carryable->ItemData();
    if (!asset) {
        Log::Warning("[InteractionMesPanel] 物品 " + item->name() + " 没有物品配置，不显示面板");
        CloseInteractionPanel();
        return;
    }
    HideAllButtons();
    ShowButtonsForItemType(asset->GetItemType());
    if (itemNameText) itemNameText->SetText(asset->itemName.empty() ? item->name() : asset->itemName);
    if (itemWallInteractionPanel) itemWallInteractionPanel->SetActive(true);
    isPanelActive = true;
}

void InteractionMesPanel::ShowButtonsForItemType(ItemType type) {
    ShowBtns(ButtonsFor(type));
}

void InteractionMesPanel::ShowBtns(const std::vector<std::string>& names) {
    HideAllButtons();
    for (const std::string& name : names) {
        auto it = btnDict.find(name);
        if (it == btnDict.end() || !it->second) {
            Log::Warning("按钮 '" + name + "' 不存在于按钮字典中！");
            continue;
        }
        it->second->gameObject()->SetActive(true);
    }
}

void InteractionMesPanel::HideAllButtons() {
    for (auto& [name, button] : btnDict)
        if (button) button->gameObject()->SetActive(false);
}

// Does nothing unless the panel is open, so the actor's target is cleared only when an open panel
// closes.
void InteractionMesPanel::CloseInteractionPanel() {
    if (!isPanelActive) return;
    if (itemWallInteractionPanel) itemWallInteractionPanel->SetActive(false);
    HideAllButtons();
    if (SimpleActor* actor = Actor()) actor->ClearItemTarget();
    currentInteractingItem.Reset();
    isPanelActive = false;
}

// Clearing accepted_ along with the time lets the next open through at once, whatever the clock
// says.
void InteractionMesPanel::ForceReset() {
    isPanelActive = true;  // closes whatever state the window is in
    CloseInteractionPanel();
    lastInteractionTime = 0.0f;
    accepted_ = false;
}

// The name must match a dictionary key exactly, or the press is ignored. The panel is not closed
// here; that is left to whoever handles the event, which must also accept a null item when there
// is no actor or target.
void InteractionMesPanel::OnClickBtnEvent(const std::string& btnName) {
    if (btnDict.find(btnName) == btnDict.end()) return;
    SimpleActor* actor = Actor();
    GameEvents::OnItemInteractionPanelClosedEvent.Invoke(actor ? actor->ItemTarget() : nullptr, btnName);
}

std::vector<std::string> InteractionMesPanel::ShownButtons() const {
    std::vector<std::string> shown;
    for (const auto& button : mesBtns)
        if (button && button->gameObject()->activeSelf()) shown.push_back(Trim(button->gameObject()->name()));
    return shown;
}
