// Objects that more than one scene carries: the audio service, the scene-change service with its
// circular mask, the resource cache, and the settings panel.
#include "ServiceObjects.h"

#include <nlohmann/json.hpp>

#include "Manager/AudoManager.h"
#include "Manager/SceneTransitionManager.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/MusicAndSoundEffectsSO.h"
#include "Tools/ResourceLoader.h"
#include "UI/CircularTransition.h"
#include "UI/GameSettingsPanel.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/report.h"
#include "engine/ui.h"

using engine::GameObject;

GameObject* SceneChild(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

// Returns the button's object rather than its label, so a caller can take the Button component
// from the result, as the settings panel does for the buttons it stores. An empty label adds no
// "Text" child; "设置按钮" is built that way.
GameObject* SceneButton(GameObject* parent, const std::string& name, std::function<void()> onClick,
                        const std::string& label) {
    GameObject* go = SceneChild(parent, name);
    go->AddComponent<engine::RectTransform>();
    // The callback is moved into the listener list, so `onClick` must not be used after this line.
    go->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        GameObject* text = SceneChild(go, "Text");
        text->AddComponent<engine::RectTransform>();
        text->AddComponent<engine::Text>()->SetText(label);
    }
    return go;
}

GameObject* BuildAudioService() {
    GameObject* root = GameObject::Create("AudioManager");
    auto* audio = root->AddComponent<AudoManager>();
    audio->musicAndSoundEffects = MusicAndSoundEffectsSO::LoadFile(
        (GameAssets::DefaultDirectory() / "MusicAndSoundEffects.json").string());
    // Music sits on its own child so that switching "音乐" off silences it.
    auto* music = SceneChild(root, "音乐")->AddComponent<engine::AudioSource>();
    // Neither source starts when it awakes; each stays silent until something asks it to play.
    music->SetPlayOnAwake(false);
    audio->_musicSource = music;
    auto* ambience = SceneChild(root, "环境音效")->AddComponent<engine::AudioSource>();
    ambience->SetPlayOnAwake(false);
    audio->_environmentalSoundEffectsSource = ambience;
    return root;
}

GameObject* BuildTransitionService() {
    GameObject* root = GameObject::Create("SceneTransitionManager");
    auto* service = root->AddComponent<SceneTransitionManager>();
    // The mask: a full-screen image above everything, inactive until a transition shows it.
    GameObject* mask = SceneChild(root, "CircularTransition");
    // Canvases with a lower sorting order are drawn beneath the mask, so a scene's own interface
    // has to stay under 1000 to be covered.
    mask->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
    mask->AddComponent<engine::RectTransform>();
    auto* image = mask->AddComponent<engine::Image>();
    auto material = engine::Material::Create("CircularMask");
    // The starting radius is CircularTransition's own constant, so the material and the component
    // that drives it agree on what "shown" means.
    material->SetFloat("_Radius", CircularTransition::kShownRadius);
    material->SetFloat("_Smoothness", 0.02f);
    image->SetMaterial(material);
    image->SetColor(engine::Color::black());
    mask->AddComponent<CircularTransition>()->maskImage = image;
    mask->SetActive(false);
    // The service holds the inactive object directly, so it needs no search by name to switch it
    // on.
    service->CircularTransitionGo = mask;
    return root;
}

GameObject* BuildResourceLoader() {
    GameObject* root = GameObject::Create("ResourceLoader");
    root->AddComponent<ResourceLoader>();
    return root;
}

GameObject* BuildSettingsPanel(GameObject* canvas) {
    GameObject* root = SceneChild(canvas, "设置");
    root->AddComponent<engine::RectTransform>();
    auto* panel = root->AddComponent<GameSettingsPanel>();
    // Click handlers run long after this function returns, so they capture Refs by value and test
    // them before use; a raw pointer would dangle once the panel is destroyed.
    engine::Ref<GameSettingsPanel> ref(panel);

    GameObject* window = SceneChild(root, "设置面板");
    window->AddComponent<engine::RectTransform>();
    engine::Ref<GameObject> windowRef(window);
    SceneButton(root, "设置按钮", [windowRef] {
        // The window starts inactive, so the first click turns its own flag from false to true and
        // the second turns it back.
        if (windowRef) windowRef->SetActive(!windowRef->activeSelf());
    });
    // Esc in the window opens and closes the panel as its button does (false once it is gone).
    engine::ScriptHooks::Set("settings", [windowRef](std::string_view) {
        if (!windowRef) return false;
        windowRef->SetActive(!windowRef->activeSelf());
        // True reports that the toggle was carried out, whether it opened or closed the window.
        return true;
    });

    // Capturing by reference is fine here because the helper is called only while this function
    // runs, when `window` still exists.
    auto slider = [&](const std::string& name) {
        GameObject* go = SceneChild(window, name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Slider>();
    };
    panel->musicSlider = slider("音乐音量");
    panel->sfxSlider = slider("音效音量");
    SceneButton(
        window, "高画质",
        [ref] {
            if (ref) ref->OnClickHightSetting();
        },
        "高画质");
    SceneButton(
        window, "低画质",
        [ref] {
            if (ref) ref->OnClickLowSetting();
        },
        "低画质");
    panel->sanButton = SceneButton(
                           window, "30帧",
                           [ref] {
                               // Both frame-rate buttons share one handler and differ only in the
                               // argument, 30 here and 60 below, so a label and its argument must
                               // be changed together.
                               if (ref) ref->OnClickBtn3060(30);
                           },
                           "30")
                           ->GetComponent<engine::Button>();
    panel->liuButton = SceneButton(
                           window, "60帧",
                           [ref] {
                               if (ref) ref->OnClickBtn3060(60);
                           },
                           "60")
                           ->GetComponent<engine::Button>();
    panel->quitBtm = SceneButton(
                         window, "退出游戏",
                         [ref] {
                             if (ref) ref->OnClickQuitGame();
                         },
                         "退出游戏")
                         ->GetComponent<engine::Button>();
    SceneButton(
        window, "关闭",
        [windowRef] {
            // Closing only hides the window: its controls and the panel's references to them
            // remain, and "设置按钮" can show it again.
            if (windowRef) windowRef->SetActive(false);
        },
        "关闭");
    // Only the window is hidden. The root stays active, and "设置按钮" hangs on the root, so it can
    // still be clicked while the window is closed.
    window->SetActive(false);
    return root;
}
