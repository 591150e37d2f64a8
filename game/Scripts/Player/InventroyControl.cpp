/*
 * Moves items between the world and the stack under inventoryParent while keeping the record list
 * in step. Taking adds to both halves; putting down starts from the last record and looks for its
 * object. PutDown is the usual way off the stack, with flowers branching to PutDownFlower, while
 * quitting sets items down by a simpler path of its own. Bulk clearing walks the snapshot from
 * TopDown, since unparenting changes the child list, and SyncInventory sheds objects that have no
 * record.
 */
#include "Player/InventroyControl.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "Events/GameEvents.h"
#include "Items/Item.h"
#include "Items/Plant.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/BaseItemScriptableObject.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "Tools/AutoSaveUtils.h"
#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

namespace {
constexpr const char* kTooHeavy = "太重了，我拿不了更多物品！";

// The stack's objects from the top down, taken before any of them leaves it.
std::vector<Ref<GameObject>> TopDown(Transform* parent) {
    // Held as Refs, so an object destroyed while the list is being walked reads as empty instead
    // of dangling.
    std::vector<Ref<GameObject>> out;
    const auto& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) out.emplace_back((*it)->gameObject());
    return out;
}
}  // namespace

void InventroyControl::Awake() {
    myTransform = transform();
    simpleActor = GetComponent<SimpleActor>();
    if (simpleActor) playerData = simpleActor->playerData;
    StateDump::Register(this, "carried", [this] {
        nlohmann::json names = nlohmann::json::array();
        if (inventoryParent)
            for (Transform* child : inventoryParent->children()) names.push_back(child->gameObject()->name());
        return names;
    });
}

void InventroyControl::Start() {
    ClearInventoryParentOnStart();
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { OnBattleStart(battle); });
}

void InventroyControl::OnDestroy() {
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

void InventroyControl::OnApplicationQuit() {
    ClearInventoryParentOnQuit();
}

int InventroyControl::StackCount() const {
    return inventoryParent ? inventoryParent->childCount() : 0;
}

void InventroyControl::OnTakeItem(GameObject* go) {
    if (!go) return;
    if (!playerData || !inventoryParent) {
        Log::Warning("[InventroyControl] playerData 或 inventoryParent 为空，无法拾取");
        return;
    }
    // Tested before the item is touched, so a refused take changes nothing in the world: with
    // maxSlots 5 and five records, a sixth item is turned away here.
    if (static_cast<int>(playerData->Inventory.size()) >= playerData->maxSlots) {
        GameEvents::OnShowMessageEvent.Invoke(kTooHeavy);
        return;
    }
    Item* item = go->GetComponent<Item>();
    if (!item) {
        Log::Warning("拾取的物品缺少Item组件");
        return;
    }
    // Without an item asset the records cannot hold it: it stays where it lies.
    if (!item->itemData) {
        Log::Warning("[InventroyControl] 物品 " + go->name() + " 没有物品配置，无法拾取");
        return;
    }
    if (simpleActor) simpleActor->ClearItemTarget();
    // Worked out before PickUp, which is given the parent and can raise StackCount. With the
    // default fields the first item sits at 0 and the third at 1.2 * 2 = 2.4.
    float height = firstItemBaseHeight + itemHightOffset * static_cast<float>(StackCount());
    item->PickUp(inventoryParent.Get());
    // The pose is set after PickUp, so that these local values are measured from the stack and not
    // from the item's former parent.
    go->transform()->SetLocalPosition({0.0f, height, 0.0f});
    go->transform()->SetLocalRotation(Quaternion::identity());
    // The record list refuses only when full, and then says so itself.
    if (!playerData->AddMyInventory(item->itemData)) PutDown(go, item);
}

void InventroyControl::OnDropItem() {
    if (!playerData) {
        Log::Warning("[InventroyControl] playerData 为空，无法放下物品");
        return;
    }
    if (playerData->Inventory.empty()) {
        GameEvents::OnShowMessageEvent.Invoke("背包是空的，没有物品可以丢弃！");
        return;
    }
    BaseItemScriptableObject* last = playerData->GetLastItem();
    if (!last) {
        Log::Error("获取最后物品失败");
        playerData->ClearInventory();
        return;
    }
    // Items of one kind share an asset, so the search runs from the top to give back the one taken
    // last: for objects a, b, a and a last record of a, the upper a is put down. An object lying
    // out of order below others can still be matched.
    if (inventoryParent)
        for (const Ref<GameObject>& carried : TopDown(inventoryParent.Get())) {
            Item* item = carried->GetComponent<Item>();
            if (!item || item->itemData != last) continue;
            // The record goes first, so whatever the drop sets off reads a list that no longer
            // counts this item.
            playerData->RemoveMyInventory();
            PutDown(carried.Get(), item);
            GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);
            return;
        }
    // The two halves disagree: both are emptied.
    Log::Error(fmt::format("[InventroyControl] 背包记录与携带物体不一致: 物品 {}，记录 {} 个，携带 {} 个",
                           last->itemName.empty() ? "Unknown" : last->itemName, playerData->Inventory.size(),
                           StackCount()));
    playerData->RemoveMyInventory();
    playerData->ClearInventory();
    // The records are empty now, so the count to reach is 0 and the whole stack is put down.
    SyncInventory();
}

