#pragma once
// Animators (named states with clip lengths, cross-fades, events at clip times) and clip
// animations (clips played by name). Nothing is drawn headless: they keep which state or clip
// plays and where, and they call animation events at the clip times. Both advance with game time
// at frame step 6. Names that are not known do nothing.
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Animator : public Component {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    // A state plays a clip of `clipLength` seconds; a looping one starts over at its end, another
    // holds its last frame.
    void AddState(std::string name, float clipLength, bool loop = false);
    bool HasState(std::string_view name) const;
    // Calls `action` each time the state's clip time passes `time` (seconds): once per play, and
    // once per cycle for a looping state.
    void AddEvent(std::string_view state, float time, std::function<void()> action);

    // Changes state at once, the old pose blending out over a part of the old clip's length.
    // Cross-fading to the state already playing changes nothing, unless it is a state that does
    // not loop and has reached its end: that one plays again.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same with the blend given in seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    // Jumps to the state without blending, at a normalized time (0 the start, 1 the end); without a
    // time, a state already playing goes on where it is.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

    const std::string& currentState() const { return current_; }
    // Clip time over clip length; above 1 for a looping state after its first cycle.
    float normalizedTime() const;
    float stateTime() const { return time_; }
    bool isInTransition() const { return blendLeft_ > 0.0f; }
    float GetClipLength(std::string_view state) const;  // 0 for an unknown state

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Float parameters are kept for whoever reads them; there are no transitions driven by them.
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;

    void Advance(float dt);  // frame loop

  private:
    struct Event {
        float time;
        std::function<void()> action;
        bool fired = false;
    };
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::vector<Event> events;
    };
    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    void Enter(State& s, float startTime, float blendSeconds);
    bool FireDue(State& s, float upTo);

    std::vector<State> states_;
    std::string current_;
    float time_ = 0.0f;  // within the clip
    int cycles_ = 0;     // completed cycles of a looping state
    float blendLeft_ = 0.0f;
    float speed_ = 1.0f;
    unsigned generation_ = 0;  // counts entries, so that an event changing state ends the old pass
    std::map<std::string, float, std::less<>> floats_;
};

enum class WrapMode { Once, Loop, ClampForever };

// Clips played by name, one at a time.
class Animation : public Component {
  public:
    Animation();
    ~Animation() override;

    void AddClip(std::string name, float length, WrapMode wrap = WrapMode::Once);
    bool HasClip(std::string_view name) const;
    // The clip played by Play() without a name and on enable when playing automatically: the
    // first clip added unless set.
    const std::string& clip() const { return defaultClip_; }
    void SetClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool v) { playAutomatically_ = v; }

    // Plays the clip, stopping the others; a clip already playing goes on without rewinding.
    // False for an unknown clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();  // every clip, back to its start
    void Stop(std::string_view name);
    void Rewind();  // every clip's time to 0, playing or not
    void Rewind(std::string_view name);
    // Applies the current clip times to the object at once; nothing to pose headless, so it only
    // counts the samples.
    void Sample() { ++samples_; }
    int sampleCount() const { return samples_; }

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    float time(std::string_view name) const;   // 0 for an unknown clip
    float speed(std::string_view name) const;  // 1 for an unknown clip
    void SetSpeed(std::string_view name, float s);
    float length(std::string_view name) const;

    void OnEnable() override;
    void Advance(float dt);  // frame loop

  private:
    struct Clip {
        std::string name;
        float length = 0.0f;
        WrapMode wrap = WrapMode::Once;
        float time = 0.0f;
        float speed = 1.0f;
        bool playing = false;
    };
    Clip* Find(std::string_view name);
    const Clip* Find(std::string_view name) const;

    std::vector<Clip> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    int samples_ = 0;
    bool listed_ = false;  // among those the frame advances: from a Play until no clip plays
};

}  // namespace engine
