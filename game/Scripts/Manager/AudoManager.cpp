/*
 * Looks sounds up by name in the sound list and plays them through four sources: music, one-shot
 * effects, one looping effect and one ambience. Music changes run as a coroutine that fades the
 * old track out and the new one in, while effects start at once. At most one fade is kept at a
 * time: PlayMusic and StopMusic stop the running one before they start their own. The _isFading
 * flag decides who may write the music volume, the fade or the sliders. Effect requests also
 * arrive as events, which Awake subscribes to and OnDestroy drops.
 */
#include "Manager/AudoManager.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Manager/GameManager.h"
#include "Tools/DelayUtils.h"
#include "UI/SliderAttackPanel.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/time.h"

using engine::Mathf;

void AudoManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
        // The stored volumes must be read before ApplyMusicVolume, which multiplies them into the
        // music source's volume.
        LoadVolumeSettings();
        InitializeAudioSources();
        ApplyMusicVolume();
        RegisterDump();
    } else {
        engine::Destroy(gameObject());
    }
    GameEvents::OnPlayerEffectEvent.Add(this, [this](const std::string& name) { PlayerEffectEvent(name); });
}

void AudoManager::OnDestroy() {
    // The subscribed lambda captures this object, so the subscription must not outlive it.
    GameEvents::OnPlayerEffectEvent.Remove(this);
    StopFade();
}

// The music as a listener has it: the track playing (none when silent), the music source's volume,
// and whether the source can be heard at all (its object "音乐" switched on).
void AudoManager::RegisterDump() {
    engine::StateDump::Register(this, "audio", [this] {
        nlohmann::json none;
        return nlohmann::json{
            {"track", IsMusicPlaying() ? nlohmann::json(_currentMusicName) : none},
            {"volume", _musicSource ? nlohmann::json(_musicSource->volume()) : none},
            {"heard", _musicSource && _musicSource->isActiveAndEnabled()},
        };
    });
}

void AudoManager::LoadVolumeSettings() {
    // The fallback passed here is 1, so the 0.7 that musicVolume is declared with holds only until
    // this line has run.
    musicVolume = engine::SaveFiles::Load("musicVolume", 1.0f);
    sfxVolume = engine::SaveFiles::Load("sfxVolume", 1.0f);
}

// Creates the one-shot and looping sources when none are bound. The music and ambience sources are
// not created here, and without them the play methods log a warning and give up.
void AudoManager::InitializeAudioSources() {
    if (!_soundEffectSource) {
        _soundEffectSource = gameObject()->AddComponent<engine::AudioSource>();
        _soundEffectSource->SetPlayOnAwake(false);
    }
    if (!_loopingSoundEffectSource) {
        _loopingSoundEffectSource = gameObject()->AddComponent<engine::AudioSource>();
        _loopingSoundEffectSource->SetPlayOnAwake(false);
        _loopingSoundEffectSource->SetLoop(true);
    }
    if (_musicSource) {
        _musicSource->SetPlayOnAwake(false);
        // Only a starting value: each track sets its own loop flag when the fade routine starts
        // it.
        _musicSource->SetLoop(true);
    }
    _soundEffectSource->SetPlayOnAwake(false);
    _soundEffectSource->SetLoop(false);
}

// Null means no list, no such name or an entry without a clip, so callers can use the clip of a
// found entry without checking it. The pointer leads into the asset's list and is meant for
// immediate use, not for keeping.
const MusicAndSoundEffectsSO::SoundEffect* AudoManager::FindEffect(const std::string& name) const {
    if (!musicAndSoundEffects) return nullptr;
    for (auto& e : musicAndSoundEffects->soundEffects)
        if (e.name == name) return e.clip ? &e : nullptr;  // the first of that name decides
    return nullptr;
}

const MusicAndSoundEffectsSO::MusicTrack* AudoManager::FindTrack(const std::string& name) const {
    if (!musicAndSoundEffects) return nullptr;
    for (auto& t : musicAndSoundEffects->musicTracks)
        if (t.name == name) return t.clip ? &t : nullptr;
    return nullptr;
}

// A stopped routine never reaches its own last lines, so the handle and flag are cleared here.
// With _isFading left true, ApplyMusicVolume would ignore the sliders from then on. The source
// keeps whatever volume the fade had reached, and the next fade starts from there without a jump.
void AudoManager::StopFade() {
    if (_fadeCoroutine) StopCoroutine(_fadeCoroutine);
    _fadeCoroutine = {};
    _isFading = false;
}

