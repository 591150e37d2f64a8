#pragma once
// Keeps scene "Main" light: shows only the ground plots near the player, scatters the trees at random
// over the ground when the scene starts and then shows only the trees near the player. Nothing of
// it is saved: every load places a new set of trees.
#include <optional>
#include <string>
#include <vector>

#include "Data/PlotData.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/scene.h"

class HideTheDisplayPlotManager : public engine::Component {
  public:
    static constexpr const char* kMeasurePath = "Ground Mesh/Ground LOD_0";
    static constexpr int kPositionTries = 30;

    engine::Ref<engine::GameObject> Player;
    std::vector<engine::Ref<engine::GameObject>> hideTheDisplayPlots;
    float visibleDistance = 25.0f;
    int totalPlantCount = 50;
    std::vector<float> plantPercentages;  // per species, in percent
    bool autoCalculatePercentages = true;
    float minDistanceBetweenPlants = 2.0f;
    engine::Vector3 playerSpawnPoint{};
    float spawnExclusionRadius = 5.0f;
    std::vector<const engine::Template*> TreesSpecies;
    std::vector<engine::Ref<engine::GameObject>> addAllTrees;
    engine::Ref<engine::Transform> treeParentTransform;
    engine::Ref<engine::Transform> GroundTransform;
    float treeVisibleDistance = 50.0f;
    float updateInterval = 0.5f;
    float lastUpdateTime = 0.0f;
    float updateTreeInterval = 1.0f;
    float lastUpdateTreeTime = 0.0f;
    std::vector<PlotData> plotDataList;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializePlotData();
    void InitializePlots();
    void InitializeTrees();
    void InitialShowTrees();
    void UpdateOptimizedPlots();
    void UpdateTrees();

    // Shares in percent, one per species; empty when the shares sum to nothing (no trees then).
    std::vector<float> GetPlantPercentages();
    // Trees per species, adding up to exactly `totalPlantCount`.
    std::vector<int> CalculatePlantCounts(const std::vector<float>& percentages) const;
    engine::Bounds GetGroundBounds() const;
    void GeneratePlantsRandomly(const std::vector<int>& counts, const engine::Bounds& bounds);
    // A free spot at height 0 inside the bounds, or none when every try failed.
    std::optional<engine::Vector3> GetValidRandomPosition(const engine::Bounds& bounds,
                                                          const std::vector<engine::Vector3>& used) const;

    // Maintenance: remove every placed tree; remove them and place a new set.
    void ClearAllPlants();
    void RegeneratePlants();

    int PlotsShown() const;
    int TreesShown() const;

  private:
    static bool Within(engine::Vector3 a, engine::Vector3 b, float limit) {
        return (a - b).sqrMagnitude() <= limit * limit;
    }
    static engine::GameObject* FirstChild(const engine::Ref<engine::GameObject>& tree);
    // True, with `last` stamped, once `interval` seconds of game time have passed since `last`.
    static bool Due(float& last, float interval);
};
