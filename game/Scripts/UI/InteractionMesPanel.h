#pragma once
// The item action panel: when the girl observes an item it shows the buttons that fit the item's
// kind (its asset's ItemType); a button press is passed on as a command name with the observed item.
#include <map>
#include <string>
#include <vector>

#include "Data/ItemType.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class SimpleActor;

class InteractionMesPanel : public engine::Component {
  public:
    static constexpr const char* kWindow = "信息面板";
    static constexpr float INTERACTION_COOLDOWN = 0.1f;

    engine::Ref<SimpleActor> simpleActor;               // its observe target is the item a button acts on
    engine::Ref<engine::Button> onTakeBtn, onCloseBtn;  // not used
    engine::Ref<engine::GameObject> itemWallInteractionPanel;
    engine::Ref<engine::Text> itemNameText;  // in the window: the observed item's name, when set
    std::vector<engine::Ref<engine::Button>> mesBtns;
    engine::Ref<engine::Transform> btnParent;
    std::map<std::string, engine::Ref<engine::Button>, std::less<>> btnDict;
    engine::Ref<engine::GameObject> currentInteractingItem;
    bool isPanelActive = false;
    float lastInteractionTime = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    void HandleItemInteraction(engine::GameObject* item, bool show);
    // Bound to every action button's click with the button's own name.
    void OnClickBtnEvent(const std::string& btnName);

    void ShowButtonsForItemType(ItemType type);
    void ShowBtns(const std::vector<std::string>& names);
    void HideAllButtons();
    void CloseInteractionPanel();
    void InitializeButtonDictionary();
    void ForceReset();

    // The buttons shown now, in the scene's order.
    std::vector<std::string> ShownButtons() const;

  private:
    bool accepted_ = false;  // an open request has been accepted before
    SimpleActor* Actor() const;
};
