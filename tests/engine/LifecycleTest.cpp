/*
 * Drives the engine loop frame by frame and checks the order in which components, coroutines,
 * scene loads and templates are called. Recorder components append labelled entries to one shared
 * vector, which the tests compare with an exact sequence. The fixture empties that vector before
 * each test, and tests empty it again between phases so that a comparison covers only the latest
 * one. Time moves through Loop::Frame with a given delta, Loop::RunFor with seconds, or Step with
 * a number of frames. The coroutine tests watch local counters, flags and logs instead.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
// Shared by all components of a test, so the order of calls across different objects shows. It
// outlives a test.
std::vector<std::string> calls;

// Records every lifecycle call it receives, prefixed with its label.
class Recorder : public Component {
  public:
    // Outside scene and template builders, AddComponent on an active object calls Awake and
    // OnEnable before returning, so those two are recorded with this default and a label set
    // afterwards shows from the next call on.
    std::string label = "r";
    void Awake() override { calls.push_back(label + ":Awake"); }
    void OnEnable() override { calls.push_back(label + ":OnEnable"); }
    void Start() override { calls.push_back(label + ":Start"); }
    void FixedUpdate() override { calls.push_back(label + ":FixedUpdate"); }
    // The flag is cleared before the routine starts, so later frames don't start a second one.
    void Update() override {
        calls.push_back(label + ":Update");
        if (startRoutineInUpdate) {
            startRoutineInUpdate = false;
            StartCoroutine(Waits());
        }
    }
    void LateUpdate() override { calls.push_back(label + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ":OnDestroy"); }
    // Records nothing before its first wait, so the frame that starts it shows no trace. NextFrame
    // resumes it a frame later between Update and LateUpdate, WaitForEndOfFrame after that frame's
    // LateUpdate.
    Routine Waits() {
        co_await NextFrame();
        calls.push_back(label + ":routine");
        co_await WaitForEndOfFrame();
        calls.push_back(label + ":endOfFrame");
    }
    bool startRoutineInUpdate = false;
};

class LifecycleTest : public EngineTest {
  protected:
    // Clears after the base set-up, so entries left by an earlier test are dropped as well.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, FrameRunsItsStepsInOrder) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // In time although set after AddComponent: Update does not run before the first frame.
    r->startRoutineInUpdate = true;
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    Loop::Frame(0.02f);  // first frame: Start before the fixed step before Update
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();
    // Start is not repeated, and the routine begun in the first frame passes both of its waits
    // within this one.
    Loop::Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:routine", "r:LateUpdate",
                                               "r:endOfFrame"}));
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty());  // deferred to the frame's end
    EXPECT_NE(GameObject::Find("a"), nullptr);
    // The object still gets its usual steps in its last frame, so only the final two entries are
    // compared.
    Loop::Frame(0.02f);
    EXPECT_EQ(calls.back(), "r:OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "r:OnDisable");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

// A component whose class has no per-frame steps leaves their lists; the others keep getting theirs
// in creation order, also when one is destroyed or a new one is added meanwhile.
TEST_F(LifecycleTest, StepLessComponentsLeaveTheStepsAndTheOthersKeepTheirOrder) {
    // Overrides nothing, so each step it inherits is empty.
    struct Still : Component {};
    auto make = [](const std::string& label) {
        auto* r = GameObject::Create(label)->AddComponent<Recorder>();
        r->label = label;
        return r;
    };
    make("a");
    // These sit between a and b in creation order, so taking them out of a step's list must
    // neither skip nor reorder their neighbours.
    for (int i = 0; i < 3; ++i) GameObject::Create("still")->AddComponent<Still>();
    Recorder* b = make("b");
    // Gets the Start calls out of the way and lets the loop meet the empty steps; the frame after
    // it is the one compared.
    Loop::Frame(0.02f);
    calls.clear();
    Loop::Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                                               "a:LateUpdate", "b:LateUpdate"}));
    Destroy(b->gameObject());
    make("c");
    calls.clear();
    Loop::Frame(0.02f);  // b goes at the frame's end
    Loop::Frame(0.02f);
    std::vector<std::string> updates;
    // Other steps are filtered out. The two frames then leave a, b, c and a, c, as b still updates
    // in the frame at whose end it goes.
    for (auto& c : calls)
        if (c.ends_with(":Update")) updates.push_back(c);
    EXPECT_EQ(updates,
              (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:Update", "c:Update"}));
}

// A class found without a step leaves that step alone from then on, its components on inactive
// objects and those made later included; the steps it defines, and a class derived from it that
// defines the missing one, still run.
TEST_F(LifecycleTest, AClassFoundWithoutAStepKeepsItsOtherStepsAndItsSubclassesTheirs) {
    struct OnlyLate : Component {
        std::string label;
        void LateUpdate() override { calls.push_back(label + ":LateUpdate"); }
    };
    // Supplies the step its base lacks, so what was found about OnlyLate must not be applied to
    // it.
    struct Both : OnlyLate {
        void Update() override { calls.push_back(label + ":Update"); }
    };
    // Generic so that label can be set on either type; the object is returned for activating it
    // later.
    auto make = [](auto* c, const std::string& label, bool active) {
        c->label = label;
        c->gameObject()->SetActive(active);
        return c->gameObject();
    };
    make(GameObject::Create("a")->AddComponent<OnlyLate>(), "a", true);
    GameObject* hidden = make(GameObject::Create("h")->AddComponent<OnlyLate>(), "h", false);
    Loop::Frame(0.02f);  // a's empty Update marks its class
    GameObject* later = make(GameObject::Create("l")->AddComponent<OnlyLate>(), "l", false);
    make(GameObject::Create("b")->AddComponent<Both>(), "b", true);
    hidden->SetActive(true);
    later->SetActive(true);
    Loop::Frame(0.02f);
    calls.clear();
    Loop::Frame(0.02f);
    // LateUpdate follows creation order a, h, l, b, although h and l were activated after b was
    // made.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Update", "a:LateUpdate", "h:LateUpdate", "l:LateUpdate",
                                               "b:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestruction) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->AddComponent<Recorder>());
    Ref<Transform> tr(go->transform());
    Destroy(go);
    // Destruction is only pending here, so the reference holds until the step ends the frame.
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    auto* other = GameObject::Create("b");
    EXPECT_NE(other->GetInstanceID(), 0u);
    Ref<GameObject> second(other);
    // Takes effect at once: the reference is empty on the next line, with no frame in between.
    DestroyImmediate(other);
    EXPECT_FALSE(second);
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    int ticks = 0;
    // Keep this a named local: a coroutine made from a lambda reads its captures through the
    // lambda object, which must live as long as the routine is resumed.
    auto counter = [&ticks]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    r->StartCoroutine(counter());
    EXPECT_EQ(ticks, 1);  // first step runs inside the start call
    // A disabled component's routine is still resumed once a frame: 1 tick from the start plus 3
    // steps gives 4.
    r->SetEnabled(false);
    Step(3);
    EXPECT_EQ(ticks, 4);
    r->SetEnabled(true);
    go->SetActive(false);
    Step(3);
    EXPECT_EQ(ticks, 4);
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(ticks, 4);  // stopped for good, not paused
    // Shows that the routine was removed, not merely skipped.
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(LifecycleTest, TimeScaleZeroHaltsGameTimeButNotRealTime) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    bool game = false, real = false;
    auto waitGame = [&]() -> Routine {
        co_await WaitForSeconds(1.0f);
        game = true;
    };
    auto waitReal = [&]() -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        real = true;
    };
    r->StartCoroutine(waitGame());
    r->StartCoroutine(waitReal());
    // Set before the first frame, so neither wait has used up any time at scale 1.
    Time::timeScale = 0.0f;
    Step(120);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_DOUBLE_EQ(Time::time, 0.0);
    Time::timeScale = 1.0f;
    // The halted wait still needs its whole second of game time, which 61 steps cover.
    Step(61);
    EXPECT_TRUE(game);
}

TEST_F(LifecycleTest, RoutineWaitsTable) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    std::vector<std::string> log;
    bool flag = false;
    auto child = [&]() -> Routine {
        log.push_back("child");
        co_await WaitForSeconds(0.5f);
        log.push_back("child-done");
    };
    auto apart = [&]() -> Routine {
        co_await WaitForSeconds(1.0f);
        log.push_back("apart-done");
    };
    // Passes three kinds of wait in turn: a nested routine, a predicate and the handle of a
    // routine started apart. Each log entry shows that the wait before it has ended.
    auto main = [&]() -> Routine {
        co_await child();
        log.push_back("after-child");
        co_await WaitUntil([&] { return flag; });
        log.push_back("after-until");
        RoutineHandle h = r->StartCoroutine(apart());
        co_await h;
        log.push_back("after-apart");
    };
    r->StartCoroutine(main());
    // The start call runs main and the child nested in it up to the child's first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    // Covers the child's 0.5 s; main then goes on by itself and halts at the predicate, which is
    // still false.
    Loop::RunFor(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child-done", "after-child"}));
    flag = true;
    // One step is enough for the predicate to be asked again. The separate routine starts only
    // now, so its 1 s counts from here and the 1.1 s below cover it.
    Step();
    EXPECT_EQ(log.back(), "after-until");
    Loop::RunFor(1.1f);
    EXPECT_EQ(log.back(), "after-apart");
}

TEST_F(LifecycleTest, StoppingARoutineLeavesRoutinesItStartedApart) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    int apartTicks = 0, nestedTicks = 0;
    auto apart = [&]() -> Routine {
        for (;;) {
            ++apartTicks;
            co_await NextFrame();
        }
    };
    auto nested = [&]() -> Routine {
        for (;;) {
            ++nestedTicks;
            co_await NextFrame();
        }
    };
    // The first routine gets a life of its own through StartCoroutine, while the awaited one is
    // part of this routine and ends with it.
    auto outer = [&]() -> Routine {
        r->StartCoroutine(apart());
        co_await nested();
    };
    RoutineHandle h = r->StartCoroutine(outer());
    Step(2);
    r->StopCoroutine(h);
    // Counts taken right after the stop: two more steps must add 0 to the nested routine and 2 to
    // the one apart.
    int a = apartTicks, n = nestedTicks;
    Step(2);
    EXPECT_EQ(nestedTicks, n);
    EXPECT_EQ(apartTicks, a + 2);
    // Reaches the routine apart too, since it was started on the same component.
    r->StopAllCoroutines();
    Step();
    EXPECT_EQ(apartTicks, a + 2);
}

TEST_F(LifecycleTest, SceneLoadDestroysOldBeforeBuildingNewAndStartsNextFrame) {
    SceneManager::RegisterScene("One", [] {
        auto* r = GameObject::Create("one")->AddComponent<Recorder>();
        r->label = "one";
    });
    // Labels are set after AddComponent, yet Awake is expected under x and y: a scene's creation
    // calls are held back until its builder has set them.
    SceneManager::RegisterScene("Two", [] {
        auto* a = GameObject::Create("x")->AddComponent<Recorder>();
        a->label = "x";
        auto* b = GameObject::Create("y")->AddComponent<Recorder>();
        b->label = "y";
    });
    auto* keep = GameObject::Create("keep")->AddComponent<Recorder>();
    keep->label = "keep";
    // Survives both loads, so the list compared below has no OnDisable or OnDestroy from it.
    DontDestroyOnLoad(keep->gameObject());
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Step();
    calls.clear();
    // The whole exchange is done when the call returns; the old scene's objects don't wait for a
    // frame's end as with Destroy.
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_EQ(calls, (std::vector<std::string>{"one:OnDisable", "one:OnDestroy", "x:Awake", "x:OnEnable",
                                               "y:Awake", "y:OnEnable"}));
    calls.clear();
    Loop::Frame(0.001f);
    // Both new components start before the per-frame steps of keep, which also runs in this frame.
    EXPECT_EQ(calls[0], "x:Start");
    EXPECT_EQ(calls[1], "y:Start");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_TRUE(GameObject::Find("x")->isSceneObject());
}

TEST_F(LifecycleTest, UnknownSceneFailsWithLoggedError) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error from each of the two failed calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    SceneManager::RegisterScene("Two", [] { GameObject::Create("x"); });
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_NE(op, nullptr);
    // Set before any step, so the load cannot activate the scene first.
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("x"), nullptr);
}

TEST_F(LifecycleTest, TemplateCreationCallsRunInsideInstantiateAfterTheBuilder) {
    Templates::Register(
        "thing",
        [] {
            auto* root = GameObject::Create("thing");
            auto* r = root->AddComponent<Recorder>();
            r->label = "configured";  // set after AddComponent, seen by Awake
            // Parented to the root and added after it, so its calls follow the root's.
            GameObject::Create("child", root->transform())->AddComponent<Recorder>()->label = "child";
            return root;
        },
        "Prefabs/thing", "gadget");
    const Template* t = Resources::Load("Prefabs/thing");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, "gadget");  // what the template makes, as its registration says
    GameObject* go = Instantiate(*t, Vector3{1, 2, 3}, Quaternion::identity());
    // Calls are paired per component: the root gets OnEnable before the child gets Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"configured:Awake", "configured:OnEnable", "child:Awake",
                                               "child:OnEnable"}));
    EXPECT_EQ(go->templateName(), "thing");
    // Unlike objects built by a scene, an instance does not count as a scene object.
    EXPECT_FALSE(go->isSceneObject());
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_NE(go->transform()->Find("child"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* go = GameObject::Create("a");
    // Deactivated before the component is added, so AddComponent has no call to make yet.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsSeconds) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 1.0f);
    // Stops at 0.9 s, then passes the limit at 1.1 s, which leaves 0.1 s on either side for frame
    // lengths and rounding.
    Loop::RunFor(0.9f);
    EXPECT_TRUE(ref);
    Loop::RunFor(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
