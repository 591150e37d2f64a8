// The event hub: order of calling, removal, raising on a copy, and the player-visible reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "Manager/SeasonTimeSystem.h"
#include "engine/report.h"

namespace {
// Gathers each reported event as one "kind payload" line for as long as the object lives. The
// installed callback captures this, so the destructor must take it out before lines is destroyed.
// The object must also stay where it was built, because a copy or move would leave the callback
// pointing at the old one.
struct ReportSink {
    std::vector<std::string> lines;
    ReportSink() {
        engine::EventReport::SetSink([this](std::string_view k, std::string_view p) {
            // The views are copied into owned strings, since the text behind a string_view need
            // not outlive the call.
            lines.push_back(std::string(k) + " " + std::string(p));
        });
    }
    ~ReportSink() { engine::EventReport::SetSink(nullptr); }
};
}  // namespace

class GameEventsTest : public EngineTest {};

TEST_F(GameEventsTest, ListenersRunInOrderAndRemovalTakesTheLastRegistration) {
    std::vector<std::string> calls;
    // Only the addresses of these two serve, as listener keys; their values are not read.
    int a = 0, b = 0;
    GameEvents::OnShowMessageEvent.AddStatic(&a, [&](const std::string& t) { calls.push_back("a1:" + t); });
    GameEvents::OnShowMessageEvent.AddStatic(&b, [&](const std::string& t) { calls.push_back("b:" + t); });
    GameEvents::OnShowMessageEvent.AddStatic(&a, [&](const std::string& t) { calls.push_back("a2:" + t); });
    GameEvents::OnShowMessageEvent.Invoke("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:x", "b:x", "a2:x"}));
    calls.clear();
    // The key &a has two registrations and one Remove takes the later of them. The list a1, b, a2
    // becomes a1, b, so a1 still answers to "y".
    GameEvents::OnShowMessageEvent.Remove(&a);
    GameEvents::OnShowMessageEvent.Remove(&calls);  // never added: no effect
    GameEvents::OnShowMessageEvent.Invoke("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:y", "b:y"}));
}

TEST_F(GameEventsTest, AListenerOfADestroyedOwnerIsDroppedAndAnOwnerlessOneIsRefused) {
    struct Listener : engine::Component {
        int heard = 0;
    };
    auto* gone = engine::GameObject::Create("gone")->AddComponent<Listener>();
    auto* stays = engine::GameObject::Create("stays")->AddComponent<Listener>();
    // Taken while the component is alive and read before the destroy below; it must not be
    // followed after that.
    int* goneHeard = &gone->heard;
    for (Listener* l : {gone, stays})
        GameEvents::OnShowMessageEvent.Add(l, [l](const std::string&) { ++l->heard; });
    EXPECT_EQ(GameEvents::OnShowMessageEvent.Count(), 2);
    GameEvents::OnShowMessageEvent.Invoke("a");
    EXPECT_EQ(*goneHeard, 1);
    engine::DestroyImmediate(gone->gameObject());  // its listener would now touch freed memory
    EXPECT_EQ(GameEvents::OnShowMessageEvent.Count(), 1);
    GameEvents::OnShowMessageEvent.Invoke("b");
    // Heard both "a" and "b", so dropping the other owner's listener left this one in place.
    EXPECT_EQ(stays->heard, 2);

    // Capturing starts here so that the single warning counted below belongs to the ownerless Add.
    engine::LogCapture log;
    GameEvents::OnShowMessageEvent.Add(nullptr, [](const std::string&) {});
    EXPECT_EQ(GameEvents::OnShowMessageEvent.Count(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(GameEventsTest, AWorldResetLeavesNoListenerOnAnyStaticEvent) {
    int key = 0;
    GameEvents::OnPlayerEffectEvent.AddStatic(&key, [](const std::string&) {});
    SeasonTimeSystem::OnDayChanged.AddStatic(&key, [](int, int) {});
    engine::Loop::ResetWorld();
    EXPECT_TRUE(GameEvents::OnPlayerEffectEvent.Empty());
    EXPECT_TRUE(SeasonTimeSystem::OnDayChanged.Empty());
}

TEST_F(GameEventsTest, ARaiseCallsTheListAsItWasWhenItBegan) {
    int first = 0, late = 0, removed = 0;
    int kFirst = 0, kLate = 0, kRemoved = 0;
    // This listener edits the list it is being called from. The first raise calls kFirst and
    // kRemoved and leaves kFirst and kLate listed. The second raise calls those two, and kFirst
    // adds another kLate registration, which has to wait for a third raise; that is why late ends
    // at 1 and not 2.
    GameEvents::OnUpdateHungerSliderEvent.AddStatic(&kFirst, [&](float) {
        ++first;
        GameEvents::OnUpdateHungerSliderEvent.AddStatic(&kLate, [&](float) { ++late; });
        GameEvents::OnUpdateHungerSliderEvent.Remove(&kRemoved);
    });
    GameEvents::OnUpdateHungerSliderEvent.AddStatic(&kRemoved, [&](float) { ++removed; });
    GameEvents::OnUpdateHungerSliderEvent.Invoke(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removed, 1);  // removed during the raise, still called by it
    EXPECT_EQ(late, 0);     // added during the raise, not called by it
    GameEvents::OnUpdateHungerSliderEvent.Invoke(0.5f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(GameEventsTest, MessageBattleAndEffectRaisesAreReportedEvenWithoutListeners) {
    // No listener is added in this test, so the expected lines must come from the raises
    // themselves. Four of the five raises leave a line, in the order they were made.
    ReportSink sink;
    GameEvents::OnShowMessageEvent.Invoke("金币不足");
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    GameEvents::OnPlayerEffectEvent.Invoke("战斗开始");
    GameEvents::OnUpdateHungerSliderEvent.Invoke(1.0f);  // not player-visible text
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"message 金币不足", "battle 开始战斗", "battle 结束战斗",
                                                    "sound 战斗开始"}));
}
