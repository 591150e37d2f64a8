#pragma once
// Kind of a carryable object's configuration asset; chooses the item panel's buttons.
enum class ItemType { Food = 0, Wall = 1, Tool = 2, Seed = 3, Dragon = 4, NPC = 5, PetBird = 6 };
