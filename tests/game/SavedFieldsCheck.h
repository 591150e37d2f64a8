#pragma once
// A check for saved forms: every field an object saves must be read back. Each saved value is changed
// in turn (a whole number moved to a neighbour, a fraction added, a flag flipped, a text extended),
// loaded into a fresh object, and the fresh object's saved form must hold the changed value. A field
// that is saved but never loaded fails here, named by its path in the saved form. A count with a
// range (a level, a maximum) must start above its least value to stay in it when moved.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace saved_fields {

inline void Leaves(const nlohmann::json& j, const nlohmann::json::json_pointer& at,
                   std::vector<nlohmann::json::json_pointer>& out) {
    if (!j.is_object()) {
        out.push_back(at);
        return;
    }
    for (auto& [key, value] : j.items()) Leaves(value, at / key, out);
}

inline nlohmann::json Changed(const nlohmann::json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    // 0 becomes 1, any other whole number goes one down (an area's 1, the home, to 0, the wild).
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        return n == 0 ? 1 : n - 1;
    }
    if (v.is_number()) return v.get<double>() + 0.5;
    if (v.is_string()) return v.get<std::string>() + "x";
    return v;
}

// `save()` gives the saved form of a fresh object after `load(form)` was applied to it (an empty
// `form` for the object as made).
inline void ExpectEverySavedFieldLoads(
    const std::function<nlohmann::json(const nlohmann::json* form)>& reload) {
    const nlohmann::json saved = reload(nullptr);
    std::vector<nlohmann::json::json_pointer> leaves;
    Leaves(saved, nlohmann::json::json_pointer(), leaves);
    ASSERT_FALSE(leaves.empty());
    for (const auto& leaf : leaves) {
        nlohmann::json form = saved;
        form[leaf] = Changed(saved[leaf]);
        nlohmann::json back = reload(&form);
        ASSERT_TRUE(back.contains(leaf)) << leaf.to_string() << " is no longer saved";
        EXPECT_EQ(back[leaf], form[leaf]) << leaf.to_string() << " is saved but not loaded";
    }
}

}  // namespace saved_fields
