/*
 * Runs a creature that waits to be found, speaks its lines, then follows the player and wanders
 * around them. Start leads through SetUp to LoadData: a spirit saved as found goes straight to
 * MainLoop, while a new one waits for OnTriggerEnter, whose Speak routine ends in the same loop.
 * MainLoop awaits FollowPlayer or IdleAroundPlayer, and each returns when the player's distance or
 * movement calls for a new choice. All three share lastPlayerPos through PlayerIsMoving.
 */
#include "Player/PetSpirit.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

namespace {
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
// Vectors too short to have a dependable direction become zero, which Step takes as no heading.
Vector3 NormalizedOrZero(Vector3 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}
// Turns `from` towards `to` by the share t of the angle between them, blending their lengths.
Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    float a = from.magnitude(), b = to.magnitude();
    if (a < 1e-6f || b < 1e-6f) return Vector3::Lerp(from, to, t);
    Vector3 axis = Vector3::Cross(from, to);
    // Parallel vectors have no cross product to serve as an axis. With equal directions there is
    // nothing to turn, so only the lengths are blended.
    if (axis.sqrMagnitude() < 1e-12f) {
        if (Vector3::Dot(from, to) > 0.0f) return from / a * Mathf::Lerp(a, b, t);
        axis = Vector3::up();  // opposite: turn about the vertical
    }
    // The unit direction is turned first and given its blended length afterwards. From forward to
    // right with t = 0.25, the angle is 90 degrees and the turn 22.5.
    Vector3 turned = Quaternion::AngleAxis(Vector3::Angle(from, to) * t, axis) * (from / a);
    return turned * Mathf::Lerp(a, b, t);
}
}  // namespace

void PetSpirit::Awake() {
    myTrans = transform();
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { StartTheBattle(battle); });
    if (!animator) animator = GetComponentInChildren<Animator>();
    waitFar = WaitForSeconds(farScanInterval);
    waitNear = WaitForSeconds(nearScanInterval);
    // A random phase for the sway, so that several spirits do not swing in step.
    timeSeed = Random::Range(0.0f, 10.0f);
    // Kept because Speak shrinks the text to zero between lines and needs the size to grow it back
    // to.
    if (textMesh) originalTextScale = textMesh->transform()->localScale();
    StateDump::Register(this, "spirit", [this] {
        nlohmann::json distance = player ? nlohmann::json(FlatDistanceToPlayer()) : nlohmann::json(nullptr);
        bool textShown = textMesh && textMesh->gameObject()->activeInHierarchy();
        return nlohmann::json{{"discovered", WhetherDiscovered},
                              {"mode", mode},
                              {"distance", distance},
                              {"text", textShown ? textMesh->text() : std::string()}};
    });
}

void PetSpirit::Start() {
    StartCoroutine(SetUp());
}

void PetSpirit::OnDisable() {
    StopCoroutine(mainCo);
    mainCo = RoutineHandle();
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

void PetSpirit::StartTheBattle(StartStopBattle /*battle*/) {}

Routine PetSpirit::SetUp() {
    co_await NextFrame();
    StartCoroutine(LoadData());
}

Routine PetSpirit::LoadData() {
    co_await NextFrame();
    // Three cases: no key shows tears and text; a key holding false hides both but leaves the
    // collider on, so the spirit can still be found; a key holding true also starts the main loop.
    if (SaveFiles::KeyExists(kSaveKey)) {
        ShowText(false);
        WhetherDiscovered = SaveFiles::Load(kSaveKey, false);
        if (WhetherDiscovered) {
            if (col) col->SetEnabled(false);
            StartMainLoop();
        }
        ShowTears(false);
    } else {
        ShowTears(true);
        ShowText(true);
    }
}

void PetSpirit::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || WhetherDiscovered || (col && !col->enabled())) return;
    // Marked and saved before the speech begins, so a second entry during the talk is turned away,
    // and a game closed halfway through it loads the spirit as found.
    WhetherDiscovered = true;
    SaveFiles::Save(kSaveKey, true);
    if (col) col->SetEnabled(false);
    StartCoroutine(Speak());
}

Routine PetSpirit::Speak() {
    mode = "speaking";
    for (size_t i = 0; i < talks.size(); ++i) {
        std::string line = talks[i];
        if (textMesh) {
            ShowText(true);
            textMesh->SetText(line);
            textMesh->transform()->SetLocalScale(Vector3::zero());
            DOScale(textMesh->transform(), originalTextScale, kLineInSeconds).SetEase(Ease::OutBack);
        }
        if (!line.empty()) EventReport::Emit("say", line);
        // The growing tween is not awaited, so its time counts within this wait; one line takes
        // kLineShownSeconds plus kLineOutSeconds.
        co_await WaitForSeconds(kLineShownSeconds);
        if (textMesh) DOScale(textMesh->transform(), Vector3::zero(), kLineOutSeconds).SetEase(Ease::InBack);
        co_await WaitForSeconds(kLineOutSeconds);
    }
    ShowText(false);
    mode = "standing";
    co_await WaitForSeconds(kStandUpSeconds);
    StartMainLoop();
    ShowTears(false);
}

// Reached from both LoadData and Speak; the test keeps two loops from moving the spirit at once.
void PetSpirit::StartMainLoop() {
    if (!mainCo.IsRunning()) mainCo = StartCoroutine(MainLoop());
}

void PetSpirit::ShowTears(bool show) {
    for (auto& tear : TearsGo)
        if (tear) tear->SetActive(show);
}

void PetSpirit::ShowText(bool show) {
    if (textMesh) textMesh->gameObject()->SetActive(show);
}

