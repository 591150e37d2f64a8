/*
 * Turns message events into pooled lines of text that rise, move up for newer ones and leave. A
 * new message first pushes the lines on show, then takes a line from the pool, starts its rise and
 * starts its timer. The timer, or a push beyond the height limit, asks for the slide-out, which at
 * its end drops the line from activeMessages and gives it back to the pool. The pool and
 * activeMessages hold plain pointers, while the lines vector owns the items, so an item must leave
 * activeMessages before it can be destroyed.
 */
#include "UI/MessScrollingPromptPanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

void MessScrollingPromptPanel::Awake() {
    Instance = this;
    if (!messageTextPrefab) CreateDefaultMessagePrefab();
    InitializeObjectPool();
    StateDump::Register(this, "feed", [this] {
        nlohmann::json feed = nlohmann::json::array();
        // Lines that are already sliding out are listed too, since they stay in activeMessages
        // until the slide ends.
        for (MessageItem* item : activeMessages) {
            if (!Showing(*item)) continue;
            auto* group = item->gameObject->GetComponent<CanvasGroup>();
            feed.push_back(
                {{"text", item->textComponent ? item->textComponent->text() : std::string()},
                 {"height", item->rectTransform ? item->rectTransform->anchoredPosition().y : 0.0f},
                 {"alpha", group ? group->alpha() : 1.0f}});
        }
        return feed;
    });
}

void MessScrollingPromptPanel::OnEnable() {
    GameEvents::OnShowMessageEvent.Add(this, [this](const std::string& text) { OnShowMessage(text); });
}

void MessScrollingPromptPanel::OnDisable() {
    GameEvents::OnShowMessageEvent.Remove(this);
}

// The plain pointers are dropped before the pool clears its lines. Instance is reset only if it
// still points here, so a panel that has since taken its place is kept.
void MessScrollingPromptPanel::OnDestroy() {
    activeMessages.clear();
    if (messagePool) messagePool->Clear();
    messagePool.reset();
    if (Instance.Get() == this) Instance.Reset();
}

// The font size is copied into the lambda, so building a line later does not read this panel.
// messageTextPrefab then points at a member, which ties it to the panel's lifetime.
void MessScrollingPromptPanel::CreateDefaultMessagePrefab() {
    int fontSize = defaultFontSize;
    defaultPrefab = Template{"MessageText", "",
                             [fontSize] {
                                 GameObject* go = GameObject::Create("MessageText");
                                 go->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 30.0f});
                                 auto* text = go->AddComponent<Text>();
                                 text->SetFontSize(fontSize);
                                 text->SetColor(Color::white());
                                 go->AddComponent<CanvasGroup>();
                                 return go;
                             },
                             ""};
    messageTextPrefab = &defaultPrefab;
}

// The callbacks capture this, so the pool must not outlive the panel; OnDestroy resets it.
void MessScrollingPromptPanel::InitializeObjectPool() {
    messagePool = std::make_unique<ObjectPool<MessageItem>>(
        [this] { return CreateMessageItem(); }, [this](MessageItem* i) { OnGetFromPool(i); },
        [this](MessageItem* i) { OnReleaseToPool(i); }, [this](MessageItem* i) { OnDestroyPoolObject(i); },
        true, poolDefaultCapacity, poolMaxSize);
}

Text* MessScrollingPromptPanel::GetTextComponent(GameObject* go) {
    if (auto* rich = go->GetComponent<RichText>()) return rich;
    if (auto* plain = go->GetComponent<Text>()) return plain;
    return go->AddComponent<Text>();
}

// Adds whatever the template lacks, so a line made here has a text, a rect and a canvas group.
// Gives null when there is no template or it yields no object.
MessScrollingPromptPanel::MessageItem* MessScrollingPromptPanel::CreateMessageItem() {
    GameObject* go = messageTextPrefab ? Instantiate(*messageTextPrefab, transform()) : nullptr;
    if (!go) return nullptr;
    auto item = std::make_unique<MessageItem>();
    item->gameObject = go;
    item->textComponent = GetTextComponent(go);
    RectTransform* rect = go->GetComponent<RectTransform>();
    item->rectTransform = rect ? rect : go->AddComponent<RectTransform>();
    if (!go->GetComponent<CanvasGroup>()) go->AddComponent<CanvasGroup>();
    lines.push_back(std::move(item));
    return lines.back().get();
}

// Tweens are found by their target: the rise, push and slide run on the rect, the fade on the
// canvas group. Both have to be stopped, or an old showing would go on moving or fading a reused
// line.
void MessScrollingPromptPanel::StopTweens(MessageItem& item) {
    Tween::Kill(item.rectTransform.Get());
    if (item.gameObject) Tween::Kill(item.gameObject->GetComponent<CanvasGroup>());
}

