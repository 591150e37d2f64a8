#include "Trigger/WorldFloor.h"

#include <vector>

#include "Items/Item.h"
#include "Player/SimpleActor.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/tween.h"

using namespace engine;

void WorldFloor::Start() {
    StartCoroutine(Watch());
}

Routine WorldFloor::Watch() {
    for (;;) {
        co_await WaitForSeconds(checkInterval);
        BringBackFallen();
    }
}

void WorldFloor::BringBackFallen() {
    // The girl first: what she carries comes back with her.
    if (SimpleActor* actor = SimpleActor::Instance.Get(); actor && actor->gameObject()->activeInHierarchy()) {
        Transform* girl = actor->transform();
        if (girl->position().y < height) {
            Tween::Kill(girl);  // a flight still running would pull her off again
            girl->SetPosition(actor->HomeSpot());
            if (Rigidbody* body = actor->rb.Get()) body->velocity = body->angularVelocity = Vector3::zero();
            Log::Warning("[WorldFloor] 玩家掉到了世界之下，回到家门口");
        }
    }
    // Handles, since one given back or destroyed may take others with it.
    std::vector<Ref<Rigidbody>> fallen;
    for (Rigidbody* body : Physics::BodiesBelow(height)) fallen.emplace_back(body);
    for (const Ref<Rigidbody>& ref : fallen) {
        Rigidbody* body = ref.Get();
        if (!body || !body->gameObject()->activeInHierarchy() || !(body->position().y < height)) continue;
        if (auto* item = body->gameObject()->GetComponent<Item>()) {
            Log::Warning("[WorldFloor] 物品 " + body->gameObject()->name() + " 掉到了世界之下，已收回");
            item->ReturnToPool();
        }
    }
}
