#pragma once
// Stub: the tutorial tips. Only the members other classes call so far; its owner fills it in.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class TeachingManager : public engine::Component {
  public:
    static inline engine::Ref<TeachingManager> Instance;
    void ShowTextToTeachingType(const std::string& /*key*/) {}
};
