#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/autosave.h"

using namespace engine;

namespace {
// A component with one saved field; it notes the value it saw at its first frame.
class Counter : public Component, public ISaveState {
  public:
    int value = 1;
    int valueAtStart = -1;
    int valueAtEnable = -1;
    void OnEnable() override { valueAtEnable = value; }
    void Start() override { valueAtStart = value; }
    std::string_view SaveStateName() const override { return "Counter"; }
    nlohmann::json SaveState() const override { return {{"value", value}}; }
    void LoadState(const nlohmann::json& j) override { value = j.at("value").get<int>(); }
};

GameObject* Marked(const std::string& name, Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    g->AddComponent<AutoSave>();
    g->AddComponent<Counter>();
    return g;
}

GameObject* FindAny(const std::string& path) {
    for (GameObject* g : AllGameObjects())
        if (!g->IsDestroyed() && g->ScenePath() == path) return g;
    return nullptr;
}
std::vector<GameObject*> FindAll(const std::string& path) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllGameObjects())
        if (!g->IsDestroyed() && g->ScenePath() == path) out.push_back(g);
    return out;
}

class AutoSaveTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::Register("Flower", [] { return Marked("Flower"); });
        SceneManager::RegisterScene("Main", [] {
            GameObject::Create("Manager")->AddComponent<AutoSaveManager>();
            auto* home = GameObject::Create("Home");
            Marked("Dragon", home->transform());
            Marked("Dragon", home->transform());  // same path: told apart by order
            Marked("Wall", home->transform());
            Marked("Tree", home->transform());
            GameObject::Create("Garden");
        });
        SceneManager::RegisterScene("Capture", [] { GameObject::Create("Bird"); });
    }
    static Counter* CounterOf(const std::string& path) { return FindAny(path)->GetComponent<Counter>(); }
};

TEST_F(AutoSaveTest, SavedSetComesBackOnAFreshLoadBeforeTheFirstFrame) {
    SceneManager::LoadScene("Main");
    Step();
    ASSERT_TRUE(AutoSaveManager::Instance);
    auto dragons = FindAll("Home/Dragon");
    dragons[1]->GetComponent<Counter>()->value = 5;
    dragons[1]->transform()->SetLocalPosition({1, 2, 3});
    dragons[1]->transform()->SetLocalEulerAngles({0, 90, 0});
    dragons[0]->SetActive(false);
    auto* flower =
        Instantiate("Flower", {4, 0, 4}, Quaternion::identity(), GameObject::Find("Garden")->transform());
    flower->GetComponent<Counter>()->value = 9;
    flower->transform()->SetLocalScale({2, 2, 2});
    Instantiate("Flower", {7, 0, 7}, Quaternion::identity())->GetComponent<AutoSave>()->SetEnabled(false);
    FindAny("Home/Tree")->GetComponent<AutoSave>()->SetEnabled(false);
    CounterOf("Home/Tree")->value = 3;
    Destroy(FindAny("Home/Wall"));  // waiting for the frame's end: left out of this save
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    Step();

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
        dragons = FindAll("Home/Dragon");
        ASSERT_EQ(dragons.size(), 2u);
        EXPECT_FALSE(dragons[0]->activeSelf());
        EXPECT_EQ(dragons[1]->GetComponent<Counter>()->value, 5);
        EXPECT_EQ(dragons[1]->transform()->localPosition(), Vector3(1, 2, 3));
        EXPECT_NEAR(dragons[1]->transform()->localEulerAngles().y, 90, 1e-3);
        EXPECT_EQ(FindAny("Home/Wall"), nullptr);  // destroyed before the save: stays gone
        ASSERT_NE(FindAny("Home/Tree"), nullptr);  // marker off: left out, not removed
        EXPECT_EQ(CounterOf("Home/Tree")->value, 1);
        auto flowers = FindAll("Garden/Flower");
        ASSERT_EQ(flowers.size(), 1u);
        EXPECT_FALSE(flowers[0]->isSceneObject());
        EXPECT_EQ(flowers[0]->transform()->position(), Vector3(4, 0, 4));
        EXPECT_EQ(flowers[0]->transform()->localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(flowers[0]->GetComponent<Counter>()->valueAtEnable, 9);  // made again: enabled restored
        EXPECT_TRUE(FindAll("Flower").empty());  // the unmarked one is not made again
        Step();
        EXPECT_EQ(dragons[1]->GetComponent<Counter>()->valueAtStart, 5);
        EXPECT_EQ(flowers[0]->GetComponent<Counter>()->valueAtStart, 9);
    }
}

