#pragma once
// A demonstration of the resource cache, not part of the game's play: when it starts it loads and
// instantiates templates, loads a sprite, an audio clip, a material, a texture and an animation clip,
// starts asynchronous loads and preloads two lists, logging each outcome; when destroyed it runs the
// cache's cleanup. The paths are examples and can be set before it starts.
#include <string>
#include <vector>

#include "engine/object.h"

class ResourceUsageExample : public engine::Component {
  public:
    std::string prefabPath = "Prefabs/家具/chuang";
    std::string spritePath = "Sprites/UI/icon";
    std::string audioPath = "Audio/SFX/click";
    std::string materialPath = "Materials/Default";
    std::string texturePath = "Textures/Default";
    std::string animationPath = "Animations/Idle";
    std::vector<std::string> preloadPaths{"Prefabs/家具/chuang", "Prefabs/家具/huolu"};
    std::vector<std::string> spritePreloadPaths{"Sprites/UI/icon"};

    void Start() override;
    void OnDestroy() override;
};
