/*
 * Advances two kinds of clip player once per frame with the same time step. An Animator is in one
 * named state at a time and calls the events whose time has been reached; entering a state resets
 * its time, cycle count and event flags together. An Animation holds named clips, of which Play
 * leaves one running, and it is in the frame's list only from Play until a pass finds nothing
 * playing. Both keep time only; no pose is computed here.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/loop.h"
#include "engine/time.h"
#include "facilities.h"
#include "registry.h"

namespace engine {

namespace {
Registry<Animator>& Animators() {
    // Never destroyed: components still alive at exit unregister themselves after static destruction.
    static auto* r = new Registry<Animator>;
    return *r;
}
Registry<Animation>& Animations() {
    // Never destroyed: components still alive at exit unregister themselves after static destruction.
    static auto* r = new Registry<Animation>;
    return *r;
}
}  // namespace

void detail::InstallAnimation() {
    Loop::AddSystem(Phase::Advance, 20, [] {
        float dt = Time::deltaTime;
        Animators().ForEach([dt](Animator& a) { a.Advance(dt); });
        Animations().ForEach([dt](Animation& a) { a.Advance(dt); });
    });
}

namespace {

template <class Map, class V>
V Lookup(const Map& m, std::string_view key, V fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

// ---- Animator ----

Animator::Animator() {
    Animators().Add(this);
}
Animator::~Animator() {
    Animators().Remove(this);
}

Animator::State* Animator::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}
const Animator::State* Animator::Find(std::string_view name) const {
    return const_cast<Animator*>(this)->Find(name);
}

void Animator::AddState(std::string name, float clipLength, bool loop) {
    // A second state with the same name is ignored, and the first keeps its length and events.
    if (Find(name)) return;
    states_.push_back({std::move(name), std::max(0.0f, clipLength), loop, {}});
    if (current_.empty()) Enter(states_.back(), 0.0f, 0.0f);  // the first state is the default one
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::AddEvent(std::string_view state, float time, std::function<void()> action) {
    State* s = Find(state);
    if (!s || !action) return;
    // An event added behind the current time counts as already fired, so it waits for the next
    // loop or entry. At time 0.8, one added for 0.5 waits, while one for 0.8 is still due.
    bool passed = current_ == state && time < time_;
    s->events.push_back({time, std::move(action), passed});
}

float Animator::GetClipLength(std::string_view state) const {
    const State* s = Find(state);
    return s ? s->length : 0.0f;
}

float Animator::normalizedTime() const {
    const State* s = Find(current_);
    if (!s || s->length <= 0.0f) return 0.0f;
    // Whole loops plus the part of the current one: 2 cycles and 0.5 s into a 2 s clip give 2.25.
    return static_cast<float>(cycles_) + time_ / s->length;
}

// The one place where the state changes. The new state is current at once; the blend is only a
// countdown beside it.
void Animator::Enter(State& s, float startTime, float blendSeconds) {
    current_ = s.name;
    time_ = Mathf::Clamp(startTime, 0.0f, s.length);
    cycles_ = 0;
    blendLeft_ = std::max(0.0f, blendSeconds);
    // Counts re-entry into the same state too, which a comparison of names would miss; FireDue
    // relies on this to end its pass.
    ++generation_;
    // Events before the start time are skipped, while one exactly at it still fires on the next
    // advance.
    for (auto& e : s.events) e.fired = e.time < time_;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    // The duration is a share of the current clip, the offset a share of the target. From a 2 s
    // clip to a 4 s one, 0.25 and 0.5 mean a 0.5 s blend starting at 2 s.
    const State* from = Find(current_);
    CrossFadeInFixedTime(state, normalizedDuration * (from ? from->length : 0.0f), layer,
                         normalizedTimeOffset * GetClipLength(state));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int /*layer*/,
                                    float fixedTimeOffset) {
    State* s = Find(state);
    if (!s) return;
    // Fading to the state already running does nothing, so it can be asked for each frame. A
    // non-looping state that has reached its end does start again.
    bool ended = !s->loop && time_ >= s->length;
    if (current_ == state && !ended) return;
    Enter(*s, fixedTimeOffset, seconds);
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    State* s = Find(state);
    if (!s) return;
    if (normalizedTime == kKeepTime) {
        // Without an explicit time, a state that is already current goes on undisturbed, even at
        // its end; any other starts from 0.
        if (current_ == state) return;
        normalizedTime = 0.0f;
    }
    Enter(*s, normalizedTime * s->length, 0.0f);
}

float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}

// Calls the not yet fired events up to `upTo`, in time order; false once an event changed the
// state or destroyed the animator, which ends this pass.
bool Animator::FireDue(State& s, float upTo) {
    Ref<Animator> self(this);
    unsigned generation = generation_;
    for (;;) {
        // Searches afresh each round, as an action may add events. Of events with equal times, the
        // one added first goes first.
        Event* next = nullptr;
        for (auto& e : s.events)
            if (!e.fired && e.time <= upTo && (!next || e.time < next->time)) next = &e;
        if (!next) return true;
        // Marked before the call, because the action may grow the list and leave this pointer
        // invalid, or re-enter the state and set the flags anew.
        next->fired = true;
        auto action = next->action;  // the event list may grow while it runs
        action();
        if (!self || generation != generation_) return false;
    }
}

