#pragma once
// Scene "Bird": the big bird's capture scene. The player taps the bird ("click") to free herself:
// every tap makes it flinch, with its sound and feathers; once enough taps have landed the girl
// tumbles out of its claws and falls away, and the world ("Main") comes back after the usual 2-s
// wait.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Animation;
class ParticleSystem;
class Text;
}  // namespace engine

class irdSceneManager : public engine::Component {
  public:
    static constexpr const char* kMusic = "被鸟抓";
    static constexpr const char* kTapSound = "敲鸟";
    static constexpr const char* kTapTarget = "click";
    static constexpr float kTumbleSeconds = 0.6f;  // one random turn of the falling girl
    static constexpr float kFallHeight = -10.0f;
    static constexpr float kFallSeconds = 5.0f;

    int onClickNumber = 10;                       // taps still needed
    engine::Ref<engine::Transform> playerTarget;  // the girl in the bird's claws
    engine::Ref<engine::Animation> hitAnimation;  // the bird's reactions
    std::vector<std::string> animationClips;      // reaction clips, chosen at random
    engine::Ref<engine::ParticleSystem> hitParticleSystem;
    bool onOne = false;                   // the escape has started
    engine::Ref<engine::Text> countText;  // when set: how many taps are still needed

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One tap that hit the bird.
    void OnBirdTapped();

  private:
    void StartEscape();
    void ShowCount();
};
