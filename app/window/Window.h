#pragma once
// The desktop window of the game program: an SDL2 window with an OpenGL 3.3 core context. Each
// frame it takes the window system's events into the input mapper, draws the scene and the
// interface, plays the sound cues and presents the picture, paced to the frame rate. Prints
// "READY" on stdout after its first picture, so that outside tools know it takes input.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Image.h"
#include "InputMapper.h"
#include "SceneShapes.h"
#include "ScriptInput.h"

namespace window {

struct WindowOptions {
    int width = 1280, height = 720;
    std::string title{};  // the game's own title when empty
};

class TextCache;
class WorldRenderer;
class UiRenderer;
class Sound;

class Window : public ScriptInput {
  public:
    // Null with the reason in `error` (no display, no OpenGL 3.3, no Chinese font).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    // Takes the pending events; false once the window has been closed.
    bool PollEvents();
    // Draws the current state into the back buffer.
    void Draw();
    // After a frame: sound, picture, presentation and the wait for the next frame at `rate` per second.
    void EndFrame(int rate);
    // The sound of the frame, then the drawn picture shown (READY after the first).
    void PlaySound();
    void Present();
    // The picture in the back buffer (call after Draw, before it is presented).
    Image Capture() const;
    // Draws the current state and writes it as a PNG (Image::WritePng).
    bool SaveScreenshot(const std::string& file);

    bool KeyDown(std::string_view key) override;
    bool KeyUp(std::string_view key) override;
    bool Click(engine::Vector2 position) override;

    InputMapper& input() { return input_; }
    engine::Vector2 size() const;
    bool closed() const { return closed_; }
    // The world's shapes in the last picture, after those outside the view were left out.
    size_t shapeCount() const { return shapes_.size(); }

  private:
    Window() = default;
    void Handle(const SDL_Event& e);
    using Finger = std::pair<SDL_TouchID, SDL_FingerID>;  // finger ids are the touch device's own
    int FingerDown(Finger finger);
    bool PushKey(std::string_view key, bool down);
    void Pace(int rate);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Sound> sound_;
    InputMapper input_;
    std::map<Finger, int> fingers_;  // fingers down and their pointer ids
    std::vector<ShapeInstance> shapes_;
    bool closed_ = false;
    bool presented_ = false;
    uint64_t nextFrame_ = 0;
};

}  // namespace window
