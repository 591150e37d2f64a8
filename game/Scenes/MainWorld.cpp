// Scene "Main": the world around the home. The meadow with its edges and ground plots and the
// streaming that shows plots and trees near the player and scatters the trees; the flower field;
// the pet spirit; the floor under it all that brings back what falls.
#include <fmt/format.h>

#include <string>

#include "MainScene.h"
#include "Manager/HideTheDisplayPlotManager.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "Player/PetSpirit.h"
#include "Trigger/WorldFloor.h"
#include "WorldBuild.h"
#include "WorldTemplates.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"

using namespace engine;
using WorldBuild::AddModel;
using WorldBuild::Child;

namespace {

constexpr float kMeadowSize = 200.0f;  // the square meadow, centred on the home
constexpr int kPlotsPerSide = 10;
constexpr float kPlotSize = kMeadowSize / kPlotsPerSide;
// The walls along the meadow's edges: thick, so that nothing thrown or falling passes one in a
// physics step, and high above anything that flies.
constexpr float kEdgeThickness = 10.0f;
constexpr float kEdgeHeight = 40.0f;

// The meadow's edges, which nothing walks, rolls or is thrown past: a wall along each side, the
// north and south ones over the corners too. They stand under the ground's object, so that the
// window draws the meadow and not them, and on "Ignore Raycast", so that no ray or overlap meets them.
void BuildEdges(GameObject* ground) {
    GameObject* edges = Child(ground, "Edges");
    const int layer = LayerMask::NameToLayer("Ignore Raycast");
    const float out = (kMeadowSize + kEdgeThickness) / 2.0f;  // a wall's middle, from the home
    const float across = kMeadowSize + 2.0f * kEdgeThickness;
    const struct {
        const char* name;
        Vector3 at, size;
    } walls[] = {
        {"北边界", {0, 0, out}, {across, kEdgeHeight, kEdgeThickness}},
        {"南边界", {0, 0, -out}, {across, kEdgeHeight, kEdgeThickness}},
        {"东边界", {out, 0, 0}, {kEdgeThickness, kEdgeHeight, kMeadowSize}},
        {"西边界", {-out, 0, 0}, {kEdgeThickness, kEdgeHeight, kMeadowSize}},
    };
    for (const auto& w : walls) {
        GameObject* wall = Child(edges, w.name, w.at);
        wall->SetLayer(layer);
        auto* box = wall->AddComponent<BoxCollider>();
        box->size = w.size;
        box->center = {0.0f, kEdgeHeight / 2.0f - kEdgeThickness, 0.0f};  // from under the ground up
    }
}

// The meadow: drawn, walked on and the bounds of the trees, with its edges.
GameObject* BuildMeadow(Vector3 home) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(home);
    AddModel(ground, "Ground", {kMeadowSize, 0.0f, kMeadowSize}, {}, Color{0.35f, 0.6f, 0.3f});
    auto* floor = ground->AddComponent<BoxCollider>();
    floor->size = {kMeadowSize, 1.0f, kMeadowSize};
    floor->center = {0.0f, -0.5f, 0.0f};
    BuildEdges(ground);
    return ground;
}

// The grass plots over the meadow; each is measured from its "Ground Mesh/Ground LOD_0".
std::vector<Ref<GameObject>> BuildPlots(Vector3 home) {
    GameObject* root = GameObject::Create("Plots");
    std::vector<Ref<GameObject>> plots;
    for (int i = 0; i < kPlotsPerSide; ++i)
        for (int j = 0; j < kPlotsPerSide; ++j) {
            Vector3 centre = home + Vector3{(i + 0.5f) * kPlotSize - kMeadowSize / 2.0f, 0.0f,
                                            (j + 0.5f) * kPlotSize - kMeadowSize / 2.0f};
            GameObject* plot = Child(root, fmt::format("地块_{}_{}", i, j));
            plot->transform()->SetPosition(centre);
            GameObject* lod = Child(Child(plot, "Ground Mesh"), "Ground LOD_0", {0.0f, 0.01f, 0.0f});
            AddModel(lod, "Ground LOD_0", {kPlotSize, 0.05f, kPlotSize}, {}, Color{0.3f, 0.55f, 0.25f});
            plots.emplace_back(plot);
        }
    return plots;
}

void BuildStreaming(GameObject* player, Vector3 home) {
    GameObject* ground = BuildMeadow(home);
    GameObject* go = GameObject::Create("HideTheDisplayPlotManager");
    auto* streaming = go->AddComponent<HideTheDisplayPlotManager>();
    streaming->Player = player;
    streaming->hideTheDisplayPlots = BuildPlots(home);
    streaming->visibleDistance = 30.0f;  // plots of 20 m: the one she stands on and its neighbours
    for (const char* species : WorldTemplates::kTreeSpecies)
        streaming->TreesSpecies.push_back(Templates::Find(species));
    streaming->treeParentTransform = GameObject::Create("Trees")->transform();
    streaming->GroundTransform = ground->transform();
    streaming->playerSpawnPoint = home;
    streaming->spawnExclusionRadius = 16.0f;  // no trees on the home square
}

void BuildFlowerField(GameObject* player, Vector3 home) {
    using namespace WorldTemplates;
    GameObject* go = GameObject::Create("PlantSettingManager");
    go->transform()->SetPosition(home);
    auto* field = go->AddComponent<PlantSettingManager_Optimized>();
    field->player = player ? player->transform() : nullptr;
    field->plantTypes = {{"花朵", {Templates::Find(kRedFlower), Templates::Find(kYellowFlower)}, 0.6f},
                         {"野花", {Templates::Find(kPurpleFlower)}, 0.4f}};
    field->PlantsSaveItemList = {Templates::Find(kRed), Templates::Find(kYellow), Templates::Find(kPurple)};
    field->spawnAreaSize = {kMeadowSize, kMeadowSize};
    field->homeAreaCenter = home;
    // About 130 flowers stand within reach at this density: two passes a column show them all.
    field->maxActiveFlowersPerFrame = 20;
}

void BuildPetSpirit(GameObject* player, Vector3 home) {
    GameObject* go =
        Instantiate(WorldTemplates::kPetSpirit, home + Vector3{40.0f, 0.0f, 35.0f}, Quaternion::identity());
    if (auto* spirit = go ? go->GetComponent<PetSpirit>() : nullptr)
        spirit->player = player ? player->transform() : nullptr;
}

}  // namespace

void BuildMainWorld(const MainBattlePart& battle, const MainPlayerPart& player) {
    GameObject* girl = player.girl.Get();
    Vector3 home = HomeCenter(battle);
    BuildStreaming(girl, home);
    BuildFlowerField(girl, home);
    BuildPetSpirit(girl, home);
    GameObject::Create("WorldFloor")->AddComponent<WorldFloor>();
}
