#pragma once
// The night battle starts / ends.
enum class StartStopBattle { 开始战斗 = 0, 结束战斗 = 1 };

inline const char* StartStopBattleName(StartStopBattle s) {
    return s == StartStopBattle::开始战斗 ? "开始战斗" : "结束战斗";
}
