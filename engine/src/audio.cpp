/*
 * Keeps the playback time of audio sources; no sound is output here. Each source has one main
 * clip, which may loop, and a list of one-shot voices that overlap it. A system in the advance
 * phase moves both on by the frame time scaled by pitch, and drops what has ended.
 */
#include "engine/audio.h"

#include <cmath>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/time.h"
#include "facilities.h"
#include "registry.h"

namespace engine {

namespace {
Registry<AudioSource>& Sources() {
    // Never destroyed: components still alive at exit unregister themselves after static destruction.
    static auto* r = new Registry<AudioSource>;
    return *r;
}
}  // namespace

void detail::InstallAudio() {
    Loop::AddSystem(Phase::Advance, 40, [] {
        float dt = Time::deltaTime;
        Sources().ForEach([dt](AudioSource& s) { s.Advance(dt); });
    });
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = std::max(0.0f, length);
    return c;
}

AudioSource::AudioSource() {
    Sources().Add(this);
}
AudioSource::~AudioSource() {
    Sources().Remove(this);
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play while disabled or inactive");
        return;
    }
    paused_ = false;
    // Playing again restarts the main clip from 0 but leaves one-shots running. Without a clip
    // nothing starts and the play count stays as it was.
    time_ = 0.0f;
    playing_ = clip_ != nullptr;
    if (playing_) ++playCount_;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip ignored");
        return;
    }
    if (!isActiveAndEnabled()) return;
    // Each call adds its own voice, so the same clip can overlap itself. The voice shares
    // ownership of the clip, which therefore lives until the voice is dropped.
    voices_.push_back({std::move(oneShot), volumeScale, 0.0f});
    ++playCount_;
}

void AudioSource::Pause() {
    // Freezes the main clip and the one-shots alike; playing_ is untouched, so UnPause goes on
    // from the same time.
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    voices_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Switching a source off, or its object, silences it for good; enabling it again replays only
// through play-on-start.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float dt) {
    if (paused_ || !isActiveAndEnabled()) return;
    float step = dt * pitch_;
    if (playing_) {
        float length = clip_ ? clip_->length : 0.0f;
        time_ += step;
        if (time_ >= length) {
            if (loop_ && length > 0.0f) {
                // Carries the overshoot into the next loop: 2.5 s in a 2 s clip becomes 0.5.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    for (auto& v : voices_) v.time += step;
    // One-shots never loop; a voice goes as soon as its time reaches the clip's length.
    std::erase_if(voices_, [](const Voice& v) { return v.time >= v.clip->length; });
}

}  // namespace engine
