#pragma once
// What the game plays, heard as generated cues: every sound effect a short pattern of tones and
// every music track (or looping sound) a soft looping pattern, each distinct by its name, at the
// volume of the audio source that plays it (the audio service sets those from its saved volumes).
// It reads the scene's audio sources each frame and mixes samples; the window hands them to the
// sound device. No device code here.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace window {

struct Note {
    float start, duration, frequency;
};

struct Cue {
    std::vector<Note> notes;
    float length = 0;  // seconds; a looping cue repeats after it
    bool loops = false;
};

// The cue a name is heard as: the same name always gives the same cue.
Cue CueFor(std::string_view name, bool music);
// The cue's wave at `t` seconds from its start, -1..1.
float SampleCue(const Cue& cue, double t);

class SoundBoard {
  public:
    explicit SoundBoard(int sampleRate = 44100) : rate_(sampleRate) {}
    // Starts cues for what the sources began since the last call; keeps music sounding while its
    // source plays, at its volume.
    void Update();
    // Mixes the next `count` samples (mono) into `out`, replacing what is there.
    void Mix(float* out, int count);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        Cue cue;
        float volume;
        double t = 0;
        uint64_t source = 0;  // the source a looping voice belongs to; 0 for cues that end by themselves
        const void* clip = nullptr;
    };
    struct SourceState {
        int playCount = 0;
        const void* clip = nullptr;
        float time = 0;
        bool playing = false;
        bool seen = false;
    };
    Voice* LoopOf(uint64_t source);

    int rate_;
    std::unordered_map<uint64_t, SourceState> sources_;
    std::vector<Voice> voices_;
};

}  // namespace window