void MessScrollingPromptPanel::OnGetFromPool(MessageItem* item) {
    if (!item || !item->gameObject) return;
    item->gameObject->SetActive(true);
    item->isFadingOut = item->isReleased = false;
    // The last slide-out left the line at alpha 0, so a reused line would be invisible without
    // this.
    if (auto* group = item->gameObject->GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    StopTweens(*item);
}

// The line's timer goes with the showing it was started for: a line taken again for a new message
// must not be sent out by the old message's timer.
void MessScrollingPromptPanel::OnReleaseToPool(MessageItem* item) {
    if (!item) return;
    if (item->autoFadeOutTimer) StopCoroutine(item->autoFadeOutTimer);
    item->autoFadeOutTimer = {};
    if (!item->gameObject) return;
    item->gameObject->SetActive(false);
    StopTweens(*item);
    item->isFadingOut = item->isReleased = false;
}

void MessScrollingPromptPanel::OnDestroyPoolObject(MessageItem* item) {
    if (!item) return;
    if (item->autoFadeOutTimer) StopCoroutine(item->autoFadeOutTimer);
    if (item->gameObject) {
        StopTweens(*item);
        Destroy(item->gameObject.Get());
    }
    // Erasing the owning pointer frees the item, so this has to be the last use of it.
    std::erase_if(lines, [item](const auto& owned) { return owned.get() == item; });
}

bool MessScrollingPromptPanel::Showing(const MessageItem& item) {
    return item.gameObject && item.gameObject->activeSelf();
}

void MessScrollingPromptPanel::OnShowMessage(const std::string& message) {
    ShowMessage(message, Color{1, 1, 1, 1});
}

// The push comes first so that the new line, not yet in activeMessages, is not pushed along with
// the old ones.
void MessScrollingPromptPanel::ShowMessage(const std::string& message, Color color) {
    MoveExistingMessagesUp();
    CreateAndShowMessage(message, color);
}

// A new move of a line replaces the one still running on it. Each push starts from where the line
// was heading, not from where it stands, so that messages raised in one frame each get their own
// line instead of stacking on the same spot.
void MessScrollingPromptPanel::MoveTo(MessageItem& item, float height) {
    RectTransform* rect = item.rectTransform.Get();
    if (!rect) return;
    item.moveTween.Kill();
    item.targetHeight = height;
    Ref<RectTransform> ref = rect;
    item.moveTween = Tween::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                               [ref](float y) {
                                   if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
                               },
                               height, moveUpDuration)
                         .SetEase(Ease::OutQuart)
                         .SetTarget(rect);
}

void MessScrollingPromptPanel::MoveExistingMessagesUp() {
    // With the default values the limit is 50 + 4 * 30 = 170. A line rises from -50 to 0 and gains
    // 30 with each later message, so the fifth push takes it to 150 and the sixth to 180, which
    // sends it out before its timer ends.
    const float highest = moveUpDistance + 4.0f * messageSpacing;
    for (auto it = activeMessages.rbegin(); it != activeMessages.rend(); ++it) {
        MessageItem& item = **it;
        if (!Showing(item)) continue;
        float target = item.targetHeight + messageSpacing;
        MoveTo(item, target);
        if (target > highest && !item.isFadingOut) AskFadeOut(item);
    }
}

void MessScrollingPromptPanel::CreateAndShowMessage(const std::string& message, Color color) {
    MessageItem* item = messagePool->Get();
    // Without a line the message is dropped, although the older lines have already moved up.
    if (!item || !item->rectTransform) return;
    SetupMessageText(*item, message, color);
    item->rectTransform->SetAnchoredPosition(startPosition);
    // MoveTo sets this again for the rise; later pushes add to that target.
    item->targetHeight = startPosition.y;
    activeMessages.push_back(item);
    MoveTo(*item, startPosition.y + moveUpDistance);
    item->autoFadeOutTimer = StartCoroutine(AutoFadeOutMessage(item));
}

void MessScrollingPromptPanel::SetupMessageText(MessageItem& item, const std::string& message, Color color) {
    Text* text = item.textComponent.Get();
    if (!text) return;
    text->SetText(message);
    text->SetColor(color);
}

// The flag is set before the routine starts, so the timer and a push cannot both ask for the same
// showing.
void MessScrollingPromptPanel::AskFadeOut(MessageItem& item) {
    item.isFadingOut = true;
    StartCoroutine(FadeOutMessage(&item));
}

Routine MessScrollingPromptPanel::AutoFadeOutMessage(MessageItem* item) {
    // By default this is 0.5 + 2.0 = 2.5 seconds from the start of the rise, so the 2 seconds of
    // stay begin once the line is in place.
    co_await WaitForSeconds(moveUpDuration + stayDuration);
    // The handle is cleared because this routine is about to end, leaving OnReleaseToPool nothing
    // to stop.
    item->autoFadeOutTimer = {};
    if (Showing(*item) && !item->isFadingOut) AskFadeOut(*item);
}

// The slide is on the x axis and the pushes on the y axis, so a push does not stop a slide.
Routine MessScrollingPromptPanel::FadeOutMessage(MessageItem* item) {
    if (!Showing(*item) || item->isReleased) co_return;
    item->isReleased = true;
    Ref<RectTransform> rect = item->rectTransform;
    if (rect)
        Tween::To([rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                  [rect](float x) {
                      if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                  },
                  rect->anchoredPosition().x - 200.0f, fadeOutDuration)
            .SetEase(Ease::InQuart)
            .SetTarget(rect.Get());
    if (auto* group = item->gameObject->GetComponent<CanvasGroup>()) DOFade(group, 0.0f, fadeOutDuration);
    // The line goes back only after this wait, which lasts as long as the slide and the fade;
    // released earlier, it would be switched off halfway.
    co_await WaitForSeconds(fadeOutDuration);
    std::erase(activeMessages, item);
    messagePool->Release(item);  // may destroy the line: nothing here touches it afterwards
}
