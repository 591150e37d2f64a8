/*
 * Loops for as long as the component's coroutine runs: show a line, wait, clear it, stay silent
 * for a random time. The text on show is also offered to the state dump.
 */
#include "Home/WorldGirl.h"

#include <nlohmann/json.hpp>

#include "engine/random.h"
#include "engine/report.h"

using namespace engine;

void WorldGirl::Awake() {
    StateDump::Register(this, "girl", [this] {
        return nlohmann::json{{"text", textMesh ? textMesh->text() : std::string()}};
    });
}

void WorldGirl::Start() {
    StartCoroutine(RandomText());
}

Routine WorldGirl::RandomText() {
    for (;;) {
        std::string line = girlTalkSO ? girlTalkSO->GetRandomTalk() : std::string();
        if (textMesh) textMesh->SetText(line);
        if (textAnim) textAnim->Play(kTextClip);
        // Without a talk asset the line is empty: nothing is reported, but the clip and both waits
        // still run.
        if (!line.empty()) EventReport::Emit("say", line);
        co_await WaitForSeconds(kSpeakSeconds);
        if (textMesh) textMesh->SetText("");
        co_await WaitForSeconds(static_cast<float>(Random::Range(kMinSilence, kMaxSilence)));
    }
}
