#include "ScriptableObject/MusicAndSoundEffectsSO.h"

#include <algorithm>

#include "ScriptableObject/AssetJson.h"

namespace {
std::optional<MusicAndSoundEffectsSO::Clip> ReadClip(const nlohmann::json& e) {
    auto it = e.find("clip");
    if (it == e.end() || !it->is_object()) return std::nullopt;
    MusicAndSoundEffectsSO::Clip clip;
    AssetJson::Read(*it, "name", clip.name);
    AssetJson::Read(*it, "length", clip.length);
    return clip;
}

template <class Entry>
std::optional<MusicAndSoundEffectsSO::Clip> FirstClip(const std::vector<Entry>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    if (it == list.end()) return std::nullopt;
    return it->clip;
}
}  // namespace

std::optional<MusicAndSoundEffectsSO::Clip> MusicAndSoundEffectsSO::GetSoundEffect(const std::string& n) const {
    return FirstClip(soundEffects, n);
}

std::optional<MusicAndSoundEffectsSO::Clip> MusicAndSoundEffectsSO::GetMusicTrack(const std::string& n) const {
    return FirstClip(musicTracks, n);
}

void MusicAndSoundEffectsSO::FromJson(const nlohmann::json& j) {
    if (auto it = j.find("soundEffects"); it != j.end() && it->is_array()) {
        soundEffects.clear();
        for (auto& e : *it) {
            if (!e.is_object()) continue;
            SoundEffect s;
            AssetJson::Read(e, "name", s.name);
            s.clip = ReadClip(e);
            AssetJson::Read(e, "volume", s.volume);
            AssetJson::Read(e, "pitch", s.pitch);
            AssetJson::Read(e, "loop", s.loop);
            s.volume = std::clamp(s.volume, 0.0f, 1.0f);
            s.pitch = std::clamp(s.pitch, 0.1f, 3.0f);
            soundEffects.push_back(std::move(s));
        }
    }
    if (auto it = j.find("musicTracks"); it != j.end() && it->is_array()) {
        musicTracks.clear();
        for (auto& e : *it) {
            if (!e.is_object()) continue;
            MusicTrack t;
            AssetJson::Read(e, "name", t.name);
            t.clip = ReadClip(e);
            AssetJson::Read(e, "volume", t.volume);
            AssetJson::Read(e, "loop", t.loop);
            t.volume = std::clamp(t.volume, 0.0f, 1.0f);
            musicTracks.push_back(std::move(t));
        }
    }
}
