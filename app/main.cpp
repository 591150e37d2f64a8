// The game program. Headless: steps frames of 1/fps seconds of game time as fast as the machine
// allows, feeds timed input from a script and prints one line per player-visible event. In its
// window: the same frames, paced to real time at the game's frame rate, drawn, heard and played
// with keyboard, mouse and touch.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>

#include "DisplayLoss.h"
#include "Game.h"
#include "Options.h"
#include "Platform.h"
#include "Process.h"
#include "Script.h"
#include "ScriptInput.h"
#include "ScriptPlayer.h"
#include "Window.h"
#include "engine/camera.h"
#include "engine/file.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/scene.h"
#include "engine/time.h"

using namespace engine;

namespace {

constexpr std::size_t kMaxScriptBytes = 16u * 1024 * 1024;
bool eventsOn = false;

// Standard output carries the event stream (and the window's READY line). A write to it that fails
// (a full disk, a reader that has gone) ends the stream there, said once; the run plays on through
// its saves, and its status says that output was lost.
bool stdoutLost = false;
bool StdoutWritten() {
    if (stdoutLost) return false;
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    stdoutLost = true;
    std::fprintf(stderr, "game: standard output cannot be written (%s); the event stream ends here\n",
                 errno ? std::strerror(errno) : "a write failed");
    return false;
}

void PrintEvent(std::string_view kind, std::string_view payload) {
    if (!eventsOn || stdoutLost) return;
    const std::string text = Printable(payload);  // script texts among them: no terminal commands
    std::printf("%.2f %.*s %s\n", Time::time, static_cast<int>(kind.size()), kind.data(), text.c_str());
    StdoutWritten();
}

// The program's output files, named on its command line: regular files only, looked at before the
// run so that one that cannot be (a FIFO, a device, a directory) is refused before anything is played.
bool OutputsUsable(const Options& o) {
    for (const auto& [what, file] : {std::pair{"dump", &o.dumpFile}, {"screenshot", &o.screenshotFile}}) {
        std::string why;
        if (file->empty() || CanWriteOutputFile(*file, why)) continue;
        std::fprintf(stderr, "game: cannot write the %s to %s: %s\n", what, file->c_str(), why.c_str());
        return false;
    }
    return true;
}

// The state as the run left it.
nlohmann::json CollectDump() {
    nlohmann::json dump = StateDump::Collect();
    dump["scene"] = SceneManager::ActiveSceneName();
    dump["time"] = Time::time;
    dump["frame"] = Time::frameCount;
    return dump;
}

// How far the run is: the quit runs once, whichever way it comes (the script, the player, the
// end of --seconds, a signal, the display going away).
enum class Stage { Playing, Quitting, Ended };
Stage stage = Stage::Playing;
int endStatus = 0;
const Options* runOptions = nullptr;

// The outputs at the end, each failure said and counted in the status: the dump, the event stream,
// then the picture taken before the quit.
int Finish(const Options& o, const window::Image* shot, const nlohmann::json& dump) {
    int status = 0;
    std::string why;
    if (!o.dumpFile.empty() && !WriteOutputFile(o.dumpFile, dump.dump(2) + "\n", why)) {
        std::fprintf(stderr, "game: cannot write the dump to %s: %s\n", o.dumpFile.c_str(), why.c_str());
        status = 1;
    }
    if (!StdoutWritten()) status = 1;
    if (shot && !shot->WritePng(o.screenshotFile, &why)) {
        std::fprintf(stderr, "game: cannot write the screenshot to %s: %s\n", o.screenshotFile.c_str(),
                     why.c_str());
        status = 1;
    }
    stage = Stage::Ended;
    endStatus = status;
    return status;
}

// Every way the run ends: the picture and the state are taken as the run left it, before the quit
// tidies up (what the girl carries is put down at quit); then the quit calls (the game saves what it
// keeps), the files forced to disk by the quit listeners, the quit event, and the outputs written.
// The picture is taken while the run still counts as playing, so that a display lost meanwhile quits
// through the saves all the same.
int QuitAndFinish(const Options& o, window::Window* win) {
    std::optional<window::Image> shot;
    if (win && !o.screenshotFile.empty()) {
        win->Draw();
        shot = win->Capture();
    }
    stage = Stage::Quitting;
    if (int signal = process::QuitSignal())
        Log::Info("quitting on signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
    nlohmann::json dump = o.dumpFile.empty() ? nlohmann::json() : CollectDump();
    Application::SendQuit();
    EventReport::Emit("quit", "");
    return Finish(o, shot ? &*shot : nullptr, dump);
}

// The display went away under the window, where Xlib would end the process at once: the run quits
// through its saves first, without the screenshot, and ends with status 1.
int DisplayLost(const char* reason) {
    std::fprintf(stderr, "game: the display is gone (%s); quitting\n", reason);
    if (!runOptions) return 1;                    // before the run: nothing to save yet
    if (stage == Stage::Ended) return endStatus;  // the outputs are written: only the window's end is left
    if (stage == Stage::Playing) QuitAndFinish(*runOptions, nullptr);
    if (!runOptions->screenshotFile.empty())
        std::fprintf(stderr, "game: cannot write the screenshot to %s: the display is gone\n",
                     runOptions->screenshotFile.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is opened: no file of the program's may take the place of a closed stdout.
    if (!process::OpenClosedStandardDescriptors()) return 1;
    // A quit asked by a signal runs as any quit; a write to a closed pipe or beyond a file-size
    // limit fails and is reported, instead of ending the process in the middle of a save.
    process::CatchSignals();
    // The game names its scenes (which the options are checked against) and its save files (before the
    // data directory is chosen) where it registers.
    game::RegisterGame();
    auto parsed = ParseOptions(argc, argv);
    if (!parsed) return 2;
    const Options& o = *parsed;
    if (o.help || o.version) {
        std::fputs((o.help ? Usage() : Version()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!OutputsUsable(o)) return 1;

    std::vector<ScriptAction> script;
    if (o.scriptFile) {
        if (o.scriptFile->empty()) {
            std::fprintf(stderr, "script: no file named (--script was given an empty name)\n");
            return 2;
        }
        FileText content = ReadRegularFile(*o.scriptFile, kMaxScriptBytes);
        if (!content.ok()) {
            std::fprintf(stderr, "script: cannot read %s: %s\n", Printable(*o.scriptFile).c_str(),
                         content.reason.c_str());
            return 2;
        }
        ScriptError error{};
        auto actions = ParseScript(content.text, error);
        if (!actions) {
            std::fprintf(stderr, "script:%d: %s\n", error.line, Printable(error.reason).c_str());
            return 2;
        }
        script = std::move(*actions);
    }

    Log::SetMinLevel(o.logLevel);
    eventsOn = o.events;
    EventReport::SetSink(PrintEvent);

    uint64_t seed =
        o.seed ? *o.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    if (!o.seed && o.events) {
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        StdoutWritten();
    }
    Random::InitState(seed);

    // No data directory to be found (no home), or one that cannot be made (a file in its place or on
    // its path) is said once; the game is played on without saving, and whatever is in that place is
    // left as it is. The directories made are the user's alone (0700).
    std::error_code ec;
    // One process writes a data directory: a second one waits a moment for the first to let go (a
    // game quitting as this one starts), else plays from the saves as they stand and keeps what it
    // changes to itself, said once.
    constexpr double kLockWaitSeconds = 3;
    std::string why;
    if (o.dataDir.empty()) {
        std::fprintf(stderr,
                     "game: no data directory (HOME is not an absolute path and the user database names no "
                     "home); playing on without saving (--data-dir DIR names one)\n");
        platform::PlayWithoutSaving("");
    } else if (!MakePrivateDirectories(o.dataDir, ec)) {
        std::fprintf(stderr, "game: the data directory %s cannot be used (%s); playing on without saving\n",
                     o.dataDir.c_str(), ec.message().c_str());
        platform::PlayWithoutSaving("");
    } else if (!platform::UseDataDirectory(o.dataDir, kLockWaitSeconds, why)) {
        std::fprintf(stderr, "game: the data directory %s is not saved to (%s); playing on without saving\n",
                     o.dataDir.c_str(), why.c_str());
    }
    platform::UseConfigDirectory(DefaultConfigDirectory());

    const std::string assets = o.assetsDir.empty() ? FindAssetDirectory() : o.assetsDir;
    if (assets.empty()) {
        std::fprintf(stderr, "game: no asset folder beside the program; name one with --assets DIR\n");
        return 1;
    }
    game::UseAssetDirectory(assets);

    // The game's scenes, and its vocabulary for the window (its title among it), before the window opens.
    game::RegisterGame();
    Screen::width = o.width;
    Screen::height = o.height;
    std::unique_ptr<window::Window> win;
    window::HeadlessInput headlessInput;
    window::ScriptInput* input = &headlessInput;
    if (!o.headless) {
        window::OnDisplayLost(DisplayLost);
        std::string error;
        win = window::Window::Open({o.width, o.height}, error);
        if (!win) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return 1;
        }
        input = win.get();
    }

    SceneManager::AddSceneLoadedListener([](const std::string& name) { EventReport::Emit("scene", name); });
    if (!SceneManager::LoadScene(o.scene)) {
        std::fprintf(stderr, "game: unknown scene %s\n", o.scene.c_str());
        return 2;
    }

    runOptions = &o;
    size_t next = 0;
    for (;;) {
        if (process::QuitSignal()) return QuitAndFinish(o, win.get());
        if (!PerformDueActions(script, next, *input)) return QuitAndFinish(o, win.get());
        // The end of a timed run is a quit, like a player closing the game.
        if (o.seconds && Time::time + 1e-9 >= *o.seconds) return QuitAndFinish(o, win.get());
        // Guard against a run that never ends because game time stands still.
        if (o.seconds && Time::unscaledTime > *o.seconds + 3600.0) return QuitAndFinish(o, win.get());
        // The window runs at the game's own frame rate once it sets one; headless at --fps.
        const int rate = win && Time::targetFrameRate > 0 ? Time::targetFrameRate : o.fps;
        if (win) {
            if (!win->PollEvents()) return QuitAndFinish(o, win.get());  // the window was closed
        } else {
            headlessInput.BeginFrame();
        }
        Loop::Frame(1.0f / static_cast<float>(rate));
        if (win) win->EndFrame(rate);
        if (Application::quitRequested()) return QuitAndFinish(o, win.get());
    }
}
