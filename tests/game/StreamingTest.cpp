// Ground and tree streaming: plots and trees shown only near the player, at fixed intervals, and the
// trees scattered over the ground by species shares at start.
#include <map>
#include <nlohmann/json.hpp>

#include "Manager/HideTheDisplayPlotManager.h"
#include "WorldFixture.h"
#include "WorldTemplates.h"
#include "engine/render.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// Builds a small world by hand, runs the streaming manager's first frame and its later timed
// passes, and checks which plots and trees are active and where the trees were put. A test calls
// Make, changes the manager's fields or adds plots, and only then steps the loop, because the
// first Step runs Start, which places the trees from those fields. Loop::RunFor then carries time
// on to the next passes, every 0.5 s for plots and less often for trees. The player's position is
// what the tests move between passes, and the fixture's log and StateDump show what the manager
// reported.
class StreamingTest : public WorldTest {
  protected:
    // A manager with the stand-in player at the origin, a flat ground of `groundSize` and the
    // three species of the scene; Start has not run yet.
    HideTheDisplayPlotManager* Make(float groundSize = 100.0f, bool withPlayer = true) {
        player = withPlayer ? MakePlayer({0, 0, 0}) : nullptr;
        GameObject* ground = GameObject::Create("Ground");
        auto* renderer = ground->AddComponent<MeshRenderer>();
        // The bounds are centred on the ground, so a size of 100 lets trees stand from -50 to 50
        // on x and z.
        renderer->SetLocalBounds({}, {groundSize, 0.0f, groundSize});
        auto* m = GameObject::Create("Streaming")->AddComponent<HideTheDisplayPlotManager>();
        m->Player = player;
        m->GroundTransform = ground->transform();
        m->treeParentTransform = GameObject::Create("Trees")->transform();
        // The order decides who gets the odd tree: of 50 at equal shares the first two species get
        // 17 and the third 16.
        for (const char* species : WorldTemplates::kTreeSpecies)
            m->TreesSpecies.push_back(Templates::Find(species));
        return m;
    }
    // A plot whose measuring point stands at `at`; without the path when `measured` is false.
    static GameObject* Plot(HideTheDisplayPlotManager* m, Vector3 at, bool measured = true) {
        GameObject* plot = GameObject::Create("地块");
        // The manager looks for "Ground Mesh/Ground LOD_0" under the plot; naming the middle
        // object "Mesh" breaks that path. The plot's root stays at the origin, so a plot hidden
        // for its distance was measured at the inner child.
        GameObject* mesh = GameObject::Create(measured ? "Ground Mesh" : "Mesh", plot->transform());
        GameObject::Create("Ground LOD_0", mesh->transform())->transform()->SetPosition(at);
        m->hideTheDisplayPlots.emplace_back(plot);
        return plot;
    }
    static std::map<std::string, int> CountBySpecies(HideTheDisplayPlotManager* m) {
        std::map<std::string, int> out;
        // Counts by object name, so it relies on a placed tree carrying its template's name.
        for (auto& tree : m->addAllTrees) ++out[tree->name()];
        return out;
    }
    GameObject* player = nullptr;
};

}  // namespace

TEST_F(StreamingTest, APlotAtExactlyTheLimitIsShownAndJustBeyondItIsHiddenAtTheNextPass) {
    HideTheDisplayPlotManager* m = Make();
    GameObject* atLimit = Plot(m, {25, 0, 0});
    GameObject* beyond = Plot(m, {0, 0, -25.01f});
    atLimit->SetActive(false);
    Step();
    EXPECT_TRUE(atLimit->activeSelf());
    EXPECT_FALSE(beyond->activeSelf());

    player->transform()->SetPosition({-0.01f, 0, 0});  // now 25.01 from the first plot
    // 0.4 s ends before the next pass and the further 0.15 s takes it past 0.5 s, so the plot
    // changes only when a pass runs.
    Loop::RunFor(0.4f);
    EXPECT_TRUE(atLimit->activeSelf());  // passes come every 0.5 s
    Loop::RunFor(0.15f);
    EXPECT_FALSE(atLimit->activeSelf());
    EXPECT_EQ(StateDump::Collect()["world"]["plotsShown"], 0);
}

TEST_F(StreamingTest, APlotWithoutItsMeasuringPathIsWarnedAboutOnceAndKeepsItsSceneState) {
    HideTheDisplayPlotManager* m = Make();
    GameObject* near = Plot(m, {1, 0, 0}, false);
    GameObject* far = Plot(m, {500, 0, 0}, false);
    near->SetActive(false);
    m->hideTheDisplayPlots.emplace_back(nullptr);  // an empty entry is skipped
    Step();
    // Several passes run in these 2 s, yet there is one warning for each of the two plots, so the
    // path is not looked up again on each pass.
    Loop::RunFor(2.0f);
    EXPECT_FALSE(near->activeSelf());
    EXPECT_TRUE(far->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "在 地块 中找不到 'Ground Mesh/Ground LOD_0' 子对象"));
    // Plots without the path never enter plotDataList, so the passes leave both alone: the near
    // one stays hidden and the far one shown.
    EXPECT_EQ(m->plotDataList.size(), 0u);
}

