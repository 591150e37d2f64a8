#pragma once
// Player-visible events and a state dump for the headless program and end-to-end tests.
// Game code reports what a player would see or hear; the program prints it when asked to.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/ref.h"

namespace engine {

class EventReport {
  public:
    using Sink = std::function<void(std::string_view kind, std::string_view payload)>;
    // One event: `kind` is a single word naming what happened, `payload` free text.
    static void Emit(std::string_view kind, std::string_view payload);
    static void SetSink(Sink sink);  // none by default: events go nowhere
};

class StateDump {
  public:
    // A field of the dump, computed when the dump is written, owned by the object whose state it
    // reads: once the owner is destroyed the field is dropped. A later registration of a name
    // replaces it. A null owner is refused; process-wide fields use RegisterStatic.
    static void Register(const Object* owner, const std::string& field,
                         std::function<nlohmann::json()> value);
    static void RegisterStatic(const std::string& field, std::function<nlohmann::json()> value);
    static void Unregister(const std::string& field);
    // Removes the field only while it is still the one this owner registered.
    static void Unregister(const std::string& field, const Object* owner);
    static nlohmann::json Collect();
};

// Handlers the game installs, by the action's name, for script actions that only game code can
// carry out. A handler returns false when its target is missing at that moment.
class ScriptHooks {
  public:
    using Handler = std::function<bool(std::string_view argument)>;
    static void Set(const std::string& action, Handler handler);               // an empty handler removes it
    static bool Invoke(const std::string& action, std::string_view argument);  // false when none is set
};

}  // namespace engine
