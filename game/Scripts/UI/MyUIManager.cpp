#include "UI/MyUIManager.h"

#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/ui.h"

void MyUIManager::Awake() {
    Instance = this;
}

void MyUIManager::ShowTextMessage(const std::string& message, float seconds) {
    engine::EventReport::Emit("banner", message);
    if (!nightText) {
        engine::Log::Warning("[MyUIManager] 横幅对象未设置: " + message);
        return;
    }
    nightText->SetActive(true);
    if (auto* text = nightText->GetComponent<engine::Text>()) text->SetText(message);
    DelayUtils::Delay(
        seconds,
        [this] {
            if (nightText) nightText->SetActive(false);
        },
        this);
}

engine::GameObject* MyUIManager::FindChild(const std::string& path) const {
    engine::Transform* t = transform()->Find(path);
    if (!t) {
        engine::Log::Warning("[MyUIManager] 未找到界面对象: " + path);
        return nullptr;
    }
    return t->gameObject();
}
