#pragma once
// An asynchronous load waiting in the resource cache's queue or running.
#include <functional>
#include <string>

#include "engine/resources.h"

struct AsyncLoadRequest {
    std::string path;
    engine::ResourceKind resourceType = engine::ResourceKind::Any;
    std::function<void(const engine::ResourcePtr&)> onComplete;
    std::function<void(const std::string&)> onError;
    bool isCompleted = false;

    bool IsCompleted() const { return isCompleted; }
    void MarkCompleted() { isCompleted = true; }
};
