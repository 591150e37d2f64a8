#pragma once
// First-time tips in the yes/no dialog. Five timed tips are scheduled each time scene "Main" starts,
// each shown once per installation under its own stored flag, set when the tip is shown; keyed tips
// are asked for by the code that sees the player do something for the first time (it keeps its own
// flag) and come 2 s later.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class TeachingManager : public engine::Component {
  public:
    static inline engine::Ref<TeachingManager> Instance;  // the last one created

    static constexpr float kKeyedTipDelay = 2.0f;

    void Awake() override;
    void Start() override;

    // Shows the key's tip 2 s later when a dialog listens then; a key outside the table shows nothing.
    void ShowTextToTeachingType(const std::string& key);
    // The first timed tip; answered yes, its follow-up comes 3 s later.
    void ShowTeachingMode();
};
