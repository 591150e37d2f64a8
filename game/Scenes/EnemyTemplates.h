#pragma once
// The night enemies' templates ("小兵" the minion, "首领" the boss), named in the enemy list asset.
namespace engine {
class GameObject;
}

namespace EnemyTemplates {
constexpr const char* kMinion = "小兵";
constexpr const char* kBoss = "首领";
engine::GameObject* BuildMinion();
engine::GameObject* BuildBoss();
}  // namespace EnemyTemplates
