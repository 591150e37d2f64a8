#pragma once
// The egg generator of the world scene. It counts the dig cells the player breaks and, after a number
// of breaks that grows with the dragons already owned, throws a dragon egg out of the broken cell. At
// most `maxEggsGenerated` eggs (and the dragons grown from them) count at a time; an egg or dragon gone
// for good gives its slot back. Both counters are saved at every change ("digNumber",
// "totalEggsGenerated") and read when the generator is created, before anything can change them.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class DragonEggControlerManager : public engine::Component {
  public:
    static constexpr const char* kDigNumberKey = "digNumber";
    static constexpr const char* kTotalEggsKey = "totalEggsGenerated";
    static constexpr int kNoMoreEggs = 999;

    // The first instance created; a later copy leaves it alone.
    static inline engine::Ref<DragonEggControlerManager> Instance;

    std::string DragonEgg;  // the egg item's template
    int _digNumber = 0;
    int _totalEggsGenerated = 0;
    const int FirstdigNumber = 2;  // breaks needed while no dragon exists
    int maxEggsGenerated = 3;

    int MaxEggsGenerated() const { return maxEggsGenerated; }

    void Awake() override;
    void OnDestroy() override;

    bool IsMaxEggsGenerated() const;
    // Counts one broken cell at `pos`; the new egg when this break earned one, else none. The egg
    // comes silently: the dig that broke the cell announces it, with its own sound.
    engine::GameObject* RecordDigNumber(engine::Vector3 pos);
    // One egg slot back: the count falls by one, never below 0, and both keys are saved.
    void UpdateTotalEggsGenerated();
    // The same through the scene's generator; false (a warning naming `who`) when there is none.
    static bool GiveSlotBack(const char* who);
    void SaveData();
    // Breaks needed for the next egg with `dragons` dragons in the scene (drawn anew at every call).
    int GetRequiredDigCount(int dragons) const;
    engine::GameObject* CreateDragonEgg(engine::Vector3 pos);

  private:
    bool loaded = false;
    void LoadData();
};
