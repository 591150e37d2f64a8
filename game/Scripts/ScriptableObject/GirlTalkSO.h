#pragma once
// The lines the talking girl may say, one picked at random each time she speaks.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

class GirlTalkSO : public ScriptableObject {
  public:
    std::vector<std::string> talk;

    // Each line with equal chance; an empty list gives an empty text.
    std::string GetRandomTalk() const;

    // {"name": ..., "talk": [lines]}
    void FromJson(const nlohmann::json& j) override;
    // Reads the asset file; a missing or unreadable file gives no lines and a logged error.
    static std::shared_ptr<GirlTalkSO> LoadFile(const std::string& path);
};
