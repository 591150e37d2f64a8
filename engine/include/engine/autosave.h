#pragma once
// The auto-save set: every live object carrying an enabled `AutoSave` marker, saved by the scene's
// `AutoSaveManager` into the auto-save set's save file (`SaveFiles::AutoSaveFile`, one entry per scene) and
// restored when that scene is built again, after its objects are created and enabled and before their first
// frame.
//
// An object is stored with its origin (scene path for objects placed by the scene, template name for
// objects made at run time), local pose, parent (run-time objects), active flag and the state of its
// components that implement `ISaveState`. Restoring gives scene objects their state back, makes
// run-time objects again from their templates, and removes marked scene objects that were absent from
// the save (destroyed before it).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

// A component whose state belongs to the auto-save set. Its state is stored under the name the class
// gives itself (its class name), which stays the same whatever compiler built the game.
struct ISaveState {
    virtual ~ISaveState() = default;
    virtual std::string_view SaveStateName() const = 0;
    virtual nlohmann::json SaveState() const = 0;
    virtual void LoadState(const nlohmann::json& state) = 0;
};

// The per-object marker; the object is in the set while the marker is enabled.
class AutoSave : public Component {};

class AutoSaveManager : public Component {
  public:
    // The manager of the loaded scene; empty when there is none (saves are then skipped by callers).
    static Ref<AutoSaveManager> Instance;

    void Awake() override;
    // Writes the set of the active scene; false (logged) when the file could not be written.
    bool Save();

    // The set as it would be saved now, and its restoration into the present objects.
    static nlohmann::json Capture();
    static void Restore(const nlohmann::json& set);
};

}  // namespace engine
