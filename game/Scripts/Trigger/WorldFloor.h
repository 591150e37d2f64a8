#pragma once
// The floor under the world of scene "Main": a body that falls below it (restored where there is no
// ground, or off an edge the meadow's walls did not hold) is brought back, the girl to the spot
// before the home stump and a carryable item to its pool (destroyed when it came from none). Looked
// at a few times a second of game time.
#include "engine/object.h"
#include "engine/routine.h"

class WorldFloor : public engine::Component {
  public:
    float height = -20.0f;       // well under the ground, whose underside lies 10 m below its top
    float checkInterval = 0.5f;  // seconds of game time between two looks

    void Start() override;
    // Brings back every body below the floor now.
    void BringBackFallen();

  private:
    engine::Routine Watch();
};
