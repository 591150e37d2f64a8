#pragma once
// Audio clips and sources. Nothing is heard headless: a source keeps the playing state (what plays,
// where in the clip, which one-shots overlap) that the game and its tests read. Playing advances
// with game time at frame step 6 and stops at the clip's end unless looping.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    static std::shared_ptr<AudioClip> Create(std::string name, float length);
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
  public:
    // One sound started with PlayOneShot; several overlap on one source.
    struct Voice {
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
    };

    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    bool mute() const { return mute_; }
    void SetMute(bool v) { mute_ = v; }
    // Playback position of the main clip in seconds.
    float time() const { return time_; }

    // A source on an inactive object or a disabled source stays silent: these calls then do nothing.
    void Play();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();  // the main clip and every one-shot
    // True while the main clip or a one-shot sounds (paused sources are not playing).
    bool isPlaying() const { return !paused_ && (playing_ || !voices_.empty()); }
    bool isPaused() const { return paused_; }
    // True while the main clip sounds, whatever the one-shots do.
    bool isPlayingClip() const { return !paused_ && playing_; }
    const std::vector<Voice>& oneShots() const { return voices_; }
    int playCount() const { return playCount_; }  // Play and PlayOneShot calls that started a sound

    void OnEnable() override;
    void OnDisable() override;

    void Advance(float dt);  // frame loop

  private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;
    bool mute_ = false;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace engine
