#pragma once
// The display going away under the window: its X connection closed (the server ended, the client
// killed), its window destroyed by another client, or any other X error, for which Xlib would end
// the process at once. The program's handler runs first instead (it saves), then the process ends
// with the status the handler returns; the window is not used again by then.
namespace window {

using DisplayLostHandler = int (*)(const char* reason);

// Set before the window opens: the window system keeps what is set then as its last resort.
void OnDisplayLost(DisplayLostHandler handler);

}  // namespace window
