// The interface laid out in screen pixels: rect transforms, the reference-height scale, canvas
// groups, default places of touch controls, widgets drawn without graphics, world canvases and
// 3D texts, rich-text colours.
#include <algorithm>

#include "EngineFixture.h"
#include "RichText.h"
#include "UiLayout.h"
#include "engine/presentation.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;
using namespace window;

namespace {

class UiLayoutTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    GameObject* Widget(const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                       GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot(anchor);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    }
    static UiFrame LayOut(Vector2 screen = {1280, 720}) {
        return LayOutInterface(screen, CameraView::LookingAt({0, 10, -10}, {0, 0, 0}));
    }
    static std::vector<const UiItem*> Texts(const UiFrame& f) {
        std::vector<const UiItem*> out;
        for (auto& i : f.items)
            if (i.kind == UiItem::Kind::Text) out.push_back(&i);
        return out;
    }
    GameObject* canvas = nullptr;
};

void ExpectRect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.w, want.w, 0.01f) << what;
    EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

// Anchors, pivots and offsets as the scenes set them; a screen twice as high doubles every size.
TEST_F(UiLayoutTest, RectTransformsPlaceWidgetsInScreenPixels) {
    GameObject* corner = Widget("corner", {1, 1}, {-16, -16}, {190, 60});
    corner->AddComponent<Image>();
    GameObject* inner = Widget("inner", {0, 0}, {10, 5}, {20, 10}, corner);
    inner->AddComponent<Image>();
    GameObject* cover = GameObject::Create("cover", corner->transform());
    auto* rt = cover->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-8, -8});
    cover->AddComponent<Image>();
    GameObject* loose = GameObject::Create("loose", corner->transform());  // no rect: its parent's
    loose->AddComponent<Image>();

    UiFrame f = LayOut();
    ASSERT_EQ(f.items.size(), 4u);
    ExpectRect(f.items[0].rect, {1280 - 16 - 190, 16, 190, 60}, "pinned to the top right");
    ExpectRect(f.items[1].rect, {1280 - 16 - 190 + 10, 16 + 60 - 5 - 10, 20, 10},
               "child from its parent's bottom left");
    ExpectRect(f.items[2].rect, {1280 - 16 - 190 + 4, 16 + 4, 182, 52}, "covering less an inset");
    ExpectRect(f.items[3].rect, f.items[0].rect, "without a rect transform");

    UiFrame big = LayOut({2560, 1440});
    ExpectRect(big.items[0].rect, {2560 - 32 - 380, 32, 380, 120}, "scaled to the screen height");
    // A screen narrower than 16:9 scales to its width instead: the canvas grows taller.
    UiFrame narrow = LayOut({960, 720});
    ExpectRect(narrow.items[0].rect, {960 - 0.75f * (16 + 190), 0.75f * 16, 0.75f * 190, 0.75f * 60},
               "scaled to the screen width");

    // A scale on a widget grows it and its children about its pivot.
    corner->transform()->SetLocalScale({2, 2, 1});
    UiFrame grown = LayOut();
    ExpectRect(grown.items[0].rect, {1280 - 16 - 380, 16, 380, 120}, "scaled about the top-right pivot");
    EXPECT_NEAR(grown.items[1].rect.w, 40, 0.01f);
}

// Canvas groups fade their subtree and switch its controls off; hidden objects and disabled
// canvases draw nothing; the last sibling is on top for pointers.
TEST_F(UiLayoutTest, GroupsVisibilityAndOrder) {
    GameObject* panel = Widget("panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    GameObject* under = Widget("under", {0.5f, 0.5f}, {0, 0}, {200, 100}, panel);
    under->AddComponent<Button>();
    GameObject* over = Widget("over", {0.5f, 0.5f}, {0, 0}, {200, 100}, panel);
    auto* overButton = over->AddComponent<Button>();
    Widget("hidden", {0.5f, 0.5f}, {0, 0}, {50, 50}, panel)->AddComponent<Image>();
    panel->transform()->Find("hidden")->gameObject()->SetActive(false);

    UiFrame f = LayOut();
    const UiTarget* top = f.TargetAt({640, 360});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->control.Get(), overButton);
    EXPECT_EQ(f.TargetAt({10, 10}), nullptr);
    for (auto& i : f.items) EXPECT_LE(i.color.a, 0.5f);  // faded with the group

    group->SetInteractable(false);
    EXPECT_EQ(LayOut().TargetAt({640, 360}), nullptr);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(LayOut().TargetAt({640, 360}), nullptr);

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(LayOut().items.empty());
}