void PetSpirit::CrossFade(const std::string& state) {
    if (animator && !state.empty()) animator->CrossFadeInFixedTime(state, crossFadeTime);
}

// The caller must have checked player, which is used here without a test.
float PetSpirit::FlatDistanceToPlayer() const {
    return Flat(player->position() - myTrans->position()).magnitude();
}

bool PetSpirit::PlayerIsMoving() {
    if (!player) return false;
    Vector3 p = player->position();
    float moved = Flat(p - lastPlayerPos).magnitude();
    lastPlayerPos = p;
    return moved > playerStillThreshold;
}

// Falls off linearly as the spirit gets near, which straightens its path: full amplitude at
// detectDistance or beyond, half of it at half that distance.
float PetSpirit::SwayStrength(float distance) const {
    return lateralAmplitude * Mathf::Clamp01(distance / detectDistance);
}

Routine PetSpirit::MainLoop() {
    mode = "waiting";
    if (player) lastPlayerPos = player->position();
    // Whether the player has come within range during this run of the loop; unlike
    // WhetherDiscovered it is not saved.
    discovered = false;
    for (;;) {
        if (!player) {
            co_await waitFar;
            continue;
        }
        // A chase starts at 1.1 times the distance at which it may stop, so the spirit does not
        // flip between states at the edge: with followStopDistance 2 it sets off beyond 2.2 and
        // can settle at 2.
        float d = FlatDistanceToPlayer();
        if (!discovered) {
            mode = "waiting";
            if (d <= detectDistance) discovered = true;
            co_await waitFar;
        } else if (d > followStopDistance * 1.1f || PlayerIsMoving()) {
            co_await FollowPlayer();
        } else {
            co_await IdleAroundPlayer();
        }
    }
}

Vector3 PetSpirit::TurnTowards(Vector3 desired) const {
    // Capped at 1 so that a long frame does not turn past the target: turnSpeed 6 over 0.5 s would
    // otherwise give 3.
    float t = std::min(1.0f, turnSpeed * Time::deltaTime);
    return NormalizedOrZero(Slerp(NormalizedOrZero(Flat(myTrans->forward())), desired, t));
}

void PetSpirit::Step(Vector3 heading, float distance) {
    // A zero heading has no direction to look in, so the rotation is kept.
    if (heading.sqrMagnitude() > 0.0f) myTrans->SetRotation(Quaternion::LookRotation(heading));
    if (characterController) characterController->Move(heading * distance);
}

Routine PetSpirit::FollowPlayer() {
    mode = "following";
    CrossFade(moveAnim);
    for (;;) {
        if (!player) co_return;
        Vector3 to = Flat(player->position() - myTrans->position());
        float dist = to.magnitude();
        if (dist <= followStopDistance && !PlayerIsMoving()) co_return;
        if (dist < 0.001f) co_await NextFrame();  // goes on with what it measured before the wait
        // The floor keeps the division finite when the spirit stands on the player's spot.
        Vector3 dir = to / std::max(dist, 0.0001f);
        // Level and at right angles to dir; the sine swings it to both sides and makes the
        // approach a wave. A sway of 0.3 points at most about 17 degrees off dir before
        // TurnTowards smooths it.
        Vector3 side = Vector3::Cross(Vector3::up(), dir);
        float sway =
            SwayStrength(dist) * std::sin((static_cast<float>(Time::time) + timeSeed) * lateralFrequency);
        Vector3 heading = TurnTowards(NormalizedOrZero(dir + side * sway));
        Step(heading, moveSpeed * Time::deltaTime);
        co_await NextFrame();
    }
}

// A point on the circle of idleRadius around the player's present place, at the spirit's own
// height. It is not updated later, which suffices because idling ends once the player moves. Needs
// player to be set.
Vector3 PetSpirit::PickIdlePoint() const {
    Vector3 dir = Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f) * Vector3::forward();
    Vector3 point = player->position() + dir * idleRadius;
    point.y = myTrans->position().y;
    return point;
}

Routine PetSpirit::IdleAroundPlayer() {
    if (!player) co_return;
    mode = "idling";
    Vector3 point = PickIdlePoint();
    float t = 0.0f;
    // Relies on the integer Range leaving out its upper bound: three states give index 0, 1 or 2.
    if (!idleAnim.empty())
        CrossFade(idleAnim[static_cast<size_t>(Random::Range(0, static_cast<int>(idleAnim.size())))]);
    for (;;) {
        if (!player || PlayerIsMoving()) co_return;
        Vector3 to = Flat(point - myTrans->position());
        float dist = to.magnitude();
        if (dist <= arriveThreshold) {
            t += Time::deltaTime;
            // Past the minimum rest each scan has a 2 % chance of choosing a new point, about 50
            // scans on average, so the pauses vary in length.
            if (t > 0.5f && Random::value() < 0.02f) {
                point = PickIdlePoint();
                t = 0.0f;
            }
            co_await waitNear;
            continue;
        }
        float dt = Time::deltaTime;
        if (dt > 0.0f) {  // a halted clock gives no speed to cap the last step by
            Vector3 heading = TurnTowards(NormalizedOrZero(to));
            // Capping the speed at dist / dt keeps the step no longer than the way left. With
            // moveSpeed 3 and dt 0.02, 0.1 left gives min(1.8, 5) and a step of 0.036; 0.02 left
            // gives min(1.8, 1) and a step of 0.02.
            Step(heading, std::min(moveSpeed * 0.6f, dist / dt) * dt);
        }
        co_await NextFrame();
    }
}
