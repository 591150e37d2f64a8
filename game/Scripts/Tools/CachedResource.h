#pragma once
// One entry of the resource cache: the loaded resource and the game time it was last read.
#include <list>
#include <string>

#include "engine/resources.h"
#include "engine/time.h"

struct CachedResource {
    engine::ResourcePtr resource;
    double lastAccessTime = engine::Time::time;
    std::list<std::string>::iterator order;  // its place in the cache's access order

    explicit CachedResource(engine::ResourcePtr r) : resource(std::move(r)) {}
    bool IsRecentlyUsed(float threshold) const { return engine::Time::time - lastAccessTime < threshold; }
    void UpdateAccessTime() { lastAccessTime = engine::Time::time; }
    // The object is still loaded (the engine may have unloaded it meanwhile).
    bool Exists() const { return resource && resource->loaded(); }
};