TEST_F(AutoSaveTest, WithoutASaveOrAManagerTheSceneStaysAsBuilt) {
    SceneManager::LoadScene("Main");
    ASSERT_EQ(FindAll("Home/Dragon").size(), 2u);
    ASSERT_NE(FindAny("Home/Wall"), nullptr);
    AutoSaveManager::Instance->Save();
    SceneManager::LoadScene("Capture");
    EXPECT_FALSE(AutoSaveManager::Instance);
    EXPECT_EQ(FindAny("Home/Wall"), nullptr);
    EXPECT_NE(FindAny("Bird"), nullptr);
}

TEST_F(AutoSaveTest, ABrokenSavedObjectIsLoggedAndTheRestRestored) {
    SceneManager::LoadScene("Main");
    CounterOf("Home/Wall")->value = 4;
    auto set = AutoSaveManager::Capture();
    set["objects"][0]["components"][0]["state"] = nlohmann::json::object();  // the first dragon's field lost
    set["objects"].push_back({{"template", "NoSuchTemplate"},
                              {"position", {0, 0, 0}},
                              {"rotation", {0, 0, 0, 1}},
                              {"scale", {1, 1, 1}},
                              {"active", true},
                              {"components", nlohmann::json::array()}});
    SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
    LogCapture log;
    SceneManager::LoadScene("Main");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be restored"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchTemplate"));
    EXPECT_EQ(CounterOf("Home/Wall")->value, 4);
    EXPECT_EQ(FindAll("Home/Dragon").size(), 2u);
}

// Component states are stored under the name the class gives itself, not a compiler-made one; a set
// written with the compiler's names is still read.
TEST_F(AutoSaveTest, StatesAreStoredUnderTheClassNameAndOldNamesStillRead) {
    SceneManager::LoadScene("Main");
    CounterOf("Home/Wall")->value = 4;
    auto set = AutoSaveManager::Capture();
    for (auto& o : set["objects"]) EXPECT_EQ(o["components"][0]["type"], "Counter");
    for (auto& o : set["objects"])
        if (o.value("scene", "") == "Home/Wall") o["components"][0]["type"] = typeid(Counter).name();
    SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
    SceneManager::LoadScene("Main");
    EXPECT_EQ(CounterOf("Home/Wall")->value, 4);
}

