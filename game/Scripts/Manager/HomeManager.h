#pragma once
// The home interior's start-up: the first-start window, the opening music, the intro
// camera on the first visit of the process, and the unlocked furniture shown in the room. It also
// deletes the save files.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class HomeManager : public engine::Component {
  public:
    static constexpr float kIntroSeconds = 5.5f;
    static constexpr const char* kFirstStartKey = "IsmyFirstStart";

    std::vector<engine::Ref<engine::GameObject>> camerasGo;  // 0 the room camera, 1 the intro camera
    engine::Ref<engine::GameObject> dengdaizhuangxiu;        // awaiting decoration, until "huolu" is unlocked
    engine::Ref<engine::GameObject> shuijiaoBtn;             // the sleep button, once "chuang" is unlocked
    std::vector<engine::Ref<engine::GameObject>> FurnitureGos;  // named after their furniture
    std::vector<engine::Ref<engine::GameObject>> btns;          // hidden during the intro
    engine::Ref<engine::GameObject> firstStartGoUI;

    void Start() override;
    void OnDestroy() override;

    // The delete-save button: both save files go, and what this process holds of them returns to
    // its defaults, so that the next save does not write it back. The player is told the outcome.
    void OnClearFile();

    // Names of the furniture objects shown now, in list order.
    std::vector<std::string> ShownFurniture() const;

  private:
    void SetCamera(size_t index, bool on);
    void ShowButtons(bool on);
    void EndIntro();
    void ShowFirstStartWindow();
    engine::Routine ShowFurniture();
};
