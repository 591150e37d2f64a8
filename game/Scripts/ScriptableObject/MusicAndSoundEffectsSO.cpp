/*
 * Builds the effect and music lists from JSON and finds clips in them by name. LoadFile hands the
 * parsed file to FromJson, which replaces both lists; each entry passes through ReadClip for its
 * clip and InRange for its numbers before it is stored. Lookups walk the lists in file order, so
 * of two entries with the same name the later one is never returned.
 */
#include "ScriptableObject/MusicAndSoundEffectsSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/log.h"

namespace {
constexpr const char* kSource = "[Assets] 音效列表";
// The editor's ranges: a pitch of 0 or below would never let a one-shot end on the shared source.
constexpr float kMinPitch = 0.1f, kMaxPitch = 3.0f;

engine::AudioClipPtr ReadClip(const nlohmann::json& e) {
    std::string clip;
    float length = 0.0f;
    AssetJson::Read(e, "clip", clip, kSource);
    AssetJson::Read(e, "length", length, kSource);
    // The entry itself stays in the list with a null clip, so looking it up gives the same result
    // as an unknown name.
    if (clip.empty()) return nullptr;
    // A negative length becomes 0 without a warning.
    return engine::AudioClip::Create(clip, std::max(length, 0.0f));
}

// Brings a value into the editor's range, with a warning naming the entry and field.
float InRange(float v, float lo, float hi, const std::string& entry, const char* field) {
    float clamped = std::clamp(v, lo, hi);
    // std::clamp returns a value inside the range unchanged, so the exact comparison is reliable:
    // a volume of 1.5 becomes 1 and warns, 0.8 passes silently.
    if (clamped != v)
        engine::Log::Warning(
            fmt::format("{} {} 的 {} 超出范围 ({})，改为 {}", kSource, entry, field, v, clamped));
    return clamped;
}
}  // namespace

engine::AudioClipPtr MusicAndSoundEffectsSO::GetSoundEffect(const std::string& effectName) const {
    for (auto& s : soundEffects)
        if (s.name == effectName) return s.clip;
    return nullptr;
}

engine::AudioClipPtr MusicAndSoundEffectsSO::GetMusicTrack(const std::string& trackName) const {
    for (auto& m : musicTracks)
        if (m.name == trackName) return m.clip;
    return nullptr;
}

void MusicAndSoundEffectsSO::FromJson(const nlohmann::json& j) {
    // Returns before the lists are cleared, so a root that is no object leaves the present entries
    // in place.
    if (!j.is_object()) return;
    AssetJson::Read(j, "name", name, kSource);
    soundEffects.clear();
    musicTracks.clear();
    auto entries = [&j](const char* key) {
        auto it = j.find(key);
        // A missing key or a value that is no array becomes an empty array, so the loops below
        // simply do nothing.
        return it != j.end() && it->is_array() ? *it : nlohmann::json::array();
    };
    for (auto& e : entries("soundEffects")) {
        if (!e.is_object()) continue;
        SoundEffect s;
        AssetJson::Read(e, "name", s.name, kSource);
        s.clip = ReadClip(e);
        AssetJson::Read(e, "volume", s.volume, kSource);
        AssetJson::Read(e, "pitch", s.pitch, kSource);
        AssetJson::Read(e, "loop", s.loop, kSource);
        s.volume = InRange(s.volume, 0.0f, 1.0f, s.name, "volume");
        s.pitch = InRange(s.pitch, kMinPitch, kMaxPitch, s.name, "pitch");
        soundEffects.push_back(std::move(s));
    }
    for (auto& e : entries("musicTracks")) {
        if (!e.is_object()) continue;
        MusicTrack m;
        AssetJson::Read(e, "name", m.name, kSource);
        m.clip = ReadClip(e);
        AssetJson::Read(e, "volume", m.volume, kSource);
        AssetJson::Read(e, "loop", m.loop, kSource);
        m.volume = InRange(m.volume, 0.0f, 1.0f, m.name, "volume");
        musicTracks.push_back(std::move(m));
    }
}

std::shared_ptr<MusicAndSoundEffectsSO> MusicAndSoundEffectsSO::LoadFile(const std::string& path) {
    auto asset = std::make_shared<MusicAndSoundEffectsSO>();
    if (auto j = AssetJson::ReadFile(path, "音效列表")) asset->FromJson(*j);
    return asset;
}
