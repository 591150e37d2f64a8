#pragma once
// The flower field of scene "Main": at start it decides where each of a thousand flowers stands and
// of which kind, keeps those decisions as light records on a grid, and shows real flower objects
// only near the player, taken from per-template pools and given back as she moves on. It also makes
// the saved flowers that carried flowers become when they are put down. The field itself is not
// saved: every load of the scene scatters it anew.
#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"

class PlantSettingManager_Optimized : public engine::Component {
  public:
    // One kind of plant; a kind without templates takes no part in the draw.
    struct PlantTypeConfig {
        std::string typeName = "花朵";
        std::vector<const engine::Template*> templates;
        float percentage = 0.5f;  // relative weight
    };
    // One scattered flower.
    struct PlantData {
        engine::Vector3 position{};
        engine::Quaternion rotation{};
        engine::Vector3 scale{1, 1, 1};
        const engine::Template* plantTemplate = nullptr;
        engine::Ref<engine::GameObject> instance;  // the object showing it now, if any
        engine::Vector2Int gridCell{};
        unsigned shownInUpdate = 0;  // the update whose show set holds it
    };

    static inline engine::Ref<PlantSettingManager_Optimized> instance;

    std::vector<const engine::Template*> PlantsSaveItemList;  // one per colour, named by the colour
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> flowersParentTransform;
    std::vector<PlantTypeConfig> plantTypes;
    int numberOfFlowers = 1000;
    engine::Vector2 spawnAreaSize{400, 400};
    engine::Vector2 scaleRange{0.8f, 1.2f};
    engine::Vector2 homeAreaSize{30, 30};
    engine::Vector3 homeAreaCenter{};
    float viewDistance = 30.0f;  // not read
    float preloadDistance = 40.0f;
    float cellSize = 10.0f;
    float updateInterval = 0.2f;
    float updateDistanceThreshold = 3.0f;
    int maxActiveFlowersPerFrame = 10;
    int maxPoolSize = 200;
    std::vector<std::unique_ptr<PlantData>> allPlantsData;
    std::map<engine::Vector2Int, std::vector<PlantData*>> gridMap;
    std::map<const engine::Template*, std::deque<engine::Ref<engine::GameObject>>> plantPools;
    engine::Vector2Int lastPlayerCell{INT_MAX, INT_MAX};
    engine::Vector3 lastPlayerPosition{};
    engine::RoutineHandle loadCoroutine;
    bool isQuitting = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void InitializePlant();
    void ClearExistingPlants();
    bool CreatePlantData(engine::Vector3 position);
    const engine::Template* GetRandomPlantTemplate() const;
    engine::Routine DynamicLoadPlants();
    // One streaming check: an update when the player changed cell or moved far enough since the last.
    void CheckForUpdate();
    void UpdateVisiblePlants(engine::Vector2Int playerCell);
    void ActivatePlant(PlantData& data);
    void ReturnToPool(PlantData& data);
    engine::GameObject* GetFromPool(const engine::Template* plantTemplate);
    bool IsCarried(const PlantData& data) const;
    engine::Vector2Int GetGridCell(engine::Vector3 position) const;

    engine::GameObject* CreateSaveFlower(const std::string& colorName, engine::Vector3 position, float scale,
                                         bool isWere);
    void RemovePlant(engine::GameObject* flowerInstance);
    void OnFlowerDropped(engine::GameObject* flowerObject, engine::Vector3 newPosition);
    bool IsValidSpawnPosition(engine::Vector3 position) const;
    std::string GetPlantTypeName(const engine::Template* plantTemplate) const;

    int ShownCount() const;

  private:
    PlantData* FindRecord(const engine::GameObject* go);
    void UnlinkFromCell(PlantData* data);
    std::vector<PlantData*> shown_;  // records that have an instance, in activation order
    unsigned updateCount_ = 0;
};
