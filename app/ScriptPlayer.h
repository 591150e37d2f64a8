#pragma once
// Carries out the timed input of a script, as the program does each frame.
#include "Script.h"
#include "ScriptInput.h"

// One action; a missing target prints input-missed and the run goes on. Returns false when the
// action ends the run (quit).
bool PerformAction(const ScriptAction& a, window::ScriptInput& input);
