#pragma once
// The decorative figure of the home interior, placed in one of two poses when the scene starts:
// pose 0 on the floor, pose 1 at one of the scene's positions with her particles playing.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/routine.h"

class HomeGirl : public engine::Component {
  public:
    static constexpr engine::Vector3 kPose0Position{-4.501f, -2.049f, -1.243f};
    static constexpr float kPose0Yaw = 151.544f;

    std::vector<engine::Ref<engine::GameObject>> floorAndBook;  // 0 shown with pose 0, 1 with pose 1
    std::vector<engine::Vector3> ranPos;
    std::vector<engine::Vector3> ranRot;  // local Euler angles, same index as ranPos
    engine::Ref<engine::ParticleSystem> bugparticleSystem;
    engine::RoutineHandle particleCoroutine;

    void Start() override;
    void OnDestroy() override;
    void GirlTypeBehavior(int pose);
    int Pose() const { return pose_; }

  private:
    int pose_ = -1;
    void ShowProp(size_t index);
    engine::Routine PlayParticles();
};
