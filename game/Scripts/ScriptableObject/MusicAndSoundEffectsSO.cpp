#include "ScriptableObject/MusicAndSoundEffectsSO.h"

#include <fstream>

#include "engine/log.h"

namespace {
engine::AudioClipPtr ReadClip(const nlohmann::json& e) {
    std::string clip = e.value("clip", std::string());
    if (clip.empty()) return nullptr;
    return engine::AudioClip::Create(clip, e.value("length", 0.0f));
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
    if (!j.is_object()) return;
    name = j.value("name", name);
    soundEffects.clear();
    musicTracks.clear();
    for (auto& e : j.value("soundEffects", nlohmann::json::array())) {
        if (!e.is_object()) continue;
        SoundEffect s;
        s.name = e.value("name", std::string());
        s.clip = ReadClip(e);
        s.volume = e.value("volume", s.volume);
        s.pitch = e.value("pitch", s.pitch);
        s.loop = e.value("loop", s.loop);
        soundEffects.push_back(std::move(s));
    }
    for (auto& e : j.value("musicTracks", nlohmann::json::array())) {
        if (!e.is_object()) continue;
        MusicTrack m;
        m.name = e.value("name", std::string());
        m.clip = ReadClip(e);
        m.volume = e.value("volume", m.volume);
        m.loop = e.value("loop", m.loop);
        musicTracks.push_back(std::move(m));
    }
}

std::shared_ptr<MusicAndSoundEffectsSO> MusicAndSoundEffectsSO::LoadFile(const std::string& path) {
    auto asset = std::make_shared<MusicAndSoundEffectsSO>();
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("[Assets] 无法读取音效列表: " + path);
        return asset;
    }
    try {
        asset->FromJson(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        engine::Log::Error("[Assets] 音效列表格式错误: " + path + ": " + e.what());
    }
    return asset;
}
