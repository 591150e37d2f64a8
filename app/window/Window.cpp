/*
 * Opens an SDL window with an OpenGL 3.3 core context and runs its frame: input, drawing,
 * presenting and pacing. SDL events, whether from devices or pushed by KeyDown, KeyUp and Click,
 * go through one queue, which PollEvents drains into Handle and so into input_. Draw renders the
 * scene, lays the interface out over it and then hands that layout to input_, so later pointer
 * events meet the controls last drawn. EndFrame closes a frame with sound, drawing, swap and wait,
 * in that order.
 */
#include "Window.h"

#include <malloc.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Gl.h"
#include "SceneView.h"
#include "Sound.h"
#include "Text.h"
#include "UiLayout.h"
#include "UiRenderer.h"
#include "WorldRenderer.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/presentation.h"
#include "engine/report.h"

namespace window {

namespace {

// A JSON array of x, y, z, the form in which the state dump gives positions.
nlohmann::json Point(engine::Vector3 p) {
    return {p.x, p.y, p.z};
}

}  // namespace

// A failure returns null with the reason in `error`. Once `w` exists, an early return also runs
// the destructor on the half-built window, so the steps may stop anywhere.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // The software renderer frees and maps its big buffers again every frame unless large blocks
    // stay with the process: this halves the main thread's time a frame.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::string title = options.title.empty() ? engine::Presentation::Get().title : options.title;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // paced by the frame rate, not the display
    // Loading needs a current context, which SDL_GL_CreateContext has just made; the renderers'
    // Init calls below in turn need the loaded functions.
    if (!gl::Load(error)) return nullptr;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the text renderer: ") + TTF_GetError();
        return nullptr;
    }
    FontFile font;
    if (!FindChineseFont(font, error)) return nullptr;
    // The text cache comes first because the interface renderer keeps a reference to it.
    w->text_ = std::make_unique<TextCache>(font);
    w->world_ = std::make_unique<WorldRenderer>();
    w->ui_ = std::make_unique<UiRenderer>(*w->text_);
    if (!w->world_->Init(error) || !w->ui_->Init(error)) return nullptr;
    engine::Log::Info(std::string("[Window] video driver ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
                      reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
                      reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) + ", font " + font.path +
                      " face " + std::to_string(font.face));
    w->sound_ = Sound::Open();
    // The screen size is published here as well as in Draw, so that code reading it before the
    // first frame finds the real size.
    engine::Vector2 s = w->size();
    engine::Screen::width = static_cast<int>(s.x);
    engine::Screen::height = static_cast<int>(s.y);
    // Where the view stands and follows, and the player's position, for testers; it lives as
    // long as the window (unregistered when it closes), whatever the scenes do.
    engine::StateDump::RegisterStatic("view", [] {
        // Worked out anew at each dump, and nothing of the window is captured. `player` stays null
        // while there is none.
        SceneView v = CurrentView();
        nlohmann::json out = {{"source", v.source}, {"eye", Point(v.view.position)}, {"player", nullptr}};
        if (engine::GameObject* p = ThePlayer()) out["player"] = Point(p->transform()->position());
        return out;
    });
    return w;
}

