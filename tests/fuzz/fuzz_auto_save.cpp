// SaveFileAudo.json as the game finds it at start: the auto-save set of scene "Main" restored into
// the scene as it is built (scene objects given their pose, state and active flag back, run-time
// objects made again from their templates: dragons, eggs, pet birds, flowers), the scene run, then
// the set saved again at quit and read back by the facility.
#include "FuzzSupport.h"
#include "GameRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzz::Scratch() / "data";
    fuzz::QuietLog();
    fuzz::RegisterGameOnce();  // the save files named as the game names them
    fuzz::Empty(dir);
    fuzz::WriteFile(dir / "SaveFileAudo.json", input);
    fuzz::ReadEveryEntry(dir, "SaveFileAudo", input);
    fuzz::Empty(dir);
    fuzz::WriteFile(dir / "SaveFileAudo.json", input);
    fuzz::RunScene(dir, fuzz::ShippedAssets(), "Main", 20, true);
    return 0;
}
