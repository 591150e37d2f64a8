#pragma once
// An NPC's record; nothing creates one, it exists for the NPC's configuration asset.
#include "Data/DataBase.h"

class NPCData : public DataBase {};
