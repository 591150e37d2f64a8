#pragma once
// Base of every configuration asset: a named data object that lives for the process once loaded.
#include <nlohmann/json_fwd.hpp>
#include <string>

class ScriptableObject {
  public:
    virtual ~ScriptableObject() = default;
    std::string name;  // the asset's own name (some behaviour depends on it)
    // Fills the fields the JSON holds; the others keep their defaults.
    virtual void FromJson(const nlohmann::json& /*j*/) {}
};