void InventroyControl::PutDown(GameObject* carried, Item* item) {
    if (dynamic_cast<Plant*>(item))
        PutDownFlower(carried);
    else
        item->Drop(myTransform.Get());
    // Every kind's put-down unparents it; this keeps the stack right whatever a kind does.
    if (inventoryParent && carried->transform()->parent() == inventoryParent.Get())
        carried->transform()->SetParent(nullptr);
}

// Must be called only for an object that has a Plant, as PutDown has checked; the component is
// used without a null test.
void InventroyControl::PutDownFlower(GameObject* carried) {
    auto* plant = carried->GetComponent<Plant>();
    // Colour and scale are handed over before Drop so that they are in place when it runs. The
    // scale is read from x alone, which takes the flower to be scaled evenly: (0.8, 0.8, 0.8)
    // gives 0.8.
    plant->SetDropFlowerColor(plant->flowerColor);
    plant->SetDropFlowerScale(carried->transform()->localScale().x);
    plant->Drop(myTransform.Get());
    // The scattered plant it came from is not streamed again.
    if (PlantSettingManager_Optimized* field = PlantSettingManager_Optimized::instance.Get())
        field->RemovePlant(carried);
    // PutDown still reads the object's transform after this returns, so the object has to outlive
    // the call; the delay gives it that time.
    Destroy(carried, kFlowerDestroyDelay);
}

void InventroyControl::ClearInventoryParentOnStart() {
    if (!inventoryParent) {
        Log::Warning("[InventroyControl] inventoryParent 为空，跳过清理");
        return;
    }
    for (const Ref<GameObject>& carried : TopDown(inventoryParent.Get())) {
        if (!carried) continue;
        if (Item* item = carried->GetComponent<Item>()) {
            PutDown(carried.Get(), item);
        } else {
            carried->transform()->SetParent(nullptr);
            Log::Warning("[InventroyControl] 启动时清理无Item组件的物体: " + carried->name());
        }
    }
    // The records outlast a scene load, so they are cleared even when no object hung on the stack.
    // The actor singleton's data is preferred, with this component's own pointer as the fallback.
    SimpleActor* actor = SimpleActor::Instance.Get();
    if (actor && actor->playerData)
        actor->playerData->ClearInventory();
    else if (playerData)
        playerData->ClearInventory();
}

void InventroyControl::OnBattleStart(StartStopBattle battle) {
    if (battle == StartStopBattle::开始战斗) ClearInventoryParentOnStart();
}

// Nothing is thrown at quit. Each object is unparented, but only those with an Item are moved
// below the girl and registered: with her at height 1.0 they are left at 0.5.
void InventroyControl::ClearInventoryParentOnQuit() {
    if (!inventoryParent) return;
    Vector3 below = transform()->position() - Vector3(0.0f, kQuitDrop, 0.0f);
    bool left = false;
    for (const Ref<GameObject>& carried : TopDown(inventoryParent.Get())) {
        if (!carried) continue;
        carried->transform()->SetParent(nullptr);
        if (Item* item = carried->GetComponent<Item>()) {
            // The move must come before GetItemInScene, which judges the item by its place.
            carried->transform()->SetPosition(below);
            item->GetItemInScene(item->ItemDataBase());  // a home or a wild item by where it is left
        }
        left = true;
    }
    if (playerData) playerData->ClearInventory();
    // The quit's own save of the auto-save set may have run while they still hung on her stack,
    // which would bring them back on the stack's spot at home: saved again where she left them.
    if (left) AutoSaveUtils::SaveIfPresent();
}

// Works in one direction only: fewer objects than records is left as it is. Each pass takes off
// the top child, so four objects against two records need two passes. The loop ends only because
// PutDown unparents whatever it is given; a kind that stayed on the stack would keep it running.
void InventroyControl::SyncInventory() {
    if (!inventoryParent || !playerData) return;
    while (StackCount() > static_cast<int>(playerData->Inventory.size())) {
        Transform* top = inventoryParent->GetChild(StackCount() - 1);
        GameObject* carried = top->gameObject();
        if (Item* item = carried->GetComponent<Item>()) {
            PutDown(carried, item);
        } else {
            // Unparented by hand so that StackCount falls at once, whenever the destruction itself
            // takes effect.
            top->SetParent(nullptr);
            Destroy(carried);
        }
    }
}

void InventroyControl::RecalculateStackPositions() {
    if (!inventoryParent) return;
    for (int i = 0; i < StackCount(); ++i)
        inventoryParent->GetChild(i)->SetLocalPosition(
            {0.0f, firstItemBaseHeight + itemHightOffset * static_cast<float>(i), 0.0f});
}

// Clears the records alone. The carried objects stay until SyncInventory or another put-down takes
// them off.
void InventroyControl::ClearInventory() {
    if (playerData) playerData->ClearInventory();
}

// Judges by the records, not by the objects on the stack; missing player data counts as empty.
bool InventroyControl::OnInventoryEmpty() const {
    return !playerData || playerData->Inventory.empty();
}
