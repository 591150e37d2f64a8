/*
 * Makes one pass over the ResUtils calls. The synchronous loads come first and their results are
 * dropped; the asynchronous loads and preloads follow, and their outcomes arrive in callbacks. One
 * error callback serves the three asynchronous loads.
 */
#include "Tools/ResourceUsageExample.h"

#include <fmt/format.h>

#include "Tools/ResUtils.h"
#include "engine/audio.h"
#include "engine/log.h"

void ResourceUsageExample::Start() {
    using engine::Log;
    ResUtils::LoadPrefab(prefabPath, transform());
    // The position is an offset from this object: standing at (5, 0, 1), it passes (7, 0, 1).
    ResUtils::LoadPrefab(prefabPath, transform()->position() + engine::Vector3{2, 0, 0},
                         engine::Quaternion::identity(), transform());
    ResUtils::LoadSprite(spritePath);
    ResUtils::LoadAudio(audioPath);
    ResUtils::LoadMaterial(materialPath);
    ResUtils::LoadTexture(texturePath);
    ResUtils::Load<engine::AnimationClip>(animationPath);

    auto onError = [](const std::string& message) { Log::Error("加载失败: " + message); };
    ResUtils::LoadPrefabAsync(
        prefabPath, [](engine::GameObject*) { Log::Info("异步加载树预制体成功"); }, transform(), onError);
    ResUtils::LoadAsync<engine::Sprite>(
        spritePath, [](std::shared_ptr<engine::Sprite>) { Log::Info("异步加载Sprite成功"); }, onError);
    // The clip is played where the component stands, if the component is still there.
    engine::Ref<ResourceUsageExample> self(this);
    ResUtils::LoadAsync<engine::AudioClip>(
        audioPath,
        [self](std::shared_ptr<engine::AudioClip> clip) {
            // The handle tests false once the component is gone, where a captured raw pointer
            // would dangle.
            if (!self || !clip) return;
            auto* source = self->gameObject()->GetComponent<engine::AudioSource>();
            // A source already on the object is reused, so repeated runs do not pile up
            // components.
            if (!source) source = self->gameObject()->AddComponent<engine::AudioSource>();
            source->PlayOneShot(clip);
        },
        onError);

    // Progress is reported as a fraction, so 0.5 is logged as 50.0%.
    ResUtils::Preload(
        preloadPaths, [](float p) { Log::Info(fmt::format("预加载进度: {:.1f}%", p * 100.0f)); },
        [] { Log::Info("预加载完成！"); });
    ResUtils::Preload<engine::Sprite>(spritePreloadPaths, nullptr, [] { Log::Info("Sprite预加载完成"); });
}

void ResourceUsageExample::OnDestroy() {
    ResUtils::CleanupCache();
}
