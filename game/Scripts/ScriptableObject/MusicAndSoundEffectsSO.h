#pragma once
// The sound list: effects and music tracks by name. A clip is named by its audio file and length.
#include <optional>
#include <string>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

class MusicAndSoundEffectsSO : public ScriptableObject {
public:
    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds; 0 when unknown
    };
    struct SoundEffect {
        std::string name;
        std::optional<Clip> clip;
        float volume = 1.0f;  // 0 .. 1
        float pitch = 1.0f;   // 0.1 .. 3
        bool loop = false;
    };
    struct MusicTrack {
        std::string name;
        std::optional<Clip> clip;
        float volume = 0.5f;  // 0 .. 1
        bool loop = true;
    };

    std::vector<SoundEffect> soundEffects;
    std::vector<MusicTrack> musicTracks;

    // The clip of the first entry with that name, or none.
    std::optional<Clip> GetSoundEffect(const std::string& name) const;
    std::optional<Clip> GetMusicTrack(const std::string& name) const;
    void FromJson(const nlohmann::json& j) override;
};
