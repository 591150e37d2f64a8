#pragma once
// Dragon rarity: ordinary, rare, epic.
enum class DragonType { 普通 = 0, 稀有 = 1, 史诗 = 2 };
