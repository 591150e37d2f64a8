#pragma once
// A marker on the player's scene object; no fields and no behaviour.
#include "engine/object.h"

class PlayerInScene : public engine::Component {};
