/*
 * Ties the countdown to the enabled state: disabling stops the pending wait, so the next showing
 * counts afresh.
 */
#include "Items/ExplosionVfx.h"

using namespace engine;

void ExplosionVfx::OnEnable() {
    StartCoroutine(ExplosionOver());
}

void ExplosionVfx::OnDisable() {
    StopAllCoroutines();
}

Routine ExplosionVfx::ExplosionOver() {
    co_await WaitForSeconds(expOverTimer);
    if (auto pool = Pool.lock())
        pool->Release(gameObject());
    else
        Destroy(gameObject());
}
