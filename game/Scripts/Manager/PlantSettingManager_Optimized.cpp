/*
 * Scatters flowers as lightweight records and streams real objects in and out around the player.
 * Start fills allPlantsData, which owns the records, and gridMap, which files raw pointers to them
 * by cell, then starts a loop that asks CheckForUpdate whether the player has moved enough to
 * matter. UpdateVisiblePlants picks records by distance; ActivatePlant and ReturnToPool trade
 * objects with the per-template pools and keep shown_ in step. Picking up or dropping a flower
 * goes through FindRecord, which leads from an object back to its record. Because gridMap and
 * shown_ hold plain pointers, a record must leave both before it is freed.
 */
#include "Manager/PlantSettingManager_Optimized.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Items/Item.h"
#include "Items/Plant.h"
#include "engine/autosave.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"

using namespace engine;

namespace {
bool HasTemplates(const PlantSettingManager_Optimized::PlantTypeConfig& kind) {
    return !kind.templates.empty();
}

// The saved flowers in the scene (they carry the auto-save marker), for the state dump.
nlohmann::json SavedFlowers() {
    nlohmann::json out = nlohmann::json::array();
    // A flower whose marker is disabled is still listed, with "stored" false; a flower without a
    // marker is skipped.
    for (Plant* plant : GameObject::FindObjectsOfType<Plant>(true)) {
        auto* marker = plant->GetComponent<AutoSave>();
        if (!marker) continue;
        Vector3 p = plant->transform()->position();
        out.push_back(
            {{"color", plant->flowerColor}, {"position", {p.x, p.y, p.z}}, {"stored", marker->enabled()}});
    }
    return out;
}
}  // namespace

void PlantSettingManager_Optimized::Awake() {
    StateDump::Register(this, "flowers", [this] {
        return nlohmann::json{
            {"records", allPlantsData.size()}, {"shown", ShownCount()}, {"saved", SavedFlowers()}};
    });
}

void PlantSettingManager_Optimized::Start() {
    instance = this;
    // The parent must exist before InitializePlant: its clearing step sweeps the parent's
    // children, GetFromPool instantiates under it, and IsCarried compares against it.
    if (!flowersParentTransform) {
        GameObject* parent = GameObject::Create("GeneratedFlowers");
        parent->transform()->SetParent(transform(), false);
        flowersParentTransform = parent->transform();
    }
    // The records and the grid are filled before the loop starts, since its checks look flowers up
    // in that grid.
    InitializePlant();
    loadCoroutine = StartCoroutine(DynamicLoadPlants());
}

void PlantSettingManager_Optimized::OnDisable() {
    // Besides ending the loop in DynamicLoadPlants, the flag turns ReturnToPool into a no-op, so
    // no object is pooled during teardown.
    isQuitting = true;
    StopCoroutine(loadCoroutine);
}

void PlantSettingManager_Optimized::OnDestroy() {
    isQuitting = true;
    StopCoroutine(loadCoroutine);
    // Destroys the objects directly; ReturnToPool would do nothing here because isQuitting is
    // already set.
    ClearExistingPlants();
}

void PlantSettingManager_Optimized::OnApplicationQuit() {
    isQuitting = true;
}

Vector2Int PlantSettingManager_Optimized::GetGridCell(Vector3 position) const {
    // Floors instead of truncating so that cells stay equally wide across zero: with cellSize 10,
    // x = -0.5 falls in cell -1 and x = 0.5 in cell 0, where truncation would put both in cell 0.
    return {Mathf::FloorToInt(position.x / cellSize), Mathf::FloorToInt(position.z / cellSize)};
}

bool PlantSettingManager_Optimized::IsValidSpawnPosition(Vector3 position) const {
    // False strictly inside the home rectangle, whose y size runs along the z axis. With size 30
    // by 30 around the origin, (14, 14) is refused, while (15, 0) on the edge and (14, 20) beside
    // it are accepted.
    return !(std::fabs(position.x - homeAreaCenter.x) < homeAreaSize.x / 2.0f &&
             std::fabs(position.z - homeAreaCenter.z) < homeAreaSize.y / 2.0f);
}

