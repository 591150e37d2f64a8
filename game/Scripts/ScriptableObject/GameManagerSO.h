#pragma once
// An asset type with no content; kept so that scenes referring to it have a type.
#include "ScriptableObject/ScriptableObject.h"

class GameManagerSO : public ScriptableObject {};
