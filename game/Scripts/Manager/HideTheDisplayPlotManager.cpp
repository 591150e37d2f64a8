/*
 * Shows and hides ground plots and trees by their distance to the player, after scattering the
 * trees over the ground. Start runs its four steps in a fixed order: the plot list must be filled
 * before the plots are switched, and the trees placed before their first visibility pass. Update
 * then repeats both passes, each on its own timer. Hiding a tree switches off its first child
 * only; the placed object stays in addAllTrees, which the visibility passes, the counters and the
 * cleanup share.
 */
#include "Manager/HideTheDisplayPlotManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/report.h"
#include "engine/time.h"

using namespace engine;

void HideTheDisplayPlotManager::Awake() {
    // The counts are taken whenever the lambda runs, so they follow the lists as they change;
    // treesPlaced skips references that no longer hold an object.
    StateDump::Register(this, "world", [this] {
        int placed = 0;
        for (auto& tree : addAllTrees)
            if (tree) ++placed;
        return nlohmann::json{{"plots", plotDataList.size()},
                              {"plotsShown", PlotsShown()},
                              {"treesPlaced", placed},
                              {"treesShown", TreesShown()}};
    });
}

void HideTheDisplayPlotManager::Start() {
    InitializePlotData();
    InitializePlots();
    InitializeTrees();
    InitialShowTrees();
}

void HideTheDisplayPlotManager::Update() {
    UpdateOptimizedPlots();
    UpdateTrees();
}

void HideTheDisplayPlotManager::InitializePlotData() {
    // Emptied first, so a second call rebuilds the list instead of doubling it.
    plotDataList.clear();
    for (auto& plot : hideTheDisplayPlots) {
        if (!plot) continue;
        // Distances are measured to this child, not to the plot's root. A plot without it stays
        // out of plotDataList, so the later passes leave it as the scene has it.
        if (Transform* measure = plot->transform()->Find(kMeasurePath))
            plotDataList.emplace_back(plot.Get(), measure);
        else
            Log::Warning("在 " + plot->name() + " 中找不到 'Ground Mesh/Ground LOD_0' 子对象");
    }
}

void HideTheDisplayPlotManager::InitializePlots() {
    if (!Player) return;
    Vector3 p = Player->transform()->position();
    for (auto& plot : plotDataList)
        if (plot.rootObject && plot.measureTransform)
            plot.rootObject->SetActive(Within(plot.measureTransform->position(), p, visibleDistance));
}

bool HideTheDisplayPlotManager::Due(float& last, float interval) {
    // With an interval of 0.5 and last at 10.0, a call at 10.3 returns false and one at 10.6
    // returns true. The stamp becomes 10.6, not 10.5, so the next pass is due at 11.1: late frames
    // shift the schedule and are not caught up.
    float now = static_cast<float>(Time::time);
    if (now - last < interval) return false;
    last = now;
    return true;
}

void HideTheDisplayPlotManager::UpdateOptimizedPlots() {
    // Due is asked first, so the stamp is renewed even while there is no player.
    if (!Due(lastUpdateTime, updateInterval) || !Player) return;
    Vector3 p = Player->transform()->position();
    for (auto& plot : plotDataList) {
        if (!plot.rootObject || !plot.measureTransform) continue;
        bool show = Within(plot.measureTransform->position(), p, visibleDistance);
        // SetActive is called only when the state changes, so a pass over plots that stay as they
        // are costs just the distance checks.
        if (plot.rootObject->activeSelf() != show) plot.rootObject->SetActive(show);
    }
}

// Gives null for a missing tree and for one without children; callers skip both.
GameObject* HideTheDisplayPlotManager::FirstChild(const Ref<GameObject>& tree) {
    if (!tree || tree->transform()->childCount() == 0) return nullptr;
    return tree->transform()->GetChild(0)->gameObject();
}

