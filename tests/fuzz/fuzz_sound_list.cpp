// The sound list (MusicAndSoundEffects.json) as the game finds it: read, then every effect and
// track asked for by its own name and by a name it does not hold.
#include "FuzzSupport.h"
#include "ScriptableObject/MusicAndSoundEffectsSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::Scratch() / "MusicAndSoundEffects.json";
    fuzz::QuietLog();
    fuzz::WriteFile(file, {reinterpret_cast<const char*>(data), size});
    auto list = MusicAndSoundEffectsSO::LoadFile(file.string());
    fuzz::Check(list != nullptr, "no sound list");
    for (auto& s : list->soundEffects) {
        fuzz::Check(s.volume >= 0.0f && s.volume <= 1.0f, "an effect's volume outside 0..1");
        fuzz::Check(s.pitch >= 0.1f && s.pitch <= 3.0f, "an effect's pitch outside 0.1..3");
        list->GetSoundEffect(s.name);
    }
    for (auto& m : list->musicTracks) {
        fuzz::Check(m.volume >= 0.0f && m.volume <= 1.0f, "a track's volume outside 0..1");
        list->GetMusicTrack(m.name);
    }
    list->GetSoundEffect("");
    list->GetMusicTrack("no such track");
    return 0;
}
