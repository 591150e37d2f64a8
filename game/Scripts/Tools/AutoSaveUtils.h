#pragma once
// The one place game code reaches the auto-save set: saving happens only when the manager exists.
class AutoSaveUtils {
  public:
    static bool ManagerExists();
    // Saves the auto-save set when the manager exists; returns whether it did.
    static bool SaveIfPresent();
};