void PlantSettingManager_Optimized::ClearExistingPlants() {
    // Going through the records also reaches flowers that have been moved out from under the
    // flower parent, which the sweep over its children below would miss.
    for (auto& data : allPlantsData) {
        if (data->instance) Destroy(data->instance.Get());
        data->instance.Reset();
    }
    for (auto& [plantTemplate, queue] : plantPools)
        for (auto& go : queue)
            if (go) Destroy(go.Get());
    plantPools.clear();
    if (flowersParentTransform)
        for (Transform* child : flowersParentTransform->children()) Destroy(child->gameObject());
    // All three containers are emptied together: shown_ and gridMap point into the records that
    // allPlantsData owns, and an entry left behind would dangle.
    shown_.clear();
    allPlantsData.clear();
    gridMap.clear();
}

void PlantSettingManager_Optimized::InitializePlant() {
    ClearExistingPlants();
    if (plantTypes.empty()) {
        Log::Error("未配置植物类型！请在Inspector中设置plantTypes");
        return;
    }
    if (std::none_of(plantTypes.begin(), plantTypes.end(), HasTemplates)) {
        Log::Error("所有植物类型都没有分配预制体！");
        return;
    }
    Vector3 centre = transform()->position();
    // The attempts are capped at twice the wanted number, so a home area covering most of the
    // field cannot keep the loop running forever. With 1000 flowers it makes at most 2000 draws
    // and may end with fewer records than asked for.
    for (int attempt = 0; attempt < 2 * numberOfFlowers; ++attempt) {
        if (static_cast<int>(allPlantsData.size()) >= numberOfFlowers) break;
        Vector3 p{centre.x + Random::Range(-spawnAreaSize.x / 2.0f, spawnAreaSize.x / 2.0f), centre.y,
                  centre.z + Random::Range(-spawnAreaSize.y / 2.0f, spawnAreaSize.y / 2.0f)};
        if (!IsValidSpawnPosition(p)) continue;
        CreatePlantData(p);
    }
}

bool PlantSettingManager_Optimized::CreatePlantData(Vector3 position) {
    const Template* plantTemplate = GetRandomPlantTemplate();
    // Nothing has been stored yet at this point, so a failed draw leaves the grid and the record
    // list as they were.
    if (!plantTemplate) return false;
    float s = Random::Range(scaleRange.x, scaleRange.y);
    float yaw = Random::Range(0.0f, 360.0f);
    auto data = std::make_unique<PlantData>();
    data->position = position;
    data->rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
    data->scale = {s, s, s};
    data->plantTemplate = plantTemplate;
    data->gridCell = GetGridCell(position);
    // The raw pointer is filed before the move, which empties data. It stays valid afterwards
    // because the record lives on the heap, and growth of allPlantsData moves the owning pointers,
    // not the record.
    gridMap[data->gridCell].push_back(data.get());
    allPlantsData.push_back(std::move(data));
    return true;
}

const Template* PlantSettingManager_Optimized::GetRandomPlantTemplate() const {
    if (plantTypes.empty()) {
        Log::Error("植物类型配置为空！");
        return nullptr;
    }
    // Weights are relative and need not add up to 1. Kinds without templates are left out of this
    // sum and of the walk below alike; if the two differed, r could point past the last usable
    // kind.
    float total = 0.0f;
    for (auto& kind : plantTypes)
        if (HasTemplates(kind)) total += kind.percentage;
    if (total <= 0.0f) {
        Log::Error("所有植物类型的百分比总和为0！");
        return nullptr;
    }
    float r = Random::Range(0.0f, total);
    float running = 0.0f;
    for (auto& kind : plantTypes) {
        if (!HasTemplates(kind)) continue;
        // Walks the running sum until it reaches r. With weights 0.5, 0.3 and 0.2 and r = 0.6, the
        // first sum 0.5 is too small and the second, 0.8, selects the second kind; one of its
        // templates is then drawn.
        running += kind.percentage;
        if (r <= running)
            return kind
                .templates[static_cast<size_t>(Random::Range(0, static_cast<int>(kind.templates.size())))];
    }
    // Rounding left r just above the last sum.
    return std::find_if(plantTypes.begin(), plantTypes.end(), HasTemplates)->templates.front();
}

Routine PlantSettingManager_Optimized::DynamicLoadPlants() {
    WaitForSeconds wait(updateInterval);
    while (!isQuitting) {
        CheckForUpdate();
        co_await wait;
    }
}

