/*
 * Keeps an enemy's hearts: drawn at random on waking and again in OnInit, they drop with each blow
 * until none is left and Die runs, once per life.
 */
#include "Items/EnemyBase.h"

#include "engine/math.h"
#include "engine/particles.h"
#include "engine/random.h"

using namespace engine;

int EnemyBase::RandomHearts() const {
    return Random::Range(minHearts, maxHearts + 1);
}

void EnemyBase::Awake() {
    particlSystem = GetComponentInChildren<ParticleSystem>(true);
    currentHearts = RandomHearts();
}

void EnemyBase::OnInit() {
    isDead = false;
    currentHearts = RandomHearts();
}

void EnemyBase::PlayHitParticle() {
    if (particlSystem) particlSystem->Play();
}

void EnemyBase::OnITakeDamage(int damage, const std::string& /*type*/) {
    if (isDead) return;
    currentHearts = engine::Mathf::SubClamped(currentHearts, damage);
    // Runs for the killing blow too, before Die.
    OnHit();
    if (currentHearts > 0) return;
    currentHearts = 0;
    isDead = true;
    Die();
}
