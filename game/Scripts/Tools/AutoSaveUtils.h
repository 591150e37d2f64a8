#pragma once
// The one place game code reaches the auto-save set: saving happens only when the manager exists.
namespace engine {
class Transform;
}

class AutoSaveUtils {
  public:
    static bool ManagerExists();
    // Saves the auto-save set when the manager exists; returns whether it did.
    static bool SaveIfPresent();
    // A pool's object going away with its scene: destroys every direct child of `parent` and, when
    // there was at least one, saves the set once.
    static void DestroyChildrenAndSave(engine::Transform* parent);
};