void Animator::Advance(float dt) {
    if (!isActiveAndEnabled()) return;
    blendLeft_ = std::max(0.0f, blendLeft_ - dt);
    State* s = Find(current_);
    if (!s) return;
    time_ += dt * speed_;
    // A zero-length loop is handled here as well, since subtracting its length below would never
    // bring the time down.
    if (!s->loop || s->length <= 0.0f) {
        time_ = std::min(time_, s->length);
        FireDue(*s, time_);
        return;
    }
    // A frame may cross the end of a looping clip (several times with a short clip).
    for (int guard = 0; time_ >= s->length && guard < 1000; ++guard) {
        // Events up to the clip's end fire before the time wraps, or those near the end would be
        // lost. With a 0.5 s clip and time at 1.2, two wraps leave 0.2 and add 2 cycles.
        if (!FireDue(*s, s->length)) return;
        time_ -= s->length;
        ++cycles_;
        for (auto& e : s->events) e.fired = false;
    }
    FireDue(*s, time_);
}

// ---- Animation ----

// The frame advances only animations with a clip playing, so that the many idle ones (in pools,
// closed panels, finished one-shots) cost nothing. Each touches only its own clips, so the order in
// which they join the list does not matter.
Animation::Animation() = default;
Animation::~Animation() {
    if (listed_) Animations().Remove(this);
}

Animation::Clip* Animation::Find(std::string_view name) {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}
const Animation::Clip* Animation::Find(std::string_view name) const {
    return const_cast<Animation*>(this)->Find(name);
}

void Animation::AddClip(std::string name, float length, WrapMode wrap) {
    if (Find(name)) return;
    // The first clip added becomes the default; the name is copied before it is moved into the
    // clip.
    if (defaultClip_.empty()) defaultClip_ = name;
    clips_.push_back({std::move(name), std::max(0.0f, length), wrap});
}

bool Animation::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

bool Animation::Play() {
    return Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    Clip* c = Find(name);
    if (!c) return false;
    for (auto& other : clips_)
        if (&other != c) {
            other.playing = false;
            other.time = 0.0f;
        }
    // The time is left alone: playing a clip that is already running does not restart it, and one
    // held at its end stays there until Rewind or Stop.
    c->playing = true;
    if (!listed_) {
        Animations().Add(this);
        listed_ = true;
    }
    return true;
}

void Animation::Stop() {
    // Leaves the object in the frame's list. The next active Advance removes it, or a Play before
    // then finds it still listed and does not add it twice.
    for (auto& c : clips_) {
        c.playing = false;
        c.time = 0.0f;
    }
}
void Animation::Stop(std::string_view name) {
    if (Clip* c = Find(name)) {
        c->playing = false;
        c->time = 0.0f;
    }
}
void Animation::Rewind() {
    for (auto& c : clips_) c.time = 0.0f;
}
void Animation::Rewind(std::string_view name) {
    if (Clip* c = Find(name)) c->time = 0.0f;
}

bool Animation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.playing; });
}
bool Animation::IsPlaying(std::string_view name) const {
    const Clip* c = Find(name);
    return c && c->playing;
}
float Animation::time(std::string_view name) const {
    const Clip* c = Find(name);
    return c ? c->time : 0.0f;
}
float Animation::speed(std::string_view name) const {
    const Clip* c = Find(name);
    return c ? c->speed : 1.0f;
}
void Animation::SetSpeed(std::string_view name, float s) {
    if (Clip* c = Find(name)) c->speed = s;
}
float Animation::length(std::string_view name) const {
    const Clip* c = Find(name);
    return c ? c->length : 0.0f;
}

void Animation::OnEnable() {
    if (playAutomatically_ && !defaultClip_.empty()) Play();
}

void Animation::Advance(float dt) {
    // While inactive, clips keep their time and the object keeps its place in the list.
    if (!isActiveAndEnabled()) return;
    bool playing = false;
    for (auto& c : clips_) {
        if (!c.playing) continue;
        // Set before the end is checked, so a clip that finishes in this pass still counts and the
        // object leaves the list one pass later.
        playing = true;
        c.time += dt * c.speed;
        if (c.time < c.length) continue;
        switch (c.wrap) {
            case WrapMode::Loop:
                // Keeps the overshoot: time 5 in a 2 s clip becomes 1. A zero length is kept away
                // from fmod, which would give NaN.
                c.time = c.length > 0.0f ? std::fmod(c.time, c.length) : 0.0f;
                break;
            case WrapMode::ClampForever:
                // The clip still counts as playing while held at its end, so isPlaying stays true.
                c.time = c.length;
                break;
            case WrapMode::Once:
                c.playing = false;
                c.time = 0.0f;
                break;
        }
    }
    if (!playing) {  // nothing left to advance until the next Play
        Animations().Remove(this);
        listed_ = false;
    }
}

}  // namespace engine