// Takes things down in reverse order of opening. The renderers delete GL objects, so they go while
// the context still exists, and the interface renderer goes before the text cache it refers to.
// The tests let a window that failed part way through Open close too.
Window::~Window() {
    engine::StateDump::Unregister("view");
    sound_.reset();
    ui_.reset();
    world_.reset();
    text_.reset();
    if (TTF_WasInit()) TTF_Quit();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The size in drawable pixels, the unit of the viewport, the interface layout and the pointer
// positions.
engine::Vector2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::Handle(const SDL_Event& e) {
    // Window coordinates to drawable pixels (they differ on high-density displays).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    engine::Vector2 px = size();
    // With a window 800 wide and a drawable 1600 wide, x = 200 becomes 200 * 1600 / 800 = 400. The
    // lower bound of 1 avoids dividing by zero.
    auto pixels = [&](int x, int y) {
        return engine::Vector2{static_cast<float>(x) * px.x / static_cast<float>(std::max(ww, 1)),
                               static_cast<float>(y) * px.y / static_cast<float>(std::max(wh, 1))};
    };
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may never arrive here,
                // so everything held is let go now. Forgetting the fingers makes their later
                // motion and lift events fall through below.
                input_.ReleaseAll();
                fingers_.clear();
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key counts as one press.
            if (!e.key.repeat) input_.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input_.KeyUp(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_.PointerDown(0, pixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_.PointerUp(0, pixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input_.PointerMove(0, pixels(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, 0 to 1, so they are scaled by
            // the drawable size directly and not through `pixels`.
            input_.PointerDown(FingerDown({e.tfinger.touchId, e.tfinger.fingerId}),
                               {e.tfinger.x * px.x, e.tfinger.y * px.y});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger not seen going down (or lifted by a lost focus) holds nothing.
            auto held = fingers_.find({e.tfinger.touchId, e.tfinger.fingerId});
            if (held == fingers_.end()) break;
            engine::Vector2 p{e.tfinger.x * px.x, e.tfinger.y * px.y};
            // Copied out because the erase below invalidates `held`.
            int id = held->second;
            if (e.type == SDL_FINGERMOTION) input_.PointerMove(id, p);
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(held);
                input_.PointerUp(id, p);
            }
            break;
        }
        default:
            break;
    }
}

// Each touch device hands every new touch a new finger id; a finger down takes the smallest pointer
// id from 1 (0 is the mouse) that no other finger down holds, and keeps it until it lifts. So the ids
// stay few however many touches come and go, and no two fingers down share one.
int Window::FingerDown(Finger finger) {
    if (auto held = fingers_.find(finger); held != fingers_.end()) return held->second;
    std::set<int> taken;
    for (const auto& other : fingers_) taken.insert(other.second);
    // With 1 and 3 taken, the new finger gets 2.
    int id = 1;
    while (taken.count(id)) ++id;
    fingers_.emplace(finger, id);
    return id;
}

bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Runs once the queue is empty, so the frame begins with all events that were waiting.
    input_.BeginFrame();
    return !closed_;
}

void Window::Draw() {
    engine::Vector2 s = size();
    engine::Screen::width = static_cast<int>(s.x);
    engine::Screen::height = static_cast<int>(s.y);
    SceneView view = CurrentView();
    shapes_.clear();
    CollectShapes(shapes_);
    // The aspect ratio; a height of zero counts as 1.
    CullToView(shapes_, view.view, s.x / std::max(1.0f, s.y));
    world_->Draw(shapes_, CollectLights(), view.view, s);
    // The layout asks input_ which controls are held, so that they are drawn pressed.
    UiFrame frame =
        LayOutInterface(s, view.view, [this](const engine::Component* c) { return input_.Holds(c); });
    ui_->Draw(frame, s);
    // Comes last because the frame is moved away, and ui_ has to draw it before that.
    input_.SetInterface(std::move(frame), view.view, s);
}

void Window::EndFrame(int rate) {
    PlaySound();
    Draw();
    Present();
    Pace(rate);
}

void Window::PlaySound() {
    if (sound_) sound_->Update();
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    // Printed once, after the first swap, and flushed at once because stdout may be buffered when
    // it is not a terminal.
    if (!presented_) {
        presented_ = true;
        std::printf("READY\n");
        std::fflush(stdout);
    }
}

// Waits for a deadline that advances by whole periods, so small delays do not add up. With a
// period of 16 ms and a deadline of 100, arriving at 110 moves the deadline to 116 and waits only
// 6 ms; arriving at 120 is more than a period late, so counting restarts and the next deadline is
// 136.
void Window::Pace(int rate) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(std::max(rate, 1));
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // late: start counting again
    nextFrame_ += period;
    while ((now = SDL_GetPerformanceCounter()) < nextFrame_) {
        // Sleeps a millisecond less than is left, since SDL_Delay may overrun, and spends the rest
        // in zero delays that recheck the clock.
        uint64_t ms = (nextFrame_ - now) * 1000 / freq;
        SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
    }
}

// Reads the back buffer, so it belongs after Draw and before Present: a swap leaves that buffer's
// contents undefined.
Image Window::Capture() const {
    engine::Vector2 s = size();
    Image img;
    img.width = static_cast<int>(s.x);
    img.height = static_cast<int>(s.y);
    std::vector<uint8_t> raw(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom; blending leaves alpha below one.
    img.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(img.width) * 4;
    // Copies rows in reverse: at a height of 720, output row 0 comes from raw row 719.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&raw[static_cast<size_t>(img.height - 1 - y) * row], row,
                    &img.rgba[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Draws afresh and does not swap, so the picture is of the current state and is not shown by this
// call.
bool Window::SaveScreenshot(const std::string& file) {
    Draw();
    return Capture().WritePng(file);
}

// The key only takes effect when PollEvents next drains the queue. An unknown name pushes nothing
// and returns false.
bool Window::PushKey(std::string_view key, bool down) {
    SDL_Keycode code = SDL_GetKeyFromName(std::string(key).c_str());
    if (code == SDLK_UNKNOWN) return false;
    // Zeroed, so `repeat` is 0 and Handle does not drop the press as auto-repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error.
    return SDL_PushEvent(&e) == 1;
}

bool Window::KeyDown(std::string_view key) {
    return PushKey(key, true);
}
bool Window::KeyUp(std::string_view key) {
    return PushKey(key, false);
}

// Takes drawable pixels and turns them back into window coordinates, the reverse of `pixels` in
// Handle: 400 in a drawable 1600 wide over a window 800 wide gives 200.
bool Window::Click(engine::Vector2 position) {
    // Window coordinates: the script's pixels are the window's own when they match the drawable.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    engine::Vector2 px = size();
    int x = static_cast<int>(position.x * static_cast<float>(ww) / std::max(px.x, 1.0f));
    int y = static_cast<int>(position.y * static_cast<float>(wh) / std::max(px.y, 1.0f));
    SDL_Event e{};
    // The motion goes first, so the pointer is already in place when the button goes down.
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = SDL_GetWindowID(window_);
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
    return true;
}

}  // namespace window
