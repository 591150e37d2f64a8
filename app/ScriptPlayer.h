#pragma once
// Carries out the timed input of a script, as the program does each frame.
#include <cstddef>
#include <vector>

#include "Script.h"
#include "ScriptInput.h"

// One action; a missing target prints input-missed and the run goes on. Returns false when the
// action ends the run (quit).
bool PerformAction(const ScriptAction& a, window::ScriptInput& input);

// Every action from `next` on that is due by the current game time, in order; `next` moves past
// them. Returns false when one of them ends the run (quit).
bool PerformDueActions(const std::vector<ScriptAction>& script, size_t& next, window::ScriptInput& input);
