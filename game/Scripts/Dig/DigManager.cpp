/*
 * Builds the grid at Start, applies strikes to its cells and lets Update restore them over time. A
 * strike goes from world point to grid key to cell, then through ProcessBlockAttack, where the dig
 * command and the pointer variant meet. The map owns the cells and activeBlocks points into it, so
 * both must be rebuilt together. currentAvailableBlocks is kept in step by CompleteDigging and
 * ResetBlock rather than recounted.
 */
#include "Dig/DigManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/report.h"
#include "engine/time.h"

using namespace engine;

float DigManager::Now() {
    return static_cast<float>(Time::time);
}

void DigManager::Awake() {
    // The callback reads the counters when it is invoked, so it reports current values although it
    // is registered before the grid exists.
    StateDump::Register(this, "dig", [this] {
        return nlohmann::json{{"cells", GetTotalBlocks()},
                              {"available", currentAvailableBlocks},
                              {"broken", GetTotalBlocks() - currentAvailableBlocks},
                              {"totalDug", totalDiggedBlocks}};
    });
}

void DigManager::Start() {
    InitializeSystem();
}

void DigManager::InitializeSystem() {
    playerCamera = Camera::main();
    if (!playerCamera) playerCamera = FindObjectOfType<Camera>();
    // Rounds up so the cells cover the whole area: a width of 10 with size 3 gives 4 columns, the
    // last reaching past the edge.
    gridWidth = Mathf::CeilToInt(areaWidth / blockSize);
    gridHeight = Mathf::CeilToInt(areaHeight / blockSize);
    CacheCommonCalculations();
    CreateDigBlocks();
    // Must follow CreateDigBlocks, since the total is the size of activeBlocks.
    currentAvailableBlocks = GetTotalBlocks();
}

void DigManager::CacheCommonCalculations() {
    halfAreaWidth = areaWidth / 2.0f;
    halfAreaHeight = areaHeight / 2.0f;
    areaStartPos = {areaCenter.x - halfAreaWidth, areaCenter.y, areaCenter.z - halfAreaHeight};
    validBlockSize = blockSize - blockGap;
}

void DigManager::CreateDigBlocks() {
    digBlocks.clear();
    activeBlocks.clear();
    for (int i = 0; i < gridWidth; ++i) {
        for (int j = 0; j < gridHeight; ++j) {
            // The centre is half a cell in from the corner: with width 30, size 3 and the area at
            // 0, column 0 lies at x = -13.5.
            Vector3 center{
                areaCenter.x - areaWidth / 2.0f + blockSize * static_cast<float>(i) + blockSize / 2.0f,
                areaCenter.y,
                areaCenter.z - areaHeight / 2.0f + blockSize * static_cast<float>(j) + blockSize / 2.0f};
            Vector2Int key{i, j};
            auto [it, added] =
                digBlocks.insert_or_assign(key, DigBlockData(center, key, CalculateBlockLevel(center)));
            // std::map does not move its elements on insertion, so these pointers hold until
            // digBlocks is cleared or the cell is erased.
            activeBlocks.push_back(&it->second);
        }
    }
}

int DigManager::CalculateBlockLevel(Vector3 worldPos) const {
    // Square rings round the world origin, where the home stands.
    float d = std::max(std::fabs(worldPos.x), std::fabs(worldPos.z));
    if (d <= ordinarySize) return 0;
    if (d <= mediumSize) return 1;
    return 2;
}

bool DigManager::IsPointInDigArea(Vector3 point) const {
    return point.x >= areaCenter.x - areaWidth / 2.0f && point.x <= areaCenter.x + areaWidth / 2.0f &&
           point.z >= areaCenter.z - areaHeight / 2.0f && point.z <= areaCenter.z + areaHeight / 2.0f;
}

Vector2Int DigManager::WorldToGridPosition(Vector3 worldPos) const {
    // Inverse of the centre formula: with the same 30 by 3 grid, x = -13.5 gives 1.5 / 3 = 0.5,
    // floored to column 0.
    return {Mathf::FloorToInt((worldPos.x - (areaCenter.x - areaWidth / 2.0f)) / blockSize),
            Mathf::FloorToInt((worldPos.z - (areaCenter.z - areaHeight / 2.0f)) / blockSize)};
}

DigBlockData* DigManager::GetBlockAt(Vector2Int gridPos) {
    auto it = digBlocks.find(gridPos);
    return it == digBlocks.end() ? nullptr : &it->second;
}

