// SaveFile.json as the game finds it at start: every entry read by the save-file facility as each
// type; in scene "Main" read by the calendar, the home's health, the player data, the audio settings,
// the dig and egg counters, the critical-shot range, the pet spirit and the wild catchers' timer,
// then saved back at quit; and read by the home interior (the unlocked furniture) in scene "Home".
#include "FuzzSupport.h"
#include "GameRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzz::Scratch() / "data";
    fuzz::QuietLog();
    fuzz::RegisterGameOnce();  // the save files named as the game names them
    fuzz::Empty(dir);
    fuzz::WriteFile(dir / "SaveFile.json", input);
    fuzz::ReadEveryEntry(dir, "SaveFile", input);
    for (const char* scene : {"Main", "Home"}) {
        fuzz::Empty(dir);
        fuzz::WriteFile(dir / "SaveFile.json", input);
        fuzz::RunScene(dir, fuzz::ShippedAssets(), scene, 10, scene == std::string_view("Main"));
    }
    return 0;
}
