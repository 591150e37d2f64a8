#pragma once
// Dragon rarity: ordinary, rare, epic.
enum class DragonType { 普通 = 0, 稀有 = 1, 史诗 = 2 };

// The rarity's own name, as the level label and the logs show it.
inline const char* DragonTypeName(DragonType t) {
    switch (t) {
        case DragonType::普通:
            return "普通";
        case DragonType::稀有:
            return "稀有";
        case DragonType::史诗:
            return "史诗";
    }
    return "未知";
}
