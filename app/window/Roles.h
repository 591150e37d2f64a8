#pragma once
// What a scene object is to the player, read from its tag, name and layer (or those of the object
// it belongs to), so that the window can give each kind of thing its own colour.
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace window {

enum class Role { Other, Home, Player, Minion, Boss, Enemy, Wall, Dragon, Orb, Item, Tree, Pet };

// The first role found on the object or, going up, on its parents: a model under an enemy is an
// enemy, an item carried by the player is still an item.
Role RoleOf(const engine::GameObject& go);
engine::Color RoleColor(Role role);
const char* RoleName(Role role);

// The ground plane under everything.
constexpr engine::Color kGroundColor{0.42f, 0.62f, 0.30f, 1.0f};

}  // namespace window
