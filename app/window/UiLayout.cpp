#include "UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/presentation.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace window {

const UiTarget* UiFrame::TargetAt(Vector2 point) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(point)) return &*it;
    return nullptr;
}

namespace {

// A rectangle in canvas units, y up, (x, y) its lower-left corner.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Canvas units to screen pixels: screen = (ox + x * kx, oy - y * ky).
struct Frame {
    float ox = 0, oy = 0, kx = 1, ky = 1;
    Rect ToScreen(const CanvasRect& r) const {
        return {ox + r.x * kx, oy - (r.y + r.h) * ky, r.w * kx, r.h * ky};
    }
    // The same mapping with a scale about a canvas point applied first.
    Frame ScaledAbout(Vector2 p, float sx, float sy) const {
        return {ox + p.x * kx * (1 - sx), oy - p.y * ky * (1 - sy), kx * sx, ky * sy};
    }
};

CanvasRect Place(const RectTransform& rt, const CanvasRect& parent, Vector2 aMin, Vector2 aMax) {
    Vector2 pivot = rt.pivot(), size = rt.sizeDelta();
    float w = (aMax.x - aMin.x) * parent.w + size.x;
    float h = (aMax.y - aMin.y) * parent.h + size.y;
    float px = parent.x + Mathf::LerpUnclamped(aMin.x, aMax.x, pivot.x) * parent.w + rt.anchoredPosition().x;
    float py = parent.y + Mathf::LerpUnclamped(aMin.y, aMax.y, pivot.y) * parent.h + rt.anchoredPosition().y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

CanvasRect Place(const RectTransform& rt, const CanvasRect& parent) {
    return Place(rt, parent, rt.anchorMin(), rt.anchorMax());
}

// A slider's handle child marks its value: the slider sets the handle's horizontal anchors to it.
Slider* HandledSlider(const GameObject& go) {
    Transform* parent = go.transform()->parent();
    const std::string& handle = Presentation::Get().sliderHandle;
    return parent && !handle.empty() && go.name() == handle ? parent->gameObject()->GetComponent<Slider>()
                                                            : nullptr;
}

bool HasHandle(const GameObject& slider) {
    const std::string& handle = Presentation::Get().sliderHandle;
    return !handle.empty() && slider.transform()->Find(handle);
}

bool Untouched(const RectTransform* rt) {
    RectTransform fresh;
    return !rt ||
           (rt->anchoredPosition() == fresh.anchoredPosition() && rt->sizeDelta() == fresh.sizeDelta() &&
            rt->anchorMin() == fresh.anchorMin() && rt->anchorMax() == fresh.anchorMax());
}

// Where touch controls that the scene did not place go on a landscape screen: the stick at the
// lower left, the action buttons in a tight cluster round the lower right (the attack button the
// largest, nearest the corner), others in a column at the right edge. The bottom of the screen
// between the stick (320 units from the left edge) and the cluster (350 from the right) stays
// free for the scenes' dialogs and bars.
CanvasRect DefaultPlace(const TouchControl& control, const CanvasRect& canvas, int& spare) {
    auto centred = [](float cx, float cy, float size) {
        return CanvasRect{cx - size / 2, cy - size / 2, size, size};
    };
    if (dynamic_cast<const TouchStick*>(&control)) return centred(canvas.x + 190, canvas.y + 190, 260);
    struct Spot {
        float fromRight, up, size;
    };
    constexpr Spot spots[5] = {
        {125, 135, 170}, {290, 90, 120}, {280, 235, 120}, {150, 320, 120}, {75, 440, 100}};
    float right = canvas.x + canvas.w;
    const auto& actions = Presentation::Get().actionKeys;
    for (size_t i = 0; i < actions.size() && i < 5; ++i)
        if (control.name() == actions[i].button)
            return centred(right - spots[i].fromRight, canvas.y + spots[i].up, spots[i].size);
    int n = spare++;
    return centred(right - 60, canvas.y + canvas.h - 160 - 110.0f * static_cast<float>(n), 90);
}

// A touch control's label (on the control or a child of it) is drawn by the control, under its name.
bool LabelOfControl(const GameObject& go, const Text* text) {
    const Transform* parent = go.transform()->parent();
    const GameObject* owners[2] = {&go, parent ? parent->gameObject() : nullptr};
    for (const GameObject* o : owners)
        if (auto* control = o ? o->GetComponent<TouchControl>() : nullptr;
            control && control->label() == text)
            return true;
    return false;
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

constexpr Color kChosenEdge{1.0f, 0.84f, 0.30f, 1.0f}, kChosenPanel{0.16f, 0.42f, 0.30f, 0.95f};

bool Chosen(const GameObject& go) {
    const auto& chosen = Presentation::Get().chosen;
    return chosen && chosen(go);
}

struct Builder {
    UiFrame& out;
    const HeldTest& held;
    CanvasRect canvasRect;  // the root canvas, for controls placed by default
    bool screen = true;     // targets come only from screen canvases
    int spare = 0;

    bool IsHeld(const Component* c) const { return held && held(c); }

    void Quad(const Rect& r, Color c, Fill fill = Fill::Solid, float radius = 0) {
        if (c.a <= 0.001f || r.w <= 0 || r.h <= 0) return;
        out.items.push_back({UiItem::Kind::Quad, r, c, fill, radius, {}, 0});
    }
    // The icon the game gave an image's sprite, over the image's colour.
    void Icon(const Rect& r, const engine::Icon& icon, float alpha) {
        float side = r.h * icon.size;
        Vector2 c{r.x + r.w * icon.center.x, r.y + r.h * icon.center.y};
        for (const IconPart& p : icon.parts)
            Quad({c.x + (p.center.x - p.size.x * 0.5f) * side, c.y + (p.center.y - p.size.y * 0.5f) * side,
                  p.size.x * side, p.size.y * side},
                 Faded(p.color, alpha), p.round ? Fill::Circle : Fill::Solid);
    }
    void Label(const Rect& r, std::string text, float canvasSize, const Frame& f, Color c) {
        int px = static_cast<int>(std::lround(canvasSize * f.ky));
        if (c.a <= 0.001f || text.empty() || px < 4) return;
        out.items.push_back({UiItem::Kind::Text, r, c, Fill::Solid, 0, std::move(text), std::min(px, 256)});
    }
    void Target(TargetKind kind, const Rect& r, Component* c, const Frame& f, bool reachable) {
        if (!screen || !reachable) return;
        out.targets.push_back({kind, r, c, f.kx > 0 ? 1.0f / f.kx : 1.0f});
    }

    // `given`: the object's rect is `parent` itself (a canvas), not placed by its rect transform.
    // `reachable`: no canvas group above turns the controls off; `blocks`: none lets touches through.
    void Walk(GameObject& go, CanvasRect parent, Frame f, float alpha, bool reachable, bool blocks,
              bool given = false, bool inControl = false) {
        if (!go.activeSelf()) return;
        auto* rt = go.GetComponent<RectTransform>();
        auto* control = go.GetComponent<TouchControl>();
        CanvasRect r = parent;
        Slider* handled = HandledSlider(go);
        if (!given && control && Untouched(rt))
            r = DefaultPlace(*control, canvasRect, spare);
        else if (!given && rt && handled) {
            float v = Mathf::Clamp01(handled->normalizedValue());
            r = Place(*rt, parent, {v, rt->anchorMin().y}, {v, rt->anchorMax().y});
        } else if (!given && rt && (screen || !Untouched(rt)))
            r = Place(*rt, parent);  // on a 3D object's canvas, an unplaced widget fills its parent
        if (rt && !given) {
            Vector3 s = go.transform()->localScale();
            if (s.x != 1.0f || s.y != 1.0f) {
                Vector2 pivot{r.x + rt->pivot().x * r.w, r.y + rt->pivot().y * r.h};
                f = f.ScaledAbout(pivot, s.x, s.y);
            }
        }
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha();
            if (!g->blocksRaycasts()) blocks = false;
            if (!g->interactable()) reachable = false;
        }
        Emit(go, r, f, alpha, reachable && blocks, blocks && !inControl);
        // Images inside a control pass their touches on to it, as touches bubble up to their handler.
        inControl = inControl || control || go.GetComponent<Button>() || go.GetComponent<Slider>();
        for (Transform* child : go.transform()->children())
            Walk(*child->gameObject(), r, f, alpha, reachable, blocks, false, inControl);
    }

    // `usable`: its controls take touches; `blocker`: its images stop touches reaching the world.
    void Emit(GameObject& go, const CanvasRect& cr, const Frame& f, float alpha, bool usable, bool blocker) {
        Rect r = f.ToScreen(cr);
        auto* slider = go.GetComponent<Slider>();
        const std::string& fillName = Presentation::Get().sliderFill;
        Transform* parent = go.transform()->parent();
        Slider* parentSlider = parent ? parent->gameObject()->GetComponent<Slider>() : nullptr;
        auto* button = go.GetComponent<Button>();
        bool chosen = button && button->enabled() && Chosen(go);
        if (chosen) {  // a light frame round it; a graphic of its own covers the inside
            float edge = std::max(2.0f, std::round(4.0f * f.ky));
            Quad({r.x - edge, r.y - edge, r.w + 2 * edge, r.h + 2 * edge}, Faded(kChosenEdge, alpha));
        }
        bool hasGraphic = false;
        for (Image* img : go.GetComponents<Image>()) {
            if (!img->enabled()) continue;
            hasGraphic = true;
            Rect fill = r;
            // A slider's fill child shows the slider's value; other images their fill amount.
            float amount =
                parentSlider && go.name() == fillName ? parentSlider->normalizedValue() : img->fillAmount();
            fill.w *= Mathf::Clamp01(amount);
            // A mask material opens a round hole of its "_Radius" in the image.
            const MaterialPtr& mat = img->material();
            if (mat && mat->HasProperty("_Radius"))
                Quad(fill, Faded(img->color(), alpha), Fill::Hole, mat->GetFloat("_Radius"));
            else
                Quad(fill, Faded(img->color(), alpha));
            if (const engine::Icon* icon = Presentation::IconFor(img->sprite())) Icon(r, *icon, alpha);
            if (img->raycastTarget() && img->color().a * alpha > 0.001f && blocker)
                Target(TargetKind::Blocker, r, nullptr, f, true);
        }
        if (button && button->enabled()) {
            bool lit = button->interactable();
            if (!hasGraphic) {
                Color panel = IsHeld(button) ? Color{0.30f, 0.38f, 0.52f, 0.95f}
                              : chosen       ? kChosenPanel
                                             : Color{0.12f, 0.16f, 0.24f, 0.88f};
                Quad(r, Faded(panel, alpha * (lit ? 1.0f : 0.45f)));
                if (!go.GetComponentInChildren<Text>())
                    Label(r, go.name(), 22, f, Faded(Color::white(), alpha * (lit ? 1.0f : 0.5f)));
            }
            Target(TargetKind::Button, r, button, f, usable);
        }
        if (slider && slider->enabled()) {
            // Without a fill child of its own: a dark track, filled as far as the value unless a
            // handle marks the value instead on a slider that takes no drags (a marker running
            // along a bar).
            if (fillName.empty() || !go.transform()->Find(fillName)) {
                Quad(r, Faded({0.06f, 0.06f, 0.08f, 0.75f}, alpha));
                Rect fill{r.x + 3, r.y + 3,
                          std::max(0.0f, r.w - 6) * Mathf::Clamp01(slider->normalizedValue()),
                          std::max(0.0f, r.h - 6)};
                if (slider->interactable() || !HasHandle(go))
                    Quad(fill, Faded({0.36f, 0.84f, 0.40f, 1.0f}, alpha));
            }
            if (slider->interactable()) Target(TargetKind::Slider, r, slider, f, usable);
        }
        // A handle without a graphic: a light bar edged in black, seen on the track and on
        // whatever colours the scene lays along it.
        if (!hasGraphic && HandledSlider(go)) {
            float edge = std::max(1.0f, std::round(2.0f * f.ky));
            Quad({r.x - edge, r.y - edge, r.w + 2 * edge, r.h + 2 * edge}, Faded({0, 0, 0, 0.85f}, alpha));
            Quad(r, Faded({1.0f, 0.97f, 0.86f, 1.0f}, alpha));
        }
        if (auto* stick = go.GetComponent<TouchStick>(); stick && stick->enabled()) {
            float a = alpha * (stick->activated() ? 1.0f : 0.5f);
            Quad(r, Faded({1, 1, 1, 0.20f}, a), Fill::Circle);
            float knob = r.w * 0.42f;
            Vector2 d = stick->direction();
            Vector2 c = r.center() + Vector2{d.x, -d.y} * (r.w * 0.5f - knob * 0.5f);
            Quad({c.x - knob / 2, c.y - knob / 2, knob, knob}, Faded({1, 1, 1, 0.55f}, a), Fill::Circle);
            Target(TargetKind::TouchStick, r, stick, f, usable);
        } else if (auto* tb = go.GetComponent<TouchButton>(); tb && tb->enabled()) {
            Color look = !tb->activated()                ? Color{0.25f, 0.25f, 0.28f, 0.35f}
                         : (tb->pressed() || IsHeld(tb)) ? Color{1.00f, 0.82f, 0.35f, 0.65f}
                                                         : Color{1.00f, 1.00f, 1.00f, 0.30f};
            Quad(r, Faded(look, alpha), Fill::Circle);
            Color ink = Faded(Color::white(), alpha * (tb->activated() ? 1.0f : 0.55f));
            Label({r.x, r.y, r.w, r.h * 0.62f}, go.name(), std::max(14.0f, cr.h * 0.2f), f, ink);
            // Below the name: the control's label while it says something (a cooldown's count),
            // else the key that presses it.
            const Text* label = tb->label();
            if (label && label->enabled() && !label->text().empty())
                Label({r.x, r.y + r.h * 0.5f, r.w, r.h * 0.4f}, label->text(), std::max(14.0f, cr.h * 0.22f),
                      f, Faded(label->color(), alpha));
            else if (const char* key = Presentation::KeyFor(go.name()))
                Label({r.x, r.y + r.h * 0.55f, r.w, r.h * 0.35f}, std::string("[") + key + "]",
                      std::max(12.0f, cr.h * 0.14f), f, Faded({1, 1, 1, 0.8f}, alpha));
            Target(TargetKind::TouchButton, r, tb, f, usable);
        }
        for (Text* text : go.GetComponents<Text>())
            if (text->enabled() && !LabelOfControl(go, text))
                Label(r, text->text(), static_cast<float>(text->fontSize()), f, Faded(text->color(), alpha));
    }
};

bool UnderCanvas(const GameObject& go) {
    for (const Transform* t = go.transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

// A canvas hanging on a 3D object: placed over it, 100 canvas units to the world unit.
void WorldCanvas(Builder& b, GameObject& go, const CameraView& view, Vector2 screen) {
    Vector3 p = view.WorldToScreenPoint(go.transform()->position(), screen);
    if (p.z <= view.nearClipPlane) return;
    float ppu = view.PixelsPerUnitAt(p.z, screen);
    auto* rt = go.GetComponent<RectTransform>();
    Vector3 scale = go.transform()->lossyScale();
    Vector2 size =
        rt ? Vector2{rt->sizeDelta().x * scale.x, rt->sizeDelta().y * scale.y} : Vector2{1.0f, 0.14f};
    CanvasRect cr{0, 0, size.x * 100.0f, size.y * 100.0f};
    float k = ppu / 100.0f;
    Frame f{p.x - cr.w * 0.5f * k, (screen.y - p.y) + cr.h * 0.5f * k, k, k};
    b.screen = false;
    b.Walk(go, cr, f, 1.0f, false, false, true);
}

// The box a 3D text's lines take round their centre, from the font's advances: a full em for Chinese
// and other wide characters, a little over half for the rest.
Rect TextBox(const std::string& text, float px, Vector2 centre) {
    float widest = 0, width = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // inside a character
        if (c == '\n') {
            widest = std::max(widest, width), width = 0, ++lines;
            continue;
        }
        width += c >= 0xE2 ? px : 0.56f * px;  // from U+2000 on: wide
    }
    widest = std::max(widest, width);
    float h = 1.4f * px * static_cast<float>(lines);
    return {centre.x - widest * 0.5f, centre.y - h * 0.5f, widest, h};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// 3D texts over their objects, drawn far to near. A text that would cross a nearer one's is lifted
// above it; one that would have to go more than three of its heights is left in place, faded.
void WorldTexts(Builder& b, const CameraView& view, Vector2 screen) {
    struct Label {
        UiItem item;
        Rect box;
        float depth;
    };
    std::vector<Label> labels;
    for (TextMesh* tm : GameObject::FindObjectsOfType<TextMesh>()) {
        if (!tm->enabled() || tm->text().empty()) continue;
        Vector3 p = view.WorldToScreenPoint(tm->transform()->position(), screen);
        if (p.z <= view.nearClipPlane) continue;
        float ppu = view.PixelsPerUnitAt(p.z, screen);
        float scale = tm->fontSize() > 0 ? static_cast<float>(tm->fontSize()) / 24.0f : 1.0f;
        float px = Mathf::Clamp(0.45f * ppu * scale, 15.0f, 64.0f);  // a far one still legible
        Vector2 at{p.x, screen.y - p.y};
        labels.push_back({{UiItem::Kind::Text,
                           {at.x - 400, at.y - px, 800, px * 2},
                           tm->color(),
                           Fill::Solid,
                           0,
                           tm->text(),
                           static_cast<int>(px)},
                          TextBox(tm->text(), px, at),
                          p.z});
    }
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Label& a, const Label& x) { return a.depth < x.depth; });
    std::vector<Rect> placed;
    for (Label& l : labels) {
        const float gap = 2.0f, reach = 3.0f * l.box.h;
        Rect box = l.box;
        for (auto it = placed.begin(); it != placed.end();) {
            if (!Overlap(box, *it)) {
                ++it;
                continue;
            }
            box.y = it->y - gap - box.h;  // above the one it crosses, then checked against all again
            it = placed.begin();
            if (l.box.y - box.y > reach) break;
        }
        if (l.box.y - box.y > reach) {
            l.item.color.a *= 0.3f;
            continue;
        }
        l.item.rect.y += box.y - l.box.y;
        placed.push_back(box);
    }
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) b.out.items.push_back(std::move(it->item));
}

}  // namespace

