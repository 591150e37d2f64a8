#pragma once
// The message feed: every text raised as a message becomes a line that rises into place, is pushed
// up by the lines that follow and slides out to the left while fading. Lines are pooled.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace engine {
class Text;
class RectTransform;
class CanvasGroup;
}  // namespace engine

class MessScrollingPromptPanel : public engine::Component {
  public:
    struct MessageItem {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Text> textComponent;  // the advanced text when the line has one
        engine::Ref<engine::RectTransform> rectTransform;
        bool isFadingOut = false;                // a slide-out has been asked for this showing
        bool isReleased = false;                 // the slide-out has begun
        float targetHeight = 0.0f;               // where the line's rise or push is taking it
        engine::TweenRef moveTween;              // the rise or the latest push
        engine::RoutineHandle autoFadeOutTimer;  // this showing's timer
    };

    static inline engine::Ref<MessScrollingPromptPanel> Instance;

    const engine::Template* messageTextPrefab = nullptr;  // built when the scene gives none
    float moveUpDistance = 50.0f;
    float moveUpDuration = 0.5f;
    float stayDuration = 2.0f;
    float fadeOutDuration = 0.3f;
    float messageSpacing = 30.0f;
    engine::Vector2 startPosition{0.0f, -50.0f};
    int defaultFontSize = 16;
    int poolDefaultCapacity = 5;
    int poolMaxSize = 20;
    std::vector<MessageItem*> activeMessages;  // oldest first
    std::unique_ptr<engine::ObjectPool<MessageItem>> messagePool;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnShowMessage(const std::string& message);
    void ShowMessage(const std::string& message, engine::Color color);

  private:
    engine::Template defaultPrefab;
    std::vector<std::unique_ptr<MessageItem>> lines;  // every line the pool made, owned here

    void MoveExistingMessagesUp();
    void CreateAndShowMessage(const std::string& message, engine::Color color);
    static void SetupMessageText(MessageItem& item, const std::string& message, engine::Color color);
    static engine::Text* GetTextComponent(engine::GameObject* go);
    MessageItem* CreateMessageItem();
    void OnGetFromPool(MessageItem* item);
    void OnReleaseToPool(MessageItem* item);
    void OnDestroyPoolObject(MessageItem* item);
    void CreateDefaultMessagePrefab();
    void InitializeObjectPool();
    void MoveTo(MessageItem& item, float height);
    void AskFadeOut(MessageItem& item);
    engine::Routine AutoFadeOutMessage(MessageItem* item);
    engine::Routine FadeOutMessage(MessageItem* item);
    static bool Showing(const MessageItem& item);
    static void StopTweens(MessageItem& item);
};
