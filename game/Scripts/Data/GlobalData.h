#pragma once
// Process-wide state: the home interior's first-entry flag and the unlocked furniture names.
#include <optional>
#include <string>
#include <vector>

class GlobalData {
  public:
    static inline bool OnEnterGame = false;

    // Loaded from "FurnituresList" in the default save file on first read, then kept for the process.
    static std::vector<std::string>& FurnituresList();
    static void SetFurnituresList(std::vector<std::string> list);  // replaces the list without saving
    // Appends and saves the whole list; a name already unlocked changes and saves nothing.
    static void AddFurniture(const std::string& furnitureName);

    static void ResetStatics() {  // as at process start: the list is read again
        _furnituresList.reset();
        OnEnterGame = false;
    }

  private:
    static inline std::optional<std::vector<std::string>> _furnituresList;
};
