// prefs.json as the game finds it at start: every preference read, one changed and the file read
// back; then the game's readers of preferences (the tutorial flags, the terrain setting, the frame
// rate, the first start) in scenes "Main" and "Home".
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "GameRun.h"
#include "engine/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlayerPrefs;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzz::Scratch() / "data";
    fuzz::QuietLog();
    fuzz::Empty(dir);
    fuzz::WriteFile(dir / "prefs.json", input);
    PlayerPrefs::UseDirectory(dir);
    PlayerPrefs::SetInt("fuzz", 7);
    PlayerPrefs::Save();
    fuzz::CheckJsonObjectFile(dir / "prefs.json");
    // Read again: the value set and every whole number the file held that fits an int are there.
    PlayerPrefs::UseDirectory(dir);
    fuzz::Check(PlayerPrefs::GetInt("fuzz") == 7, "a preference just set does not read back");
    // Unless the file was unreadable and moved aside as a whole.
    const bool readable = !std::filesystem::exists(dir / "prefs.json.corrupt-1");
    auto parsed = nlohmann::json::parse(input, nullptr, false);
    if (readable && parsed.is_object())
        for (auto& [key, value] : parsed.items())
            if (key != "fuzz" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                value.get<int64_t>() <= INT32_MAX)
                fuzz::Check(PlayerPrefs::GetInt(key, 0) == value.get<int64_t>(),
                            "preference '" + key + "' was lost");
    PlayerPrefs::UseMemoryBackend();
    for (const char* scene : {"Main", "Home"}) {
        fuzz::Empty(dir);
        fuzz::WriteFile(dir / "prefs.json", input);
        fuzz::RunScene(dir, fuzz::ShippedAssets(), scene, 10, scene == std::string_view("Main"));
    }
    return 0;
}
