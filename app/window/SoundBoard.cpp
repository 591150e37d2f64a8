/*
 * Turns the state of the scene's audio sources into synthesised voices and mixes them. Update
 * compares each source with what it remembered of it last time, to tell new starts from sounds
 * already running, and adds or removes voices. Mix then renders those voices and advances their
 * clocks, so time passes for a voice only as samples are produced. Looping voices are tied to
 * their source and removed by Update; the others run free and are removed by Mix once their cue is
 * over.
 */
#include "SoundBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/object.h"

namespace window {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kEffectGain = 0.30f;
constexpr float kMusicGain = 0.10f;
// Clips longer than this that play as the main clip are music, heard as a pattern while they play.
constexpr float kMusicLength = 4.0f;

uint32_t Hash(std::string_view s) {
    // This is FNV-1a; unsigned overflow wraps by definition, so a name hashes alike on each run.
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

float Pitch(int semitones, float base) {
    // Twelve semitones double the frequency: 392 Hz raised by 12 is 784 Hz.
    return base * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

}  // namespace

Cue CueFor(std::string_view name, bool music) {
    uint32_t h = Hash(name);
    // Draws from the name's hash, each step mixed so that every draw sees fresh bits.
    auto bits = [&h](int n) {
        // Each draw changes h, so the order of draws is part of how a name sounds. The top n bits
        // are returned, bits(3) giving 0 to 7; n must be at least 1, since a shift by 32 is
        // undefined.
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        return static_cast<int>(h >> (32 - n));
    };
    Cue cue;
    if (music) {
        // A slow arpeggio over a chord chosen by the name, eight steps long, looping.
        constexpr int chord[4] = {0, 4, 7, 12};
        int root = bits(3);
        constexpr float step = 0.32f;
        for (int i = 0; i < 8; ++i) {
            int tone = chord[bits(2)] + root;
            // A note lasts 0.512 s while the next begins after 0.32 s, so neighbours overlap and
            // the pattern sounds joined.
            cue.notes.push_back({step * static_cast<float>(i), step * 1.6f, Pitch(tone, 130.81f)});
        }
        cue.length = step * 8;
        cue.loops = true;
        return cue;
    }
    // Two or three quick tones of the pentatonic scale.
    constexpr int scale[10] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    int count = 2 + bits(1);
    float t = 0;
    for (int i = 0; i < count; ++i) {
        // Durations run from 0.06 s to 0.15 s in steps of 0.03.
        float d = 0.06f + 0.03f * static_cast<float>(bits(2));
        cue.notes.push_back({t, d, Pitch(scale[bits(3) % 10], 392.0f)});
        t += d + 0.012f;
    }
    cue.length = t + 0.05f;
    return cue;
}

float SampleCue(const Cue& cue, double t) {
    // With a length of 2.56 s, t = 3.0 reads the pattern at 0.44 s.
    if (cue.loops && cue.length > 0) t = std::fmod(t, static_cast<double>(cue.length));
    float sum = 0;
    for (const Note& n : cue.notes) {
        double local = t - n.start;
        if (local < 0 || local >= n.duration) continue;
        float attack = cue.loops ? 0.05f : 0.004f;
        // The volume climbs from zero over the attack time, as a wave starting at full strength
        // would click: an effect 0.002 s in is at half.
        float env = std::min(1.0f, static_cast<float>(local) / attack);
        env *= std::exp(-static_cast<float>(local) * (cue.loops ? 1.5f : 9.0f));
        env *= std::min(1.0f, static_cast<float>(n.duration - local) / 0.01f);  // no click at the end
        sum += env * static_cast<float>(std::sin(kTwoPi * n.frequency * local));
    }
    return std::clamp(sum, -1.0f, 1.0f);
}

SoundBoard::Voice* SoundBoard::LoopOf(uint64_t source) {
    for (Voice& v : voices_)
        if (v.source == source) return &v;
    return nullptr;
}

void SoundBoard::Update() {
    // Sources not found in the pass below keep this false, which is how the clean-up at the end
    // knows them.
    for (auto& [id, s] : sources_) s.seen = false;
    for (engine::AudioSource* s : engine::GameObject::FindObjectsOfType<engine::AudioSource>()) {
        uint64_t id = s->GetInstanceID();
        SourceState& st = sources_[id];
        st.seen = true;
        float volume = s->mute() ? 0.0f : s->volume();
        const engine::AudioClip* clip = s->clip().get();
        bool playing = s->isPlayingClip() && clip;
        int plays = s->playCount() - st.playCount;
        // One-shots raise the play count too, so a higher count is not enough: the main clip must
        // also have been idle, changed or jumped back in time.
        bool started = playing && plays > 0 && (!st.playing || clip != st.clip || s->time() < st.time);
        bool isMusic = playing && (s->loop() || clip->length > kMusicLength);

        Voice* loop = LoopOf(id);
        if (loop && (!isMusic || loop->clip != clip)) {
            // The erase shifts later voices and leaves the pointer stale, hence the reset here and
            // the fresh lookup after the push below.
            voices_.erase(voices_.begin() + (loop - voices_.data()));
            loop = nullptr;
        }
        if (isMusic && !loop) voices_.push_back({CueFor(clip->name, true), volume, 0, id, clip});
        if (Voice* v = LoopOf(id)) v->volume = volume;
        if (started && !isMusic) voices_.push_back({CueFor(clip->name, false), volume, 0, 0, clip});

        // The newest one-shots are at the back of the source's list.
        int shots = std::clamp(plays - (started ? 1 : 0), 0, static_cast<int>(s->oneShots().size()));
        const auto& list = s->oneShots();
        for (size_t i = list.size() - static_cast<size_t>(shots); i < list.size(); ++i)
            if (list[i].clip)
                voices_.push_back({CueFor(list[i].clip->name, false), volume * list[i].volumeScale});

        st.playCount = s->playCount();
        st.clip = clip;
        st.time = s->time();
        st.playing = playing;
    }
    // Sources gone (destroyed or switched off) fall silent.
    std::erase_if(voices_, [this](const Voice& v) {
        // Source 0 marks voices that belong to no source, so effects ring out even after their
        // source is gone.
        auto it = sources_.find(v.source);
        return v.source != 0 && (it == sources_.end() || !it->second.seen);
    });
    // Must follow the voice clean-up, which still reads the seen flags.
    std::erase_if(sources_, [](const auto& kv) { return !kv.second.seen; });
}

void SoundBoard::Mix(float* out, int count) {
    const double dt = 1.0 / rate_;
    for (int i = 0; i < count; ++i) out[i] = 0;
    for (Voice& v : voices_) {
        float gain = v.volume * (v.cue.loops ? kMusicGain : kEffectGain);
        for (int i = 0; i < count; ++i) {
            // A muted voice skips the synthesis but its clock still runs, so music returns at the
            // right place and silent effects still expire.
            if (gain > 0) out[i] += gain * SampleCue(v.cue, v.t);
            v.t += dt;
        }
    }
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return !v.cue.loops && v.t >= v.cue.length; });
}

}  // namespace window
