#pragma once
// The process's surroundings as it starts: its standard descriptors, and the signals that end it.
namespace process {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the program
// opens later takes one of their places (and receives its events or log lines). Called first;
// false when /dev/null cannot be opened.
bool OpenClosedStandardDescriptors();

// SIGTERM, SIGINT and SIGHUP ask for a quit, which the main loop sees (QuitSignal) and runs as any
// quit; one that was ignored when the program started stays ignored (nohup). A second one during
// the quit changes nothing. SIGPIPE and SIGXFSZ are ignored: a write to a reader that has gone, or
// beyond a file-size limit, fails and is reported instead of ending the process.
void CatchSignals();

// The quit signal caught first, 0 while there is none.
int QuitSignal();

}  // namespace process
