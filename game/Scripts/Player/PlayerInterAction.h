#pragma once
// The item commands: the item panel passes on the name of the button pressed with the observed
// item, and this runs it (eat, take, plant after a yes, close, upgrade through the coin panel, place).
// The observed item is forgotten after every button.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class DragonControl;
class EatingControl;
class InventroyControl;
class PlayerScriptableObject;
class SeedControl;
class SimpleActor;

class PlayerInterAction : public engine::Component {
  public:
    static constexpr const char* kPlantQuestion = "你确定龙蛋在这里孵化吗?";
    static constexpr const char* kCoinPanel = "输入金币UI";

    PlayerScriptableObject* playerData = nullptr;
    engine::Ref<InventroyControl> inventoryControl;
    engine::Ref<EatingControl> eatingControl;
    engine::Ref<SeedControl> seedControl;
    engine::Ref<SimpleActor> simpleActor;
    engine::Ref<DragonControl> dragonControl;

    void Awake() override;
    void OnDestroy() override;

    void OnItemInteractedUIPanel(engine::GameObject* item, const std::string& btnName);

  private:
    void RunCommand(engine::GameObject* item, const std::string& btnName);
    void AskToPlant(engine::GameObject* item);
    void ShowCoinPanel();
};