void HideTheDisplayPlotManager::InitialShowTrees() {
    if (!Player) {
        Log::Warning("[HideTheDisplayPlotManager] Player 未设置，跳过树木的显示");
        return;
    }
    Vector3 p = Player->transform()->position();
    for (auto& tree : addAllTrees)
        if (GameObject* child = FirstChild(tree))
            child->SetActive(Within(child->transform()->position(), p, treeVisibleDistance));
}

void HideTheDisplayPlotManager::UpdateTrees() {
    if (!Due(lastUpdateTreeTime, updateTreeInterval) || !Player) return;
    Vector3 p = Player->transform()->position();
    for (auto& tree : addAllTrees) {
        GameObject* child = FirstChild(tree);
        if (!child) continue;
        bool show = Within(tree->transform()->position(), p, treeVisibleDistance);
        if (child->activeSelf() != show) child->SetActive(show);
    }
}

void HideTheDisplayPlotManager::InitializeTrees() {
    if (TreesSpecies.empty()) {
        Log::Warning("TreesSpecies列表为空，无法生成植物");
        return;
    }
    if (!GroundTransform) {
        Log::Error("GroundTransform未设置，无法确定生成范围");
        return;
    }
    std::vector<float> shares = GetPlantPercentages();
    if (shares.empty()) return;
    GeneratePlantsRandomly(CalculatePlantCounts(shares), GetGroundBounds());
}

// Equal shares overwrite the plantPercentages member, whereas scaled ones go into a copy and leave
// the member as set. Shares of 30, 30 and 60 sum to 120 and come back as 25, 25 and 50.
std::vector<float> HideTheDisplayPlotManager::GetPlantPercentages() {
    const size_t n = TreesSpecies.size();
    if (n == 0) return {};
    if (autoCalculatePercentages || plantPercentages.size() != n) {
        plantPercentages.assign(n, 100.0f / static_cast<float>(n));
        return plantPercentages;
    }
    float sum = std::accumulate(plantPercentages.begin(), plantPercentages.end(), 0.0f);
    if (std::fabs(sum - 100.0f) <= 0.1f) return plantPercentages;
    // Written as a negation so that a sum that is not a number also ends here; it would pass a
    // plain test for zero or less.
    if (!(sum > 0.0f)) {
        // Shares that sum to nothing cannot be scaled to 100 %.
        Log::Warning(fmt::format("植物百分比总和为 {}%，无法分配，不生成植物", sum));
        return {};
    }
    Log::Warning(fmt::format("植物百分比总和为 {}%，将自动调整为100%", sum));
    std::vector<float> scaled;
    for (float share : plantPercentages) scaled.push_back(share * 100.0f / sum);
    return scaled;
}

std::vector<int> HideTheDisplayPlotManager::CalculatePlantCounts(
    const std::vector<float>& percentages) const {
    std::vector<int> counts;
    // Trees not yet handed out. It never falls below 0, which also keeps the range of the clamp
    // below valid when totalPlantCount is negative.
    int left = std::max(0, totalPlantCount);
    for (size_t i = 0; i + 1 < percentages.size(); ++i) {
        // Rounded counts may add up past the total; each takes at most what is left.
        int count = Mathf::RoundToInt(percentages[i] * static_cast<float>(totalPlantCount) / 100.0f);
        // Five species at 20% of 3 trees round to 1 each; the first three use up the total and the
        // fourth is cut to 0.
        count = std::clamp(count, 0, left);
        counts.push_back(count);
        left -= count;
    }
    // The last species takes the remainder instead of its own rounded share, which makes the sum
    // exact: 50 trees in three equal shares become 17, 17 and 16.
    if (!percentages.empty()) counts.push_back(left);
    return counts;
}

