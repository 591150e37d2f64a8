#pragma once
// Scene "Bottle": the bottle's capture scene. It shows one of its captions at random and plays its
// music; the return button shows 5 s after the scene starts and leads back to the world ("Main")
// at once.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

class BottleScenen : public engine::Component {
  public:
    static constexpr float kButtonDelay = 5.0f;
    static constexpr const char* kMusic = "Bottle";

    std::vector<std::string> strs;  // captions
    engine::Ref<engine::Text> strText;
    engine::Ref<engine::GameObject> btnGo;  // the return button, hidden at first
    engine::Ref<engine::Button> BtnGoHome;
    int delayTaskId = -1;  // the button's appearance, while pending

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBtnGoHome();
};
