#include "Process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace process {

namespace {
volatile std::sig_atomic_t quitSignal = 0;

void AskQuit(int signal) {
    if (quitSignal == 0) quitSignal = signal;
}
}  // namespace

bool OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: this one, as those below it are open.
        int opened = ::open("/dev/null", O_RDWR);
        if (opened < 0) return false;
        if (opened != fd) {
            ::close(opened);
            return false;
        }
    }
    return true;
}

void CatchSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Restarted calls: a signal never cuts a write short, so a save under way finishes whole.
    struct sigaction catcher {};
    catcher.sa_handler = AskQuit;
    catcher.sa_flags = SA_RESTART;
    sigemptyset(&catcher.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &catcher, nullptr);
    }
}

int QuitSignal() {
    return quitSignal;
}

}  // namespace process