// Needs GroundTransform to be set, which InitializeTrees checks beforehand. A renderer wins over a
// collider; with neither, the area is built from the position and ten times the local scale.
Bounds HideTheDisplayPlotManager::GetGroundBounds() const {
    if (auto* renderer = GroundTransform->GetComponent<Renderer>()) return renderer->bounds();
    if (auto* collider = GroundTransform->GetComponent<Collider>()) return collider->bounds();
    Log::Warning("GroundTransform没有Renderer或Collider，使用默认范围");
    Vector3 scale = GroundTransform->localScale();
    return Bounds(GroundTransform->position(), scale * 10.0f);
}

std::optional<Vector3> HideTheDisplayPlotManager::GetValidRandomPosition(
    const Bounds& bounds, const std::vector<Vector3>& used) const {
    Vector3 lo = bounds.min(), hi = bounds.max();
    // Both limits are squared to compare directly with sqrMagnitude, without a square root per
    // candidate.
    const float clear = spawnExclusionRadius * spawnExclusionRadius;
    const float apart = minDistanceBetweenPlants * minDistanceBetweenPlants;
    for (int attempt = 0; attempt < kPositionTries; ++attempt) {
        Vector3 candidate{Random::Range(lo.x, hi.x), 0.0f, Random::Range(lo.z, hi.z)};
        if ((candidate - playerSpawnPoint).sqrMagnitude() < clear) continue;
        // The list holds the trees of all species placed in this run, so the spacing applies
        // across species too. A distance exactly at the limit is accepted.
        bool crowded = std::any_of(used.begin(), used.end(),
                                   [&](Vector3 other) { return (candidate - other).sqrMagnitude() < apart; });
        if (!crowded) return candidate;
    }
    return std::nullopt;
}

void HideTheDisplayPlotManager::GeneratePlantsRandomly(const std::vector<int>& counts, const Bounds& bounds) {
    std::vector<Vector3> used;
    for (size_t i = 0; i < TreesSpecies.size() && i < counts.size(); ++i) {
        const Template* species = TreesSpecies[i];
        // An empty entry loses its share; its trees are not handed to the other species.
        if (!species) {
            Log::Warning(fmt::format("TreesSpecies[{}] 为空，跳过", i));
            continue;
        }
        for (int placed = 0; placed < counts[i]; ++placed) {
            std::optional<Vector3> position = GetValidRandomPosition(bounds, used);
            // One failed search ends this species only. The next one still gets its own tries.
            if (!position) {
                Log::Warning(
                    fmt::format("无法为 {} 找到合适的生成位置，已生成 {} 个", species->name, placed));
                break;
            }
            float yaw = Random::Range(0.0f, 360.0f);
            GameObject* tree = Instantiate(*species, *position, Quaternion::Euler(0.0f, yaw, 0.0f));
            if (!tree) continue;
            tree->transform()->SetParent(treeParentTransform.Get(), true);
            addAllTrees.emplace_back(tree);
            // Recorded only once a tree really stands there, so a failed Instantiate does not
            // block the spot.
            used.push_back(*position);
        }
    }
}

void HideTheDisplayPlotManager::ClearAllPlants() {
    // Destroys whatever the list holds, including trees that were in it before any were placed
    // here.
    for (auto& tree : addAllTrees)
        if (tree) Destroy(tree.Get());
    addAllTrees.clear();
}

void HideTheDisplayPlotManager::RegeneratePlants() {
    // Clearing comes first, because InitializeTrees appends to the list. It sets no visibility:
    // the new trees are switched by the next due UpdateTrees pass.
    ClearAllPlants();
    InitializeTrees();
}

int HideTheDisplayPlotManager::PlotsShown() const {
    int shown = 0;
    for (auto& plot : plotDataList)
        if (plot.rootObject && plot.rootObject->activeSelf()) ++shown;
    return shown;
}

int HideTheDisplayPlotManager::TreesShown() const {
    int shown = 0;
    // Looks at the first child, since that is the object the visibility passes switch.
    for (auto& tree : addAllTrees)
        if (GameObject* child = FirstChild(tree); child && child->activeSelf()) ++shown;
    return shown;
}