void AudoManager::PlayMusic(const std::string& musicName, bool forceRestart) {
    // The name is set as soon as a change begins, so asking again for the same track while the old
    // one is still fading out also ends here and does not restart the fade.
    if (!forceRestart && musicName == _currentMusicName && IsMusicPlaying()) return;
    // Everything that can fail is checked before StopFade, so a request that cannot be met leaves
    // the current music and its fade untouched.
    const auto* track = FindTrack(musicName);
    if (!track) {
        WarnMissingMusic(musicName);
        return;
    }
    if (!_musicSource) {
        engine::Log::Warning("[AudioManager] 没有音乐音源，无法播放: " + musicName);
        return;
    }
    StopFade();
    _currentMusicName = musicName;
    // A copy of the entry: the routine must not point into the list, which the asset may replace.
    _fadeCoroutine = StartCoroutine(FadeMusicCoroutine(*track));
}

// Spends half of fadeDuration on silencing the old track and half on raising the new one, 0.75 s
// each with the default 1.5 s. If nothing is playing, the first half is skipped and the new track
// starts at once. The source is tested again after each wait because it may be destroyed between
// frames.
engine::Routine AudoManager::FadeMusicCoroutine(MusicAndSoundEffectsSO::MusicTrack track) {
    _isFading = true;
    float half = fadeDuration * 0.5f;
    if (_musicSource && _musicSource->isPlaying()) {
        float start = _musicSource->volume();
        float elapsed = 0.0f;
        while (elapsed < half) {
            elapsed += engine::Time::deltaTime;
            // Scales down from the volume found at the start, not from the slider target: from
            // 0.8, a third of the way through, it is 0.8 × 2/3, about 0.53.
            if (_musicSource) _musicSource->SetVolume(start * (1.0f - Mathf::Clamp01(elapsed / half)));
            co_await engine::NextFrame();
        }
        if (_musicSource) _musicSource->Stop();
    }
    if (!_musicSource) {
        _isFading = false;
        _fadeCoroutine = {};
        co_return;
    }
    _musicSource->SetClip(track.clip);
    _musicSource->SetLoop(track.loop);
    _musicSource->Play();
    engine::EventReport::Emit("music", track.name);
    // From here on MusicTarget() uses the new track's own volume; during the fade-out it still
    // held the old one's.
    _currentTrackVolume = track.volume;
    // Towards the volume as the sliders have it now: a move during the fade is not lost.
    float elapsed = 0.0f;
    // With a fadeDuration of 0 neither loop body runs, so nothing is divided by zero and the line
    // after the loop sets the full volume. Otherwise a target of 0.4 stands at 0.2 halfway
    // through.
    while (elapsed < half) {
        elapsed += engine::Time::deltaTime;
        if (_musicSource) _musicSource->SetVolume(MusicTarget() * Mathf::Clamp01(elapsed / half));
        co_await engine::NextFrame();
    }
    if (_musicSource) _musicSource->SetVolume(MusicTarget());
    _fadeCoroutine = {};
    _isFading = false;
}

void AudoManager::StopMusic() {
    StopFade();
    // This fade-out takes the whole fadeDuration, twice as long as the one in a track change.
    _fadeCoroutine = StartCoroutine(FadeOutMusicCoroutine());
    // Cleared at once, though the track is still fading: a PlayMusic call for the same name then
    // counts as a new request and brings it back.
    _currentMusicName.clear();
}

engine::Routine AudoManager::FadeOutMusicCoroutine() {
    _isFading = true;
    float start = _musicSource ? _musicSource->volume() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::deltaTime;
        if (_musicSource) _musicSource->SetVolume(start * (1.0f - Mathf::Clamp01(elapsed / fadeDuration)));
        co_await engine::NextFrame();
    }
    if (_musicSource) {
        _musicSource->Stop();
        _musicSource->SetVolume(0.0f);
    }
    _fadeCoroutine = {};
    _isFading = false;
}

void AudoManager::PauseMusic() {
    if (_musicSource && _musicSource->isPlaying()) _musicSource->Pause();
}

void AudoManager::ResumeMusic() {
    // Relies on a paused source reporting that it is not playing; a source that is already
    // sounding is left alone.
    if (_musicSource && !_musicSource->isPlaying()) _musicSource->UnPause();
}

void AudoManager::PlayMusicNight(int day) {
    PauseMusic();
    if (!musicAndSoundEffects || musicAndSoundEffects->musicTracks.empty()) {
        engine::Log::Warning("[AudioManager] 音乐数据为空，无法播放夜晚音乐");
        return;
    }
    // Night tracks are listed under their number as text: day 4 plays "4" and day 5 plays "1"
    // again. The restart is forced, so a night on the same track begins it anew.
    int index = NightTrackIndex(day);
    PlayMusic(std::to_string(index), true);
    // The timing bar's speed follows the track; the battle manager is looked up when the step runs.
    DelayUtils::Delay(
        0.3f,
        [index] {
            GameManager* gm = GameManager::Instance.Get();
            if (!gm || !gm->sliderAttackPanel) return;
            // The panel is switched on before it is given the track number.
            gm->sliderAttackPanel->SetEnabled(true);
            gm->sliderAttackPanel->OnMusicNightDayChanged(index);
        },
        this);
}