bool DigManager::TakeDamage(Vector3 hitPosition, int damage) {
    if (!IsPointInDigArea(hitPosition)) return false;
    DigBlockData* block = GetBlockAt(WorldToGridPosition(hitPosition));
    // The null check matters on the far border: x = 15 passes the inclusive area test but maps to
    // column 10, while the keys end at 9.
    return block && ProcessBlockAttack(*block, damage);
}

bool DigManager::ProcessBlockAttack(DigBlockData& block, int damage) {
    if (!block.isAvailable) return false;
    // Each counted strike restarts the hitTimeout pause that UpdateBlockStates measures.
    block.lastHitTime = Now();
    block.currentHits += damage;
    block.isBeingDug = true;
    // With a need of 3 and damage 1, the first two strikes return false and the third breaks the
    // cell.
    if (block.requiredHits - block.currentHits > 0) return false;
    CompleteDigging(block);
    return true;
}

void DigManager::CompleteDigging(DigBlockData& block) {
    block.isAvailable = false;
    block.isBeingDug = false;
    block.lastDigTime = Now();
    ++totalDiggedBlocks;
    --currentAvailableBlocks;
}

void DigManager::ResetBlock(DigBlockData& block) {
    block.Reset();
    // Undoes the decrement in CompleteDigging, so call this only for a broken cell;
    // totalDiggedBlocks keeps its count.
    ++currentAvailableBlocks;
}

void DigManager::Update() {
    // Limits the sweep over all cells to one per updateInterval, so respawns and timeouts can come
    // up to about that much late.
    if (Now() - lastUpdateTime < updateInterval) return;
    UpdateBlockStates();
    lastUpdateTime = Now();
}

void DigManager::UpdateBlockStates() {
    const float now = Now();
    for (DigBlockData* block : activeBlocks) {
        if (!block->isAvailable) {
            if (now - block->lastDigTime >= respawnTime) ResetBlock(*block);
        } else if (block->isBeingDug && now - block->lastHitTime >= hitTimeout) {
            block->currentHits = 0;  // the same need counts again from the start
            block->isBeingDug = false;
        }
    }
}

// Counts breaks, not distinct cells, so it can pass 1: 150 breaks on 100 cells give 1.5.
float DigManager::GetDigProgress() const {
    return GetTotalBlocks() == 0
               ? 0.0f
               : static_cast<float>(totalDiggedBlocks) / static_cast<float>(GetTotalBlocks());
}

void DigManager::ResetAllBlocks() {
    // Calls Reset directly, not ResetBlock, because whole cells are included and would be added to
    // the available count again.
    for (DigBlockData* block : activeBlocks) block->Reset();
    totalDiggedBlocks = 0;
    currentAvailableBlocks = GetTotalBlocks();
}

void DigManager::HandleRaycast(Vector3 screenPoint) {
    if (!playerCamera) return;
    if (DigBlockData* block = GetBlockFromRay(playerCamera->ScreenPointToRay(screenPoint)))
        ProcessBlockHit(*block);
}

DigBlockData* DigManager::GetBlockFromRay(const Ray& ray) {
    // Where the ray meets the horizontal plane through the area's centre.
    if (std::fabs(ray.direction.y) < 1e-6f) return nullptr;
    float distance = (areaStartPos.y - ray.origin.y) / ray.direction.y;
    // A negative distance means the plane lies behind the ray's origin.
    if (distance < 0.0f) return nullptr;
    Vector3 point = ray.GetPoint(distance);
    if (!IsPointInArea(point)) return nullptr;
    DigBlockData* block = GetBlockAt(WorldToGrid(point));
    return block && IsPointInBlockValidArea(point, *block) ? block : nullptr;
}

// The pointer variant's tests are the dig command's, on the same rectangle and grid.
bool DigManager::IsPointInArea(Vector3 point) const {
    return IsPointInDigArea(point);
}

bool DigManager::IsPointInBlockValidArea(Vector3 point, const DigBlockData& block) const {
    // The gap is split between both sides: 3 - 0.5 = 2.5, so a point counts up to 1.25 from the
    // centre on either axis.
    float half = validBlockSize / 2.0f;
    return std::fabs(point.x - block.worldPosition.x) <= half &&
           std::fabs(point.z - block.worldPosition.z) <= half;
}

Vector2Int DigManager::WorldToGrid(Vector3 point) const {
    return WorldToGridPosition(point);
}

void DigManager::ProcessBlockHit(DigBlockData& block) {
    ProcessBlockAttack(block, 1);
}
