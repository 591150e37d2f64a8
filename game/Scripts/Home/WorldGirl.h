#pragma once
// The talking girl by the home stump: now and then she shows one random line above her head for 8 s,
// then stays silent for 30 to 119 s.
#include <memory>

#include "ScriptableObject/GirlTalkSO.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class WorldGirl : public engine::Component {
  public:
    static constexpr const char* kTextClip = "女孩说话字体动画";
    static constexpr float kSpeakSeconds = 8.0f;
    static constexpr int kMinSilence = 30;   // whole seconds, included
    static constexpr int kMaxSilence = 120;  // excluded

    engine::Ref<engine::TextMesh> textMesh;
    std::shared_ptr<GirlTalkSO> girlTalkSO;
    engine::Ref<engine::Animation> textAnim;

    void Awake() override;
    void Start() override;
    engine::Routine RandomText();
};