// Widgets without graphics still show: a button as a panel with its name, a slider as a track
// and a fill as long as its value; a slider's own "Fill" image shows the value instead.
TEST_F(UiLayoutTest, ButtonsAndSlidersWithoutGraphicsAreDrawn) {
    Widget("战斗开始", {0, 0}, {0, 0}, {200, 60})->AddComponent<Button>();
    GameObject* bar = Widget("bar", {0, 1}, {0, 0}, {406, 40});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetValue(0.25f);
    UiFrame f = LayOut();
    auto texts = Texts(f);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "战斗开始");
    ASSERT_EQ(f.items.size(), 4u);                  // panel, caption, track, fill
    EXPECT_NEAR(f.items[3].rect.w, 100.0f, 0.01f);  // a quarter of the track inside its border

    GameObject* fill = GameObject::Create("Fill", bar->transform());
    fill->AddComponent<Image>()->SetColor(Color::red());
    f = LayOut();
    ASSERT_EQ(f.items.size(), 3u);  // panel, caption, the slider's own fill
    EXPECT_EQ(f.items[2].color, Color::red());
    EXPECT_NEAR(f.items[2].rect.w, 406.0f * 0.25f, 0.01f);
    EXPECT_EQ(f.TargetAt({10, 10})->control.Get(), slider);
}

// A slider's "Handle" stands at its value (as a slider sets its handle's anchors), drawn as a
// light bar edged in black when it has no graphic; the track is then not filled, unless the
// player drags the slider.
TEST_F(UiLayoutTest, ASlidersHandleMarksItsValue) {
    GameObject* bar = Widget("bar", {0.5f, 0}, {0, 40}, {400, 40});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetInteractable(false);
    GameObject* handle = GameObject::Create("Handle", bar->transform());
    auto* rt = handle->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 1});
    rt->SetSizeDelta({12, 18});
    for (float value : {0.0f, 0.25f, 1.0f}) {
        slider->SetValue(value);
        UiFrame f = LayOut();
        ASSERT_EQ(f.items.size(), 3u) << value;  // the track, the handle's edge and its light bar
        ExpectRect(f.items[0].rect, {440, 640, 400, 40}, "the track");
        ExpectRect(f.items[2].rect, {440 + 400 * value - 6, 640 - 9, 12, 58}, "the handle at the value");
        EXPECT_LT(f.items[1].color.r, 0.1f);
        EXPECT_GT(f.items[2].color.r, 0.9f);
    }
    // One the player drags (a volume) keeps its fill as far as the value under the handle.
    slider->SetInteractable(true);
    slider->SetValue(0.25f);
    UiFrame dragged = LayOut();
    ASSERT_EQ(dragged.items.size(), 4u);  // the track, its fill, the handle's edge and its light bar
    EXPECT_NEAR(dragged.items[1].rect.w, 394 * 0.25f, 0.01f);
    ExpectRect(dragged.items[3].rect, {440 + 100 - 6, 640 - 9, 12, 58}, "the handle over the fill");

    handle->AddComponent<Image>()->SetColor(Color::yellow());
    slider->SetInteractable(false);
    UiFrame f = LayOut();
    ASSERT_EQ(f.items.size(), 2u);  // a graphic of its own instead
    EXPECT_EQ(f.items[1].color, Color::yellow());
}

// Touch controls the scene did not place: the stick at the lower left, the five action buttons
// round the lower right within 350 units of the edge, none overlapping, each with its key, at
// every shape of screen; placed ones stay where they are.
TEST_F(UiLayoutTest, TouchControlsWithoutAPlaceGetTheirDefaultPlaces) {
    GameObject::Create("摇杆", canvas->transform())->AddComponent<TouchStick>();
    for (const auto& k : Presentation::Get().actionKeys)
        GameObject::Create(k.button, canvas->transform())->AddComponent<TouchButton>();
    GameObject* placed = Widget("placed", {0.5f, 0.5f}, {0, 0}, {80, 80});
    placed->AddComponent<TouchButton>();

    for (Vector2 screen : {Vector2{1280, 720}, Vector2{960, 540}, Vector2{1920, 1080}, Vector2{1024, 768},
                           Vector2{2560, 1080}}) {
        UiFrame f = LayOut(screen);
        ASSERT_EQ(f.targets.size(), 7u);
        float unit = std::min(screen.y / 720, screen.x / 1280);
        const Rect& stick = f.targets[0].rect;
        EXPECT_LT(stick.x + stick.w, 330 * unit) << screen.x;
        EXPECT_GT(stick.center().y, screen.y / 2) << screen.x;
        for (size_t i = 1; i < 6; ++i) {
            const Rect& r = f.targets[i].rect;
            EXPECT_GE(r.x, screen.x - 350 * unit - 0.01f) << screen.x << " button " << i;
            EXPECT_GT(r.y, screen.y - 500 * unit) << screen.x << " button " << i;
            EXPECT_LE(r.x + r.w, screen.x) << i;
            EXPECT_LE(r.y + r.h, screen.y) << i;
            for (size_t j = i + 1; j < 6; ++j) {
                const Rect& o = f.targets[j].rect;
                float reach = (r.w + o.w) * 0.5f;
                EXPECT_GT((r.center() - o.center()).magnitude(), reach) << i << " overlaps " << j;
            }
        }
    }
    UiFrame f = LayOut();
    ExpectRect(f.targets[6].rect, {600, 320, 80, 80}, "placed by the scene");
    auto texts = Texts(f);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto* t) { return t->text == "[J]"; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto* t) { return t->text == "回家"; }));
}

