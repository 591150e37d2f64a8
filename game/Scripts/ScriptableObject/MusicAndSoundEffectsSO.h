#pragma once
// The sound list: effects and music tracks by name.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio.h"

class MusicAndSoundEffectsSO {
  public:
    struct SoundEffect {
        std::string name;
        engine::AudioClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    struct MusicTrack {
        std::string name;
        engine::AudioClipPtr clip;
        float volume = 0.5f;
        bool loop = true;
    };

    std::string name;
    std::vector<SoundEffect> soundEffects;
    std::vector<MusicTrack> musicTracks;

    // The first entry of that name, or none.
    engine::AudioClipPtr GetSoundEffect(const std::string& effectName) const;
    engine::AudioClipPtr GetMusicTrack(const std::string& trackName) const;

    // Entries: {"name", "clip", "length", "volume", "pitch", "loop"}; a missing clip name means no clip.
    // Volumes are brought into 0..1 and pitches into 0.1..3, with a warning.
    void FromJson(const nlohmann::json& j);
    // Reads the asset file; a missing or unreadable file gives an empty list and a logged error.
    static std::shared_ptr<MusicAndSoundEffectsSO> LoadFile(const std::string& path);
};