void AudoManager::WarnMissingMusic(const std::string& musicName) const {
    // The insert succeeds only for a name not yet in the set, which limits the warning to once per
    // name. The set is mutable so that const lookups such as GetMusicClipLength can record a miss.
    if (_missingMusic.insert(musicName).second)
        engine::Log::Warning("[AudioManager] 未找到音乐: " + musicName);
}

float AudoManager::GetMusicClipLength(const std::string& musicName) const {
    const auto* track = FindTrack(musicName);
    if (!track) {
        WarnMissingMusic(musicName);
        return 0.0f;
    }
    return track->clip->length;
}

void AudoManager::PlaySoundEffect(const std::string& sfxName) {
    // Reported before the lookup, so a request for an unknown name shows in the event report too.
    engine::EventReport::Emit("sound", sfxName);
    PlayOneShot(sfxName);
}

// The hub already reported the request; this only plays it.
void AudoManager::PlayerEffectEvent(const std::string& effectName) {
    PlayOneShot(effectName);
}

void AudoManager::PlayOneShot(const std::string& sfxName) {
    const auto* e = FindEffect(sfxName);
    if (!e) {
        engine::Log::Warning("[AudioManager] 未找到音效: " + sfxName);
        return;
    }
    if (!_soundEffectSource) return;
    _soundEffectSource->SetPitch(e->pitch);
    // The factors are taken at the moment of play: an entry at 0.5 with effects at 0.8 and master
    // at 0.5 plays at 0.2.
    _soundEffectSource->PlayOneShot(e->clip, e->volume * sfxVolume * masterVolume);
}

void AudoManager::PlayLoopingSoundEffect(const std::string& sfxName) {
    engine::EventReport::Emit("sound", sfxName);
    const auto* e = FindEffect(sfxName);
    if (!e) {
        engine::Log::Warning("[AudioManager] 未找到音效: " + sfxName);
        return;
    }
    if (!_loopingSoundEffectSource) return;
    _loopingSoundEffectSource->SetClip(e->clip);
    // Kept because ApplySfxVolume must work out the same product again when the slider moves and
    // has no entry at hand.
    _loopingEntryVolume = e->volume;
    _loopingSoundEffectSource->SetVolume(masterVolume * sfxVolume * e->volume);
    _loopingSoundEffectSource->SetPitch(e->pitch);
    _loopingSoundEffectSource->SetLoop(true);
    _loopingSoundEffectSource->Play();
}

void AudoManager::StopLoopingSoundEffect() {
    if (_loopingSoundEffectSource) _loopingSoundEffectSource->Stop();
}

void AudoManager::PlayEnvironmentalSoundEffects(const std::string& effectName) {
    engine::EventReport::Emit("sound", effectName);
    const auto* e = FindEffect(effectName);
    if (!e) {
        engine::Log::Warning("[AudioManager] 未找到环境音效: " + effectName);
        return;
    }
    if (!_environmentalSoundEffectsSource) {
        engine::Log::Warning("[AudioManager] 没有环境音源，无法播放: " + effectName);
        return;
    }
    _environmentalSoundEffectsSource->SetLoop(true);
    _environmentalSoundEffectsSource->SetClip(e->clip);
    // The entry's own volume is left out here just as in ApplySfxVolume, so a slider move does not
    // make the ambience jump.
    _environmentalSoundEffectsSource->SetVolume(masterVolume * sfxVolume);
    _environmentalSoundEffectsSource->Play();
}

void AudoManager::SetMasterVolume(float volume) {
    masterVolume = Mathf::Clamp01(volume);
    ApplyMusicVolume();
}

void AudoManager::SetMusicVolume(float volume) {
    musicVolume = Mathf::Clamp01(volume);
    ApplyMusicVolume();
}

void AudoManager::SetSfxVolume(float volume) {
    sfxVolume = Mathf::Clamp01(volume);
    ApplySfxVolume();
}

// A fade in progress reaches the new value by itself.
void AudoManager::ApplyMusicVolume() {
    if (_musicSource && !_isFading) _musicSource->SetVolume(MusicTarget());
}

// The one-shot source keeps its own volume: each effect's play scale already holds the factors.
void AudoManager::ApplySfxVolume() {
    float v = masterVolume * sfxVolume;
    if (_loopingSoundEffectSource) _loopingSoundEffectSource->SetVolume(v * _loopingEntryVolume);
    if (_environmentalSoundEffectsSource) _environmentalSoundEffectsSource->SetVolume(v);
}
