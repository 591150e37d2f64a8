#include "DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace window {

namespace {
DisplayLostHandler handler = nullptr;
bool ending = false;

[[noreturn]] void End(const std::string& reason) {
    ending = true;
    int status = handler(reason.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

int OnXError(Display* display, XErrorEvent* error) {
    if (ending) return 0;  // what the handler's own work stirs up ends nothing twice
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    End(std::string("X error ") + text + ", request " + std::to_string(error->request_code));
}

int OnXIoError(Display*) {
    if (ending) _exit(1);  // Xlib ends the process when this returns
    End("the connection to the X server is lost");
}
}  // namespace

void OnDisplayLost(DisplayLostHandler lost) {
    handler = lost;
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
}

}  // namespace window
