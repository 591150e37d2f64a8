#pragma once
// A check for saved forms: every field an object saves must be read back. Each saved value is changed
// in turn (a whole number moved, a fraction added, a flag flipped, a text extended), loaded into a
// fresh object, and the fresh object's saved form must hold the changed value. A field that is saved
// but never loaded fails here, named by its path in the saved form.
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
    if (v.is_number_integer()) return v.get<long long>() == 0 ? 1 : 0;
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