// A restored pose must be finite, in bounds and hold a normalised rotation; an entry that is not is
// skipped with a warning: a run-time object is not made, a scene object stays as built.
TEST_F(AutoSaveTest, EntriesWithAnUnsoundPoseAreSkipped) {
    using nlohmann::json;
    struct Case {
        const char* name;
        json position, rotation, scale;
    };
    const json p{1, 2, 3}, r{0, 0, 0, 1}, s{1, 1, 1};
    const Case cases[] = {
        {"rotation not normalised", p, {-1000, 5.5, 100, -1000}, s},
        {"zero rotation", p, {0, 0, 0, 0}, s},
        {"huge scale", p, r, {1e4, 1e4, 1e4}},
        {"scale beyond a float", p, r, {1, 1e39, 1}},
        {"far position", {1e30, 0, 0}, r, s},
        {"position of text", {"x", 0, 0}, r, s},
        {"rotation of three", p, {0, 0, 1}, s},
        {"no scale", p, r, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Main");
        CounterOf("Home/Wall")->value = 6;
        json set = AutoSaveManager::Capture();
        for (auto& o : set["objects"])
            if (o["scene"] == "Home/Wall") {
                o["position"] = c.position;
                o["rotation"] = c.rotation;
                o["scale"] = c.scale;
            }
        json flower = {{"template", "Flower"}, {"position", c.position}, {"rotation", c.rotation},
                       {"scale", c.scale},     {"active", true},         {"components", json::array()}};
        set["objects"].push_back(flower);
        SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
        LogCapture log;
        SceneManager::LoadScene("Main");
        EXPECT_TRUE(FindAll("Flower").empty());
        ASSERT_NE(FindAny("Home/Wall"), nullptr);  // left as the scene built it
        EXPECT_EQ(CounterOf("Home/Wall")->value, 1);
        EXPECT_EQ(CounterOf("Home/Tree")->value, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Home/Wall' is skipped"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Flower' is skipped"));
    }
}

// The bounds hold for the pose in the world too: four flowers each under the one before at scale
// 1000 (each sound on its own) would compose a scale of 1e12; a pot at scale 10 holding a flower 2e5
// out, a position of 2e6. The entry that would break them is skipped with a warning; what hung
// under it is made without its parent.
TEST_F(AutoSaveTest, AChainOfObjectsIsBoundInTheWorldNotOnlyEachOnItsOwn) {
    Templates::Register("Pot", [] { return Marked("Pot"); });
    SceneManager::LoadScene("Main");
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = Instantiate("Flower", {}, Quaternion::identity(), parent);
        g->transform()->SetLocalPosition({1, 1, 1});
        g->transform()->SetLocalScale({1000, 1000, 1000});
        parent = g->transform();
    }
    GameObject* pot = Instantiate("Pot", {}, Quaternion::identity());
    pot->transform()->SetLocalScale({10, 10, 10});
    Instantiate("Flower", {}, Quaternion::identity(), pot->transform())
        ->transform()
        ->SetLocalPosition({2e5f, 0, 0});
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    LogCapture log;
    SceneManager::LoadScene("Main");
    int flowers = 0;
    for (GameObject* g : AllGameObjects()) {
        if (g->IsDestroyed() || g->name() != "Flower") continue;
        ++flowers;
        const Vector3 p = g->transform()->position(), s = g->transform()->lossyScale();
        EXPECT_LE(std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), 1000.0f) << g->ScenePath();
        EXPECT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 1e6f) << g->ScenePath();
    }
    EXPECT_EQ(flowers, 3);  // the first, and the two that hung under the second, at the root
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "under its parent its world scale is beyond 1000"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "under its parent its world position is out of bounds"));
}

// One template makes at most 200 objects again: a pile of thousands would slow every physics step.
TEST_F(AutoSaveTest, ATemplateMakesAtMostTwoHundredObjectsAgain) {
    SceneManager::LoadScene("Main");
    for (int i = 0; i < 250; ++i)
        Instantiate("Flower", {static_cast<float>(i), 0, 0}, Quaternion::identity());
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    LogCapture log;
    SceneManager::LoadScene("Main");
    EXPECT_EQ(FindAll("Flower").size(), 200u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "50 more saved 'Flower' are not restored"));
}

nlohmann::json SavedFlower(float x, const char* name = "Flower") {
    return {{"template", name},   {"position", {x, 0, 0}}, {"rotation", {0, 0, 0, 1}},
            {"scale", {1, 1, 1}}, {"active", true},        {"components", nlohmann::json::array()}};
}

// A set of a million bad entries is said in a few lines, with the count, and gone through without
// an exception each; the scene stays as built.
TEST_F(AutoSaveTest, ASetOfManyBadEntriesIsSaidOnceWithTheCount) {
    SceneManager::LoadScene("Main");
    nlohmann::json set = AutoSaveManager::Capture();
    for (int i = 0; i < 1000000; ++i) set["objects"].push_back(1);
    for (int i = 0; i < 10; ++i) set["objects"].push_back({{"template", "Flower"}, {"position", {0, 0}}});
    SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
    LogCapture log;
    SceneManager::LoadScene("Main");
    EXPECT_LE(log.entries().size(), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "(1000010 in all)"));
    EXPECT_EQ(FindAll("Home/Dragon").size(), 2u);
    EXPECT_TRUE(FindAll("Flower").empty());
}

