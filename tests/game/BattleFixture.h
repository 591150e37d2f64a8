/*
 * Builds a battle by hand and keeps a timed record of what it reports. SetUp loads the assets and
 * directs the event report into a list; Build then creates the objects and wires their references,
 * and StartBattle runs the manager's battle on top of them. Tests step the world and read the
 * record back by kind and payload, or as the sequence of music. Build has to come before
 * StartBattle or any use of the object pointers, which are null until then.
 */
#pragma once
// A small world for the battle and the home: the clock, the display root with its banner, the audio
// service with a chosen playlist, the battle manager with its heal effect and the home, without
// the rest of scene "Main". Player-visible events are recorded with their game time.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "Manager/AudoManager.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "ScriptableObject/GameAssets.h"
#include "UI/MyUIManager.h"
#include "engine/audio.h"
#include "engine/autosave.h"
#include "engine/report.h"
#include "engine/time.h"
#include "engine/ui.h"

// Holds copies, because the sink is handed string views that need not outlive the call.
struct ReportedEvent {
    std::string kind, payload;
    double time;
};

class BattleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        // The sink holds a pointer to this fixture, so it must be taken away again before the
        // fixture is destroyed.
        engine::EventReport::SetSink([this](std::string_view k, std::string_view p) {
            events.push_back({std::string(k), std::string(p), engine::Time::time});
        });
    }
    void TearDown() override {
        // The world is reset while the sink is still set, so a report raised by an object on its
        // way out still reaches a living list.
        engine::Loop::ResetWorld();
        engine::EventReport::SetSink(nullptr);
        EngineTest::TearDown();
    }

    // Builds the world; `tracks` are the day tracks' lengths in seconds (0: no clip).
    void Build(std::vector<float> tracks = {150, 150, 150, 150}) {
        using engine::GameObject;
        GameObject::Create("AutoSaveManager")->AddComponent<engine::AutoSaveManager>();

        GameObject* hud = GameObject::Create("Canvas");
        auto* ui = hud->AddComponent<MyUIManager>();
        GameObject* banner = GameObject::Create("夜晚文字", hud->transform());
        banner->AddComponent<engine::Text>();
        banner->SetActive(false);
        ui->nightText = banner;
        GameObject* start = GameObject::Create("战斗开始", hud->transform());
        startButton = start->AddComponent<engine::Button>();

        GameObject* audioGo = GameObject::Create("AudioManager");
        auto* audio = audioGo->AddComponent<AudoManager>();
        auto list = std::make_shared<MusicAndSoundEffectsSO>();
        nlohmann::json music = nlohmann::json::array();
        const char* names[] = {"第一首", "第二首", "第三首", "第四首"};
        // At most four tracks are made, one for each name; further lengths are ignored, and an
        // empty list gives a playlist without tracks.
        for (size_t i = 0; i < tracks.size() && i < 4; ++i) {
            nlohmann::json t = {{"name", names[i]}};
            // A track without a length keeps its name but gets no clip: {150, 0} gives "第一首" with
            // the clip "day0" of 150 s, and "第二首" with a name alone.
            if (tracks[i] > 0)
                t.update({{"clip", std::string("day") + std::to_string(i)}, {"length", tracks[i]}});
            music.push_back(t);
        }
        list->FromJson({{"musicTracks", music}});
        audio->musicAndSoundEffects = list;
        audio->_musicSource =
            GameObject::Create("音乐", audioGo->transform())->AddComponent<engine::AudioSource>();

        clockGo = GameObject::Create("SeasonTimeSystem");
        clock = clockGo->AddComponent<SeasonTimeSystem>();

        homeGo = GameObject::Create("家被攻击目标");
        homeGo->SetTag("Home");
        home = homeGo->AddComponent<HomeItem>();

        GameObject* managerGo = GameObject::Create("GameManager");
        manager = managerGo->AddComponent<GameManager>();
        manager->PlayerItemGameObjects.emplace_back(homeGo);
        manager->btnStartBattle = startButton;
        healFx = GameObject::Create("龙加血特效", managerGo->transform());
        // Hidden from the start, so a test can tell when the battle shows it.
        healFx->SetActive(false);
        manager->addDragonHealthFx = healFx;
        Step(6);  // the clock loads its calendar a few frames after the start
    }

    // The coroutine is the manager's, but it is started on the clock component.
    void StartBattle(int day = 1) { clock->StartCoroutine(manager->StartTheBattle(day)); }

    int Count(const std::string& kind, const std::string& payload) const {
        int n = 0;
        // Adds 1 when both kind and payload match, else 0.
        for (auto& e : events) n += e.kind == kind && e.payload == payload;
        return n;
    }
    // The earliest match, or null. The pointer leads into the event list, so it is valid only
    // until the next event is recorded.
    const ReportedEvent* First(const std::string& kind, const std::string& payload) const {
        for (auto& e : events)
            if (e.kind == kind && e.payload == payload) return &e;
        return nullptr;
    }
    // Every music report in order, repeats included.
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.kind == "music") out.push_back(e.payload);
        return out;
    }

    std::vector<ReportedEvent> events;
    // Plain pointers to objects of the world; they do not keep those objects alive.
    engine::GameObject* clockGo = nullptr;
    engine::GameObject* homeGo = nullptr;
    engine::GameObject* healFx = nullptr;
    SeasonTimeSystem* clock = nullptr;
    HomeItem* home = nullptr;
    GameManager* manager = nullptr;
    engine::Button* startButton = nullptr;
};
