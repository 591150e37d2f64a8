/*
 * Plays a parsed script against the running game: the due actions are taken in order and each is
 * handed to the platform, the engine or the window's input. False means quit, not a miss.
 */
#include "ScriptPlayer.h"

#include "Platform.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/report.h"
#include "engine/time.h"

using namespace engine;

bool PerformAction(const ScriptAction& a, window::ScriptInput& input) {
    bool hit = true;
    if (a.action == "press")
        hit = platform::PressButton(a.args[0]);
    else if (a.action == "stick")
        hit = platform::SetStick(a.x, a.y);
    else if (a.action == "release")
        hit = platform::ReleaseStick();
    else if (a.action == "tap")
        hit = platform::TapButton(a.args[0]);
    else if (a.action == "answer")
        hit = ScriptHooks::Invoke("answer", a.args[0]);
    else if (a.action == "key")
        Input::PressKey(a.args[0]);
    else if (a.action == "keydown")
        hit = input.KeyDown(a.args[0]);
    else if (a.action == "keyup")
        hit = input.KeyUp(a.args[0]);
    else if (a.action == "click")
        hit = input.Click({a.x, a.y});
    else if (a.action == "pause")
        Application::SendPause(true);
    else if (a.action == "resume")
        Application::SendPause(false);
    else if (a.action == "quit")
        return false;
    // key, pause and resume leave `hit` true, so they are not reported as missed.
    if (!hit) EventReport::Emit("input-missed", a.text);
    return true;
}

bool PerformDueActions(const std::vector<ScriptAction>& script, size_t& next, window::ScriptInput& input) {
    // The margin absorbs rounding in the summed frame times: at 0.2999999995 an action for 0.3 is
    // due. `next` moves before the action runs, so a quit is passed too.
    while (next < script.size() && script[next].time <= Time::time + 1e-9)
        if (!PerformAction(script[next++], input)) return false;
    return true;
}