// At most 1000 objects are made again from a set, whatever their templates; and none whose parent
// chain is deeper than 16 names (each pose query would walk the whole chain).
TEST_F(AutoSaveTest, TheRestoredSetIsBoundedInAllAndInDepth) {
    const char* kinds[] = {"Flower", "Bush", "Stone", "Log", "Shell", "Leaf"};
    for (const char* kind : kinds) Templates::Register(kind, [kind] { return Marked(kind); });
    SceneManager::LoadScene("Main");
    nlohmann::json set = AutoSaveManager::Capture();
    for (const char* kind : kinds)
        for (int i = 0; i < 200; ++i) set["objects"].push_back(SavedFlower(static_cast<float>(i), kind));
    SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
    LogCapture log;
    SceneManager::LoadScene("Main");
    size_t made = 0;
    for (const char* kind : kinds) made += FindAll(kind).size();
    EXPECT_EQ(made, 1000u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "200 more saved objects are not restored: at most 1000 in all"));

    set = AutoSaveManager::Capture();
    set["objects"] = nlohmann::json::array();
    std::string parent;
    for (int i = 0; i < 30; ++i) {
        nlohmann::json o = SavedFlower(1);
        if (!parent.empty()) o["parent"] = parent;
        parent += parent.empty() ? "Flower" : "/Flower";
        set["objects"].push_back(o);
    }
    SaveFiles::Save("Main", set, SaveFiles::AutoSaveFile());
    log.Clear();
    SceneManager::LoadScene("Main");
    GameObject* deepest = FindAll("Flower").at(0);
    int depth = 1;
    while (deepest->transform()->childCount() > 0) {
        deepest = deepest->transform()->GetChild(0)->gameObject();
        ++depth;
    }
    EXPECT_EQ(depth, 17);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "13 saved objects are not restored: their parent chain is deeper than 16"));
}

// A component that saves the set when it is made (its creation step) or at its first frame: saves
// asked while the set is restored, or while the restored objects start, are written once when that
// ends (with what the calls did after asking). Halfway through, the file still holds the whole set
// as it was, never a part of it or objects in the state they had before theirs was given back.
class Saver : public Component, public ISaveState {
  public:
    int value = 1;
    static inline std::vector<size_t> seen;  // objects in the stored set at each save asked
    void Awake() override { SaveAndLook(); }
    void Start() override {
        SaveAndLook();
        value = 8;  // after asking: a save written at once would miss it, the held one has it
    }
    std::string_view SaveStateName() const override { return "Saver"; }
    nlohmann::json SaveState() const override { return {{"value", value}}; }
    void LoadState(const nlohmann::json& j) override { value = j.at("value").get<int>(); }

  private:
    void SaveAndLook() {
        if (!AutoSaveManager::Instance) return;
        AutoSaveManager::Instance->Save();
        seen.push_back(
            SaveFiles::Load("Main", nlohmann::json(), SaveFiles::AutoSaveFile())["objects"].size());
    }
};

TEST_F(AutoSaveTest, SavesAskedWhileASetIsRestoredOrStartsAreWrittenOnceAfter) {
    Templates::Register("Saver", [] {
        auto* g = GameObject::Create("Saver");
        g->AddComponent<AutoSave>();
        g->AddComponent<Saver>();
        return g;
    });
    SceneManager::LoadScene("Main");
    for (int i = 0; i < 5; ++i) Instantiate("Saver", {static_cast<float>(i), 0, 0}, Quaternion::identity());
    Step();
    for (GameObject* g : FindAll("Saver")) g->GetComponent<Saver>()->value = 7;
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    const size_t whole =
        SaveFiles::Load("Main", nlohmann::json(), SaveFiles::AutoSaveFile())["objects"].size();
    ASSERT_EQ(whole, 9u);  // the scene's four marked objects and the five savers

    Saver::seen.clear();
    SceneManager::LoadScene("Main");
    EXPECT_EQ(Saver::seen, std::vector<size_t>(5, whole));  // asked while restored
    Step();
    EXPECT_EQ(Saver::seen, std::vector<size_t>(10, whole));  // asked at their first frame
    const nlohmann::json stored = SaveFiles::Load("Main", nlohmann::json(), SaveFiles::AutoSaveFile());
    int savers = 0;
    for (auto& o : stored["objects"])
        if (o.value("template", "") == "Saver") {
            ++savers;
            EXPECT_EQ(o["components"][0]["state"]["value"], 8);
        }
    EXPECT_EQ(savers, 5);
}

}  // namespace
