#pragma once
// Shared by the world tests: a clean world with in-memory stored data, the event report and the log
// captured, and a stand-in for the player (an object tagged "Player" with a character controller).
#include "GameTestSupport.h"
#include "engine/log.h"
#include "engine/physics.h"

class WorldTest : public GameTest {
  protected:
    static engine::GameObject* MakePlayer(engine::Vector3 position) {
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition(position);
        auto* controller = player->AddComponent<engine::CharacterController>();
        controller->center = {0.0f, 1.0f, 0.0f};
        return player;
    }
    ReportLines report;
    engine::LogCapture log;
};
