// Scene "Main": the effects' part. The effect pool, the effects manager with the effect list and the
// shared explosion, and the coin transfer with its one flying coin.
#include "Items/CoinTransferManager.h"
#include "Items/SportCoin.h"
#include "MainScene.h"
#include "Manager/VFXManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/render.h"

using engine::GameObject;

namespace {

engine::ParticleSystem* BuildExplosion(GameObject* parent) {
    GameObject* go = GameObject::Create("爆炸特效", parent->transform());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 1.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 30}};
    go->SetActive(false);
    return ps;
}

}  // namespace

MainEffectsPart BuildMainEffects() {
    GameAssets::EnsureLoaded();
    GameObject::Create("VfxFxPool")->AddComponent<VfxFxPool>();

    GameObject* managerGo = GameObject::Create("VFXManager");
    auto* manager = managerGo->AddComponent<VFXManager>();
    manager->vfxListSO = &GameAssets::VfxList();
    manager->ExplosionPS = BuildExplosion(managerGo);

    // The coins start from the transfer's own spot until the player's coin point is given.
    GameObject* transferGo = GameObject::Create("CoinTransferManager");
    auto* transfer = transferGo->AddComponent<CoinTransferManager>();
    GameObject* coinGo = GameObject::Create("SportCoin", transferGo->transform());
    coinGo->AddComponent<engine::MeshRenderer>()->SetLocalBounds({0, 0, 0}, {0.3f, 0.3f, 0.05f});
    transfer->sportCoin = coinGo->AddComponent<SportCoin>();
    return {transfer};
}
