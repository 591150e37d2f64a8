#pragma once
// The game's one entry point: registers its scenes and templates, and the reset of its
// process-wide state with the engine's world reset. The program calls it before loading the first
// scene; tests and benchmarks call it before their first world. Calling it again does no harm.
namespace game {
void RegisterGame();
}
