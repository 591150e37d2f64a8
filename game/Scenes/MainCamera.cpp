// Scene "Main": the view. The main camera that follows the girl, with the trigger volume in front
// of it that lets it see through trees, and the talking girl by the home stump.
#include <nlohmann/json.hpp>
#include <string>

#include "Camera/CameraSystem.h"
#include "Camera/CameraTrigger.h"
#include "Home/WorldGirl.h"
#include "MainScene.h"
#include "Player/GirlPlayer.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/GirlTalkSO.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ui.h"

using namespace engine;
using WorldBuild::AddModel;
using WorldBuild::Child;

namespace {

// Behind and above the player, looking down at her.
constexpr Vector3 kCameraOffset{0.0f, 6.0f, -8.0f};

GameObject* BuildCamera(Transform* player) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    Vector3 base = player ? player->position() : Vector3::zero();
    go->transform()->SetPositionAndRotation(base + kCameraOffset,
                                            Quaternion::LookRotation(kCameraOffset * -1.0f));
    auto* follow = go->AddComponent<CameraSystem>();
    follow->target = player;
    follow->mode = CameraSystem::FollowMode::Lerp;
    follow->speed = 6.0f;

    // A volume along the view up to just short of the player; a kinematic body gives it contacts.
    float reach = kCameraOffset.magnitude();
    GameObject* trigger = Child(go, "CameraTrigger", {0.0f, 0.0f, reach / 2.0f});
    auto* volume = trigger->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {1.5f, 1.5f, reach - 2.0f};
    auto* body = trigger->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    trigger->AddComponent<CameraTrigger>();
    return go;
}

void BuildGirl(Vector3 home) {
    GameObject* girl = GameObject::Create("WorldGirl");
    girl->transform()->SetPosition(home + Vector3{3.0f, 0.0f, -3.0f});
    AddModel(girl, "WorldGirl", {0.5f, 1.6f, 0.5f}, {0.0f, 0.8f, 0.0f}, Color{0.95f, 0.7f, 0.75f});
    girl->AddComponent<GirlPlayer>();
    GameObject* text = Child(girl, "Text", {0.0f, 2.2f, 0.0f});
    auto* mesh = text->AddComponent<TextMesh>();
    auto* anim = text->AddComponent<Animation>();
    anim->AddClip(WorldGirl::kTextClip, 0.6f);
    auto* talker = girl->AddComponent<WorldGirl>();
    talker->textMesh = mesh;
    talker->textAnim = anim;
    talker->girlTalkSO = GirlTalkSO::LoadFile((GameAssets::DefaultDirectory() / "GirlTalk.json").string());
}

}  // namespace

void BuildMainCamera(const MainBattlePart& battle, const MainPlayerPart& player) {
    BuildCamera(player.girl ? player.girl->transform() : nullptr);
    BuildGirl(HomeCenter(battle));
}
