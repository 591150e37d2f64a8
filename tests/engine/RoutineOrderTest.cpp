// The order rules of routines and per-frame steps that the scheduler's timer wheels, the per-object
// routine lists, the components' step flags and the object pools must keep.
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
std::vector<std::string> events;

class Host : public Component {
  public:
    std::string label;  // when set, each per-frame call is noted under it
    bool stepped = false;
    void Update() override {
        stepped = true;
        if (!label.empty()) events.push_back(label + ":Update");
    }
};

// Starts a routine from its per-frame call, once.
class Starter : public Component {
  public:
    Routine (*make)() = nullptr;
    long begun = 0, resumed = 0;
    void Update() override {
        if (!make) return;
        auto m = make;
        make = nullptr;
        begun = Time::frameCount;
        StartCoroutine(Run(m));
    }
    Routine Run(Routine (*m)()) {
        co_await m();
        resumed = Time::frameCount;
    }
};

class RoutineOrderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
        Step();  // started
        events.clear();
    }
    Host* host = nullptr;
};

Routine Note(std::string label, float gameSeconds) {
    co_await WaitForSeconds(gameSeconds);
    events.push_back(label);
}
Routine NoteReal(std::string label, float realSeconds) {
    co_await WaitForSecondsRealtime(realSeconds);
    events.push_back(label);
}
Routine NoteWhen(std::string label, double at) {
    auto reached = [at] { return Time::time + 1e-9 >= at; };
    co_await WaitUntil(reached);
    events.push_back(label);
}

// Routines due in one frame resume in the order they began waiting, whatever they wait on and
// whichever is due first by its clock.
TEST_F(RoutineOrderTest, RoutinesDueInOneFrameResumeInTheOrderTheyBeganWaiting) {
    host->StartCoroutine(Note("game 1.0", 1.0f));
    host->StartCoroutine(NoteWhen("until 0.5", 0.5));
    host->StartCoroutine(NoteReal("real 0.7", 0.7f));
    host->StartCoroutine(Note("game 0.2", 0.2f));
    host->StartCoroutine(NoteWhen("until 0.9", 0.9));
    Step(1, 1.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"game 1.0", "until 0.5", "real 0.7", "game 0.2", "until 0.9"}));
}

// A routine that woke and waits again comes after one still waiting since before.
TEST_F(RoutineOrderTest, ARoutineWaitingAgainComesAfterThoseWaitingSinceBefore) {
    auto twice = []() -> Routine {
        co_await WaitForSeconds(0.1f);
        co_await WaitForSeconds(0.1f);
        events.push_back("twice");
    };
    host->StartCoroutine(twice());
    host->StartCoroutine(Note("once", 0.2f));
    Step(1, 0.1f);
    EXPECT_TRUE(events.empty());
    Step(1, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"once", "twice"}));
}

// No wait ends in the frame it began, wherever in the frame it began: in a per-frame call or in a
// routine resumed by the frame's routine step.
TEST_F(RoutineOrderTest, NoRoutineResumesInTheFrameItBeganWaiting) {
    struct Case {
        const char* name;
        Routine (*make)();
    };
    const Case cases[] = {
        {"seconds 0", []() -> Routine { co_await WaitForSeconds(0.0f); }},
        {"real seconds 0", []() -> Routine { co_await WaitForSecondsRealtime(0.0f); }},
        {"next frame", []() -> Routine { co_await NextFrame(); }},
        {"until true",
         []() -> Routine {
             auto yes = [] { return true; };
             co_await WaitUntil(yes);
         }},
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begun in the per-frame step.
        starter->make = c.make;
        Step();
        EXPECT_EQ(starter->resumed, 0);
        Step();
        EXPECT_EQ(starter->resumed, starter->begun + 1);
        starter->resumed = 0;
        // Begun in the routine step, by a routine it resumed.
        long begun = 0, resumed = 0;
        auto outer = [&c, &begun, &resumed]() -> Routine {
            co_await NextFrame();
            begun = Time::frameCount;
            co_await c.make();
            resumed = Time::frameCount;
        };
        host->StartCoroutine(outer());
        Step();
        EXPECT_EQ(resumed, 0);
        Step();
        EXPECT_EQ(resumed, begun + 1);
    }
}

// A wait longer than the timer wheel's turn, and one frame longer than all of them.
TEST_F(RoutineOrderTest, LongWaitsAndLongFramesResumeOnTime) {
    host->StartCoroutine(Note("20 s", 20.0f));
    host->StartCoroutine(Note("3 s", 3.0f));
    Loop::RunFor(19.9f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"3 s"}));
    Loop::RunFor(0.2f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"3 s", "20 s"}));
    events.clear();
    host->StartCoroutine(Note("30 s", 30.0f));
    host->StartCoroutine(Note("9 s", 9.0f));
    Step(1, 50.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"30 s", "9 s"}));
}

