#pragma once
// Where a record's object counts as lying: the wild or the home area.
enum class InScene { 野外 = 0, 家园 = 1 };
