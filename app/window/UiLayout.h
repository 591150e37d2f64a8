#pragma once
// The interface laid out for one frame: every visible widget of the scene's canvases as flat
// quads and texts in screen pixels (top-left origin, y down), in drawing order, and the controls a
// pointer can reach, on top last. Screen canvases (a root object's canvas, or any canvas with a
// rect transform of its own) are scaled so that a reference of 1280 x 720 units fits the screen
// (720 units high on a landscape screen, 1280 wide on a narrower one); the other canvases hang on
// 3D objects (enemy bars) and are placed over them through the view, as 3D texts are. A 3D text
// that would cross a nearer one is lifted clear of it, or faded when that would take it far from
// its object.
// Plain data, no drawing: the GL code draws it and the input code hit-tests it.
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"

namespace window {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(engine::Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    engine::Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Solid: the whole quad; Circle: the disc inside it; Hole: all but a circle of `radius` round its
// centre, as a circular mask shows the scene through it (at a radius of sqrt(0.5) the circle
// reaches the quad's corners, whatever the quad's shape).
enum class Fill { Solid, Circle, Hole };

struct UiItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    Rect rect;
    engine::Color color;
    Fill fill = Fill::Solid;
    float radius = 0;   // Fill::Hole
    std::string text;   // texts: as written, rich-text tags included
    int pixelSize = 0;  // texts: the font's pixel size
};

enum class TargetKind { Blocker, Button, Slider, TouchButton, TouchStick };

struct UiTarget {
    TargetKind kind;
    Rect rect;
    engine::Ref<engine::Component> control;  // none for a blocker
    float unitsPerPixel = 1.0f;              // canvas units per screen pixel (stick drags)
};

struct UiFrame {
    // The world's marks first (the widgets of canvases on 3D objects and the 3D texts, items
    // [0, worldItems)), drawn with the world beneath every part of the display; then the display.
    std::vector<UiItem> items;
    size_t worldItems = 0;
    std::vector<UiTarget> targets;
    // The top target under a screen point, or null.
    const UiTarget* TargetAt(engine::Vector2 point) const;
};

constexpr float kReferenceWidth = 1280.0f, kReferenceHeight = 720.0f;

// Whether a control is held down by a pointer or a key; held controls are drawn pressed.
using HeldTest = std::function<bool(const engine::Component*)>;

UiFrame LayOutInterface(engine::Vector2 screenSize, const engine::CameraView& view,
                        const HeldTest& held = {});

}  // namespace window
