#pragma once
// The dig grid: a rectangle of ground in the wild cut into square cells. It counts strikes, breaks
// a cell after its need, forgets strikes after a pause and brings broken cells back after a while.
// It draws, spawns and saves nothing; each cell's level grows in square rings away from the origin.
#include <map>
#include <vector>

#include "Dig/DigBlockData.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class DigManager : public engine::Component {
  public:
    engine::Vector3 areaCenter{};
    float areaWidth = 30.0f;   // along x
    float areaHeight = 30.0f;  // along z
    float blockSize = 3.0f;
    float blockGap = 0.5f;  // inner border of a cell, read only by the pointer variant
    float respawnTime = 50.0f;
    float hitTimeout = 5.0f;
    float updateInterval = 0.1f;
    float ordinarySize = 15.0f;  // outer bound of the level-0 ring
    float mediumSize = 30.0f;    // outer bound of the level-1 ring

    std::map<engine::Vector2Int, DigBlockData> digBlocks;
    std::vector<DigBlockData*> activeBlocks;  // creation order: column by column, rows inside
    engine::Ref<engine::Camera> playerCamera;
    float lastUpdateTime = 0.0f;
    int gridWidth = 0, gridHeight = 0;
    engine::Vector3 areaStartPos{};
    float validBlockSize = 0.0f;
    float halfAreaWidth = 0.0f, halfAreaHeight = 0.0f;
    int totalDiggedBlocks = 0;
    int currentAvailableBlocks = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // What the dig command calls on one strike.
    bool IsPointInDigArea(engine::Vector3 point) const;
    engine::Vector2Int WorldToGridPosition(engine::Vector3 worldPos) const;
    DigBlockData* GetBlockAt(engine::Vector2Int gridPos);
    // True only when this strike broke the cell under the point.
    bool TakeDamage(engine::Vector3 hitPosition, int damage);

    void InitializeSystem();
    void CacheCommonCalculations();
    void CreateDigBlocks();
    bool ProcessBlockAttack(DigBlockData& block, int damage);
    void CompleteDigging(DigBlockData& block);
    void ResetBlock(DigBlockData& block);
    void UpdateBlockStates();
    int CalculateBlockLevel(engine::Vector3 worldPos) const;
    int GetTotalDiggedBlocks() const { return totalDiggedBlocks; }
    int GetCurrentAvailableBlocks() const { return currentAvailableBlocks; }
    int GetTotalBlocks() const { return static_cast<int>(activeBlocks.size()); }
    float GetDigProgress() const;
    void ResetAllBlocks();
    void OnBlockDigged(DigBlockData& /*block*/) {}

    // The pointer-driven variant: a camera ray through a screen point meets the area's plane, and a
    // point inside a cell's inner square counts one strike. Nothing in the game calls it.
    void HandleRaycast(engine::Vector3 screenPoint);
    DigBlockData* GetBlockFromRay(const engine::Ray& ray);
    bool IsPointInArea(engine::Vector3 point) const;
    bool IsPointInBlockValidArea(engine::Vector3 point, const DigBlockData& block) const;
    engine::Vector2Int WorldToGrid(engine::Vector3 point) const;
    void ProcessBlockHit(DigBlockData& block);

  private:
    static float Now();
};
