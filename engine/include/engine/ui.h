#pragma once
// User-interface widgets: canvas, rect transforms, images, buttons, sliders, texts, canvas groups
// and 3D texts. Nothing is drawn headless; the widgets keep what the game sets and reads, and a
// button can be clicked by a test or by the program's script (`tap <path>`).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {

// A list of callbacks. Adding returns an id for removal; calls run on a snapshot, so a listener
// may add or remove listeners (itself included) while it runs.
template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) {
        int id = ++lastId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

class Canvas : public Component {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }

  private:
    int sortingOrder_ = 0;
};

// The layout box of a widget, relative to its parent's anchors.
class RectTransform : public Component {
  public:
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }

  private:
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
};

// What images and texts share: a colour, a material and whether it catches touches.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // The material drawn with; null draws with the default one. Changes are shared with every
    // widget that holds the same material.
    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  private:
    Color color_ = Color::white();
    MaterialPtr material_;
    bool raycastTarget_ = true;
};

class Image : public Graphic {
  public:
    const std::string& sprite() const { return sprite_; }  // the sprite's name; empty for none
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

  private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

class Text : public Graphic {
  public:
    // Stored as given: colour tags such as <color=red>...</color> stay part of the text.
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }

  private:
    std::string text_;
    int fontSize_ = 14;
};

// The advanced text component, which shows rich-text tags as formatting; same members as Text.
class RichText : public Text {};

// Fades and blocks a widget and all its children.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// True when a touch can reach a control on `go`: the object is active and no canvas group above
// it (itself included) turns touches off.
bool ReachableByTouch(const GameObject& go);

class Button : public Component {
  public:
    Listeners<> onClick;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // A click as a finger would give it: ignored (false) when the button is disabled, inactive,
    // not interactable or under a canvas group that blocks it.
    bool Click();
    // Clicks the button found by a slash path of object names from a root ("Canvas/Panel/OK");
    // false when there is no such active button or it ignored the click.
    static bool Tap(std::string_view path);

  private:
    bool interactable_ = true;
};

class Slider : public Component {
  public:
    Listeners<float> onValueChanged;
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners hear only a real change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) {
        SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t)));
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }

  private:
    void Set(float v, bool notify);
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    bool interactable_ = true;
};

// Text drawn in the 3D world (labels above characters).
class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }

  private:
    std::string text_;
    Color color_ = Color::white();
    int fontSize_ = 0;
};

}  // namespace engine
