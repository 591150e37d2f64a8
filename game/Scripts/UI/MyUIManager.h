#pragma once
// The root of the heads-up display: other code finds display objects by path under it. Shows the
// banner, a line of text for a few seconds, and the critical-combo text of the orb's critical
// shots, which shakes the display's buttons, the home and the walls collected at the battle's start.
#include <string>
#include <vector>

#include "Events/StartStopBattle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
class RectTransform;
class Text;
}  // namespace engine

class MyUIManager : public engine::Component {
  public:
    static inline engine::Ref<MyUIManager> Instance;  // the last one created

    static constexpr const char* kComboClip = "暴击动画";
    static constexpr const char* kButtonShakeClip = "按钮攻击震动";
    static constexpr const char* kTextShakeClip = "攻击字旋转";
    static constexpr const char* kBumpClip = "玩家碰撞到我";

    // A display button's shake clip, cached when the display is created; empty where it is missing.
    struct ButtonShake {
        engine::Ref<engine::Animation> animation;
        bool hasClip = false;
    };

    engine::Ref<engine::GameObject> nightText;  // the banner object, with a text component
    engine::Ref<engine::Text> criticalStrikeText;
    engine::Ref<engine::Animation> animationText;
    engine::Vector2 randomPositionRange{100.0f, 50.0f};
    float randomRotationRange = 15.0f;
    float autoHideDelay = 5.0f;
    engine::Vector2 originalPosition{};
    engine::Quaternion originalRotation{};
    engine::Ref<engine::RectTransform> criticalTextRectTransform;
    engine::RoutineHandle hideCoroutine;
    std::vector<engine::Ref<engine::Animation>> otherBtnsAnim;
    std::vector<ButtonShake> cachedBtnAnimStates;
    engine::Ref<engine::Animation> homeAnim;
    engine::Ref<engine::Animation> textShakeAnim;
    std::vector<engine::Ref<engine::Animation>> wallsAnimList;

    void Awake() override;
    void OnDestroy() override;

    // Shows the text and hides the banner after `seconds` of game time. A newer banner cancels the
    // older one's pending hide, so each banner stays its full time.
    void ShowTextMessage(const std::string& message, float seconds);
    // The combo text "暴击连击 x<n>" at a random offset and tilt, hidden 5 s after the last call; 0 or
    // less hides it at once. Each showing is reported as the event `combo <n>`.
    void PlayCriticalStrikeTextAnimation(int number);
    // A display object by its path under the root; logged when missing.
    engine::GameObject* FindChild(const std::string& path) const;

    void PlayButtonShakeAnimations();
    void PlayAllWallsAnim();
    void CacheButtonAnimationStates();
    void ResetAndHideCriticalText();
    void OnStartTheBattleEvent(StartStopBattle battle);

  private:
    int bannerHideTask = -1;
    engine::Routine HideCriticalTextAfterDelay();
};