void PlantSettingManager_Optimized::CheckForUpdate() {
    if (!player) return;
    Vector3 p = player->position();
    Vector2Int cell = GetGridCell(p);
    // Either condition is enough for an update. Going from x = 9.9 to 10.1 changes the cell after
    // a tiny step, while inside one cell she has to get 3 units from the last update point, at the
    // default threshold. lastPlayerCell starts at INT_MAX so that the first check in the field
    // goes through.
    if (cell == lastPlayerCell && Vector3::Distance(p, lastPlayerPosition) < updateDistanceThreshold) return;
    lastPlayerCell = cell;
    lastPlayerPosition = p;
    UpdateVisiblePlants(cell);
}

bool PlantSettingManager_Optimized::IsCarried(const PlantData& data) const {
    // Carried means an Item whose parent is something other than the flower parent. Such a flower
    // is kept out of the pool however far its record lies, or it would vanish from whoever holds
    // it. An object with no parent at all does not count as carried.
    GameObject* go = data.instance.Get();
    if (!go || !go->GetComponent<Item>()) return false;
    Transform* parent = go->transform()->parent();
    return parent && parent != flowersParentTransform.Get();
}

void PlantSettingManager_Optimized::UpdateVisiblePlants(Vector2Int playerCell) {
    if (!player) return;
    const Vector3 p = player->position();
    // Distances are compared squared, which saves a square root per flower: 40 units become a
    // limit of 1600. Height counts too, since the whole vector is measured.
    const float limit = preloadDistance * preloadDistance;
    // Rounded up so that the square of cells covers the full radius wherever she stands in her own
    // cell: 40 / 10 gives 4 cells each way, a 9 by 9 block, and a radius of 41 would give 5.
    const int n = Mathf::CeilToInt(preloadDistance / cellSize);
    // Stamping a record with this number marks it as a member of showSet without searching the
    // vector. Counting starts at 1, so a new record's 0 does not match the first update.
    const unsigned pass = ++updateCount_;
    std::vector<PlantData*> showSet, hideSet;
    for (int dx = -n; dx <= n; ++dx) {
        for (int dz = -n; dz <= n; ++dz) {
            // A player at the edge of int's cells (far beyond the field) finds no flowers there.
            auto cell = gridMap.find(
                Vector2Int{Mathf::AddClamped(playerCell.x, dx), Mathf::AddClamped(playerCell.y, dz)});
            if (cell == gridMap.end()) continue;
            for (PlantData* data : cell->second) {
                if ((data->position - p).sqrMagnitude() <= limit) {
                    data->shownInUpdate = pass;
                    showSet.push_back(data);
                } else if (data->instance) {
                    hideSet.push_back(data);
                }
            }
        }
        // These passes run once per column, over what the columns so far have collected.
        for (PlantData* data : hideSet)
            if (!IsCarried(*data)) ReturnToPool(*data);
        // ReturnToPool erases from shown_, so the loop walks a copy; iterating shown_ itself would
        // use invalidated iterators.
        std::vector<PlantData*> shownNow = shown_;
        for (PlantData* data : shownNow)
            if (data->shownInUpdate != pass && !IsCarried(*data)) ReturnToPool(*data);
        int activated = 0;
        for (PlantData* data : showSet) {
            if (activated >= maxActiveFlowersPerFrame) break;
            if (data->instance) continue;
            ActivatePlant(*data);
            ++activated;
        }
    }
}

GameObject* PlantSettingManager_Optimized::GetFromPool(const Template* plantTemplate) {
    auto& queue = plantPools[plantTemplate];
    // A pooled object may have been destroyed since it was queued. Dead references are dropped
    // until a live one turns up, and a new object is instantiated when the queue runs out.
    while (!queue.empty()) {
        Ref<GameObject> go = queue.front();
        queue.pop_front();
        if (go) return go.Get();
    }
    return plantTemplate ? Instantiate(*plantTemplate, flowersParentTransform.Get()) : nullptr;
}

void PlantSettingManager_Optimized::ActivatePlant(PlantData& data) {
    GameObject* go = GetFromPool(data.plantTemplate);
    // Without an object the record keeps an empty instance and stays out of shown_, so a later
    // update can try it again.
    if (!go) return;
    // Shown flowers take their record's turn too, so the field does not repeat one pose.
    go->transform()->SetPositionAndRotation(data.position, data.rotation);
    // A pooled object still has the scale of the record it served before, so pose and scale are
    // both overwritten before it becomes active.
    go->transform()->SetLocalScale(data.scale);
    go->SetActive(true);
    data.instance = go;
    std::erase(shown_, &data);  // a record whose object was removed elsewhere is listed once
    shown_.push_back(&data);
}