// A touch button's label, while it says something (a cooldown's count), is drawn under the name
// in place of the key, once; an empty label leaves the key.
TEST_F(UiLayoutTest, ATouchButtonsLabelTakesTheKeysPlace) {
    GameObject* go = GameObject::Create("攻击1", canvas->transform());
    auto* button = go->AddComponent<TouchButton>();
    GameObject* labelGo = GameObject::Create("Text", go->transform());
    labelGo->AddComponent<RectTransform>();
    auto* label = labelGo->AddComponent<Text>();
    button->SetLabel(label);
    auto shown = [&] {
        UiFrame f = LayOut();
        std::vector<std::string> out;
        for (auto* t : Texts(f)) out.push_back(t->text);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"攻击1", "[J]"}));
    label->SetText("0.7");
    UiFrame f = LayOut();
    auto texts = Texts(f);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "攻击1");
    EXPECT_EQ(texts[1]->text, "0.7");
    EXPECT_GT(texts[1]->rect.y, texts[0]->rect.y);  // under the name
    EXPECT_TRUE(f.targets[0].rect.Contains(texts[1]->rect.center()));
}

// A canvas on a 3D object is drawn over it and catches no pointer; a 3D text stands over its
// object, and nothing behind the camera is drawn.
TEST_F(UiLayoutTest, WorldCanvasesAndTextsFollowTheirObjects) {
    CameraView view = CameraView::LookingAt({0, 10, -10}, {0, 0, 0});
    GameObject* enemy = GameObject::Create("enemy");
    enemy->transform()->SetPosition({3, 0, 2});
    GameObject* bar = GameObject::Create("HealthCanvas", enemy->transform());
    bar->transform()->SetLocalPosition({0, 2, 0});
    bar->AddComponent<Canvas>();
    GameObject* value = GameObject::Create("value", bar->transform());
    value->AddComponent<RectTransform>();  // left as made: it fills the bar
    value->AddComponent<Image>()->SetColor(Color::red());
    GameObject* talk = GameObject::Create("girl");
    talk->transform()->SetPosition({-2, 2, 0});
    talk->AddComponent<TextMesh>()->SetText("你好");
    GameObject* behind = GameObject::Create("behind");
    behind->transform()->SetPosition({0, 12, -14});
    behind->AddComponent<TextMesh>()->SetText("看不见");

    UiFrame f = LayOutInterface({1280, 720}, view);
    EXPECT_TRUE(f.targets.empty());
    ASSERT_EQ(f.items.size(), 2u);
    Vector3 p = view.WorldToScreenPoint({3, 2, 2}, {1280, 720});
    EXPECT_NEAR(f.items[0].rect.center().x, p.x, 0.5f);
    EXPECT_NEAR(f.items[0].rect.center().y, 720 - p.y, 0.5f);
    float ppu = view.PixelsPerUnitAt(p.z, {1280, 720});
    EXPECT_NEAR(f.items[0].rect.w, ppu, 0.5f);  // a metre wide
    EXPECT_NEAR(f.items[0].rect.h, 0.14f * ppu, 0.5f);
    EXPECT_EQ(f.items[1].text, "你好");
    Vector3 q = view.WorldToScreenPoint({-2, 2, 0}, {1280, 720});
    EXPECT_NEAR(f.items[1].rect.center().x, q.x, 0.5f);
}