TEST_F(StreamingTest, SharesBecomeCountsThatAddUpToExactlyTheTotal) {
    struct Case {
        const char* name;
        bool automatic;
        std::vector<float> shares;
        int species;
        int total;
        std::vector<int> counts;
        const char* warning;  // empty: none
    };
    // Shares are scaled to 100, each count is rounded and the last species takes what is left. 50
    // and 40 of 90 give 27.8 and 22.2 of 50, so 28 and 22. Two equal shares of 5 are 2.5 each: the
    // first rounds to the even 2 and the last gets 3. Six shares of 4 are 0.67 each and round to 1
    // until the four are used up.
    const Case cases[] = {
        {"sum 90 is scaled", false, {50, 40}, 2, 50, {28, 22}, "植物百分比总和为 90%，将自动调整为100%"},
        {"shares of 100 are kept", false, {70, 30}, 2, 50, {35, 15}, ""},
        {"count mismatch gives equal shares", false, {60, 40}, 3, 50, {17, 17, 16}, ""},
        {"halves go to the even neighbour", true, {}, 2, 5, {2, 3}, ""},
        {"rounding never places more than the total", true, {}, 6, 4, {1, 1, 1, 1, 0, 0}, ""},
        {"all-zero shares place nothing", false, {0, 0}, 2, 50, {}, "植物百分比总和为 0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetWorld();
        // Without this, a warning from the case before could satisfy this case's check or spoil
        // its count of 0.
        log.Clear();
        HideTheDisplayPlotManager* m = Make();
        // One template repeated is enough, since the counts depend on the number of species and
        // not on which they are.
        m->TreesSpecies.assign(static_cast<size_t>(c.species), Templates::Find(WorldTemplates::kPine));
        m->autoCalculatePercentages = c.automatic;
        m->plantPercentages = c.shares;
        m->totalPlantCount = c.total;
        std::vector<float> shares = m->GetPlantPercentages();
        // Shares that add up to 0 come back as an empty vector, and then there is nothing to
        // count.
        EXPECT_EQ(shares.empty() ? std::vector<int>{} : m->CalculatePlantCounts(shares), c.counts);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
        // Only the mismatch case has three species; its two given shares are overwritten in the
        // manager's own field.
        if (c.species == 3) {
            EXPECT_EQ(m->plantPercentages.size(), 3u);  // replaced by equal shares
        }

        Step();  // the placement itself places the same counts
        int placed = 0;
        for (int n : c.counts) placed += n;
        EXPECT_EQ(static_cast<int>(m->addAllTrees.size()), placed);
    }
}

TEST_F(StreamingTest, TreesStandClearOfTheSpawnAndOfEachOtherAtHeightZero) {
    HideTheDisplayPlotManager* m = Make();
    m->GroundTransform->SetPosition({0, 3, 0});  // a raised ground changes nothing
    Step();
    ASSERT_EQ(m->addAllTrees.size(), 50u);
    EXPECT_EQ(CountBySpecies(m), (std::map<std::string, int>{{"果树", 17}, {"松树", 17}, {"白桦", 16}}));
    std::vector<Vector3> first;
    for (size_t i = 0; i < m->addAllTrees.size(); ++i) {
        Transform* t = m->addAllTrees[i]->transform();
        Vector3 p = t->position();
        first.push_back(p);
        EXPECT_EQ(p.y, 0.0f);
        // Height is 0, so the length of p is the flat distance from the spawn at the origin, at
        // least 5.
        EXPECT_GE(p.magnitude(), 5.0f);
        EXPECT_LE(std::fabs(p.x), 50.0f);
        EXPECT_EQ(t->parent(), m->treeParentTransform.Get());
        EXPECT_NEAR(t->eulerAngles().x, 0.0f, 1e-3f);  // turned about the vertical only
        // Comparing each tree with the earlier ones covers each pair once, 1225 pairs for 50
        // trees.
        for (size_t j = 0; j < i; ++j) EXPECT_GE(Vector3::Distance(p, first[j]), 2.0f);
    }
    EXPECT_EQ(StateDump::Collect()["world"]["treesPlaced"], 50);

    m->RegeneratePlants();  // a new random set
    Step();
    // 50 and not 100: the new set replaces the old one.
    ASSERT_EQ(m->addAllTrees.size(), 50u);
    EXPECT_NE(m->addAllTrees[0]->transform()->position().x, first[0].x);
}

TEST_F(StreamingTest, ACrowdedGroundStopsASpeciesWithALogLineInsteadOfPilingTreesUp) {
    // Trees 2 apart are discs of radius 1, which here must fit into 8 by 8: 64 / 3.14 allows 20 at
    // most, far below the 50 asked for.
    HideTheDisplayPlotManager* m = Make(6.0f);
    // The usual radius of 5 would cover this whole ground, whose corners are 4.24 from the centre,
    // and no tree could be placed.
    m->spawnExclusionRadius = 0.0f;
    Step();
    EXPECT_LT(m->addAllTrees.size(), 50u);
    EXPECT_GT(m->addAllTrees.size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "无法为 果树 找到合适的生成位置，已生成 "));
    for (size_t i = 0; i < m->addAllTrees.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(Vector3::Distance(m->addAllTrees[i]->transform()->position(),
                                        m->addAllTrees[j]->transform()->position()),
                      2.0f);
}

TEST_F(StreamingTest, MissingSpeciesOrGroundPlaceNothingAndAMissingTemplateIsSkipped) {
    HideTheDisplayPlotManager* m = Make();
    // Two entries at equal shares get 25 each; the 25 of the empty one are dropped.
    m->TreesSpecies = {nullptr, Templates::Find(WorldTemplates::kPine)};
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TreesSpecies[0] 为空，跳过"));
    EXPECT_EQ(CountBySpecies(m), (std::map<std::string, int>{{"松树", 25}}));  // its count is not handed on

    // The reset clears the first world, so m has to be made anew before it is used again.
    Loop::ResetWorld();
    m = Make();
    m->GroundTransform.Reset();
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GroundTransform未设置，无法确定生成范围"));
    EXPECT_TRUE(m->addAllTrees.empty());
}

TEST_F(StreamingTest, TreesShowByTheirChildAtStartThenByTheirRootAndOnlyTheFirstChildSwitches) {
    HideTheDisplayPlotManager* m = Make();
    // With no species the manager scatters nothing, and the list holds just the two trees added
    // below.
    m->TreesSpecies.clear();
    // Root 55 away, its first child offset 10 towards the player.
    GameObject* tree = GameObject::Create("tree");
    tree->transform()->SetPosition({55, 0, 0});
    GameObject* crown = GameObject::Create("crown", tree->transform());
    crown->transform()->SetLocalPosition({-10, 0, 0});
    GameObject* second = GameObject::Create("second", tree->transform());
    GameObject* bare = GameObject::Create("bare");  // no child at all
    bare->transform()->SetPosition({300, 0, 0});
    m->addAllTrees = {tree, bare};
    Step();
    // The child stands 45 away and the root 55, on either side of the limit of 50. The first frame
    // measures the child and shows it; the later pass measures the root and hides it.
    EXPECT_TRUE(crown->activeSelf());
    Loop::RunFor(1.05f);
    EXPECT_FALSE(crown->activeSelf());
    EXPECT_TRUE(tree->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // With no child there is nothing to switch, so this tree stays active at 300 away, and it is
    // not counted in treesShown below.
    EXPECT_TRUE(bare->activeSelf());

    player->transform()->SetPosition({5, 0, 0});  // root 50 away: the limit counts as within
    Loop::RunFor(1.05f);
    EXPECT_TRUE(crown->activeSelf());
    EXPECT_EQ(StateDump::Collect()["world"]["treesShown"], 1);
}

TEST_F(StreamingTest, WithoutAPlayerThePassesSkipAndNothingBreaks) {
    HideTheDisplayPlotManager* m = Make(100.0f, false);
    GameObject* plot = Plot(m, {1000, 0, 0});
    Step();
    Loop::RunFor(2.0f);
    // Placing needs the ground but no player, so all 50 trees are there.
    EXPECT_EQ(m->addAllTrees.size(), 50u);
    // At 1000 away a pass with a player would have hidden this plot.
    EXPECT_TRUE(plot->activeSelf());
    for (auto& tree : m->addAllTrees) EXPECT_TRUE(tree->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Player 未设置"));
}

TEST_F(StreamingTest, GroundBoundsFallBackToTheColliderThenToTheScaledTransform) {
    HideTheDisplayPlotManager* m = Make();
    GameObject* ground = GameObject::Create("bare ground");
    ground->transform()->SetPosition({10, 0, 10});
    ground->transform()->SetLocalScale({2, 1, 3});
    m->GroundTransform = ground->transform();
    Bounds b = m->GetGroundBounds();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GroundTransform没有Renderer或Collider，使用默认范围"));
    // The fallback takes 10 units for each unit of scale: 2 gives 20 and 3 gives 30.
    EXPECT_FLOAT_EQ(b.size.x, 20.0f);
    EXPECT_FLOAT_EQ(b.size.z, 30.0f);
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = {4, 1, 4};
    // The collider now comes before the fallback, with its size scaled by the transform: 4 * 2 =
    // 8.
    EXPECT_FLOAT_EQ(m->GetGroundBounds().size.x, 8.0f);
}
