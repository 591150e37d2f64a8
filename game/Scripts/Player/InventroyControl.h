#pragma once
// The carried-item stack on the girl: up to five items stacked above her head, taken onto the top
// and put down from the top (last in, first out). Two halves must agree: the carried objects, the
// children of `inventoryParent` in the order they were taken, and their item assets in the player
// data (`PlayerScriptableObject::Inventory`), which outlast a scene load. Everything carried is put
// down when the world scene starts and when a battle starts.
#include "Events/StartStopBattle.h"
#include "engine/object.h"
#include "engine/ref.h"

class Item;
class PlayerScriptableObject;
class SimpleActor;

class InventroyControl : public engine::Component {
  public:
    static constexpr float kFlowerDestroyDelay = 0.05f;
    static constexpr float kQuitDrop = 0.5f;  // below the girl, where carried items are left at quit

    engine::Ref<engine::Transform> inventoryParent;  // on the player; its last child is the top
    PlayerScriptableObject* playerData = nullptr;    // the actor's; assets live for the process
    float firstItemBaseHeight = 0.0f;
    float itemHightOffset = 1.2f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<SimpleActor> simpleActor;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The take command ("拿走").
    void OnTakeItem(engine::GameObject* item);
    // The put-down command of the button "放下".
    void OnDropItem();
    void ClearInventoryParentOnStart();
    void OnBattleStart(StartStopBattle battle);
    void ClearInventoryParentOnQuit();
    // Puts objects down from the top until the stack holds no more objects than records.
    void SyncInventory();
    void RecalculateStackPositions();
    void ClearInventory();
    bool OnInventoryEmpty() const;

    int StackCount() const;

  private:
    // Puts one carried object down where she stands: a flower becomes a saved flower, any other item
    // is thrown down. The object leaves the stack in every case.
    void PutDown(engine::GameObject* carried, Item* item);
    void PutDownFlower(engine::GameObject* carried);
};
