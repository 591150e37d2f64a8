#pragma once
// Stub: the dig-block pool, whose object is the parent of idle pooled carryables. Only the members
// other classes call so far; its owner fills it in.
#include "engine/object.h"

class UndergroundItemPool : public engine::Component {};
