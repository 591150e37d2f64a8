/*
 * Picks one of two poses at random on start and sets position, turn, prop and particles to match.
 * GirlTypeBehavior can be called again later: it first ends the particle loop of the previous
 * pose.
 */
#include "Home/HomeGirl.h"

#include "engine/log.h"
#include "engine/random.h"

void HomeGirl::Start() {
    // The upper bound is excluded, so the pose is 0 or 1.
    GirlTypeBehavior(engine::Random::Range(0, 2));
}

void HomeGirl::OnDestroy() {
    StopAllCoroutines();
}

void HomeGirl::ShowProp(size_t index) {
    // Every prop is hidden first, so at most the chosen one stays visible.
    for (auto& prop : floorAndBook)
        if (prop) prop->SetActive(false);
    if (index < floorAndBook.size() && floorAndBook[index])
        floorAndBook[index]->SetActive(true);
    else
        engine::Log::Warning("[HomeGirl] 缺少第 " + std::to_string(index) + " 个道具");
}

void HomeGirl::GirlTypeBehavior(int pose) {
    if (particleCoroutine) {
        StopCoroutine(particleCoroutine);
        particleCoroutine = {};
        if (bugparticleSystem) bugparticleSystem->Stop();
    }
    pose_ = pose;
    engine::Transform* t = transform();
    if (pose == 1) {
        if (ranPos.empty()) {
            engine::Log::Warning("[HomeGirl] 位置列表为空，保持原位");
        } else {
            const int i = engine::Random::Range(0, static_cast<int>(ranPos.size()));
            t->SetPosition(ranPos[i]);
            // With three positions and two rotations, index 2 moves her but keeps her present
            // turn.
            if (static_cast<size_t>(i) < ranRot.size())
                t->SetLocalEulerAngles(ranRot[i]);
            else
                engine::Log::Warning("[HomeGirl] 旋转列表比位置列表短，保持原朝向");
        }
        ShowProp(1);
        particleCoroutine = StartCoroutine(PlayParticles());
    } else if (pose == 0) {
        t->SetPosition(kPose0Position);
        t->SetLocalEulerAngles({0.0f, kPose0Yaw, 0.0f});
        ShowProp(0);
    }
}

engine::Routine HomeGirl::PlayParticles() {
    if (bugparticleSystem) bugparticleSystem->Play();
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        // The wait comes before this test, so a missing particle system leaves the loop idling
        // once a second, not spinning.
        if (!bugparticleSystem) continue;
        bugparticleSystem->Stop();
        bugparticleSystem->Play();
    }
}
