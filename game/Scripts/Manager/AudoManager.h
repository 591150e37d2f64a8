#pragma once
// The process's one audio service: music with fades, one-shot effects, one looping effect and one
// ambience, all by name from the sound list. The first instance survives scene loads; later copies
// remove themselves.
#include <memory>
#include <set>
#include <string>

#include "Events/Delegate.h"
#include "ScriptableObject/MusicAndSoundEffectsSO.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class AudoManager : public engine::Component {
  public:
    static inline engine::Ref<AudoManager> Instance;
    // Declared for the night track's number; nothing raises it (the timing bar is called directly).
    static inline Delegate<int> OnMusicNightDayChanged;
    static void ResetStatics() { OnMusicNightDayChanged.Clear(); }

    std::shared_ptr<MusicAndSoundEffectsSO> musicAndSoundEffects;
    engine::Ref<engine::AudioSource> _musicSource;
    engine::Ref<engine::AudioSource> _soundEffectSource;
    engine::Ref<engine::AudioSource> _loopingSoundEffectSource;
    engine::Ref<engine::AudioSource> _environmentalSoundEffectsSource;
    float fadeDuration = 1.5f;
    float masterVolume = 1.0f;
    float musicVolume = 0.7f;
    float sfxVolume = 1.0f;

    float MasterVolume() const { return masterVolume; }
    float MusicVolume() const { return musicVolume; }
    float SfxVolume() const { return sfxVolume; }
    bool IsMusicPlaying() const { return _musicSource && _musicSource->isPlaying(); }
    const std::string& CurrentMusicName() const { return _currentMusicName; }
    bool IsFading() const { return _isFading; }

    void Awake() override;
    void OnDestroy() override;

    void PlayMusic(const std::string& musicName, bool forceRestart = false);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void PlayMusicNight(int day);
    float GetMusicClipLength(const std::string& musicName) const;
    void PlaySoundEffect(const std::string& sfxName);
    void PlayLoopingSoundEffect(const std::string& sfxName);
    void StopLoopingSoundEffect();
    void PlayEnvironmentalSoundEffects(const std::string& effectName);
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    // One rule for each slider, at start and on every move: the music plays at the track's own volume
    // × music × master, a looping effect at its entry's volume × effects × master, the ambience at
    // effects × master; one-shot effects carry the same factors in their play scale.
    void ApplyMusicVolume();
    void ApplySfxVolume();
    void PlayerEffectEvent(const std::string& effectName);

    // The night track's number for a day: 1..4 repeating (days below 1 give 0 or less).
    static int NightTrackIndex(int day) { return ((day - 1) % 4) + 1; }

  private:
    const MusicAndSoundEffectsSO::SoundEffect* FindEffect(const std::string& name) const;
    const MusicAndSoundEffectsSO::MusicTrack* FindTrack(const std::string& name) const;
    void WarnMissingMusic(const std::string& musicName) const;
    void PlayOneShot(const std::string& sfxName);
    void RegisterDump();
    void LoadVolumeSettings();
    void InitializeAudioSources();
    engine::Routine FadeMusicCoroutine(MusicAndSoundEffectsSO::MusicTrack track);
    engine::Routine FadeOutMusicCoroutine();
    void StopFade();
    float MusicTarget() const { return _currentTrackVolume * musicVolume * masterVolume; }

    engine::RoutineHandle _fadeCoroutine;
    std::string _currentMusicName;
    // Names of music looked up and not found, each warned about once: the day playlist asks for its
    // tracks every frame when none of them can be played.
    mutable std::set<std::string> _missingMusic;
    bool _isFading = false;
    float _currentTrackVolume = 1.0f;  // the own volume of the track last started
    float _loopingEntryVolume = 1.0f;  // the own volume of the looping effect last started
};