void PlantSettingManager_Optimized::ReturnToPool(PlantData& data) {
    if (isQuitting) return;
    // Erased before the object is looked at, so a record whose object was destroyed elsewhere
    // leaves the list as well.
    std::erase(shown_, &data);
    GameObject* go = data.instance.Get();
    if (!go) return;
    go->SetActive(false);
    auto& queue = plantPools[data.plantTemplate];
    // The limit applies to each template separately. At the default of 200, an object returned to
    // a queue that already holds 200 entries is destroyed instead of stored.
    if (static_cast<int>(queue.size()) < maxPoolSize)
        queue.emplace_back(go);
    else
        Destroy(go);
    data.instance.Reset();
}

PlantSettingManager_Optimized::PlantData* PlantSettingManager_Optimized::FindRecord(const GameObject* go) {
    // Records that are out of view hold an empty instance, so null is turned away before the
    // comparison. The search is linear over all records, which suits single pick-ups and drops
    // rather than per-frame use.
    if (!go) return nullptr;
    for (auto& data : allPlantsData)
        if (data->instance == go) return data.get();
    return nullptr;
}

void PlantSettingManager_Optimized::UnlinkFromCell(PlantData* data) {
    // Looks the record up under its stored gridCell, so this has to run before that field changes.
    // A cell that becomes empty is removed, which keeps abandoned cells from piling up in the map.
    auto cell = gridMap.find(data->gridCell);
    if (cell == gridMap.end()) return;
    std::erase(cell->second, data);
    if (cell->second.empty()) gridMap.erase(cell);
}

void PlantSettingManager_Optimized::RemovePlant(GameObject* flowerInstance) {
    PlantData* data = FindRecord(flowerInstance);
    if (!data) return;  // none, or a saved flower
    // The pointers in the grid and in shown_ go first, because erase_if frees the record. The
    // object itself is not destroyed here.
    UnlinkFromCell(data);
    std::erase(shown_, data);
    std::erase_if(allPlantsData, [data](const auto& d) { return d.get() == data; });
}

void PlantSettingManager_Optimized::OnFlowerDropped(GameObject* flowerObject, Vector3 newPosition) {
    PlantData* data = FindRecord(flowerObject);
    if (!data) {
        Log::Warning("[PlantSettingManager] 找不到花的记录: " +
                     (flowerObject ? flowerObject->name() : "null"));
        return;
    }
    // Unlinked under the old cell before gridCell is overwritten, then filed under the new one. If
    // the flower is later pooled and shown again, it appears where it was dropped, with its
    // original rotation and scale.
    UnlinkFromCell(data);
    data->position = newPosition;
    data->gridCell = GetGridCell(newPosition);
    gridMap[data->gridCell].push_back(data);
    Log::Info(fmt::format("[PlantSettingManager] 花 {} 移动到 ({}, {}, {})", flowerObject->name(),
                          newPosition.x, newPosition.y, newPosition.z));
}

std::string PlantSettingManager_Optimized::GetPlantTypeName(const Template* plantTemplate) const {
    // Matches templates by pointer, not by name, and the first kind that lists the template wins.
    for (auto& kind : plantTypes)
        if (std::find(kind.templates.begin(), kind.templates.end(), plantTemplate) != kind.templates.end())
            return kind.typeName;
    return "未知";
}

GameObject* PlantSettingManager_Optimized::CreateSaveFlower(const std::string& colorName, Vector3 position,
                                                            float scale, bool isWere) {
    GameObject* made = nullptr;
    for (const Template* saveTemplate : PlantsSaveItemList) {
        // Null entries are skipped, and a colour that no template is named after makes the
        // function return null.
        if (!saveTemplate || saveTemplate->name != colorName) continue;
        GameObject* go = Instantiate(*saveTemplate, position, Quaternion::identity());
        if (!go) continue;
        // Put down outside the wild it belongs to the auto-save set; in the wild it lasts the visit.
        if (auto* marker = go->GetComponent<AutoSave>()) marker->SetEnabled(isWere);
        go->transform()->SetLocalScale({scale, scale, scale});
        made = go;
    }
    return made;
}

int PlantSettingManager_Optimized::ShownCount() const {
    // shown_ may still list records whose object was destroyed or switched off elsewhere, so each
    // one is checked before it counts.
    int count = 0;
    for (PlantData* data : shown_)
        if (data->instance && data->instance->activeSelf()) ++count;
    return count;
}
