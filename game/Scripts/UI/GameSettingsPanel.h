#pragma once
// The settings panel: music and effect volumes (kept by the audio service, saved in the save file),
// a high and a low graphics level and 30 or 60 frames per second (stored preferences, applied again
// when scenes start), and a quit button that saves the game before the app closes.
#include "Manager/AudoManager.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class GameSettingsPanel : public engine::Component {
  public:
    static constexpr const char* kGraphicsKey = "gameSettingshow";  // 1 high, 2 low
    static constexpr const char* kFrameRateKey = "frameRate";       // 30 or 60
    static constexpr int kDefaultFrameRate = 60;
    static bool IsFrameRateChoice(int rate) { return rate == 30 || rate == 60; }
    // The stored frame rate; one that is not among the panel's choices gives the default, with a
    // warning (a rate of millions would make every frame advance almost no time).
    static int StoredFrameRate();
    // Sets the engine's target frame rate to the stored one; the game calls it as every scene starts.
    static void ApplyStoredFrameRate();

    engine::Ref<AudoManager> audioManager;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Button> quitBtm;
    engine::Ref<engine::Button> sanButton;  // 30 frames per second
    engine::Ref<engine::Button> liuButton;  // 60 frames per second

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeSliders();
    void OnMusicVolumeChanged(float value);
    void OnSfxVolumeChanged(float value);
    void OnClickHightSetting();
    void OnClickLowSetting();
    void OnClickBtn3060(int number);
    void OnClickQuitGame();  // the ending panel's quit too
    engine::Routine OnQuitGame();

  private:
    int musicListener = 0;
    int sfxListener = 0;
    void StoreGraphics(int level);
};
