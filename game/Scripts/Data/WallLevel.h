#pragma once
// Level of a dig cell and of the earth block it yields; the dig grid uses the plain ints 0, 1, 2.
enum class WallLevel { 普通 = 0, 中等 = 1, 高级 = 2 };
