// The talking girl's lines (GirlTalk.json) as the game finds them: read, then lines drawn.
#include "FuzzSupport.h"
#include "ScriptableObject/GirlTalkSO.h"
#include "engine/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::Scratch() / "GirlTalk.json";
    fuzz::QuietLog();
    fuzz::WriteFile(file, {reinterpret_cast<const char*>(data), size});
    auto talk = GirlTalkSO::LoadFile(file.string());
    fuzz::Check(talk != nullptr, "no lines asset");
    engine::Random::InitState(1);
    for (int i = 0; i < 8; ++i) talk->GetRandomTalk();
    return 0;
}