// A routine stopped, or whose object went, in the frame it was due never resumes; the others do.
TEST_F(RoutineOrderTest, RoutinesStoppedByAnEarlierOneInTheSameFrameStayStopped) {
    auto* victim = GameObject::Create("victim")->AddComponent<Host>();
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle stopped;
    auto first = [&]() -> Routine {
        co_await WaitForSeconds(0.5f);
        events.push_back("first");
        host->StopCoroutine(stopped);
        DestroyImmediate(victim->gameObject());
    };
    host->StartCoroutine(first());
    stopped = host->StartCoroutine(Note("stopped", 0.5f));
    victim->StartCoroutine(Note("victim", 0.5f));
    victim->StartCoroutine(NoteWhen("victim until", 0.5));
    other->StartCoroutine(Note("other", 0.5f));
    Step(1, 1.0f);
    Step(1, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "other"}));
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// Many objects with routines torn down at once, some by their own routines.
TEST_F(RoutineOrderTest, ObjectsStopOnlyTheirOwnRoutines) {
    std::vector<Ref<Host>> hosts;
    for (int i = 0; i < 50; ++i) {
        auto* h = GameObject::Create(std::string("h").append(std::to_string(i)))->AddComponent<Host>();
        hosts.emplace_back(h);
        h->StartCoroutine(Note("keep" + std::to_string(i), 1.0f));
        h->StartCoroutine(Note("go" + std::to_string(i), 0.5f));
    }
    EXPECT_EQ(Routines::RunningCount(), 100);
    for (int i = 0; i < 50; i += 2) hosts[i]->gameObject()->SetActive(false);
    for (int i = 1; i < 50; i += 4) Destroy(hosts[i]->gameObject());
    Step();
    EXPECT_EQ(Routines::RunningCount(), 2 * 12);
    Loop::RunFor(1.1f);
    EXPECT_EQ(events.size(), 24u);
    EXPECT_EQ(events.front(), "go3");
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// The per-frame step follows enabling, activation, reparenting and destruction at once, also
// when another component changes them in the same frame.
TEST_F(RoutineOrderTest, PerFrameStepFollowsEveryChangeOfItsGates) {
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("child", parent->transform());
    auto* child = go->AddComponent<Host>();
    struct Case {
        const char* name;
        void (*change)(GameObject* parent, GameObject* go, Host* child);
        void (*undo)(GameObject* parent, GameObject* go, Host* child);
    };
    const Case cases[] = {
        {"disabled", [](GameObject*, GameObject*, Host* c) { c->SetEnabled(false); },
         [](GameObject*, GameObject*, Host* c) { c->SetEnabled(true); }},
        {"object off", [](GameObject*, GameObject* g, Host*) { g->SetActive(false); },
         [](GameObject*, GameObject* g, Host*) { g->SetActive(true); }},
        {"parent off", [](GameObject* p, GameObject*, Host*) { p->SetActive(false); },
         [](GameObject* p, GameObject*, Host*) { p->SetActive(true); }},
        {"moved under an inactive object",
         [](GameObject* p, GameObject* g, Host*) {
             p->SetActive(false);
             g->transform()->SetParent(nullptr);
             g->transform()->SetParent(p->transform());
         },
         [](GameObject* p, GameObject*, Host*) { p->SetActive(true); }},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(parent, go, child);
        child->stepped = false;
        Step();
        EXPECT_FALSE(child->stepped);
        c.undo(parent, go, child);
        Step();
        EXPECT_TRUE(child->stepped);
    }
    // Switched off by an earlier component of this frame's step: not called in it.
    struct Switch : Component {
        Host* target = nullptr;
        void Update() override { target->gameObject()->SetActive(false); }
    };
    auto* switcher = GameObject::Create("first")->AddComponent<Switch>();
    auto* second = GameObject::Create("second")->AddComponent<Host>();
    switcher->target = second;
    Step();  // both start; the switch, made first, switches the host off before its turn
    EXPECT_FALSE(second->stepped);
    second->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(second->stepped);
    // Destroyed at once by an earlier component: not called, and its memory not read.
    struct Destroyer : Component {
        Host* target = nullptr;
        void Update() override {
            if (target) DestroyImmediate(target->gameObject());
            target = nullptr;
        }
    };
    auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
    auto* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    doomed->label = "doomed";
    Step();
    destroyer->target = doomed;
    events.clear();
    Step();
    EXPECT_TRUE(events.empty()) << events.front();
}

// Memory given back is reused for new objects, but a handle to the old one stays empty and ids
// are never reused.
TEST_F(RoutineOrderTest, ReusedMemoryNeverRevivesAHandle) {
    std::vector<Ref<Host>> old;
    std::vector<uint64_t> ids;
    for (int i = 0; i < 20; ++i) {
        auto* h = GameObject::Create("old")->AddComponent<Host>();
        old.emplace_back(h);
        ids.push_back(h->GetInstanceID());
        h->StartCoroutine(Note("old", 5.0f));
    }
    for (auto& r : old) Destroy(r->gameObject());
    Step();
    for (int i = 0; i < 20; ++i) {
        auto* h = GameObject::Create("new")->AddComponent<Host>();
        for (uint64_t id : ids) EXPECT_NE(h->GetInstanceID(), id);
        h->StartCoroutine(Note("new", 1.0f));
    }
    for (auto& r : old) EXPECT_FALSE(r);
    Loop::RunFor(6.0f);
    EXPECT_EQ(events, std::vector<std::string>(20, "new"));
}
}  // namespace