// 3D texts whose lines would cross: the nearest keeps its place over its object, each farther one
// is lifted just clear of those nearer, and one that would go more than three of its heights is
// left in place, faded. They come before the display's items, drawn far to near.
TEST_F(UiLayoutTest, CrossingWorldTextsAreLiftedOrFaded) {
    CameraView view = CameraView::LookingAt({0, 10, -10}, {0, 0, 0});
    Widget("button", {0, 0}, {0, 0}, {200, 60})->AddComponent<Button>();
    const char* names[] = {"近", "中", "远", "最远"};
    // One behind the other along a ray from the eye, each seen at the same spot.
    auto spot = [&](int i) { return view.position + Vector3{0, -8, 10}.normalized() * (12.0f + 2.0f * i); };
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(names[i]);
        go->transform()->SetPosition(spot(i));
        go->AddComponent<TextMesh>()->SetText("史诗雷霆龙4级");
    }
    GameObject* aside = GameObject::Create("aside");  // far to the side: crosses nothing
    aside->transform()->SetPosition({-6, 2, 4});
    aside->AddComponent<TextMesh>()->SetText("呜呜……");

    UiFrame f = LayOutInterface({1280, 720}, view);
    ASSERT_EQ(f.worldItems, 5u);
    EXPECT_EQ(f.items[5].kind, UiItem::Kind::Quad);  // then the button's panel
    auto at = [&](int i) { return 720 - view.WorldToScreenPoint(spot(i), {1280, 720}).y; };
    // Far to near: the faded farthest, the aside one, then the three lifted from the nearest up.
    std::vector<const UiItem*> texts;
    for (size_t i = 0; i < f.worldItems; ++i)
        if (f.items[i].text != "呜呜……") texts.push_back(&f.items[i]);
    ASSERT_EQ(texts.size(), 4u);
    const UiItem& nearest = *texts[3];
    EXPECT_NEAR(nearest.rect.center().y, at(0), 0.5f);
    EXPECT_EQ(nearest.color.a, 1.0f);
    for (int i = 1; i < 3; ++i) {
        const UiItem& lifted = *texts[3 - i];
        const UiItem& below = *texts[4 - i];
        float lineHeight = 1.4f * static_cast<float>(lifted.pixelSize);
        EXPECT_LE(lifted.rect.center().y,
                  below.rect.center().y - 0.5f * (lineHeight + 1.4f * below.pixelSize))
            << names[i] << " clear above " << names[i - 1];
        EXPECT_EQ(lifted.color.a, 1.0f);
    }
    EXPECT_NEAR(texts[0]->rect.center().y, at(3), 0.5f) << "the farthest left in place";
    EXPECT_LT(texts[0]->color.a, 0.5f) << "and faded";
    for (const UiItem& i : f.items)
        if (i.text == "呜呜……") {
            EXPECT_EQ(i.color.a, 1.0f);
        }
}

// A canvas with a rect transform of its own under another object (the scene-change mask) is a
// screen canvas; its mask material's radius opens a hole in its image.
TEST_F(UiLayoutTest, ScreenCanvasesUnderObjectsAndMaskHoles) {
    GameObject* service = GameObject::Create("SceneTransitionManager");
    GameObject* mask = GameObject::Create("CircularTransition", service->transform());
    mask->AddComponent<Canvas>()->SetSortingOrder(1000);
    mask->AddComponent<RectTransform>();
    auto* image = mask->AddComponent<Image>();
    image->SetColor(Color::black());
    auto material = Material::Create("CircularMask");
    material->SetFloat("_Radius", 0.35f);
    image->SetMaterial(material);
    UiFrame f = LayOut();
    ASSERT_EQ(f.items.size(), 1u);
    ExpectRect(f.items[0].rect, {0, 0, 1280, 720}, "the whole screen");
    EXPECT_EQ(f.items[0].fill, Fill::Hole);
    EXPECT_FLOAT_EQ(f.items[0].radius, 0.35f);
    EXPECT_NE(f.TargetAt({640, 360}), nullptr);  // it stops touches while shown
}

TEST_F(UiLayoutTest, RichTextColourTagsBecomeColouredRuns) {
    Color base{1, 1, 1, 0.5f};
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, Color>> runs;
    };
    const Case cases[] = {
        {"普通文字", {{"普通文字", base}}},
        {"升级<color=red>速度</color>了", {{"升级", base}, {"速度", {1, 0, 0, 0.5f}}, {"了", base}}},
        {"<color=#00FF00>绿<color=\"blue\">蓝</color>绿</color>",
         {{"绿", {0, 1, 0, 0.5f}}, {"蓝", {0, 0, 1, 0.5f}}, {"绿", {0, 1, 0, 0.5f}}}},
        {"<b>粗</b>和<size=30>大</size>", {{"粗和大", base}}},
        {"1 < 2 <color=nope>x</color>", {{"1 < 2 <color=nope>x", base}}},
        {"</color>多余", {{"多余", base}}},
    };
    for (const auto& c : cases) {
        auto runs = ParseRichText(c.text, base);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].color, c.runs[i].second) << c.text << " run " << i;
        }
    }
    Color c;
    EXPECT_TRUE(ParseColor("#FF800080", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-4f);
    EXPECT_FALSE(ParseColor("#12345", c));
    EXPECT_FALSE(ParseColor("#GGGGGG", c));
}

}  // namespace