UiFrame LayOutInterface(Vector2 screenSize, const CameraView& view, const HeldTest& held) {
    UiFrame frame;
    // The reference canvas fits the screen whole: on a screen narrower than it, the canvas grows
    // taller instead of the corners' widgets running into each other.
    float scale = std::min(screenSize.y / kReferenceHeight, screenSize.x / kReferenceWidth);
    CanvasRect root{0, 0, screenSize.x / scale, screenSize.y / scale};
    Builder b{frame, held, root};

    std::vector<std::pair<float, GameObject*>> world;
    std::vector<Canvas*> screens;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (!c->enabled() || UnderCanvas(*c->gameObject())) continue;
        if (c->transform()->parent() && !c->GetComponent<RectTransform>()) {
            float depth = view.WorldToScreenPoint(c->transform()->position(), screenSize).z;
            world.emplace_back(depth, c->gameObject());
        } else {
            screens.push_back(c);
        }
    }
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& x) { return a.first > x.first; });
    for (auto& [depth, go] : world) WorldCanvas(b, *go, view, screenSize);
    WorldTexts(b, view, screenSize);
    frame.worldItems = frame.items.size();

    std::stable_sort(screens.begin(), screens.end(),
                     [](Canvas* a, Canvas* x) { return a->sortingOrder() < x->sortingOrder(); });
    Frame f{0, screenSize.y, scale, scale};
    for (Canvas* c : screens) {
        b.screen = true;
        // The root canvas covers the screen whatever its own rect transform says.
        b.Walk(*c->gameObject(), root, f, 1.0f, true, true, true);
    }
    return frame;
}

}  // namespace window
