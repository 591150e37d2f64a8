#pragma once
// A saved record's fields, listed once in a table of keys and members: the same table writes the
// record and reads it back, so every field that is saved is also loaded. Reading keeps a field's
// present value when the saved one is missing or of the wrong type (logged, naming `source`), so a
// hand-edited save never ends the program. Included by the records' sources only.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Data/InScene.h"
#include "ScriptableObject/AssetJson.h"

// One field: its key in the saved form and the member it lives in. An area (InScene) is stored as
// its number; any number but that of the home reads as the wild.
template <class R>
struct RecordField {
    const char* key;
    std::variant<int R::*, float R::*, bool R::*, std::string R::*, InScene R::*> member;
};

class RecordFields {
  public:
    // `out` with the record's fields added (a kind passes its base's saved form).
    template <class R, std::size_t N>
    static nlohmann::json Write(const R& record, const RecordField<R> (&fields)[N],
                                nlohmann::json out = nlohmann::json::object()) {
        for (const auto& f : fields)
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<decltype(member), InScene R::*>)
                        out[f.key] = static_cast<int>(record.*member);
                    else
                        out[f.key] = record.*member;
                },
                f.member);
        return out;
    }

    template <class R, std::size_t N>
    static void Read(R& record, const RecordField<R> (&fields)[N], const nlohmann::json& in,
                     std::string_view source) {
        for (const auto& f : fields)
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<decltype(member), InScene R::*>) {
                        int scene = static_cast<int>(record.*member);
                        AssetJson::Read(in, f.key, scene, source);
                        record.*member =
                            scene == static_cast<int>(InScene::家园) ? InScene::家园 : InScene::野外;
                    } else {
                        AssetJson::Read(in, f.key, record.*member, source);
                    }
                },
                f.member);
    }
};
