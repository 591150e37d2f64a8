#pragma once
// On-screen touch controls: buttons and a stick, each with an index, an active or inactive state
// and a label. An inactive control ignores touches. The program's script drives them through
// TouchInput, whose queued touches are delivered at frame step 1.
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui.h"

namespace engine {

// What a pointer-down call carries to the components of the touched object.
struct PointerEventData {
    Vector2 position{};
    int pointerId = 0;
    GameObject* pointerPress = nullptr;  // the object touched
};

class TouchControl : public Component {
  public:
    enum class State { Active, Inactive, Pressed };

    Listeners<int> onPointerDown;  // called with the control's index
    Listeners<int> onPointerUp;

    int index() const { return index_; }
    void SetIndex(int i) { index_ = i; }
    State state() const { return state_; }
    // Active controls accept touches; inactive ones ignore them and raise nothing.
    void SetActivated(bool active) { state_ = active ? State::Active : State::Inactive; }
    bool activated() const { return state_ != State::Inactive; }
    bool pressed() const { return state_ == State::Pressed; }

    // The label text; a control without a label ignores the text.
    void SetLabel(Text* label) { label_ = label; }
    Text* label() const { return label_.Get(); }
    void SetLabelText(std::string text);
    std::string labelText() const { return label_ ? label_->text() : std::string(); }

    // A finger goes down on the control: false when ignored (inactive control, disabled or hidden).
    virtual bool PointerDown();
    // The finger is lifted: a pressed control becomes active again; an inactive one stays inactive.
    virtual void PointerUp();

    void OnDisable() override;

  private:
    int index_ = 0;
    State state_ = State::Active;
    Ref<Text> label_;
};

class TouchButton : public TouchControl {
  public:
    // Finger down and up at once, as a quick tap; false when the touch was ignored.
    bool Press();
};

class TouchStick : public TouchControl {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r > 0.0f ? r : 1.0f; }
    // Part of the radius, 0..1, inside which the direction reads zero; beyond it the length is
    // rescaled so that it still runs from 0 to 1.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float d) { deadZone_ = Mathf::Clamp(d, 0.0f, 0.99f); }

    bool isFingerDown() const { return fingerDown_; }
    // Screen-plane direction: the drag offset over the radius, length at most 1.
    Vector2 direction() const { return direction_; }
    // Laid on the ground: screen right is world +x, screen up world +z.
    Vector3 groundDirection() const { return {direction_.x, 0.0f, direction_.y}; }

    // Finger down (if not yet) and dragged to `offset` from the stick's centre, in screen units.
    bool Drag(Vector2 offset);
    // Finger lifted: the flag clears and the direction returns to zero.
    void Release();
    bool PointerDown() override;
    void PointerUp() override { Release(); }

  private:
    float radius_ = 100.0f;
    float deadZone_ = 0.1f;
    bool fingerDown_ = false;
    Vector2 direction_{};
};

// Scripted touches, found by target at the call and delivered at the next frame's input step.
// Each returns false when its target control is missing (no active control of that kind).
class TouchInput {
  public:
    // Finger down on the active touch button whose object has this name, up at the frame after.
    static bool Press(std::string_view objectName);
    // Finger on the stick at this direction (each in -1..1, scaled by the stick's radius).
    static bool SetStick(float x, float y);
    static bool ReleaseStick();
    static void Deliver();  // frame loop
    static void Reset();
};

}  // namespace engine
